#pragma once

#include "platform/base/result.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class FilingContext;
class RecordCursor;
}  // namespace vornug

// A straight line of the part between two absolute points, in file units: read from a line record, or made from
// values as the visual annotations make them.
class VORNUG_API VORNUgLine : public VORNUgDrawingEntity {
 public:
  // Reads the line record under the cursor; a degenerate line leaves the entity invalid.
  VORNUgLine(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNUgLine(const VORNString& className, const VORNPoint3D& start, const VORNPoint3D& end)
      : VORNUgDrawingEntity(className, VORNUG_ENTITY_LINE), start_(start), end_(end) {}
  VORNUgLine(const VORNUgLine&) = default;
  ~VORNUgLine() override;

  const char* GetName() const override { return "VORNUgLine"; }
  VORNPoint3D GetStartPoint() const { return start_; }
  VORNPoint3D GetEndPoint() const { return end_; }
  void SetStartPoint(const VORNPoint3D& p) { start_ = p; }
  void SetEndPoint(const VORNPoint3D& p) { end_ = p; }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNPoint3D start_;
  VORNPoint3D end_;
};
