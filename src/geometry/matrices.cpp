// The orientations of the part's matrix objects.

#include "geometry/geometry_tables.h"
#include "vornug/reader/data_reader.h"

bool VORNUgDataReader::GetAffineMatrix(int matrixObject, VORNAffine3D& out) const {
  return geometry_tables_->matrices.Find(matrixObject, out);
}

void VORNUgDataReader::AddAffineMatrix(int matrixObject, const VORNAffine3D& matrix) {
  geometry_tables_->matrices.Add(matrixObject, matrix);
}
