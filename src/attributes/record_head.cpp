#include "attributes/record_head.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "attributes/attribute_objects.h"
#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "attributes/record_area_decoders.h"
#include "attributes/record_area_dispatch.h"
#include "attributes/value_readers.h"
#include "vornug/attributes/record_area.h"
#include "vornug/attributes/versioning_service.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

const VORNString kAttributePrefix = "UGS::Attr::";
// Class names of occurrence classes hold this.
const VORNString kOccMarker = "::OCC";

// The ids that pointers list, as a stack: a nested list stands at the top while it is walked. Lists are short, so
// they stay in the inline part and a pointer allocates nothing.
class ListedIds {
 public:
  std::size_t size() const { return size_; }
  short operator[](std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
  void push_back(short id) {
    if (size_ < kInline) {
      inline_[size_] = id;
    } else {
      more_.push_back(id);
    }
    ++size_;
  }
  // Drops the ids from n on.
  void resize(std::size_t n) {
    if (n >= size_) return;
    size_ = n;
    more_.resize(n > kInline ? n - kInline : 0);
  }

 private:
  static constexpr std::size_t kInline = 32;
  std::array<short, kInline> inline_;
  std::size_t size_ = 0;
  VORNDynamicArray<short> more_;
};

// Where the catalog keeps what the walk found of its classes: the walks' questions stand in the order of the walks.
std::span<std::uint8_t> AnswersOf(const RecordCursor& in, BlockWalk walk) {
  const auto question = static_cast<int>(ClassQuestion::EntityBlock) + static_cast<int>(walk);
  return in.classAnswers(static_cast<ClassQuestion>(question));
}
static_assert(static_cast<int>(ClassQuestion::EntityBlock) + static_cast<int>(BlockWalk::FacetBody) ==
              static_cast<int>(ClassQuestion::FacetBodyBlock));

// What one record's walk shares across the lists of ids its pointers open.
struct Walker {
  Walker(RecordCursor& cursor, AttributeTables& attributeTables, BlockWalk kind, RecordHead& head, bool wantsName,
         VORNUgReadBaseEntity* owner)
      : in(cursor),
        tables(attributeTables),
        walk(kind),
        found(head),
        entity(owner),
        nameWanted(wantsName),
        classCount(ClassCount(cursor)),
        answers(AnswersOf(cursor, kind)),
        own(attributeTables.walkLists.inUse ? std::make_unique<WalkLists>() : nullptr),
        lists(own ? *own : attributeTables.walkLists) {
    lists.inUse = true;
  }
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;
  ~Walker() { lists.inUse = false; }

  // Hands over what the walk collected: the links to the record, the holders to the entity (without one they are
  // dropped). The lists are left empty, with their room.
  void Finish() {
    if (!lists.links.empty() || !lists.holders.empty()) HandOver();
  }
  void HandOver() {
    found.links.insert(found.links.end(), lists.links.begin(), lists.links.end());
    lists.links.clear();
    if (entity && !lists.holders.empty()) entity->AddToUtilClasses(lists.holders);
    lists.holders.clear();
  }

  RecordCursor& in;
  AttributeTables& tables;
  BlockWalk walk;
  RecordHead& found;
  // The entity of every list the walk reads; may be null.
  VORNUgReadBaseEntity* entity;
  // Entity walk: whether the name of a name record is kept; when it is not, the record is stepped over.
  bool nameWanted;
  // The section's class table, which stays for the whole record, and how the walk reads the blocks of its classes
  // as far as that was found (see ReaderOf).
  int classCount;
  std::span<std::uint8_t> answers;
  ListedIds listed;
  // Whether the object at `solidPosition` is solid-like: asked at each of its pointers, found at the first.
  int solidPosition = std::numeric_limits<int>::min();
  bool solid = false;

  bool validClass(short id) const { return id >= 1 && id < classCount; }
  // The codes the catalog keeps for the one-complex areas' classes, asked for at the record's first such area.
  std::span<const std::uint8_t> areaCodes() {
    if (!areaCodesAsked) {
      areaCodesAsked = true;
      areaCodesKept = in.classAnswers(ClassQuestion::AreaCode);
    }
    return areaCodesKept;
  }
  std::span<const std::uint8_t> areaCodesKept;
  bool areaCodesAsked = false;
  // Whether a solid-like object's pointer list is open; it belongs to the record, so nothing carries over.
  bool pointerListOpen = false;
  // Reference-set walk: the name of the last one-complex area and whether an instance marker waits for a name.
  VORNString setName;
  bool marker = false;
  // The reader's lists, or, for a walk begun inside another, lists of its own.
  std::unique_ptr<WalkLists> own;
  WalkLists& lists;
};

// One list of ids being walked.
struct Frame {
  Frame(int at, VORNUgReadBaseEntity* owner, bool pointerLists, bool nestedLists, int listedPointers)
      : position(at),
        entity(owner),
        forTransformationsAndSolids(pointerLists),
        nested(nestedLists),
        pointerCount(listedPointers) {}

