/*
 * Turns the attribute records of an object into named, typed properties.
 * ReadUserPropertiesFromAttributes collects the class ids, and ReadUgAttrProperty finds the table
 * row of each and passes control to the reader for its value kind. The readers share one cursor
 * and take their fields strictly in filed order, so a field left unread would shift whatever is
 * read after it. Texts stay views of bytes until a property is built. The finished set goes to the
 * owning object or, without one, to the part's list in the tables.
 */
#include "attributes/attribute_objects.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "attributes/class_ids.h"
#include "platform/base/number_format.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

// IntLinked, OneLink and Doubles are read past without yielding a property; the other kinds each
// have a reader.
enum class Value : std::uint8_t { String, LinkedString, Int, IntLinked, Double, Null, Date, Bool, OneLink, Doubles };

// What each attribute class holds after its leading number: the value kind, whether a category text ends it, and
// how many Ints a heavy attribute has before its category.
struct AttributeClass {
  Kind kind;
  Value value;
  bool category;
  int heavyInts;
};

// In the order the classes are compared.
constexpr AttributeClass kAttributeClasses[] = {
    {Kind::Attr_LWStringTAttribute, Value::String, false, 0},
    {Kind::Attr_LWStringCAttribute, Value::String, true, 0},
    {Kind::Attr_LWStringDAttribute, Value::LinkedString, false, 0},
    {Kind::Attr_LWIntDAttribute, Value::IntLinked, false, 0},
    {Kind::Attr_LWDoubleCAttribute, Value::Double, true, 0},
    {Kind::Attr_LWDoubleTAttribute, Value::Double, false, 0},
    {Kind::Attr_LWIntTAttribute, Value::Int, false, 0},
    {Kind::Attr_LWIntCAttribute, Value::Int, true, 0},
    {Kind::Attr_LWNullTAttribute, Value::Null, false, 0},
    {Kind::Attr_LWNullCAttribute, Value::Null, true, 0},
    {Kind::Attr_LWDateCAttribute, Value::Date, true, 0},
    {Kind::Attr_LWDateTAttribute, Value::Date, false, 0},
    {Kind::Attr_LWBoolCAttribute, Value::Bool, true, 0},
    {Kind::Attr_LWBoolTAttribute, Value::Bool, false, 0},
    {Kind::Attr_HWStringTAttribute, Value::String, false, 2},
    {Kind::Attr_HWStringDAttribute, Value::LinkedString, false, 2},
    {Kind::Attr_HWStringCAttribute, Value::String, true, 2},
    {Kind::Attr_HWIntCAttribute, Value::Int, true, 2},
    {Kind::Attr_HWBoolCAttribute, Value::Bool, true, 2},
    {Kind::Attr_HWDoubleCAttribute, Value::Double, true, 2},
    {Kind::OneLinkRecordArea, Value::OneLink, false, 0},
    {Kind::DoubleRecordArea, Value::Doubles, false, 0},
    {Kind::Attr_HWDateCAttribute, Value::Date, true, 1},
};

const VORNString kAttributePrefix = "UGS::Attr::";

// What ReadUgAttrProperty keeps for a class id: its row of kAttributeClasses (kNoAttributeClass for none), and
// whether its class name is one of the attribute model's, which opens with a number of its own.
constexpr std::uint8_t kNoAttributeClass = std::size(kAttributeClasses);
// This bit lies above the row numbers, so both fit in one byte: row 10 with the bit set is 0x4A.
// The assertion below stops the table from growing into it.
constexpr std::uint8_t kAttributeModelClass = 0x40;
static_assert(kNoAttributeClass < kAttributeModelClass);

// The first matching row wins. A class without a row can still carry the prefix bit, so its
// leading number is consumed even though no reader follows.
std::uint8_t FindAttributeClass(const RecordCursor& in, int classId) {
  std::uint8_t row = 0;
  while (row < kNoAttributeClass && !ClassIs(in, classId, kAttributeClasses[row].kind)) ++row;
  return ClassNameOfIdStartsWith(in, classId, kAttributePrefix) ? row | kAttributeModelClass : row;
}

