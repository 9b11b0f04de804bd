// Model views, cameras and layout caches.

#include "geometry/families.h"

#include "geometry/geometry_tables.h"

namespace vornug {

// GAP(views): these families read nothing until their readers are built here.
void ReadModelViews(FilingContext&, GeometryTables&) {}
void ReadCameras(FilingContext&, GeometryTables&) {}
void ReadLayoutCacheObjects(FilingContext&, GeometryTables&) {}
void ProcessModelViews(FilingContext&, GeometryTables&) {}

bool HasModelViews(const GeometryTables& tables) { return !tables.modelViews.empty(); }

}  // namespace vornug