  int position;
  VORNUgReadBaseEntity* entity;
  bool forTransformationsAndSolids;
  bool nested;
  int pointerCount;
  short pointersWalked = 0;
  // Data walk: the pointer ids of the whole list, and whether two of them stand side by side.
  int pointers = 0;
  bool adjacent = false;
  bool keep = true;
  bool ownProperties = false;
  VORNDynamicArray<VORNUgPropertyHandle> properties;
};

using Reader = void (*)(Walker&, Frame&, short id);

// A class the walk knows and how its block is read. kAttributeObject stands for every class whose name begins with
// "UGS::Attr::".
struct BlockRow {
  Kind kind;
  Reader read;
};
constexpr Kind kAttributeObject = Kind::None;

// An id that names no class: Report steps over it, ReportAndDrop also drops what the record filed, Stop ends the read
// at an id below 0 or at or past the class count (the count itself names no class either).
enum class OnInvalidId : std::uint8_t { Report, ReportAndDrop, Stop };

// One walk's classes: rows compared in order, the first match decides.
struct WalkTable {
  std::array<std::span<const BlockRow>, 2> rows;
  Reader otherwise;
  OnInvalidId onInvalid;
};

template <class Ids>
void WalkIds(Walker& w, Frame& f, const Ids& ids, std::size_t begin, std::size_t end);

VORNUgVisualPMIEntityBase* BuilderOf(const Frame& f) {
  VORNUgVisualPMIEntityBase* builder = nullptr;
  if (f.entity) f.entity->GetVisualPMI(builder);
  return builder;
}

template <class Holder>
Holder* NewHolder(Walker& w, Frame& f, Kind name) {
  auto* holder = new Holder(&ClassNameOf(name, w.in.version()));
  w.lists.holders.emplace_back(holder);
  return holder;
}

void KeepLink(Walker& w, Frame& f, int link) {
  NewHolder<VORNUgReadUtilIntArray>(w, f, Kind::OneLinkRecordArea)->AddToIntArray(link);
}

// A one-link area that points at the version's matrix class orients the annotation.
void GiveMatrixLink(Walker& w, Frame& f, int link) {
  VORNUgVisualPMIEntityBase* builder = BuilderOf(f);
  if (!builder || !w.in.linkTo(link).is(Kind::Matrix)) return;
  builder->SetMatrixLink(link);
  builder->SetAnnotationPlaneMatrixLink(link);
}

// The values read, which the count the area states never exceeds.
void GiveDisplayAttributes(Frame& f, const IntArea& area) {
  VORNUgVisualPMIEntityBase* builder = BuilderOf(f);
  if (builder) builder->AddDisplayAttributes(static_cast<int>(area.values.size()), area.values.data());
}

// Most record-area blocks open with a compact unsigned int that no reader uses.
template <Reader read>
void AfterUInt(Walker& w, Frame& f, short id) {
  w.in.u32();
  read(w, f, id);
}

void Report(Walker&, Frame&, short) {
  // Nothing is known of the block: the blocks after it are read from here.
  ReportFileAssertion(kDataReaderSource);
}

void ReportAfterUInt(Walker& w, Frame& f, short id) { AfterUInt<Report>(w, f, id); }

void Nothing(Walker&, Frame&, short) {}

// Readers that every walk that knows the class reads alike.
void DropDoubles(Walker& w, Frame& f, short) { ReadOmOptDoubleValues(w.in, f.position, nullptr); }
void DropBool(Walker& w, Frame& f, short) { ReadOmOptBoolValue(w.in, f.position); }
void DropByte(Walker& w, Frame& f, short) { ReadOmOptByteValue(w.in, f.position); }
void DropBytes(Walker& w, Frame& f, short) { ReadOmOptByteValues(w.in, f.position); }
void DropTags(Walker& w, Frame& f, short) { ReadOmOptTagValues(w.in, f.position); }
void DropDoubleArea(Walker& w, Frame& f, short) { SkipDoubleRecordArea(w.in, f.position, w.in.version()); }
IntArea ReadIntArea(Walker& w, Frame& f) {
  IntArea area;
  ReadIntRecordArea(w.in, f.position, area.count, area.values);
  return area;
}
void DropOneIntArea(Walker& w, Frame& f, short) { ReadOneIntRecordArea(w.in, f.position); }
void DropOneOneWayFlink(Walker& w, Frame& f, short) { ReadOneOneWayFlinkRa(w.in, f.position); }
void DropStringArea(Walker& w, Frame& f, short) { ReadStringRecordArea(w.in, f.position); }
void ReadComplexAreaProperties(Walker& w, Frame& f, short) {
  bool rsinst = false;
  ReadRM_complex_record_areaNew(w.in, w.tables, f.position, rsinst, f.properties);
}
// The second pointer of a walk is followed by a list of user properties.
void PropertiesAtSecondPointer(Walker& w, Frame& f, VORNUgReadBaseEntity* owner) {
  if (++f.pointersWalked == 2) ReadUserPropertiesFromAttributes(w.in, f.position, w.tables, w.in.version(), owner);
}

// --- The entity walk: attributes become user properties; links, the name and the view are collected.

// Solid-like objects list the classes of an optional pointer by their own rule.
constexpr Kind kSolidKinds[] = {Kind::Solidbody,      Kind::SolidFace, Kind::SolidEdge,     Kind::Line,
                                Kind::PMI_UserSymbol, Kind::Arc,       Kind::FeatureRecord, Kind::PartFamily};
// The answer depends on the object's class alone: the catalog keeps it by class id, 1 for solid-like, 2 for not.
bool IsSolidKind(const RecordCursor& in, int n) {
  if (!in.catalog() || !in.linkTo(n).isObject()) return false;
  const ObjectCatalog& catalog = *in.catalog();
  return KeptAnswer<bool>(in.classAnswers(ClassQuestion::SolidKind), catalog.ClassIdOfObject(n),
                          [&] { return catalog.IsOfAnyKind(n, kSolidKinds); });
}

// Shorts up to -1 (not collected), or to the object's end.
void CollectUntilEnd(RecordCursor& in, ListedIds& ids) {
  while (!in.ended()) {
    const short s = in.i16();
    if (s == kEndOfIds) return;
    ids.push_back(s);
  }
}

// The transformations rule: one id of an occurrence class stands alone; otherwise the ids run up to -1.
void CollectForTransformations(Walker& w) {
  RecordCursor& in = w.in;
  const short s = in.i16();
  if (w.validClass(s) && ClassNameOfIdContains(in, s, kOccMarker)) {
    w.listed.push_back(s);
    return;
  }
  if (s == kEndOfIds) return;
  w.listed.push_back(s);
  CollectUntilEnd(in, w.listed);
}

// The solids rule: valid ids up to -1; a list that holds another value is no list, and the pointer's value is
// stepped over instead. Collected ids stand from `begin` on.
void CollectForSolids(Walker& w, int n, int index, int count, std::size_t begin) {
  RecordCursor& in = w.in;
  const long start = in.offset();
  const bool last = index == count;
  short s = in.i16();
  while (w.validClass(s)) {
    w.listed.push_back(s);
    s = in.i16();
    w.pointerListOpen = true;
    if (s == kEndOfIds || in.ended()) {
      if (last) w.pointerListOpen = false;
      return;
    }
  }
  if (s == kEndOfIds && !w.pointerListOpen && 1 < index && last) return;
  const bool collected = w.listed.size() > begin;
  w.listed.resize(begin);
  if (s == kEndOfIds) {
    const long peek = in.offset();
    if (in.i16() != kEndOfIds) in.seek(peek);
  } else {
    in.seek(start);
    if (collected && 2 <= index && index <= count && in.linkTo(n).is(Kind::PMI_UserSymbol)) {
      in.i16();
      in.u32();
    } else {
      in.i32();
    }
  }
  if (last) w.pointerListOpen = false;
}

bool IsSolidObject(Walker& w, int position) {
  if (w.solidPosition != position) {
    w.solid = IsSolidKind(w.in, position);
    w.solidPosition = position;
  }
  return w.solid;
}

void ReadPointerList(Walker& w, int position, VORNUgReadBaseEntity* entity, int count, int index) {
  RecordCursor& in = w.in;
  RecordCursor::Depth depth(in);
  if (depth.tooDeep()) {
    // Pointers that open lists of pointers again and again: no file nests them this deep.
    ReportFileAssertion(kDataReaderSource);
    return;
  }
  in.i32();
  const std::size_t begin = w.listed.size();
  if (IsSolidObject(w, position)) {
    CollectForSolids(w, position, index, count, begin);
  } else {
    CollectForTransformations(w);
  }
  Frame inner{position, entity, true, false, 0};
  WalkIds(w, inner, w.listed, begin, w.listed.size());
  w.listed.resize(begin);
}

void EntityPointer(Walker& w, Frame& f, short) {
  if (f.forTransformationsAndSolids) {
    ReadPointerList(w, f.position, f.entity, f.pointerCount, ++f.pointersWalked);
  } else {
    PropertiesAtSecondPointer(w, f, f.entity);
  }
}

void DropPointerValues(Walker& w, Frame&, short) {
  RecordCursor& in = w.in;
  in.skip(Int, Char);
  for (int n = CountInObject(in, in.i32()); n > 0; --n) in.i32();
}

void DropInt(Walker& w, Frame& f, short) { ReadOmOptIntValue(w.in, f.position); }
void DropString(Walker& w, Frame& f, short) { ReadOmOptStringValue(w.in, f.position); }
void DropShort(Walker& w, Frame&, short) { w.in.skip(Int, Short); }
void DropUtf8String(Walker& w, Frame& f, short) { ReadOmOptUtf8StringValue(w.in, f.position); }
void DropRequiredQuantity(Walker& w, Frame& f, short) { ReadOccAsRequiredQuantity(w.in, f.position); }
void DropComponentMeasure(Walker& w, Frame& f, short) { ReadOccComponentMeasure(w.in, f.position); }
void DropComponentCount(Walker& w, Frame& f, short) { ReadRM_BSSAPR(w.in, f.position); }
void DropOneWayFlink(Walker& w, Frame& f, short) { ReadOneWayFlinkRa(w.in, f.position, nullptr); }

void AttributeObject(Walker& w, Frame& f, short id) {
  if (VORNUgPropertyHandle p = ReadUgAttrProperty(w.in, f.position, id, w.in.version()); p.IsValid()) {
    f.properties.push_back(p);
  }
}

void DoublesInOneHolder(Walker& w, Frame& f, short id) {
  // Only an entity keeps the holder: without one the doubles are stepped over.
  if (!f.entity) {
    DropDoubleArea(w, f, id);
    return;
  }
  int n = 0;
  VORNDynamicArray<double> values;
  ReadDoubleRecordArea(w.in, f.position, w.in.version(), n, values);
  NewHolder<VORNUgReadUtilDoubleArray>(w, f, Kind::DoubleRecordArea)->SetDoubleArray(std::move(values));
}

// The int area alone opens with a plain Int.
void EntityIntArea(Walker& w, Frame& f, short) {
  w.in.i32();
  GiveDisplayAttributes(f, ReadIntArea(w, f));
}

void OneIntRecord(Walker& w, Frame& f, short) {
  const int value = static_cast<int>(ReadOneIntRecordArea(w.in, f.position));
  if (f.entity) f.entity->SetOneIntRecord(value);
}

void CollectLink(Walker& w, Frame& f, short) {
  const int link = w.in.ulinkFrom(f.position, false);
  w.lists.links.push_back(link);
  GiveMatrixLink(w, f, link);
}

void CollectLinks(Walker& w, Frame& f, short) {
  ReadLinkRecordArea(w.in, f.position, w.lists.links, w.in.version(), true);
}

void NameViewAndProperties(Walker& w, Frame& f, short) {
  // Most areas hold a name or a view, read here as the area would read them, without building one.
  const short classId = w.in.i16();
  switch (AreaCodeOf(w.in, w.areaCodes(), classId)) {
    case Kind::NAMREC:
      if (!w.nameWanted) {
        SkipRM_NAMREC(w.in, f.position);
      } else if (VORNString record = ReadRM_NAMRECString(w.in, f.position); !record.IsEmpty()) {
        w.found.name = std::move(record);
      }
      return;
    case Kind::ATTDIS:
      if (const int view = ReadRM_ATTDIS(w.in, f.position); view > 0) w.found.view = view;
      return;
    case Kind::VMODSG:
      if (const int view = ReadRM_VMODSG(w.in, f.position); view > 0) w.found.view = view;
      return;
    default: break;
  }
  const VORNUgRM_one_complex_record_area area(w.in, f.position, classId);
  if (!area.GetRestoreResult().IsSuccess()) return;
  if (VORNString record = area.GetNameRecordValue(); !record.IsEmpty()) w.found.name = std::move(record);
  if (area.GetViewObjectValue() > 0) w.found.view = area.GetViewObjectValue();
  VORNDynamicArray<VORNUgPropertyHandle> read;
  area.GetPropertyArr(read);
  f.properties.insert(f.properties.end(), read.begin(), read.end());
}

constexpr BlockRow kEntityRows[] = {
    {Kind::OmOptPointerValue, EntityPointer},
    {Kind::OmOptPointerValues, DropPointerValues},
    {Kind::OmOptDoubleValues, DropDoubles},
    // Feature records of newer files list optional tag values in their heads: the head goes on after them.
    {Kind::OmOptTagValues, DropTags},
    {Kind::OmOptIntValue, DropInt},
    {Kind::OmOptStringValue, DropString},
    {Kind::OmOptBoolValue, DropBool},
    {Kind::OM_OptByteValue, DropByte},
    {kAttributeObject, AttributeObject},
    {Kind::OCC_as_required_quantity, DropRequiredQuantity},
    {Kind::OCC_component_measure, DropComponentMeasure},
    {Kind::OCC_component_count, DropComponentCount},
    {Kind::OmOptShortValue, DropShort},
    {Kind::DoubleRecordArea, AfterUInt<DoublesInOneHolder>},
    {Kind::IntRecordArea, EntityIntArea},
    {Kind::OneIntRecordArea, AfterUInt<OneIntRecord>},
    {Kind::OneLinkRecordArea, AfterUInt<CollectLink>},
    {Kind::LinkRecordArea, AfterUInt<CollectLinks>},
    {Kind::OneComplexRecordArea, AfterUInt<NameViewAndProperties>},
    {Kind::OneOneWayFlinkRa, AfterUInt<DropOneOneWayFlink>},
    {Kind::ComplexRecordArea, AfterUInt<ReadComplexAreaProperties>},
    {Kind::RM_one_way_flink_ra, AfterUInt<DropOneWayFlink>},
    {Kind::StringRecordArea, AfterUInt<DropStringArea>},
    {Kind::OmOptUtf8StringValue, AfterUInt<DropUtf8String>},
};

// Files a property set by the class of the object it was read for.
void FileProperties(Walker& w, const Frame& f) {
  RecordCursor& in = w.in;
  VORNUgUserPropertiesHandle set(new VORNUgUserProperties(f.properties));
  const Link object = in.linkTo(f.position);
  const int v = in.version();
  if (object.is(Kind::ESPartAtribute)) {
    AddUserProperties(w.tables, set);
  } else if (v > 24 && object.is(Kind::OccInstance)) {
    w.tables.objectProperties.Add(f.position, set);
  } else if (v > 24 && (object.is(Kind::OccPartOccurence) || object.is(Kind::Solidbody))) {
    if (f.entity) f.entity->AddUserProperties(set);
  }
}

// --- The data, PMI and association walks: values become holders on the entity.

// The optional doubles keep their holder only when it received a value.
template <bool single>
void DoublesIfAny(Walker& w, Frame& f, short) {
  auto* holder = new VORNUgReadUtilDoubleArray(&ClassNameOf(Kind::DoubleRecordArea, w.in.version()));
  VORNUgReadUtilClassHandle handle(holder);
  if (single) {
    ReadOmOptDoubleValue(w.in, f.position, holder);
  } else {
    ReadOmOptDoubleValues(w.in, f.position, holder);
  }
  if (!holder->Doubles().empty()) w.lists.holders.push_back(handle);
}

void DataPointer(Walker& w, Frame& f, short) {
  if (++f.pointersWalked == 2) {
    // The properties go to the part, unless the record's own attributes are asked for.
    ReadUserPropertiesFromAttributes(w.in, f.position, w.tables, w.in.version(),
                                     f.ownProperties && f.entity ? f.entity : nullptr);
  } else if (w.in.version() >= 29 && f.pointers >= 2 && !f.adjacent) {
    w.in.skip(2 * Int);
  }
}

// A nested PMI walk's pointer opens a list of ids of its own, by the transformations rule.
void ReadNestedPmiPointer(Walker& w, Frame& f) {
  RecordCursor& in = w.in;
  RecordCursor::Depth depth(in);
  in.i32();
  const std::size_t begin = w.listed.size();
  CollectForTransformations(w);
  if (depth.tooDeep()) {
    ReportFileAssertion(kDataReaderSource);
    w.listed.resize(begin);
    f.keep = false;
    return;
  }
  Frame inner{f.position, f.entity, false, true, 0};
  WalkIds(w, inner, w.listed, begin, w.listed.size());
  w.listed.resize(begin);
  f.keep = inner.keep;
}

void PmiPointer(Walker& w, Frame& f, short) {
  if (f.nested) {
    ReadNestedPmiPointer(w, f);
  } else {
    PropertiesAtSecondPointer(w, f, f.entity);
  }
}

void AssociationPointer(Walker& w, Frame&, short) {
  if (w.in.version() >= 29) w.in.skip(2 * Int);
}

void HoldersPerValue(Walker& w, Frame& f, short) {
  int n = 0;
  VORNDynamicArray<double> values;
  ReadDoubleRecordArea(w.in, f.position, w.in.version(), n, values);
  for (double d : values) NewHolder<VORNUgReadUtilDoubleArray>(w, f, Kind::DoubleRecordArea)->AddToDoubleArray(d);
}

void PmiIntArea(Walker& w, Frame& f, short) {
  const IntArea area = ReadIntArea(w, f);
  if (w.walk != BlockWalk::Association) GiveDisplayAttributes(f, area);
}

// A link to a constrained dimension leaves the record out.
void HeldLink(Walker& w, Frame& f, short) {
  RecordCursor& in = w.in;
  const int link = in.linkFrom(f.position, false);
  KeepLink(w, f, link);
  if (w.walk == BlockWalk::Association) return;
  const Link target = in.linkTo(link);
  if (target.is(Kind::CS2_dim_helped_constraint) || target.is(Kind::CS2_dim_constraint)) f.keep = false;
  GiveMatrixLink(w, f, link);
}

void HeldLinks(Walker& w, Frame& f, short) {
  VORNDynamicArray<int>& links = w.lists.areaLinks;
  links.clear();
  ReadLinkRecordArea(w.in, f.position, links, w.in.version(), true);
  w.lists.holders.reserve(w.lists.holders.size() + links.size());
  for (int link : links) KeepLink(w, f, link);
}

void PmiOneComplexArea(Walker& w, Frame& f, short) {
  VORNUgReadUtilClassHandle holder;
  ReadRM_one_complex_record_area(w.in, holder, f.entity, f.position, true);
  if (holder.IsValid()) w.lists.holders.push_back(holder);
}

void HeldOneOneWayFlink(Walker& w, Frame& f, short) {
  RecordCursor& in = w.in;
  NewHolder<VORNUgReadUtilIntArray>(w, f, Kind::OneOneWayFlinkRa)->AddToIntArray(ReadOneOneWayFlinkRa(in, f.position));
  if (w.walk != BlockWalk::Association && IsObjectOfDimensionToBeSkipped(in, f.position)) f.keep = false;
}

void HeldOneWayFlink(Walker& w, Frame& f, short) {
  ReadOneWayFlinkRa(w.in, f.position, NewHolder<VORNUgReadUtilIntArray>(w, f, Kind::RM_one_way_flink_ra));
}

void PmiComplexArea(Walker& w, Frame& f, short) {
  ReadRM_complex_record_area_PMI(w.in, w.lists.holders, f.entity, f.position, true);
}

void HeldString(Walker& w, Frame& f, short) {
  ReadStringRecordAreaText(w.in, f.position, NewHolder<VORNUgReadUtilString>(w, f, Kind::StringRecordArea));
}

void DropTwoWayFlink(Walker& w, Frame&, short) {
  // The area object reads itself and is released.
  const VORNUGRM_one_two_way_flink_raHandle area(new VORNUGRM_one_two_way_flink_ra(w.in));
}

void DropLightweightString(Walker& w, Frame& f, short) {
  if (w.walk == BlockWalk::ForPMI) {
    ReadUgAttrStringProperty(w.in, f.position, w.in.version());
  } else {
    Report(w, f, 0);
  }
}

// The record areas of the data, PMI and association walks, compared after their optional values.
constexpr BlockRow kHeldAreaRows[] = {
    {Kind::DoubleRecordArea, AfterUInt<HoldersPerValue>},
    {Kind::IntRecordArea, AfterUInt<PmiIntArea>},
    {Kind::OneIntRecordArea, AfterUInt<DropOneIntArea>},
    {Kind::OneLinkRecordArea, AfterUInt<HeldLink>},
    {Kind::LinkRecordArea, AfterUInt<HeldLinks>},
    {Kind::OneComplexRecordArea, AfterUInt<PmiOneComplexArea>},
    {Kind::OneOneWayFlinkRa, AfterUInt<HeldOneOneWayFlink>},
    {Kind::RM_one_way_flink_ra, AfterUInt<HeldOneWayFlink>},
    {Kind::ComplexRecordArea, AfterUInt<PmiComplexArea>},
    {Kind::StringRecordArea, AfterUInt<HeldString>},
    {Kind::OneTwoWayFlinkRa, AfterUInt<DropTwoWayFlink>},
    // Only the PMI walk knows the lightweight string attribute; the others report it.
    {Kind::Attr_LWStringTAttribute, AfterUInt<DropLightweightString>},
};

// The blocks that a section view's drawing body lists, which nothing keeps. The break data: an Int (0 in every file
// seen). The section data: three Ints, the links of the section line and of its crosshatch, two more links (none in
// every file seen) and an Int.
void DropBreakData(Walker& w, Frame&, short) { w.in.i32(); }
void DropSectionData(Walker& w, Frame&, short) {
  RecordCursor& in = w.in;
  in.skip(3 * Int);
  for (int i = 0; i < 4; ++i) in.link(true);
  in.i32();
}

constexpr BlockRow kDataRows[] = {
    {Kind::OmOptDoubleValues, DoublesIfAny<false>},
    {Kind::OmOptDoubleValue, DoublesIfAny<true>},
    {Kind::OmOptPointerValue, DataPointer},
    {Kind::OmOptTagValue, Nothing},
    {Kind::OmOptTagValues, DropTags},
    {Kind::OmOptBoolValue, DropBool},
    {Kind::OM_OptByteValue, DropByte},
    {Kind::OM_OptByteValues, DropBytes},
    {Kind::SXE_break_data, AfterUInt<DropBreakData>},
    {Kind::DrawingSectionData, AfterUInt<DropSectionData>},
};

constexpr BlockRow kPmiRows[] = {
    {Kind::OmOptDoubleValues, DoublesIfAny<false>},
    {Kind::OmOptDoubleValue, DoublesIfAny<true>},
    {Kind::OmOptPointerValue, PmiPointer},
    {Kind::OmOptTagValue, Nothing},
    {Kind::OmOptTagValues, DropTags},
    {Kind::OmOptBoolValue, DropBool},
    {Kind::OM_OptByteValue, DropByte},
};

constexpr BlockRow kAssociationRows[] = {
    {Kind::OmOptPointerValue, AssociationPointer},
    {Kind::OM_OptByteValue, DropByte},
    {Kind::OmOptDoubleValues, DropDoubles},
    {Kind::OmOptTagValue, Nothing},
    {Kind::OmOptTagValues, DropTags},
    {Kind::OmOptBoolValue, DropBool},
};

// --- The base-parameter walk: the layer states, a category's layers and its name.

void BaseParameterPointer(Walker& w, Frame& f, short) { PropertiesAtSecondPointer(w, f, nullptr); }
void KeepIntArea(Walker& w, Frame& f, short) { w.found.intAreas.push_back(ReadIntArea(w, f)); }
void DropLink(Walker& w, Frame&, short) { w.in.link(false); }
void DropLinks(Walker& w, Frame& f, short) {
  VORNDynamicArray<int> links;
  ReadLinkRecordArea(w.in, f.position, links, w.in.version(), false);
}
void KeepNameRecord(Walker& w, Frame& f, short) {
  const VORNUgRM_one_complex_record_area area(w.in, f.position);
  w.found.name = area.GetNameRecordValue();
}
// A complex area: its colour definitions enter the colour table; its properties are not the layers'.
void ColoursOnly(Walker& w, Frame& f, short id) {
  ReadComplexAreaProperties(w, f, id);
  f.properties.clear();
}

constexpr BlockRow kBaseParameterRows[] = {
    {Kind::OmOptPointerValue, BaseParameterPointer},
    {Kind::OmOptDoubleValues, DropDoubles},
    {Kind::DoubleRecordArea, AfterUInt<DropDoubleArea>},
    {Kind::IntRecordArea, AfterUInt<KeepIntArea>},
    {Kind::OneIntRecordArea, AfterUInt<DropOneIntArea>},
    {Kind::OneLinkRecordArea, AfterUInt<DropLink>},
    {Kind::LinkRecordArea, AfterUInt<DropLinks>},
    {Kind::OneComplexRecordArea, AfterUInt<KeepNameRecord>},
    {Kind::OneOneWayFlinkRa, AfterUInt<DropOneOneWayFlink>},
    {Kind::ComplexRecordArea, AfterUInt<ColoursOnly>},
    {Kind::StringRecordArea, AfterUInt<DropStringArea>},
};

// --- The reference-set and faceted-body walks: values are read and dropped, but for the set's name, its instance
// marker and the faceted body's link.

// Takes the user properties that a walk reads only to step over them.
class DroppedProperties final : public VORNUgObject {
 public:
  bool AddUserProperties(VORNUgUserPropertiesHandle&) override { return true; }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNSuccess; }
};