// One attribute text field as the bytes it holds, in the stream or in the catalog's value lists: empty when it
// holds none. The result is ReadUgAttrText's.
VORNResult ReadUgAttrBytes(RecordCursor& in, int object, int version, std::string_view& text) {
  // A count of zero or less takes no bytes and leaves text as it was.
  auto readCounted = [&] {
    const int n = CountInObject(in, in.u32());
    if (n > 0) text = in.charsView(n);
  };
  const int kind = static_cast<signed char>(in.ch());
  // Kind 4 is a counted text in the stream itself, whatever the version.
  if (kind == 4) {
    readCounted();
    return kVORNSuccess;
  }
  if (version >= 34) {
    if (kind == 5 || kind == 6) {
      // The index is read before the catalog is checked, so the cursor moves past it even when
      // there is no catalog to resolve it. Any other kind ends the field here, as a success
      // without text.
      const int index = in.i32();
      if (in.catalog()) in.catalog()->AttributeValueBytes(object, index, kind, text);
    }
    return kVORNSuccess;
  }
  // Before version 34 a field that does not open with 4 needs a second byte of 4 ahead of its
  // counted text. Without it the read fails with just these two bytes consumed.
  if (in.ch() != 4) return kVORNFailure;
  readCounted();
  return kVORNSuccess;
}

// Drops the result, so a failed read looks like an empty text. It serves titles and categories;
// where a failed read must suppress the property, the value is read with the other overload.
std::string_view ReadUgAttrBytes(RecordCursor& in, int object, int version) {
  std::string_view text;
  ReadUgAttrBytes(in, object, version, text);
  return text;
}

// The heavy Ints and the category text that may end an attribute; nullopt when the class has no category.
std::optional<std::string_view> ReadTail(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  // The heavy Ints come before the category and are dropped; they are read even for a class
  // without one.
  for (int i = 0; i < heavyInts; ++i) in.i32();
  if (!category) return std::nullopt;
  return ReadUgAttrBytes(in, object, version);
}

// The property's name: the category and the title joined by "|" where the class has a category (an empty one
// too), the title alone otherwise; the bytes become text once.
VORNString PropertyName(std::string_view title, const std::optional<std::string_view>& category) {
  // No category and an empty category differ: title "Mass" stays "Mass" without one, but becomes
  // "|Mass" with an empty one and "Phys|Mass" with "Phys".
  if (!category) return VORNString::FromUtf8(title);
  std::string joined;
  joined.reserve(category->size() + 1 + title.size());
  joined.append(*category).append(1, '|').append(title);
  return VORNString::FromUtf8(joined);
}

VORNUgPropertyHandle Make(std::string_view title, const std::optional<std::string_view>& category, int type,
                          valueUnion value) {
  return VORNUgPropertyHandle(new VORNUgProperty(PropertyName(title, category), type, value));
}

}  // namespace

// text is assigned only when bytes were found, so a value the caller put there survives an empty
// field, even when the result is success.
VORNResult ReadUgAttrText(RecordCursor& in, int object, int version, VORNString& text) {
  std::string_view bytes;
  const VORNResult result = ReadUgAttrBytes(in, object, version, bytes);
  if (!bytes.empty()) text = VORNString::FromUtf8(bytes);
  return result;
}

void ReadUgAttrTitleFromLink(VORNString& title, int link, RecordCursor& in, int version) {
  // This title stays if the link names no object, there is no catalog, or the object's bounds are
  // not found.
  title = "TITLE";
  const Link target = in.linkTo(link);
  long start = 0;
  long end = -1;
  if (!target.isObject() || !in.catalog() || !in.catalog()->ObjectBounds(link, start, end)) return;
  // The caller goes on reading its own record afterwards, so the jump into the linked object has
  // to stay within the scope of this visit.
  RecordCursor::Visit visit(in, link, start, end);
  in.i32();
  // The linked object files its category first and its title second. Passing first as the category
  // means the name always has a bar: "A" then "B" gives "A|B".
  const std::string_view first = ReadUgAttrBytes(in, link, version);
  if (version >= 33) in.skip(2 * Char);
  title = PropertyName(ReadUgAttrBytes(in, link, version), first);
}

