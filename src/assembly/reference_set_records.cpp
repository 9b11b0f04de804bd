// Reference-set records and the links of wireframe entities to them.

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "attributes/object_header.h"
#include "attributes/record_head.h"
#include "reader/filing_context.h"
#include "vornug/geometry/free_point.h"

namespace vornug {

namespace {

// In a compressed section a one-byte object number counts from 63 below the object that holds it.
constexpr int kRelativeBias = 63;
// All bits set, in the one-byte unsigned form of a compressed section.
constexpr std::int32_t kAllBitsOneByte = 0xFF;

// The fields between a set's attributes and its members, all dropped (from version index 26).
void SkipSetFields(RecordCursor& in) {
  const int v = in.version();
  in.skip(4 * Short, before(30)(Short), from(30)(Int), before(27)(Char), 2 * Short);
  if (v > 34) in.skip(Short);
  if (v >= 30) {
    const std::uint8_t u = in.u8();
    if (v != 30 || u != 0) in.skip(Char);
  }
  if (v >= 27 && v <= 29) in.skip(Short);
  in.skip(before(27)(Char), Char);
}

// The set's name, the names it files for itself, and its instance markers.
void FileSetNames(AssemblyTables& tables, const RecordHead& head, int n) {
  for (const VORNString& name : head.setNames) {
    tables.referenceSetNameSet.insert(name);
    tables.referenceSetNames.Add(n, name);
  }
  for (const VORNString& name : head.markedNames) tables.rsinst.Add(name, true);
}

// One member's object number, -1 for an empty place (all bits set); a number of a compressed section that names no
// contents record counts from the set.
int ReadMember(FilingContext& context, RecordCursor& in, int n) {
  int used = 0;
  const std::int32_t raw = in.ulong(used);
  if (raw == -1 || (used == 1 && raw == kAllBitsOneByte)) return -1;
  int m = used == 1 ? raw - kRelativeBias + n : raw;
  if (in.compressed() && m >= 1) {
    const bool contents = context.IsValidObjectLink(m) && in.linkTo(m).is(Kind::AssyReferenceSetContents);
    if (!contents) m += n - kRelativeBias;
  }
  return m;
}

// Each member of a named set takes the set's name, unless it has one already.
void ReadMembers(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int n) {
  const VORNString* name = tables.referenceSetNames.Lookup(n);
  while (!in.ended()) {
    const int m = ReadMember(context, in, n);
    if (in.overran()) return;
    if (m > 0 && name) tables.referenceSetNames.Add(m, *name);
  }
}

void ReadClassOfSets(FilingContext& context, AssemblyTables& tables, Kind kind) {
  context.ReadClass(kind, [&](RecordCursor& in, int n) { ReadES_base_reference_set(context, tables, in, n); });
}

}  // namespace

void ReadES_base_reference_set(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int n) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  const BlockWalkSetup setup{.walk = BlockWalk::ReferenceSet, .position = n};
  const RecordHead head = ReadRecordBlocks(in, context.HeadTables(), ids, setup);
  FileSetNames(tables, head, n);
  if (head.stopped || in.version() < 26) return;
  SkipSetFields(in);
  ReadMembers(context, tables, in, n);
}

void UpdateEntityIdReferenSetContentsMap(int referenceSet, int entity,
                                         VORNHashMap<int, VORNDynamicArray<int>>& contents) {
  if (VORNDynamicArray<int>* sets = contents.Lookup(entity)) {
    sets->push_back(referenceSet);
  } else {
    contents.Add(entity, VORNDynamicArray<int>{referenceSet});
  }
}

void ReadES_base_reference_set_content(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int n) {
  if (in.u8() == 0) return;
  for (int k = in.count(); k > 0 && !in.ended(); --k) {
    const int e = in.i32();
    UpdateEntityIdReferenSetContentsMap(n, e, tables.referenceSetContents);
    // Whether a number is relative is not marked in the record: both readings are kept.
    const int relative = e - kRelativeBias + n;
    if (in.compressed() && context.IsValidObjectLink(relative)) {
      UpdateEntityIdReferenSetContentsMap(n, relative, tables.referenceSetContents);
    }
  }
}

void ReadES_base_reference_sets(FilingContext& context, AssemblyTables& tables) {
  ReadClassOfSets(context, tables, context.version() < 26 ? Kind::EsBaseReferenceSet : Kind::AssyReferenceSet);
}

void ReadASSY_reference_design(FilingContext& context, AssemblyTables& tables) {
  ReadClassOfSets(context, tables, Kind::AssyReferenceDesign);
}

void ReadASSY_reference_design_model(FilingContext& context, AssemblyTables& tables) {
  if (!context.HasClass(Kind::AssyReferenceDesignModel) && !context.HasClass(Kind::AssyReferenceDesign)) return;
  ReadClassOfSets(context, tables, context.KindPresent(Kind::AssyReferenceDesignModel, Kind::AssyReferenceDesign));
}

void ReadES_base_reference_set_contents(FilingContext& context, AssemblyTables& tables) {
  context.ReadClass(Kind::AssyReferenceSetContents,
                    [&](RecordCursor& in, int n) { ReadES_base_reference_set_content(context, tables, in, n); });
}

void FixWiresReferenceSetLinks(FilingContext& context, AssemblyTables& tables) {
  // Without a reference set no point gets a name.
  if (tables.referenceSetNames.IsEmpty()) return;
  for (const VORNUgFreePointHandle& point : context.FreePoints()) {
    if (!point) continue;
    VORNDynamicArray<VORNString> names;
    if (context.ReferenceSetsOf(point->GetEntityPosition(), point->GetAttribLinks(), names)) {
      point->SetReferenceSetName(names);
    }
  }
}

}  // namespace vornug