// Only the second pointer of the record is followed by a value: a user-property list.
void DropPropertiesAtSecondPointer(Walker& w, Frame& f, short) {
  if (++f.pointersWalked != 2) return;
  DroppedProperties sink;
  ReadUserPropertiesFromAttributes(w.in, f.position, w.tables, w.in.version(), &sink);
}

void DropIntArea(Walker& w, Frame& f, short) { ReadIntArea(w, f); }

void KeepOneLink(Walker& w, Frame& f, short) { w.found.oneLink = w.in.linkFrom(f.position, false); }

void NameOfSet(Walker& w, Frame& f, short) {
  const VORNUgRM_one_complex_record_area area(w.in, f.position);
  w.setName = area.GetNameRecordValue();
  // A marker waits for the name when it comes first.
  w.marker = w.marker || area.IsRSINSTPresent();
  if (!w.setName.IsEmpty()) w.found.setNames.push_back(w.setName);
}

void MarkerOfComplexArea(Walker& w, Frame& f, short) {
  VORNDynamicArray<VORNUgPropertyHandle> dropped;
  bool marker = false;
  ReadRM_complex_record_areaNew(w.in, w.tables, f.position, marker, dropped);
  w.marker = w.marker || marker;
}

void DropNameRecord(Walker& w, Frame& f, short) { const VORNUgRM_one_complex_record_area area(w.in, f.position); }

