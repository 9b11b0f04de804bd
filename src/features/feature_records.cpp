// The part-history feature record: its head, how its kind is decided, and the naming tail that ends a typed record.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "attributes/record_head.h"
#include "features/feature_record_reading.h"
#include "vornug/reader/data_reader.h"

using namespace vornug;

namespace {

// Suppression: k compact unsigned ints by version, then the Short; not 0 means suppressed.
void ReadSupressedFlag(FeatureRecordReading& r) {
  // The count must fit the version or the Short is read from the wrong place: version 29 skips 6,
  // 30 skips 7, 31 to 39 skip 8, and 40 skips 9.
  const int k = r.v < 30 ? 6 : r.v == 30 ? 7 : r.v <= 39 ? 8 : 9;
  r.in.skip(k * UInt);
  // A record that ends before the Short gives -1, which counts as suppressed.
  const int s = r.in.exhausted() ? -1 : r.in.i16();
  r.SetSuppressed(s != 0);
}

// The typed record's parameters by its type name; false when a reading ended the restore.
bool ReadTypedParameters(FeatureRecordReading& r, int firstClass) {
  using enum FeatureType;
  // The choices below go by this copy, so they follow the type name as read even if a parameter
  // reading replaces the record's class.
  const FeatureType type = r.featureType;
  if (InCurveAndFeatureGroup(type)) {
    r.SetClassType(type, r.type);
    // Drops the links that the record head left here, before the parameter readings run.
    r.RecordInts().clear();
    ReadHolePackageAndHoleParameters(r, firstClass);
    if (type == HolePackage) ReadHolePackageThread(r);
    const bool curve = type == Point || type == Line || type == Arc || type == Spline || type == DatumCsys;
    if (curve) return ReadCurveParameters(r, firstClass);
    if (type == SymbolicThread) return ReadSymbolicThread(r);
    return true;
  }
  // Below its version a datum type falls through to the end without parameters, and the restore
  // still goes on.
  if (type == DatumAxis && r.v >= 34) return ReadDatumAxisParameters(r, firstClass);
  if (type == DatumPlane && r.v >= 29) return ReadDatumPlaneParameters(r, firstClass);
  if (type == AbsoluteDatumPlane && r.v >= 29) ReadAbsoluteDatumPlaneParameters(r, firstClass);
  if (type == AbsoluteDatumAxis && r.v >= 34) ReadAbsoluteDatumAxisParameters(r, firstClass);
  if (type == Delete) ReadDeleteRecord(r, firstClass);
  return true;
}

// Reads in stream order: type name, object, class id, parameters, then the naming tail for the
// types that have one. An unknown type name still gets its entity id and ends in success.
VORNResult ReadTypedRecord(FeatureRecordReading& r) {
  using enum FeatureType;
  r.type = r.in.textView();
  r.featureType = FeatureTypeOf(r.type);
  r.record.SetEntityId(r.context.SectionRmObjectId(r.in.object()));
  const int firstClass = r.ClassChecked();
  // A parameter reading that ended the restore is no error, but the naming tail is then left
  // unread.
  if (!ReadTypedParameters(r, firstClass)) return kVORNSuccess;

  const FeatureType type = r.featureType;
  // An absolute axis is named here at every version, although its parameters are read only from
  // version 34 on.
  if ((type == DatumAxis && r.v >= 34) || type == AbsoluteDatumAxis) {
    NameDatumAxis(r);
    return kVORNSuccess;
  }
  const bool namesItsEntity = type == DatumPlane || type == AbsoluteDatumPlane || type == DatumCsys || type == Point;
  // The name may come from the head or from a parameter reading. An unnamed "POINT" stops here at
  // version 28 but reads the tail at 29; a "SIMPLE HOLE" that is still unnamed stops at either.
  const bool linkPart = (InCurveAndFeatureGroup(type) && !r.name.IsEmpty()) || (r.v >= 29 && namesItsEntity);
  if (!linkPart) return kVORNSuccess;
  const int id = r.IntLinkId();
  const int number = r.in.i32();
  NameInTail(r, number);
  ReadSupressedFlag(r);
  // Registered after NameInTail, so the map receives the rewritten name. An id of -1 denotes no
  // reference and is not filed.
  if (id != -1) r.Register(id, r.name);
  return kVORNSuccess;
}

}  // namespace

