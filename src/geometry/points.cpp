// Free points.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "reader/filing_context.h"
#include "vornug/geometry/free_point.h"

namespace vornug {

void ReadPoint(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  VORNUgFreePointHandle point(new VORNUgFreePoint(context, in));
  if (!point->IsValid()) return;
  // Filed before the push below, which moves the handle out and may leave `point` empty.
  context.File(in.object(), point.Get());
  tables.freePoints.push_back(std::move(point));
}

// Null handles are passed over, so a list holding only construction points, or nothing, gives
// false.
bool HasFreeGeometryPoint(const GeometryTables& tables) {
  for (const VORNUgFreePointHandle& point : tables.freePoints) {
    if (point && !point->GetConstructionGeomFlag()) return true;
  }
  return false;
}

void ReadPoints(FilingContext& context, GeometryTables& tables) {
  // Points from an earlier call would otherwise be listed twice.
  if (!tables.freePoints.empty()) return;
  // A count of -1 cast unclamped would ask for an enormous reservation.
  tables.freePoints.reserve(static_cast<std::size_t>(std::max(0, context.CountObjects(Kind::Point))));
  context.ReadClass(Kind::Point, [&](RecordCursor& in, int) { ReadPoint(context, tables, in); });
}

}  // namespace vornug
