// Arcs made from values, and where any arc's points lie.

#include "vornug/geometry/arc.h"

#include <cmath>

VORNUgArc::VORNUgArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
                     const VORNDynamicArray<double>& parameters)
    : VORNUgDrawingEntity(VORNString("ARC"), VORNUG_ENTITY_ARC),
      centre_(centre),
      radius_(radius),
      inPlane_(true),
      axisX_(plane.GetAxisX()),
      axisY_(plane.GetAxisY()) {
  // A missing parameter reads as 0. With none given both angles are 0, and the curve conversion
  // turns equal angles into a full circle.
  SetStartParam(parameters.empty() ? 0.0 : parameters[0]);
  SetEndParam(parameters.size() > 1 ? parameters[1] : 0.0);
}

// An arc made from a plane keeps that plane's axes; any other takes them from its frame's columns.
VORNPoint3D VORNUgArc::GetAxisX() const { return inPlane_ ? axisX_ : frame_.GetColumn(0); }

VORNPoint3D VORNUgArc::GetAxisY() const { return inPlane_ ? axisY_ : frame_.GetColumn(1); }

// The angle is in radians: 0 gives the centre plus the radius along the X axis. The entity's scale
// is not applied here.
VORNPoint3D VORNUgArc::Eval(double angle) const {
  const VORNPoint3D centre = inPlane_ ? centre_ : frame_.ApplyLinear(centre_);
  return centre + GetAxisX().Scaled(radius_ * std::cos(angle)) + GetAxisY().Scaled(radius_ * std::sin(angle));
}
