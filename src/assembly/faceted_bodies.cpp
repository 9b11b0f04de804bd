// Faceted (JT) bodies that solid bodies link to.

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/record_head.h"
#include "attributes/value_readers.h"
#include "reader/filing_context.h"
#include "vornug/file/section_entry.h"

namespace vornug {

namespace {

// The solid body of the faceted body learns the reference sets that list the faceted one.
void GiveReferenceSetsToBody(FilingContext& context, const AssemblyTables& tables, int body, int n) {
  VORNUgPrtSectionInfo* section = context.SolidBodySection(body);
  const VORNDynamicArray<int>* sets = tables.referenceSetContents.Lookup(n);
  if (!section || !sets) return;
  for (const int set : *sets) {
    if (const VORNString* name = tables.referenceSetNames.Lookup(set)) section->AppendReferenceSetName(*name);
  }
}

// The display fields and counts after the attributes, all dropped.
void SkipBodyFields(RecordCursor& in) {
  std::int16_t colour = 0;
  std::int16_t layer = 0;
  std::int16_t status = 0;
  in.skip(4 * Short);
  ReadStandardData(in, colour, layer, status);
  in.skip(Int, from(28)(2 * Short));
}

// The classes of the parts that follow; only the level of detail holds anything, the faces of the body.
void ReadBodyParts(AssemblyTables& tables, RecordCursor& in, int n) {
  in.skip(3 * Char);
  if (in.u8() != 1) return;
  for (int k = in.count(); k > 0 && !in.ended(); --k) {
    const short s = in.i16();
    if (!IsValidClassId(in, s)) return;
    if (!ClassIs(in, s, Kind::FacetJTBodyLOD)) continue;
    VORNDynamicArray<int> faces;
    ReadFacetJTBodyLOD(in, n, faces);
    if (!faces.empty()) tables.facetLods.Add(n, std::move(faces));
  }
}

}  // namespace

void ReadES_Facet_JT_Body(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int n) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  const BlockWalkSetup setup{.walk = BlockWalk::FacetBody, .position = n};
  const RecordHead head = ReadRecordBlocks(in, context.HeadTables(), ids, setup);
  if (head.stopped) return;
  GiveReferenceSetsToBody(context, tables, head.oneLink, n);
  SkipBodyFields(in);
  ReadBodyParts(tables, in, n);
}

void ReadES_Facet_JT_Bodies(FilingContext& context, AssemblyTables& tables) {
  context.ReadClass(Kind::FacetJTBody, [&](RecordCursor& in, int n) { ReadES_Facet_JT_Body(context, tables, in, n); });
}

}  // namespace vornug
