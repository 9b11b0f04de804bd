// Matrix and transform records, and the orientations of the part's matrix objects.

#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

// GAP(geometry): these families read nothing until their readers are built here.
void ReadMatrixEntities(FilingContext&, GeometryTables&) {}
void ReadXFORM(FilingContext&, GeometryTables&) {}

}  // namespace vornug

bool VORNUgDataReader::GetAffineMatrix(int matrixObject, VORNAffine3D& out) const {
  return geometry_tables_->matrices.Find(matrixObject, out);
}

void VORNUgDataReader::AddAffineMatrix(int matrixObject, const VORNAffine3D& matrix) {
  geometry_tables_->matrices.Add(matrixObject, matrix);
}
