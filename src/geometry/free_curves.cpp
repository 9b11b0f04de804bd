// Free curves and coordinate systems, and the names of free geometry.

#include "geometry/families.h"

namespace vornug {

// GAP(curves): these families read nothing until their readers are built here.
void ProcessFreeCurves(FilingContext&, GeometryTables&) {}
void FixNameAttribute(FilingContext&, GeometryTables&) {}

}  // namespace vornug
