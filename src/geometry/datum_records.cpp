// Datum planes and axes, and the final list of work planes.

#include "geometry/families.h"

namespace vornug {

// GAP(geometry): these families read nothing until their readers are built here.
void ReadDPlanes(FilingContext&, GeometryTables&) {}
void MakeFinalArrayOfWorkplanes(FilingContext&, GeometryTables&) {}
void ReadDAxis(FilingContext&, GeometryTables&) {}

}  // namespace vornug