VORNUgPropertyHandle ReadUgAttrStringProperty(RecordCursor& in, int object, int version, bool category,
                                              int heavyInts) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  std::string_view value;
  const bool read = ReadUgAttrBytes(in, object, version, value).IsSuccess();
  // The tail is read before a failed value is acted on, so the early return does not leave it
  // unread.
  const std::optional<std::string_view> categoryText = ReadTail(in, object, version, category, heavyInts);
  if (!read) return {};
  return VORNUgPropertyHandle(new VORNUgProperty(PropertyName(title, categoryText), VORNUgProperty::kString,
                                                 VORNString::FromUtf8(value)));
}

// The link precedes the value in the record, but it is followed only once the value has been read,
// and not at all if that failed.
VORNUgPropertyHandle ReadUgAttrLinkedStringProperty(RecordCursor& in, int object, int version, int heavyInts) {
  const int link = in.i32();
  std::string_view value;
  const VORNResult read = ReadUgAttrBytes(in, object, version, value);
  VORNUgPropertyHandle property;
  if (read.IsSuccess()) {
    VORNString title;
    ReadUgAttrTitleFromLink(title, link, in, version);
    property = VORNUgPropertyHandle(
        new VORNUgProperty(std::move(title), VORNUgProperty::kString, VORNString::FromUtf8(value)));
  }
  // Without a category this only moves the cursor past the heavy Ints, which is needed whether or
  // not a property was made.
  ReadTail(in, object, version, false, heavyInts);
  return property;
}

VORNUgPropertyHandle ReadUgAttrIntProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  valueUnion value{};
  // The unsigned number is reinterpreted as signed: 0xFFFFFFFF becomes -1.
  value.intValue = static_cast<int>(in.u32());
  // Only one argument moves the cursor, and title and value were taken in earlier statements, so
  // the order in which arguments are evaluated cannot disturb the filed order.
  return Make(title, ReadTail(in, object, version, category, heavyInts), VORNUgProperty::kInteger, value);
}

VORNUgPropertyHandle ReadUgAttrDoubleProperty(RecordCursor& in, int object, int version, bool category,
                                              int heavyInts) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  valueUnion value{};
  value.doubleValue = in.f64();
  // An Int follows the double and is dropped; left unread, it would be taken for the start of the
  // tail.
  in.i32();
  return Make(title, ReadTail(in, object, version, category, heavyInts), VORNUgProperty::kReal, value);
}

// The record has no value between title and category, so the zero is only a filler.
VORNUgPropertyHandle ReadUgAttrNullProperty(RecordCursor& in, int object, int version, bool category) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  valueUnion value{};
  value.doubleValue = 0;
  return Make(title, ReadTail(in, object, version, category, 0), VORNUgProperty::kNull, value);
}

VORNUgPropertyHandle ReadUgAttrDateProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  const int year = in.raw16();  // two plain bytes, also in a compressed section
  const int month = static_cast<signed char>(in.ch());
  const int day = static_cast<signed char>(in.ch());
  const int hour = static_cast<signed char>(in.ch());
  const int minute = static_cast<signed char>(in.ch());
  const int second = static_cast<signed char>(in.ch());
  // Months are filed from 0, so a filed 0 is written as 1 and 11 as 12; the other parts are
  // written as filed.
  const std::string date = VORNNumberFormat::Int(month + 1) + "/" + VORNNumberFormat::Int(day) + "/" +
                           VORNNumberFormat::Int(year) + " " + VORNNumberFormat::Int(hour) + ":" +
                           VORNNumberFormat::Int(minute) + ":" + VORNNumberFormat::Int(second) + " GMT";
  // The name can be built only now, because the category that opens it is filed after the seconds.
  VORNString name = PropertyName(title, ReadTail(in, object, version, category, heavyInts));
  return VORNUgPropertyHandle(new VORNUgProperty(std::move(name), VORNUgProperty::kDate, VORNString(date)));
}

VORNUgPropertyHandle ReadUgAttrBoolProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  const std::string_view title = ReadUgAttrBytes(in, object, version);
  valueUnion value{};
  value.boolValue = in.u8() != 0;
  return Make(title, ReadTail(in, object, version, category, heavyInts), VORNUgProperty::kBoolean, value);
}

