// Matrix records, the orientation frames that arcs, conics, coordinate systems and views link to, and transform
// records, which PMI records link to.

#include "attributes/class_ids.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "reader/filing_context.h"
#include "vornug/geometry/xform.h"
#include "vornug/reader/data_reader.h"

VORNUg_XFORM::~VORNUg_XFORM() = default;

namespace vornug {

namespace {

VORNPoint3D ReadTriple(RecordCursor& in) {
  const double x = in.f64();
  const double y = in.f64();
  const double z = in.f64();
  return {x, y, z};
}

}  // namespace

// The frame is orientation only: neither normalised nor orthogonalised.
void ReadMatrixEntity(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, context.HeadTables(), ids, in.object(), links, name, view, false, nullptr, 0);
  in.skip(4 * Short);
  const VORNPoint3D x = ReadTriple(in);
  const VORNPoint3D y = ReadTriple(in);
  VORNAffine3D frame;
  frame.SetColumn(0, x);
  frame.SetColumn(1, y);
  frame.SetColumn(2, x.VectorProduct(y));
  tables.matrices.Add(in.object(), frame);
}

void ReadMatrixEntities(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::Matrix, [&](RecordCursor& in, int) { ReadMatrixEntity(context, tables, in); });
}

void ReadXFORMRecord(FilingContext& context, RecordCursor& in) {
  const VORNUg_XFORMHandle xform(new VORNUg_XFORM(in.className()));
  xform->SetEntityPosition(in.object());
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  ReadAttribIndexArrayData(in, context.HeadTables(), ids, xform.Get());
  if (const int rmId = context.RmObjectId(in.object()); rmId >= 0) xform->SetEntityId(rmId);
  // An XFORM is never rejected.
  context.File(in.object(), xform.Get());
  in.skip(4 * Short);
  if (in.version() >= 30) {
    in.skip(UInt, Short, Short);
  } else {
    in.skip(3 * Short);
  }
  in.skip(from(35)(Short), from(31)(Int));
  const VORNPoint3D first = ReadTriple(in);
  const VORNPoint3D second = ReadTriple(in);
  VORNPoint3D third = ReadTriple(in);
  in.skip(Double);
  const int classId = in.i16();
  if (ClassIs(in, classId, Kind::XFORM_three_points_parms) &&
      !Gk_Func::equal(second.Dot(third), 0.0, Gk_Def::FuzzReal)) {
    // The third direction is made perpendicular to the second; parallel directions leave it as read.
    VORNPoint3D perpendicular = second.VectorProduct(third).VectorProduct(second);
    if (perpendicular.Normalize()) third = perpendicular;
  }
  const double values[9] = {first[0], first[1], first[2], second[0], second[1], second[2], third[0], third[1], third[2]};
  xform->SetMatrix(values);
}

void ReadXFORM(FilingContext& context, GeometryTables&) {
  if (context.version() < 24) return;
  context.ReadClass(Kind::XFORM, [&](RecordCursor& in, int) { ReadXFORMRecord(context, in); });
}

}  // namespace vornug

bool VORNUgDataReader::GetAffineMatrix(int matrixObject, VORNAffine3D& out) const {
  return geometry_tables_->matrices.Find(matrixObject, out);
}

void VORNUgDataReader::AddAffineMatrix(int matrixObject, const VORNAffine3D& matrix) {
  geometry_tables_->matrices.Add(matrixObject, matrix);
}
