#include "attributes/attribute_objects.h"

#include "attributes/class_ids.h"
#include "platform/base/number_format.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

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

// The heavy Ints and the category text that may end an attribute; the category is joined to the property's name
// only when there is a property.
void ReadTail(RecordCursor& in, int object, int version, bool category, int heavyInts, VORNUgPropertyHandle& property) {
  for (int i = 0; i < heavyInts; ++i) in.i32();
  if (!category) return;
  VORNString text;
  ReadUgAttrText(in, object, version, text);
  if (property.IsValid()) property->AppendCategoryToAttributeName(text);
}

VORNUgPropertyHandle Make(const VORNString& title, int type, valueUnion value) {
  return VORNUgPropertyHandle(new VORNUgProperty(title, type, value));
}

}  // namespace

VORNResult ReadUgAttrText(RecordCursor& in, int object, int version, VORNString& text) {
  auto readCounted = [&] {
    const int n = CountInObject(in, in.u32());
    if (n > 0) text = in.chars(n);
  };
  const int kind = static_cast<signed char>(in.ch());
  if (kind == 4) {
    readCounted();
    return kVORNSuccess;
  }
  if (version >= 34) {
    if (kind == 5 || kind == 6) {
      const int index = in.i32();
      if (in.catalog()) in.catalog()->AttributeValue(object, index, kind, text);
    }
    return kVORNSuccess;
  }
  if (in.ch() != 4) return kVORNFailure;
  readCounted();
  return kVORNSuccess;
}

void ReadUgAttrTitleFromLink(VORNString& title, int link, RecordCursor& in, int version) {
  title = "TITLE";
  const Link target = in.linkTo(link);
  long start = 0;
  long end = -1;
  if (!target.isObject() || !in.catalog() || !in.catalog()->ObjectBounds(link, start, end)) return;
  RecordCursor::Visit visit(in, link, start, end);
  in.i32();
  VORNString first;
  VORNString second;
  ReadUgAttrText(in, link, version, first);
  if (version >= 33) in.skip(2 * Char);
  ReadUgAttrText(in, link, version, second);
  title = first + VORNString("|") + second;
}