namespace vornug {

namespace {

// Spellings must match the stream exactly, down to a blank or an underscore. A name not listed
// becomes Other and gets no typed parameters.
constexpr std::pair<std::string_view, FeatureType> kFeatureTypeNames[] = {
    {"POINT", FeatureType::Point},
    {"LINE", FeatureType::Line},
    {"ARC", FeatureType::Arc},
    {"SPLINE", FeatureType::Spline},
    {"DATUM_CSYS", FeatureType::DatumCsys},
    {"SIMPLE HOLE", FeatureType::SimpleHole},
    {"HOLE PACKAGE", FeatureType::HolePackage},
    {"TAPER_HOLE", FeatureType::TaperHole},
    {"CSUNK_HOLE", FeatureType::CsunkHole},
    {"CBORE_HOLE", FeatureType::CboreHole},
    {"SYMBOLIC_THREAD", FeatureType::SymbolicThread},
    {"DATUM_AXIS", FeatureType::DatumAxis},
    {"DATUM_PLANE", FeatureType::DatumPlane},
    {"ABSOLUTE_DATUM_PLANE", FeatureType::AbsoluteDatumPlane},
    {"ABSOLUTE_DATUM_AXIS", FeatureType::AbsoluteDatumAxis},
    {"DELETE", FeatureType::Delete},
};

// The names are ASCII: a text is one of them when its units are its bytes.
template <class Unit>
FeatureType TypeOfUnits(std::basic_string_view<Unit> text) {
  for (const auto& [known, type] : kFeatureTypeNames) {
    // The form with both end iterators compares lengths as well, so "POINTS" does not match
    // "POINT".
    if (std::equal(text.begin(), text.end(), known.begin(), known.end(),
                   [](Unit a, char b) { return a == static_cast<unsigned char>(b); })) {
      return type;
    }
  }
  return FeatureType::Other;
}

}  // namespace

FeatureType FeatureTypeOf(const VORNString& name) { return TypeOfUnits(std::u16string_view(name.Utf16())); }

FeatureType FeatureTypeOf(std::string_view bytes) { return TypeOfUnits<char>(bytes); }

// The Short is consumed whether or not it is valid. With a class count of 50, id 49 is returned,
// while 50, 0 or a negative id gives the previous one, as does a missing catalog.
int FeatureRecordReading::ClassChecked(int previous) {
  const int id = in.i16();
  const ObjectCatalog* catalog = in.catalog();
  return catalog && id >= 1 && id < catalog->ClassCount() ? id : previous;
}

bool FeatureRecordReading::Is(int classId, Kind kind) const {
  // Id 0 and ids outside the table name no class: an empty class name matches nothing.
  const ObjectCatalog* catalog = in.catalog();
  return catalog && classId >= 1 && classId < catalog->ClassCount() && catalog->ClassIs(classId, kind);
}

// The first name for an id stays, yet the id is listed again at each call, so the named ids can
// hold duplicates.
void FeatureRecordReading::Register(int id, VORNString text) {
  record.attribNameMap_.try_emplace(id, std::move(text));
  record.extRefIds_.push_back(id);
}

// The tag byte is consumed in either case; with a tag other than 3 no string follows it and the
// text is empty.
VORNString FeatureRecordReading::TextField() {
  if (in.u8() == 3) return in.text();
  return {};
}

// Title "Point", number 12 and old name "A" give "Point(12) A": 5 + 2 + 2 + 1 + 1 = 11 units,
// which is what is reserved below.
VORNString NumberedName(const VORNString& title, int n, const VORNString& old) {
  // Sixteen characters hold the longest int, a sign and ten digits, so the conversion cannot run
  // out of room.
  std::array<char, 16> digits{};
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  const std::size_t width = static_cast<std::size_t>(end - digits.data());
  // The whole name takes its room once.
  std::u16string out;
  out.reserve(title.Utf16().size() + width + 2 + (old.IsEmpty() ? 0 : 1 + old.Utf16().size()));
  out += title.Utf16();
  out += u'(';
  out.append(digits.data(), end);
  out += u')';
  if (!old.IsEmpty()) {
    out += u' ';
    out += old.Utf16();
  }
  return VORNString(std::move(out));
}

}  // namespace vornug

namespace {

const VORNString& FeatureRecordClass() {
  // Built at the first call and kept until the program ends; both constructors pass this one
  // string.
  static const VORNString name("Feature_Record");
  return name;
}

}  // namespace

