#include "vornug/geometry/arc.h"
#include "vornug/geometry/line.h"

#include <cmath>

VORNUgArc::VORNUgArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
                     const VORNDynamicArray<double>& parameters)
    : VORNUgDrawingEntity(VORNString("ARC"), VORNUG_ENTITY_ARC),
      centre_(centre),
      radius_(radius),
      axisX_(plane.GetAxisX()),
      axisY_(plane.GetAxisY()) {
  if (!parameters.empty()) start_ = parameters[0];
  if (parameters.size() > 1) end_ = parameters[1];
}

VORNUgArc::~VORNUgArc() = default;

VORNPoint3D VORNUgArc::Eval(double angle) const {
  return centre_ + axisX_.Scaled(radius_ * std::cos(angle)) + axisY_.Scaled(radius_ * std::sin(angle));
}

VORNUgLine::~VORNUgLine() = default;