// Optional strings are known to faceted-body records from version index 46; before, such an id is an unknown area.
void FacetString(Walker& w, Frame& f, short id) {
  if (w.in.version() >= 46) {
    DropString(w, f, id);
  } else {
    ReportAfterUInt(w, f, id);
  }
}

constexpr BlockRow kReferenceSetRows[] = {
    {Kind::OmOptPointerValue, DropPropertiesAtSecondPointer},
    {Kind::OmOptDoubleValues, DropDoubles},
    {Kind::DoubleRecordArea, AfterUInt<DropDoubleArea>},
    {Kind::IntRecordArea, AfterUInt<DropIntArea>},
    {Kind::OneIntRecordArea, AfterUInt<DropOneIntArea>},
    {Kind::OneLinkRecordArea, AfterUInt<DropLink>},
    {Kind::LinkRecordArea, AfterUInt<DropLinks>},
    {Kind::OneComplexRecordArea, AfterUInt<NameOfSet>},
    {Kind::OneOneWayFlinkRa, AfterUInt<DropOneOneWayFlink>},
    {Kind::ComplexRecordArea, AfterUInt<MarkerOfComplexArea>},
    {Kind::StringRecordArea, AfterUInt<DropStringArea>},
    {Kind::OmOptUtf8StringValue, AfterUInt<DropUtf8String>},
};

