#include "attributes/part_attributes.h"

#include "attributes/color_table.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "geometry/geometry_tables.h"
#include "vornug/file/section_entry.h"
#include "vornug/geometry/solid_body.h"
#include "reader/record_families.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// The colour number of the standard data as face and edge records inline it; from version index 30 the status
// word comes first.
int ReadInlineStandardData(RecordCursor& in) {
  if (in.version() < 30) {
    const int colour = in.i16();
    in.skip(2 * Short);
    return colour;
  }
  in.skip(UInt);
  const int colour = in.i16();
  in.skip(Short);
  return colour;
}

FaceEdgeFields ReadCommonFields(RecordCursor& in) {
  FaceEdgeFields f;
  in.skip(4 * Short);
  f.colour = ReadInlineStandardData(in);
  f.bodyId = in.u32();
  f.parasolidId = in.u32();
  return f;
}

// The preferred class when the section holds it, else the fallback.
Kind ClassOf(const VORNUgDataReader& reader, Kind preferred, Kind fallback) {
  return reader.FindIndexInClassNameArray(ClassNameOf(preferred, reader.GetVersion())) >= 0 ? preferred : fallback;
}

}  // namespace

FaceEdgeFields ReadFaceFields(RecordCursor& in) {
  FaceEdgeFields f = ReadCommonFields(in);
  in.skip(Short, Short, from(49)(Short), Int, from(33)(Int));
  f.transparency = static_cast<std::int8_t>(static_cast<std::uint16_t>(in.i16()) & 0xFF);
  return f;
}

FaceEdgeFields ReadEdgeFields(RecordCursor& in) { return ReadCommonFields(in); }

void FileFaceColorAndName(AttributeTables& tables, int rmId, const FaceEdgeFields& face, const VORNString& name) {
  const double* rgb = GetRGBFromColorTable(tables, face.colour);
  if (rgb || face.transparency >= 0) {
    std::array<double, 4> block{-1.0, -1.0, -1.0, -1.0};
    if (rgb) {
      block[0] = rgb[0];
      block[1] = rgb[1];
      block[2] = rgb[2];
    }
    if (face.transparency >= 0) block[3] = face.transparency;
    tables.faceColors.Add(rmId, block);
  }
  if (!name.IsEmpty()) tables.entityNames.Add(rmId, name);
}

void ReadEsPartAttribute(VORNUgDataReader& reader, RecordCursor& in, int objectNumber) {
  // The attribute walk files the object's properties as a property set of the part.
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  short revision = 0;
  ReadIndexArrayAndUgEntityAttribute(in, reader.Attributes(), objectNumber, links, name, view, revision, true,
                                     nullptr);
}

void ReadSolidAttribute(VORNUgDataReader& reader, RecordCursor& in, int objectNumber) {
  const VORNUgReadSolidBodyHandle body(new VORNUgReadSolidBody(reader, in));
  if (body->IsValid()) RegisterSolidBody(reader, body, objectNumber);
}

void ReadFaceAttribute(VORNUgDataReader& reader, RecordCursor& in, int objectNumber) {
  const VORNUgReadSolidFaceEdgeHandle record(new VORNUgReadSolidFaceEdge(
      objectNumber, VORNUG_ENTITY_FACE, 0, VORNUgReadSolidFaceEdge::kPSFaceType));
  short revision = 0;
  int pointerCount = 0;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, reader.Attributes(), ids, objectNumber, links, name, view, true, record.Get(),
                        pointerCount);
  const FaceEdgeFields face = ReadFaceFields(in);
  record->SetPSId(static_cast<int>(face.parasolidId));
  record->SetBodyId(static_cast<int>(face.bodyId));
  record->SetRevision(revision);
  reader.AddToPosUgEntityMap(objectNumber, record.Get());
  if (const int rmId = reader.GetRmObjectId(objectNumber); rmId >= 0) {
    record->SetEntityId(rmId);
    FileFaceColorAndName(reader.Attributes(), rmId, face, name);
  }
  reader.UpdateSolidFaceEdgeMap(record);
}

