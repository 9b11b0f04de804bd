#include "vornug/geometry/solid_body.h"

#include "attributes/entity_attributes.h"
#include "file/record_cursor.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

// NX layers run from 1 to 256.
constexpr int kFirstLayer = 1;
constexpr int kLastLayer = 256;

bool IsLayerVisible(const VORNUgDataReader& reader, int layer) {
  // A layer outside 1 to 256 has no state; it counts as visible, so that no body is dropped for it.
  if (layer < kFirstLayer || layer > kLastLayer) return true;
  return reader.IsThisLayerVisible(layer, true);
}

}  // namespace

VORNUgReadSolidBody::VORNUgReadSolidBody(VORNUgDataReader& reader, int position)
    : VORNUgReadBaseEntity(VORNString("SOLID_body"), VORNUG_ENTITY_SOLID_BODY) {
  SetPosition(position);
  if (Restore(reader) != kVORNSuccess) SetValid(false);
}

VORNUgReadSolidBody::VORNUgReadSolidBody(VORNUgDataReader& reader, vornug::RecordCursor& in)
    : VORNUgReadBaseEntity(VORNString("SOLID_body"), VORNUG_ENTITY_SOLID_BODY) {
  SetPosition(in.object());
  if (!reader.IsValid() || RestoreFrom(reader, in) != kVORNSuccess) SetValid(false);
}

VORNUgReadSolidBody::~VORNUgReadSolidBody() { section_ = nullptr; }

bool VORNUgReadSolidBody::AddUserProperties(VORNUgUserPropertiesHandle& properties) {
  userProperties_.push_back(properties);
  return true;
}

VORNResult VORNUgReadSolidBody::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  VORNUgMemStream* stream = reader.GetStream();
  if (!stream) return kVORNFailure;
  vornug::RecordCursor in(*stream, reader.GetVersion(), &reader.Catalog(), GetPosition());
  return RestoreFrom(reader, in);
}

VORNResult VORNUgReadSolidBody::RestoreFrom(VORNUgDataReader& reader, vornug::RecordCursor& in) {
  const int position = GetPosition();
  short revision = 0;
  VORNString name;
  int view = 0;
  vornug::ReadIndexArrayAndUgEntityAttribute(in, reader.Attributes(), position, GetAttribLinks(), name, view, revision,
                                             true, this);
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
  SetEntityId(reader.GetRmObjectId(position));
  for (const int link : GetAttribLinks()) {
    if (reader.FillSectionIDVsMaterialPropertiesMap(link, sectionId_) == kVORNSuccess) break;
  }

  // A body that has no Parasolid data (its record lists no faces or edges) names section 0, which no directory holds:
  // such a record is not restored.
  VORNUgPrtSectionInfo* section = nullptr;
  if (!reader.FindSection(sectionId_, section) || !section) return kVORNFailure;
  section_ = section;
  section->SetUgBodyID(GetEntityId());
  section->SetUgReadSolidBody(this);
  VORNDynamicArray<VORNString> referenceSets;
  if (reader.FixAssemblyReferenceSetLinks(position, GetAttribLinks(), referenceSets)) {
    section->SetReferenceSetName(referenceSets);
  }
  section->SetLayerNum(layer);
  section->SetLayerVisibility(IsLayerVisible(reader, layer));
  if (!name.IsEmpty()) section->SetSectionName(name);
  if (const double* rgb = reader.GetRGBFromColorTable(colour)) section->SetColor(rgb);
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
