// Free points.

#include "geometry/families.h"

namespace vornug {

// GAP(geometry): these families read nothing until their readers are built here.
void ReadPoints(FilingContext&, GeometryTables&) {}

}  // namespace vornug
