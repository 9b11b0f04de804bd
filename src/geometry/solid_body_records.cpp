// The solid-body family: solid-body records, and the face and edge records that carry the attributes of a body's
// faces and edges.

#include "geometry/solid_body_records.h"

#include <algorithm>
#include <array>
#include <span>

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

// The Shorts that open the fields are mostly in their short compact forms and are then taken in one step: the four
// first and, below version index 30, the three of the standard data with them.
FaceEdgeFields ReadCommonFields(RecordCursor& in) {
  FaceEdgeFields f;
  std::array<std::int16_t, 7> shorts;
  if (in.version() < 30) {
    if (in.smallI16s(shorts)) {
      f.colour = shorts[4];
    } else {
      in.skip(4 * Short);
      f.colour = ReadInlineStandardData(in);
    }
  } else {
    if (!in.smallI16s(std::span(shorts).first(4))) in.skip(4 * Short);
    in.skip(UInt);
    if (in.smallI16s(std::span(shorts).first(2))) {
      f.colour = shorts[0];
    } else {
      f.colour = in.i16();
      in.skip(Short);
    }
  }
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

// What a walk over face or edge records carries from one record to the next: the records of the body it filed to
// last (a body's faces, and its edges, mostly lie one after another; the map's nodes stay where they are as it
// grows), and the entity a face's attribute walk is given.
struct FaceEdgeWalk {
  int bodyId = 0;
  VORNUgSolidFaceEdgeRecords* records = nullptr;
  VORNUgReadSolidFaceEdgeHandle entity;
};

VORNUgSolidFaceEdgeRecords& BodyRecords(GeometryTables& tables, int bodyId, FaceEdgeWalk& walk) {
  if (!walk.records || walk.bodyId != bodyId) {
    walk.bodyId = bodyId;
    walk.records = &tables.solidFaceEdges[bodyId];
  }
  return *walk.records;
}

// What the record head's entity walk may leave on a face's entity: its one-int record and its record-area holders;
// a walk that keeps the entity holds a reference to it.
bool WalkLeftSomething(const VORNUgReadSolidFaceEdge& entity) {
  return entity.GetOneIntRecord() != -1 || !entity.UtilClasses().empty() || entity.ReferenceCount() != 1;
}

// A face's entity is given to its attribute walk; it is kept for the face only when the walk left something on it,
// and given to the next face otherwise: a face's record is then kept as its fields, its entity made when asked for.
void ReadFaceAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber,
                       FaceEdgeWalk& walk) {
  if (walk.entity) {
    walk.entity->SetEntityPosition(objectNumber);
  } else {
    walk.entity = VORNUgReadSolidFaceEdgeHandle(new VORNUgReadSolidFaceEdge(
        objectNumber, VORNUG_ENTITY_FACE, 0, VORNUgReadSolidFaceEdge::kPSFaceType));
  }
  const RecordHead head = ReadFaceEdgeHead(context, in, objectNumber, walk.entity.Get());
  const FaceEdgeFields face = ReadFaceFields(in);
  const int rmId = context.RmObjectId(objectNumber);
  if (rmId >= 0) FileFaceColorAndName(context.HeadTables(), rmId, face, head.name);
  const int bodyId = static_cast<int>(face.bodyId);
  const int psId = static_cast<int>(face.parasolidId);
  VORNUgSolidFaceEdgeRecords& records = BodyRecords(tables, bodyId, walk);
  if (!WalkLeftSomething(*walk.entity)) {
    context.FileFaceOrEdge(objectNumber,
                           records.AddUnmade(VORNUG_ENTITY_FACE, objectNumber, psId, bodyId, rmId, head.revision));
    return;
  }
  const VORNUgReadSolidFaceEdgeHandle record = std::move(walk.entity);
  record->SetPSId(psId);
  record->SetBodyId(bodyId);
  record->SetRevision(head.revision);
  if (rmId >= 0) record->SetEntityId(rmId);
  context.File(objectNumber, record.Get());
  records.Add(record);
}

// An edge's attribute walk is given no entity: the record is kept as its fields, its entity made when asked for.
void ReadEdgeAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber,
                       FaceEdgeWalk& walk) {
  const RecordHead head = ReadFaceEdgeHead(context, in, objectNumber, nullptr);
  const FaceEdgeFields edge = ReadEdgeFields(in);
  const int rmId = context.RmObjectId(objectNumber);
  if (rmId >= 0 && !head.name.IsEmpty()) context.HeadTables().entityNames.Add(rmId, head.name);
  const int bodyId = static_cast<int>(edge.bodyId);
  context.FileFaceOrEdge(objectNumber, BodyRecords(tables, bodyId, walk).AddUnmade(
                                           VORNUG_ENTITY_EDGE, objectNumber, static_cast<int>(edge.parasolidId),
                                           bodyId, rmId, head.revision));
}

// Begins a walk over the objects of a face or edge class.
Kind StartFaceEdgeWalk(FilingContext& context, GeometryTables& tables, Kind preferred, Kind fallback) {
  const Kind kind = context.KindPresent(preferred, fallback);
  tables.faceEdgesByPosition.StartWalk(static_cast<std::size_t>(std::max(0, context.CountObjects(kind))));
  return kind;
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
  FaceEdgeWalk one;
  ReadFaceAttribute(context, tables, in, objectNumber, one);
}

void ReadEdgeAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber) {
  FaceEdgeWalk one;
  ReadEdgeAttribute(context, tables, in, objectNumber, one);
}

void ReadSolidAttributes(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(context.KindPresent(Kind::Solidbody, Kind::ESSolidbody),
                    [&](RecordCursor& in, int objectNumber) { ReadSolidAttribute(context, tables, in, objectNumber); });
}

void ReadFaceAttributes(FilingContext& context, GeometryTables& tables) {
  FaceEdgeWalk walk;
  const Kind kind = StartFaceEdgeWalk(context, tables, Kind::SolidFace, Kind::ESSolidFace);
  context.ReadClass(kind, [&](RecordCursor& in, int objectNumber) {
    ReadFaceAttribute(context, tables, in, objectNumber, walk);
  });
}

void ReadEdgeAttributes(FilingContext& context, GeometryTables& tables) {
  FaceEdgeWalk walk;
  const Kind kind = StartFaceEdgeWalk(context, tables, Kind::SolidEdge, Kind::ESSolidEdge);
  context.ReadClass(kind, [&](RecordCursor& in, int objectNumber) {
    ReadEdgeAttribute(context, tables, in, objectNumber, walk);
  });
}

}  // namespace vornug
