// Positions taken from the Parasolid body of a solid-body record.

#include "document/body_positions.h"

#include <algorithm>
#include <cmath>

#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/pmi/model/annotation.h"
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

namespace {

// The Parasolid body of a solid-body record with a section, as the handler knows it; false for any other record.
bool SolidBodySection(const VORNUgReadBaseEntityHandle& record, VORNUgPrtSectionInfo*& section) {
  const auto* body = dynamic_cast<const VORNUgReadSolidBody*>(record.Get());
  if (!body || !body->GetPSSection()) return false;
  section = body->GetPSSection();
  return true;
}

// The handler takes the reader's own factor (file units per metre), not its reciprocal.
double ScaleOf(const VORNUgDataReader* reader) { return reader ? reader->GetScaleFactor() : 1.0; }

}  // namespace

VORNResult VORNUgProcesser::GetPositionFromPSBody(VORNUgDataReader* reader, VORNUgReadBaseEntityHandle& record,
                                                  double* const first, double* const second) {
  if (!record) return kVORNSuccess;
  VORNUgPrtSectionInfo* section = nullptr;
  if (!SolidBodySection(record, section)) return kVORNFailure;
  VORNIdentifier psBody;
  GetPSEntity(reader, section, psBody);
  if (handler_) handler_->GetPositionFromPSBody(psBody, ScaleOf(reader), first, second);
  return kVORNSuccess;
}

VORNResult VORNUgProcesser::GetOrientPositions(VORNUgAnnotationDatumElement* element, double* const first,
                                               double* const second) {
  if (!element) return kVORNFailure;
  vornug::Point3 p{};
  vornug::Point3 q{};
  element->GetOrientPositions(p.data(), q.data());
  VORNUgDataReader* reader = element->GetUgDataReader();
  const VORNUgReadBaseEntityHandle record = element->GetBaseEntityHandle();
  const bool fromBody = element->IsGetPositionFromPSBody();
  const auto type = element->getDatumTargetType();

  // Replaces `q` by one of the two positions the handler takes from the target's body.
  const auto fromPSBody = [&](bool firstOutput) {
    VORNUgPrtSectionInfo* section = nullptr;
    if (!fromBody || !handler_ || !SolidBodySection(record, section)) return;
    VORNIdentifier psBody;
    GetPSEntity(reader, section, psBody);
    vornug::Point3 scratch{};
    handler_->GetPositionFromPSBody(psBody, ScaleOf(reader), firstOutput ? q.data() : scratch.data(),
                                    firstOutput ? scratch.data() : q.data());
  };

  vornug::Point3 outFirst = p;
  vornug::Point3 outSecond = q;
  if (type == VORNUgAnnotationDatumElement::kRectangularArea) {
    fromPSBody(true);
    outFirst = q;
    outSecond = vornug::MirrorThrough(p, q);
  } else if (type == VORNUgAnnotationDatumElement::kUserDefinedArea) {
    fromPSBody(false);
    outSecond = q;
  }
  if (first) std::copy(outFirst.begin(), outFirst.end(), first);
  if (second) std::copy(outSecond.begin(), outSecond.end(), second);
  return kVORNSuccess;
}
