/*
 * Restores a solid body record and passes what it reads on to the Parasolid section that the
 * record names. The constructors differ in where the cursor and filing context come from, but all
 * lead to RestoreFrom, and a failure result marks the object invalid. RestoreFrom takes the
 * record's fields in stream order and only then looks up and fills the section. The face and edge
 * class at the end carries Parasolid identifiers and derives its class name from its entity type.
 */
#include "vornug/geometry/solid_body.h"

#include "attributes/entity_attributes.h"
#include "attributes/layers.h"
#include "file/record_cursor.h"
#include "reader/filing_context.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

// Real files keep bodies on layers past 256 (bodies that features have consumed), which the layer query does not
// answer for: such a body is not visible, and its layer is no fault of the file.
bool IsLayerVisible(const vornug::FilingContext& context, int layer) {
  // Both bounds are inclusive, so the first and last layers still reach the query.
  if (layer < vornug::kFirstLayer || layer > vornug::kLastLayer) return false;
  return context.LayerVisible(layer, true);
}

}  // namespace

VORNUgReadSolidBody::VORNUgReadSolidBody(VORNUgDataReader& reader, int position)
    : VORNUgReadBaseEntity(VORNString("SOLID_body"), VORNUG_ENTITY_SOLID_BODY) {
  // The position must be set first: Restore places its cursor from GetPosition().
  SetPosition(position);
  if (Restore(reader) != kVORNSuccess) SetValid(false);
}

VORNUgReadSolidBody::VORNUgReadSolidBody(VORNUgDataReader& reader, vornug::RecordCursor& in)
    : VORNUgReadBaseEntity(VORNString("SOLID_body"), VORNUG_ENTITY_SOLID_BODY) {
  SetPosition(in.object());
  vornug::FilingContext context(reader);
  // An invalid reader short-circuits the test, so nothing is taken from the cursor.
  if (!reader.IsValid() || RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNUgReadSolidBody::VORNUgReadSolidBody(vornug::FilingContext& context, vornug::RecordCursor& in)
    : VORNUgReadBaseEntity(VORNString("SOLID_body"), VORNUG_ENTITY_SOLID_BODY) {
  SetPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

// Drops the pointer without deleting the section.
VORNUgReadSolidBody::~VORNUgReadSolidBody() { section_ = nullptr; }

// Appends without looking for duplicates and returns true in every case.
bool VORNUgReadSolidBody::AddUserProperties(VORNUgUserPropertiesHandle& properties) {
  userProperties_.push_back(properties);
  return true;
}

VORNResult VORNUgReadSolidBody::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  vornug::FilingContext context(reader);
  // The record at the stream's position, bounded by its object's end.
  auto in = context.CursorHere(GetPosition());
  if (!in) return kVORNFailure;
  return RestoreFrom(context, *in);
}

VORNResult VORNUgReadSolidBody::RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in) {
  const int position = GetPosition();
  short revision = 0;
  VORNString name;
  int view = 0;
  // Comes before the other reads because it fills the attribute links that the material and
  // reference-set steps below go through.
  vornug::ReadIndexArrayAndUgEntityAttribute(in, context.HeadTables(), position, GetAttribLinks(), name, view,
                                             revision, true, this);
  SetRevision(revision);
  SetAttribName(name);
  SetViewObjectId(view);

  in.skip(4 * vornug::Short);
  std::int16_t colour = -1, layer = -1, status = 0;
  vornug::ReadStandardData(in, colour, layer, status);
  SetColorNumber(colour);
  SetLayerNumber(layer);
  SetBlankedStatus(status);
  sectionId_ = in.ulong();
  psIdentifier_ = in.i32();
  SetEntityId(context.RmObjectId(position));
  // Links are tried in order until one files a material. This runs before the section lookup, so
  // it happens even for a body that then fails.
  for (const int link : GetAttribLinks()) {
    if (context.FileSectionMaterial(link, sectionId_)) break;
  }

  // A body that has no Parasolid data (its record lists no faces or edges) names section 0, which no directory holds:
  // such a record is not restored.
  VORNUgPrtSectionInfo* section = context.Section(sectionId_);
  // The fields set so far stay on the object, but ReadSolidAttribute files no invalid body in the
  // tables.
  if (!section) return kVORNFailure;
  section_ = section;
  // Needs the entity id set above.
  section->SetUgBodyID(GetEntityId());
  section->SetUgReadSolidBody(this);
  VORNDynamicArray<VORNString> referenceSets;
  if (context.ReferenceSetsOf(position, GetAttribLinks(), referenceSets)) section->SetReferenceSetName(referenceSets);
  section->SetLayerNum(layer);
  section->SetLayerVisibility(IsLayerVisible(context, layer));
  // An empty name leaves the section's name untouched, as a null colour does its colour.
  if (!name.IsEmpty()) section->SetSectionName(name);
  if (const double* rgb = context.Colour(colour)) section->SetColor(rgb);
  // Zero passes this test and is set; -1 is skipped.
  if (GetOneIntRecord() > -1) section->SetTransparency(GetOneIntRecord());
  section->SetBlankStatus(status);
  return kVORNSuccess;
}

VORNUgReadSolidFaceEdge::VORNUgReadSolidFaceEdge(int position, const VORNUG_ENTITY_TYPE& type,
                                                 const int& psIdentifier, const int& psEntityType)
    : VORNUgReadBaseEntity(position, type), psIdentifier_(psIdentifier), psEntityType_(psEntityType) {}

VORNUgReadSolidFaceEdge::VORNUgReadSolidFaceEdge(const VORNString& className, const VORNUG_ENTITY_TYPE& type,
                                                 const int& psIdentifier, const int& psEntityType)
    : VORNUgReadBaseEntity(className, type), psIdentifier_(psIdentifier), psEntityType_(psEntityType) {}

VORNString VORNUgReadSolidFaceEdge::GetClassNameW() const {
  switch (GetEntityType()) {
    case VORNUG_ENTITY_FACE: return "SOLID_face";
    case VORNUG_ENTITY_EDGE: return "SOLID_edge";
    default: return {};
  }
}
