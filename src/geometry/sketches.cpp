// Sketches and their coordinate systems.

#include "geometry/families.h"

namespace vornug {

// GAP(geometry): these families read nothing until their readers are built here.
void ReadCS2PermanentCS(FilingContext&, GeometryTables&) {}
void ReadAnnSketchNewSketch(FilingContext&, GeometryTables&) {}

}  // namespace vornug