void ReadEdgeAttribute(VORNUgDataReader& reader, RecordCursor& in, int objectNumber) {
  short revision = 0;
  int pointerCount = 0;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, reader.Attributes(), ids, objectNumber, links, name, view, true, nullptr, pointerCount);
  const FaceEdgeFields edge = ReadEdgeFields(in);
  const VORNUgReadSolidFaceEdgeHandle record(new VORNUgReadSolidFaceEdge(
      objectNumber, VORNUG_ENTITY_EDGE, static_cast<int>(edge.parasolidId), VORNUgReadSolidFaceEdge::kPSEdgeType));
  record->SetRevision(revision);
  record->SetBodyId(static_cast<int>(edge.bodyId));
  reader.AddToPosUgEntityMap(objectNumber, record.Get());
  if (const int rmId = reader.GetRmObjectId(objectNumber); rmId >= 0) {
    record->SetEntityId(rmId);
    if (!name.IsEmpty()) reader.Attributes().entityNames.Add(rmId, name);
  }
  reader.UpdateSolidFaceEdgeMap(record);
}

void ReadEsPartAttributes(VORNUgDataReader& reader) {
  reader.ReadClass(Kind::ESPartAtribute,
                   [&](RecordCursor& in, int objectNumber) { ReadEsPartAttribute(reader, in, objectNumber); });
}

void ReadSolidAttributes(VORNUgDataReader& reader) {
  reader.ReadClass(ClassOf(reader, Kind::Solidbody, Kind::ESSolidbody),
                   [&](RecordCursor& in, int objectNumber) { ReadSolidAttribute(reader, in, objectNumber); });
}

void ReadFaceAttributes(VORNUgDataReader& reader) {
  reader.ReadClass(ClassOf(reader, Kind::SolidFace, Kind::ESSolidFace),
                   [&](RecordCursor& in, int objectNumber) { ReadFaceAttribute(reader, in, objectNumber); });
}

void ReadEdgeAttributes(VORNUgDataReader& reader) {
  reader.ReadClass(ClassOf(reader, Kind::SolidEdge, Kind::ESSolidEdge),
                   [&](RecordCursor& in, int objectNumber) { ReadEdgeAttribute(reader, in, objectNumber); });
}

}  // namespace vornug

const VORNHashMap<int, std::array<double, 4>>& VORNUgDataReader::GetFaceColorMap() const {
  return Attributes().faceColors;
}

const VORNHashMap<int, VORNString>& VORNUgDataReader::GetEntityNameMap() const { return Attributes().entityNames; }

const VORNDynamicArray<VORNString>& VORNUgDataReader::GetPartAttributeArray() const {
  return Attributes().partAttributeTexts;
}

VORNResult VORNUgDataReader::GetBodyFaceColorMap(VORNDynamicArray<int>& bodyIds,
                                                 VORNDynamicArray<VORNDynamicArray<int>>& facesPerBody,
                                                 VORNHashMap<int, VORNDynamicArray<double>>& colours,
                                                 VORNDynamicArray<bool>& hidden) const {
  const VORNDynamicArray<VORNUgReadSolidBodyHandle>& bodies = GetSolidBodyArr();
  bodyIds.resize(bodies.size());
  facesPerBody.resize(bodies.size());
  hidden.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (!bodies[i].IsValid()) continue;
    bodyIds[i] = bodies[i]->GetEntityId();
    // GAP(faceted bodies): the face list of the first faceted JT body among the body's record links, from the
    // faceted-body reader, which is not built yet; the list stays empty.
    const VORNUgPrtSectionInfo* section = bodies[i]->GetPSSection();
    if (!section) continue;
    if (const double* colour = section->GetColor())
      colours.Add(bodyIds[i], VORNDynamicArray<double>(colour, colour + 4));
    hidden[i] = section->IsBlanked() || !section->GetLayerVisibility();
  }
  for (const auto& [rmId, block] : Attributes().faceColors) {
    if (block[0] == -1.0 && block[1] == -1.0 && block[2] == -1.0) continue;
    colours.Add(rmId, VORNDynamicArray<double>(block.begin(), block.end()));
  }
  return kVORNSuccess;
}
