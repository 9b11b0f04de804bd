#pragma once

#include <cstdint>

#include "attributes/attribute_tables.h"
#include "file/record_cursor.h"
#include "geometry/geometry_tables.h"

namespace vornug {

class FilingContext;

// The fields of a solid face or edge record after its attributes. Only the colour number of the inline standard
// data is kept.
struct FaceEdgeFields {
  int colour = 0;
  std::uint32_t bodyId = 0;
  std::uint32_t parasolidId = 0;
  // Faces only: the transparency byte as a signed value; negative when the face has none.
  int transparency = -1;
};

FaceEdgeFields ReadFaceFields(RecordCursor& in);
FaceEdgeFields ReadEdgeFields(RecordCursor& in);

// Files what a face with an RM id shows: its colour when the colour table has its colour number or it has a
// transparency, and its name when it has one.
void FileFaceColorAndName(AttributeTables& tables, int rmId, const FaceEdgeFields& face, const VORNString& name);

// One object of each class of the solid-body family, as the class walk gives it.
void ReadSolidAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber);
void ReadFaceAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber);
void ReadEdgeAttribute(FilingContext& context, GeometryTables& tables, RecordCursor& in, int objectNumber);

}  // namespace vornug