constexpr BlockRow kFacetBodyRows[] = {
    {Kind::OmOptPointerValue, DropPropertiesAtSecondPointer},
    {Kind::OmOptDoubleValues, DropDoubles},
    {Kind::OmOptStringValue, FacetString},
    {Kind::DoubleRecordArea, AfterUInt<DropDoubleArea>},
    {Kind::IntRecordArea, AfterUInt<DropIntArea>},
    {Kind::OneIntRecordArea, AfterUInt<DropOneIntArea>},
    {Kind::OneLinkRecordArea, AfterUInt<KeepOneLink>},
    {Kind::LinkRecordArea, AfterUInt<DropLinks>},
    {Kind::OneComplexRecordArea, AfterUInt<DropNameRecord>},
    {Kind::OneOneWayFlinkRa, AfterUInt<DropOneOneWayFlink>},
    {Kind::ComplexRecordArea, AfterUInt<MarkerOfComplexArea>},
};

// After each block of a reference set: a marker that has met a name marks that name, once.
void MarkNamedSet(Walker& w) {
  if (w.walk != BlockWalk::ReferenceSet || !w.marker || w.setName.IsEmpty()) return;
  w.found.markedNames.push_back(w.setName);
  w.marker = false;
}

// By BlockWalk, in the order of its values.
const WalkTable kWalkTables[] = {
    {{kEntityRows, {}}, Report, OnInvalidId::Report},
    {{kDataRows, kHeldAreaRows}, ReportAfterUInt, OnInvalidId::ReportAndDrop},
    {{kPmiRows, kHeldAreaRows}, ReportAfterUInt, OnInvalidId::ReportAndDrop},
    {{kAssociationRows, kHeldAreaRows}, ReportAfterUInt, OnInvalidId::Report},
    {{kBaseParameterRows, {}}, Report, OnInvalidId::Stop},
    {{kReferenceSetRows, {}}, ReportAfterUInt, OnInvalidId::Stop},
    {{kFacetBodyRows, {}}, ReportAfterUInt, OnInvalidId::Stop},
};
static_assert(std::size(kWalkTables) == static_cast<std::size_t>(BlockWalk::FacetBody) + 1);