VORNUgPropertyHandle ReadUgAttrProperty(RecordCursor& in, int object, int classId, int version) {
  // The answer depends on the class id alone, so the catalog can keep it for later attributes of
  // that class. Without a catalog the span is empty and has no place to keep it.
  const std::uint8_t answer = KeptAnswer<std::uint8_t>(
      in.catalog() ? in.catalog()->ClassAnswers(ClassQuestion::AttributeClass) : std::span<std::uint8_t>(), classId,
      [&] { return FindAttributeClass(in, classId); });
  if (answer & kAttributeModelClass) {
    // The leading number is an i16 up to version 31 and a u32 from 32 on. It is consumed before
    // the row is checked.
    if (version < 32) {
      in.i16();
    } else {
      in.u32();
    }
  }
  const std::uint8_t row = answer & ~kAttributeModelClass;
  // The caller leaves the empty handle out of the set and continues with its next id.
  if (row == kNoAttributeClass) {
    ReportFileAssertion(kReadUtilSource);
    return {};
  }
  const AttributeClass& c = kAttributeClasses[row];
  switch (c.value) {
    case Value::String: return ReadUgAttrStringProperty(in, object, version, c.category, c.heavyInts);
    case Value::LinkedString: return ReadUgAttrLinkedStringProperty(in, object, version, c.heavyInts);
    case Value::Int: return ReadUgAttrIntProperty(in, object, version, c.category, c.heavyInts);
    case Value::Double: return ReadUgAttrDoubleProperty(in, object, version, c.category, c.heavyInts);
    case Value::Null: return ReadUgAttrNullProperty(in, object, version, c.category);
    case Value::Date: return ReadUgAttrDateProperty(in, object, version, c.category, c.heavyInts);
    case Value::Bool: return ReadUgAttrBoolProperty(in, object, version, c.category, c.heavyInts);
    // Nothing is kept from these kinds, but their fields must still be passed, since the next
    // attribute starts right behind them.
    case Value::IntLinked: in.skip(2 * Int); return {};
    case Value::OneLink: in.skip(UInt, Int); return {};
    case Value::Doubles:
      in.u32();
      if (in.flag()) {
        for (int n = CountInObject(in, in.u32()); n > 0; --n) in.f64();
      }
      return {};
  }
  return {};
}

// The record holds a list of class ids closed by kEndOfIds, then the attributes themselves. Before
// version 29 nothing is read and the cursor does not move.
void ReadUserPropertiesFromAttributes(RecordCursor& in, int object, AttributeTables& tables, int version,
                                      VORNUgObject* owner) {
  if (version < 29) return;
  in.i32();
  const long saved = in.offset();
  VORNDynamicArray<short> ids;
  while (!in.ended()) {
    const short id = in.i16();
    if (id == kEndOfIds) break;
    if (!IsValidClassId(in, id)) {
      // One invalid id discards the whole list. The cursor returns to the start of the list and
      // passes a single Int, and with no ids left no property is made.
      ids.clear();
      in.seek(saved);
      in.i32();
      break;
    }
    ids.push_back(id);
  }
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  // Attributes are filed in the reverse order of their ids: with ids 7 and 9, the first attribute
  // belongs to 9. The properties keep that filed order.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    if (VORNUgPropertyHandle p = ReadUgAttrProperty(in, object, *it, version); p.IsValid()) properties.push_back(p);
  }
  // An owner or the part gets no empty set.
  if (properties.empty()) return;
  VORNUgUserPropertiesHandle set(new VORNUgUserProperties(properties));
  if (owner) {
    owner->AddUserProperties(set);
  } else {
    AddUserProperties(tables, set);
  }
}

void AddUserProperties(AttributeTables& tables, const VORNUgUserPropertiesHandle& properties) {
  if (properties.IsValid()) tables.partProperties.push_back(properties);
}

VORNResult GetUserProperties(const AttributeTables& tables, VORNDynamicArray<VORNUgUserPropertiesHandle>& out) {
  // On failure out keeps its old content; on success it is replaced, not added to.
  if (tables.partProperties.empty()) return kVORNFailure;
  out = tables.partProperties;
  return kVORNSuccess;
}

VORNResult GetUserPropertiesFromGivenObjet(const AttributeTables& tables, int objectNumber,
                                           VORNUgUserPropertiesHandle& out) {
  // Searches the per-object table, which is separate from the part list that AddUserProperties
  // fills.
  return tables.objectProperties.Find(objectNumber, out) ? kVORNSuccess : kVORNFailure;
}

}  // namespace vornug