// A failed restore does not throw: the object exists but is marked invalid, and ReadFeatureRecords
// drops such records.
VORNUgReadFeatureRecord::VORNUgReadFeatureRecord(FilingContext& context, RecordCursor& in, bool waveLinkMode)
    : VORNUgReadBaseEntity(FeatureRecordClass(), VORNUG_ENTITY_FEATURE_RECORD, LifelongClassName{}),
      waveLinkMode_(waveLinkMode) {
  SetPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNUgReadFeatureRecord::VORNUgReadFeatureRecord(VORNUgDataReader& reader, int objectNumber, bool waveLinkMode)
    : VORNUgReadBaseEntity(FeatureRecordClass(), VORNUG_ENTITY_FEATURE_RECORD, LifelongClassName{}),
      waveLinkMode_(waveLinkMode) {
  // The position must be set before Restore, which opens its cursor there.
  SetPosition(objectNumber);
  if (Restore(reader) != kVORNSuccess) SetValid(false);
}

VORNResult VORNUgReadFeatureRecord::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  FilingContext context(reader);
  auto in = context.CursorHere(GetPosition());
  if (!in) return kVORNFailure;
  return RestoreFrom(context, *in);
}

// Reads the head, then the fixed numbers whose layout depends on the version, then branches on the
// mode and the tag byte. The order is that of the stream, so a wrong count in one step shifts what
// follows.
VORNResult VORNUgReadFeatureRecord::RestoreFrom(FilingContext& context, RecordCursor& in) {
  if (!context.readable()) return kVORNFailure;
  FeatureRecordReading r(context, in, *this);
  RecordHead head = ReadShortHeadAndBlocks(in, context.HeadTables(),
                                           {.walk = BlockWalk::EntityAttributes,
                                            .position = in.object(),
                                            .forTransformationsAndSolids = true});
  GetRecordInts() = std::move(head.links);
  // The readings rewrite the name; the record takes it once they are done.
  r.name = std::move(head.name);

  const int s0 = in.i16();
  in.skip(Short);
  const int s2 = in.i16();
  in.skip(Short, Double);
  // The slots not read keep these values, and the test for an untyped record below depends on
  // them.
  std::array<int, 6> h{-1, 0, 0, 0, 0, 0};
  // Version 23 reads 5 ints, 24 reads 4 and 25 reads 3. From 26 on it is 1, or 6 when the two
  // Shorts are 205 and 3.
  const int k = r.v < 24 ? 5 : r.v == 24 ? 4 : r.v == 25 ? 3 : (s0 == 205 && s2 == 3) ? 6 : 1;
  for (int i = 0; i < k; ++i) h[static_cast<std::size_t>(i)] = in.i32();

  // A record with another tag keeps this success and stays valid with just its head's name and
  // links.
  VORNResult result = kVORNSuccess;
  if (waveLinkMode_) {
    // No tag is consumed in this mode, so the WAVE-link reading starts at the byte where the tag
    // would be read.
    result = ReadWaveLinkRecord(r);
  } else {
    const int tag = in.u8();
    if (tag == 3) {
      // From version 28 on, the third and fourth ints are read only in the six-int form; otherwise
      // they are 0 and the test fails. An untyped record therefore needs that form with -1 in
      // both.
      result = ReadTypedRecord(r);
    } else if (tag == 0 && r.v >= 28 && h[2] == -1 && h[3] == -1) {
      result = ReadUntypedRecord(r);
    }
  }
  SetAttribName(r.name);
  return result;
}

// Either a thread depth id of at least 1 or a name is enough; with neither, the output stays
// untouched.
VORNResult VORNUgReadFeatureRecord::GetHoleData(HoleData& out) const {
  if (holeData_.threadDepthId < 1 && holeData_.name.IsEmpty()) return kVORNFailure;
  out = holeData_;
  return kVORNSuccess;
}

VORNResult VORNUgReadFeatureRecord::GetWaveLinkData(VORNString& out) const {
  if (waveLinkData_.IsEmpty()) return kVORNFailure;
  out = waveLinkData_;
  return kVORNSuccess;
}

bool VORNUgReadFeatureRecord::GetAttribNameFromMap(int id, VORNString& name) const {
  const VORNString* found = AttribNameOf(id);
  if (found) name = *found;
  return found != nullptr;
}

// Gives a pointer into the record's own map, so it must not outlive the record.
const VORNString* VORNUgReadFeatureRecord::AttribNameOf(int id) const {
  const auto it = attribNameMap_.find(id);
  return it == attribNameMap_.end() ? nullptr : &it->second;
}

// False when the id already has a name, which then stays. Unlike Register, this does not add the
// id to the named ids.
bool VORNUgReadFeatureRecord::AddToAttribNameMap(int id, VORNString& name) {
  return attribNameMap_.try_emplace(id, name).second;
}