const WalkTable& TableOf(BlockWalk walk) { return kWalkTables[static_cast<std::size_t>(walk)]; }

// Which of a table's rows reads a class's block, kept as one byte: the row's place, or kOtherwise.
constexpr std::uint8_t kOtherwise = 0xfe;

std::uint8_t LookUpRow(const RecordCursor& in, const WalkTable& table, short id) {
  if (!IsValidClassId(in, id)) return kOtherwise;
  // The id is valid: each row's kind is asked of the catalog without checking it again.
  const ObjectCatalog& catalog = *in.catalog();
  std::uint8_t at = 0;
  for (std::span<const BlockRow> rows : table.rows) {
    for (const BlockRow& row : rows) {
      const bool match = row.kind == kAttributeObject ? ClassNameOfIdStartsWith(in, id, kAttributePrefix)
                                                      : catalog.ClassIs(id, row.kind);
      if (match) return at;
      ++at;
    }
  }
  return kOtherwise;
}

Reader ReaderAt(const WalkTable& table, std::uint8_t row) {
  if (row == kOtherwise) return table.otherwise;
  const std::span<const BlockRow> first = table.rows[0];
  return row < first.size() ? first[row].read : table.rows[1][row - first.size()].read;
}

// Records ask for the same few classes over and over: the row found for a class is kept in the walk's answers, so
// that a class is looked up once per class table. Inline: every block of every walk is read through here.
[[gnu::always_inline]] inline Reader ReaderOf(const Walker& w, const WalkTable& table, short id) {
  return ReaderAt(table, KeptAnswer<std::uint8_t>(w.answers, id, [&] { return LookUpRow(w.in, table, id); }));
}

