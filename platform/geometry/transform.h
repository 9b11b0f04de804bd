#pragma once

#include "platform/geometry/point.h"

// A placement as the framework takes it: the frame's linear part, then a uniform scale, then the origin:
// p -> scale · (frame · p) + origin. A scale alone scales about the origin of space.
class VORNMorph3D {
 public:
  VORNMorph3D() = default;
  explicit VORNMorph3D(double scale) : scale_(scale) {}
  VORNMorph3D(const VORNAffine3D& frame, const VORNPoint3D& origin, double scale)
      : frame_(frame), origin_(origin), scale_(scale) {}

  VORNPoint3D Apply(const VORNPoint3D& p) const { return frame_.ApplyLinear(p).Scaled(scale_) + origin_; }
  VORNPoint3D ApplyDirection(const VORNPoint3D& v) const { return frame_.ApplyLinear(v).Scaled(scale_); }
  const VORNAffine3D& GetFrame() const { return frame_; }
  const VORNPoint3D& GetOrigin() const { return origin_; }
  double GetScale() const { return scale_; }
  bool IsIdentity() const { return scale_ == 1.0 && origin_ == VORNPoint3D() && frame_.IsIdentity(); }

 private:
  VORNAffine3D frame_;
  VORNPoint3D origin_;
  double scale_ = 1.0;
};
