#pragma once

#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// A straight line of the part between two points, in file units.
// GAP(geometry): the line record (its reader, transformation and names) comes with the wireframe geometry; until
// then lines are only made from values.
class VORNUG_API VORNUgLine : public VORNUgDrawingEntity {
 public:
  VORNUgLine(const VORNString& className, const VORNPoint3D& start, const VORNPoint3D& end)
      : VORNUgDrawingEntity(className, VORNUG_ENTITY_LINE), start_(start), end_(end) {}
  VORNUgLine(const VORNUgLine&) = default;
  ~VORNUgLine() override;

  const char* GetName() const override { return "VORNUgLine"; }

  VORNPoint3D GetStartPoint() const { return start_; }
  VORNPoint3D GetEndPoint() const { return end_; }

 private:
  VORNPoint3D start_;
  VORNPoint3D end_;
};
