// Body references of the CMOD section.

#include "geometry/families.h"

namespace vornug {

// GAP(features): these families read nothing until their readers are built here.
void ReadBodyReferences(FilingContext&, GeometryTables&) {}

}  // namespace vornug
