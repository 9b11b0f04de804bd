// The solid-body family: solid-body records, and the face and edge records that carry the attributes of a body's
// faces and edges.

#include "geometry/solid_body_records.h"

#include <algorithm>

#include "attributes/color_table.h"
#include "attributes/record_head.h"
#include "geometry/families.h"
#include "reader/filing_context.h"
#include "vornug/geometry/solid_body.h"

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

// The face or edge record's head: its attribute walk, with the record as the entity when it has been made. The
// revision and the name are what the record keeps of it.
RecordHead ReadFaceEdgeHead(FilingContext& context, RecordCursor& in, int objectNumber,
                            VORNUgReadBaseEntity* entity) {
  BlockWalkSetup setup;
  setup.position = objectNumber;
  setup.entity = entity;
  setup.forTransformationsAndSolids = true;
  return ReadShortHeadAndBlocks(in, context.HeadTables(), setup);
}

// The records of the body a walk filed to last: a body's faces, and its edges, mostly lie one after another. The
// map's nodes stay where they are as it grows.
struct LastBody {
  int bodyId = 0;
  VORNUgSolidFaceEdgeRecords* records = nullptr;
};

VORNUgSolidFaceEdgeRecords& BodyRecords(GeometryTables& tables, int bodyId, LastBody& last) {
  if (!last.records || last.bodyId != bodyId) {
    last.bodyId = bodyId;
    last.records = &tables.solidFaceEdges[bodyId];
  }
  return *last.records;
}

void ReadFaceAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber,
                       LastBody& last) {
  const VORNUgReadSolidFaceEdgeHandle record(new VORNUgReadSolidFaceEdge(
      objectNumber, VORNUG_ENTITY_FACE, 0, VORNUgReadSolidFaceEdge::kPSFaceType));
  const RecordHead head = ReadFaceEdgeHead(context, in, objectNumber, record.Get());
  const FaceEdgeFields face = ReadFaceFields(in);
  record->SetPSId(static_cast<int>(face.parasolidId));
  record->SetBodyId(static_cast<int>(face.bodyId));
  record->SetRevision(head.revision);
  if (const int rmId = context.RmObjectId(objectNumber); rmId >= 0) {
    record->SetEntityId(rmId);
    FileFaceColorAndName(context.HeadTables(), rmId, face, head.name);
  }
  context.File(objectNumber, record.Get());
  BodyRecords(tables, record->GetBodyId(), last).Add(record);
}

// An edge's entity would hold only what its record gives: the record is kept, and the entity made when asked for.
void ReadEdgeAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber,
                       LastBody& last) {
  const RecordHead head = ReadFaceEdgeHead(context, in, objectNumber, nullptr);
  const FaceEdgeFields edge = ReadEdgeFields(in);
  const int rmId = context.RmObjectId(objectNumber);
  if (rmId >= 0 && !head.name.IsEmpty()) context.HeadTables().entityNames.Add(rmId, head.name);
  const int bodyId = static_cast<int>(edge.bodyId);
  const VORNUgSolidFaceEdgeRecord& record = BodyRecords(tables, bodyId, last).AddEdge(
      objectNumber, static_cast<int>(edge.parasolidId), bodyId, rmId, head.revision);
  context.FileEdge(objectNumber, record);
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

void ReadSolidAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber) {
  const VORNUgReadSolidBodyHandle body(new VORNUgReadSolidBody(context, in));
  if (!body->IsValid()) return;
  const int id = body->GetEntityId();
  tables.solidBodyById.Add(id, body);
  tables.mechBodyIds.Add(id, body->GetPersistantID());
  context.File(objectNumber, body.Get());
  tables.solidBodies.push_back(body);
  tables.sectionBodyIds.Add(body->GetPSSectionId(), id);
  if (VORNUgPrtSectionInfo* section = context.Section(body->GetPSSectionId())) {
    tables.solidBodySections.Add(objectNumber, section);
  }
}

void ReadFaceAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber) {
  LastBody none;
  ReadFaceAttribute(context, tables, in, objectNumber, none);
}

void ReadEdgeAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber) {
  LastBody none;
  ReadEdgeAttribute(context, tables, in, objectNumber, none);
}

void ReadSolidAttributes(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(context.KindPresent(Kind::Solidbody, Kind::ESSolidbody),
                    [&](RecordCursor& in, int objectNumber) { ReadSolidAttribute(context, tables, in, objectNumber); });
}

void ReadFaceAttributes(FilingContext& context, GeometryTables& tables) {
  LastBody last;
  context.ReadClass(context.KindPresent(Kind::SolidFace, Kind::ESSolidFace), [&](RecordCursor& in, int objectNumber) {
    ReadFaceAttribute(context, tables, in, objectNumber, last);
  });
}

void ReadEdgeAttributes(FilingContext& context, GeometryTables& tables) {
  LastBody last;
  const Kind kind = context.KindPresent(Kind::SolidEdge, Kind::ESSolidEdge);
  tables.edgesByPosition.Reserve(static_cast<std::size_t>(std::max(0, context.CountObjects(kind))));
  context.ReadClass(kind, [&](RecordCursor& in, int objectNumber) {
    ReadEdgeAttribute(context, tables, in, objectNumber, last);
  });
}

}  // namespace vornug
