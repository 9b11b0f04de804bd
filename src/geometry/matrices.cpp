// Matrix and transform records.

#include "geometry/families.h"

namespace vornug {

// GAP(geometry): these families read nothing until their readers are built here.
void ReadMatrixEntities(FilingContext&, GeometryTables&) {}
void ReadXFORM(FilingContext&, GeometryTables&) {}

}  // namespace vornug