template <class Ids>
void CountPointers(const RecordCursor& in, Frame& f, const Ids& ids) {
  const int pointerClass = ClassIdOf(in, Kind::OmOptPointerValue);
  bool previous = false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const bool pointer = pointerClass >= 1 && ids[i] == pointerClass;
    if (pointer) ++f.pointers;
    if (pointer && previous) f.adjacent = true;
    previous = pointer;
  }
}

bool Stops(OnInvalidId rule) { return rule == OnInvalidId::Stop; }

bool EndsTheRead(OnInvalidId rule, int id, int classCount) {
  return rule == OnInvalidId::Stop && (id < 0 || id >= classCount);
}

template <class Ids>
void WalkIds(Walker& w, Frame& f, const Ids& ids, std::size_t begin, std::size_t end) {
  const WalkTable& table = TableOf(w.walk);
  // Ids are read by index: a nested list grows `ids` when it is the walker's own.
  for (std::size_t i = end; i > begin; --i) {
    const short id = ids[i - 1];
    if (EndsTheRead(table.onInvalid, id, w.classCount)) {
      // Nothing is known of the blocks that follow.
      w.found.stopped = true;
      return;
    }
    if (!Stops(table.onInvalid) && !w.validClass(id)) {
      // No class, so no block: the next id's block is read from here.
      ReportFileAssertion(kDataReaderSource);
      if (table.onInvalid == OnInvalidId::ReportAndDrop) f.keep = false;
      continue;
    }
    ReaderOf(w, table, id)(w, f, id);
    MarkNamedSet(w);
  }
  if (w.walk == BlockWalk::EntityAttributes && !f.properties.empty()) FileProperties(w, f);
}

