#pragma once

#include "platform/base/containers.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// A circular arc of the part in file units: its centre, radius, the plane it lies in and its start and end angles
// (radians) measured from the plane's first axis towards its second.
// GAP(geometry): the arc record (its reader, transformation and names) comes with the wireframe geometry; until then
// arcs are only made from values, as the visual annotations make them.
class VORNUG_API VORNUgArc : public VORNUgDrawingEntity {
 public:
  // `parameters` holds the start and the end angle; missing ones are 0.
  VORNUgArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
            const VORNDynamicArray<double>& parameters);
  VORNUgArc(const VORNUgArc&) = default;
  ~VORNUgArc() override;

  const char* GetName() const override { return "VORNUgArc"; }

  VORNPoint3D GetCenter() const { return centre_; }
  double GetRadius() const { return radius_; }
  double GetStartParam() const { return start_; }
  double GetEndParam() const { return end_; }
  const VORNPoint3D& GetAxisX() const { return axisX_; }
  const VORNPoint3D& GetAxisY() const { return axisY_; }
  // The point at an angle.
  VORNPoint3D Eval(double angle) const;

 private:
  VORNPoint3D centre_;
  double radius_;
  VORNPoint3D axisX_;
  VORNPoint3D axisY_;
  double start_ = 0.0;
  double end_ = 0.0;
};