VORNUgPropertyHandle ReadUgAttrStringProperty(RecordCursor& in, int object, int version, bool category,
                                              int heavyInts) {
  VORNString title;
  VORNString value;
  ReadUgAttrText(in, object, version, title);
  VORNUgPropertyHandle property;
  if (ReadUgAttrText(in, object, version, value).IsSuccess()) {
    property = VORNUgPropertyHandle(new VORNUgProperty(title, VORNUgProperty::kString, value));
  }
  ReadTail(in, object, version, category, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrLinkedStringProperty(RecordCursor& in, int object, int version, int heavyInts) {
  const int link = in.i32();
  VORNString value;
  const VORNResult read = ReadUgAttrText(in, object, version, value);
  VORNUgPropertyHandle property;
  if (read.IsSuccess()) {
    VORNString title;
    ReadUgAttrTitleFromLink(title, link, in, version);
    property = VORNUgPropertyHandle(new VORNUgProperty(title, VORNUgProperty::kString, value));
  }
  ReadTail(in, object, version, false, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrIntProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  VORNString title;
  ReadUgAttrText(in, object, version, title);
  valueUnion value{};
  value.intValue = static_cast<int>(in.u32());
  VORNUgPropertyHandle property = Make(title, VORNUgProperty::kInteger, value);
  ReadTail(in, object, version, category, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrDoubleProperty(RecordCursor& in, int object, int version, bool category,
                                              int heavyInts) {
  VORNString title;
  ReadUgAttrText(in, object, version, title);
  valueUnion value{};
  value.doubleValue = in.f64();
  in.i32();
  VORNUgPropertyHandle property = Make(title, VORNUgProperty::kReal, value);
  ReadTail(in, object, version, category, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrNullProperty(RecordCursor& in, int object, int version, bool category) {
  VORNString title;
  ReadUgAttrText(in, object, version, title);
  valueUnion value{};
  value.doubleValue = 0;
  VORNUgPropertyHandle property = Make(title, VORNUgProperty::kNull, value);
  ReadTail(in, object, version, category, 0, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrDateProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  VORNString title;
  ReadUgAttrText(in, object, version, title);
  const int year = in.raw16();  // two plain bytes, also in a compressed section
  const int month = static_cast<signed char>(in.ch());
  const int day = static_cast<signed char>(in.ch());
  const int hour = static_cast<signed char>(in.ch());
  const int minute = static_cast<signed char>(in.ch());
  const int second = static_cast<signed char>(in.ch());
  const std::string date = VORNNumberFormat::Int(month + 1) + "/" + VORNNumberFormat::Int(day) + "/" +
                           VORNNumberFormat::Int(year) + " " + VORNNumberFormat::Int(hour) + ":" +
                           VORNNumberFormat::Int(minute) + ":" + VORNNumberFormat::Int(second) + " GMT";
  VORNUgPropertyHandle property(new VORNUgProperty(title, VORNUgProperty::kDate, VORNString(date)));
  ReadTail(in, object, version, category, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrBoolProperty(RecordCursor& in, int object, int version, bool category, int heavyInts) {
  VORNString title;
  ReadUgAttrText(in, object, version, title);
  valueUnion value{};
  value.boolValue = in.u8() != 0;
  VORNUgPropertyHandle property = Make(title, VORNUgProperty::kBoolean, value);
  ReadTail(in, object, version, category, heavyInts, property);
  return property;
}

VORNUgPropertyHandle ReadUgAttrProperty(RecordCursor& in, int object, int classId, int version) {
  if (ClassNameOfIdStartsWith(in, classId, kAttributePrefix)) {
    if (version < 32) {
      in.i16();
    } else {
      in.u32();
    }
  }
  for (const AttributeClass& c : kAttributeClasses) {
    if (!ClassIs(in, classId, c.kind)) continue;
    switch (c.value) {
      case Value::String: return ReadUgAttrStringProperty(in, object, version, c.category, c.heavyInts);
      case Value::LinkedString: return ReadUgAttrLinkedStringProperty(in, object, version, c.heavyInts);
      case Value::Int: return ReadUgAttrIntProperty(in, object, version, c.category, c.heavyInts);
      case Value::Double: return ReadUgAttrDoubleProperty(in, object, version, c.category, c.heavyInts);
      case Value::Null: return ReadUgAttrNullProperty(in, object, version, c.category);
      case Value::Date: return ReadUgAttrDateProperty(in, object, version, c.category, c.heavyInts);
      case Value::Bool: return ReadUgAttrBoolProperty(in, object, version, c.category, c.heavyInts);
      case Value::IntLinked: in.skip(2 * Int); return {};
      case Value::OneLink: in.skip(UInt, Int); return {};
      case Value::Doubles:
        in.u32();
        if (in.flag()) {
          for (int n = CountInObject(in, in.u32()); n > 0; --n) in.f64();
        }
        return {};
    }
  }
  ReportFileAssertion(kReadUtilSource);
  return {};
}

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
      ids.clear();
      in.seek(saved);
      in.i32();
      break;
    }
    ids.push_back(id);
  }
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    if (VORNUgPropertyHandle p = ReadUgAttrProperty(in, object, *it, version); p.IsValid()) properties.push_back(p);
  }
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
  if (tables.partProperties.empty()) return kVORNFailure;
  out = tables.partProperties;
  return kVORNSuccess;
}

VORNResult GetUserPropertiesFromGivenObjet(const AttributeTables& tables, int objectNumber,
                                           VORNUgUserPropertiesHandle& out) {
  return tables.objectProperties.Find(objectNumber, out) ? kVORNSuccess : kVORNFailure;
}

}  // namespace vornug
