// Drawing sheets, their bodies and views.

#include "geometry/families.h"

namespace vornug {

// GAP(drawings): these families read nothing until their readers are built here.
void ReadDrawingSheets(FilingContext&, GeometryTables&) {}
void ReadDrawingWireframeBodies(FilingContext&, GeometryTables&) {}
void ReadDrawingModelBodies(FilingContext&, GeometryTables&) {}
void ProcessDrawingViews(FilingContext&, GeometryTables&) {}
void ProcessDrawingModelBodies(FilingContext&, GeometryTables&) {}

}  // namespace vornug
