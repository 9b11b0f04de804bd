// Positions taken from the Parasolid body of a solid-body record.

#include "document/body_positions.h"

#include <cmath>

#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

Point3 MirrorThrough(const Point3& p, const Point3& q) {
  const Point3 d{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length == 0.0 || !std::isfinite(length)) return p;
  // The point of the line through p along d nearest to q lies at parameter t = |q - p|; its mirror lies at -t.
  return {p[0] - d[0], p[1] - d[1], p[2] - d[2]};
}

}  // namespace vornug

VORNResult VORNUgProcesser::GetPositionFromPSBody(VORNUgDataReader* reader, VORNUgReadBaseEntityHandle& record,
                                                  double* const first, double* const second) {
  if (!record) return kVORNSuccess;
  const auto* body = dynamic_cast<const VORNUgReadSolidBody*>(record.Get());
  if (!body || !body->GetPSSection()) return kVORNFailure;
  VORNIdentifier psBody;
  GetPSEntity(reader, body->GetPSSection(), psBody);
  // The handler takes the reader's own factor (file units per metre), not its reciprocal.
  const double scale = reader ? reader->GetScaleFactor() : 1.0;
  if (handler_) handler_->GetPositionFromPSBody(psBody, scale, first, second);
  return kVORNSuccess;
}

VORNResult VORNUgProcesser::GetOrientPositions(VORNUgAnnotationDatumElement* element, double* const, double* const) {
  if (!element) return kVORNFailure;
  // GAP(pmi-model): the datum-target element of the annotation model supplies its points, reader, record and datum
  // type once it is on main; the mirror rule of datum type 4 is vornug::MirrorThrough.
  return kVORNFailure;
}