template <class Ids>
void WalkRecord(RecordCursor& in, AttributeTables& tables, const Ids& ids, const BlockWalkSetup& setup,
                RecordHead& found) {
  // Most records list no blocks: nothing to walk, nothing to file.
  if (ids.size() == 0) return;
  Walker w{in, tables, setup.walk, found, setup.nameWanted, setup.entity};
  Frame f{setup.position, setup.entity, setup.forTransformationsAndSolids, setup.nested, setup.pointerCount};
  f.ownProperties = setup.ownProperties;
  if (setup.walk == BlockWalk::Data) CountPointers(in, f, ids);
  WalkIds(w, f, ids, 0, ids.size());
  w.Finish();
  found.keep = f.keep;
}

}  // namespace

RecordHead ReadRecordBlocks(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                            const BlockWalkSetup& setup) {
  RecordHead found;
  WalkRecord(in, tables, ids, setup, found);
  return found;
}

RecordHead ReadShortHeadAndBlocks(RecordCursor& in, AttributeTables& tables, BlockWalkSetup setup) {
  // The ids are kept inline: a short head lists a few ids at most, and most records none.
  RecordHead found;
  ListedIds ids;
  // A lambda, unlike a pointer to the function, is inlined into the header's read.
  found.revision = ReadShortHeadIds(in, ids, found.pointerCount,
                                    [](RecordCursor& cursor, ListedIds& listed) { CollectUntilEnd(cursor, listed); });
  setup.pointerCount = found.pointerCount;
  WalkRecord(in, tables, ids, setup, found);
  return found;
}

void ReadOptionalPointerBlocks(RecordCursor& in, AttributeTables& tables, const BlockWalkSetup& setup, int count,
                               int index, RecordHead& found) {
  Walker w{in, tables, BlockWalk::EntityAttributes, found, setup.nameWanted, setup.entity};
  ReadPointerList(w, setup.position, setup.entity, count, index);
  w.Finish();
}

}  // namespace vornug
