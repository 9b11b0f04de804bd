#pragma once

#include <array>

#include "platform/geometry/point.h"

// A placement as the framework takes it: the frame's linear part, then a uniform scale, then the origin:
// p -> scale · (frame · p) + origin. A scale alone scales about the origin of space. The assembly exporter takes it
// as a rotation (row by row), a translation in metres and the scale.
class VORNMorph3D {
 public:
  using Matrix = std::array<std::array<double, 3>, 3>;

  VORNMorph3D() = default;
  VORNMorph3D(const Matrix& rotation, const std::array<double, 3>& translation, double scale = 1.0)
      : frame_({rotation[0][0], rotation[0][1], rotation[0][2], rotation[1][0], rotation[1][1], rotation[1][2],
                rotation[2][0], rotation[2][1], rotation[2][2]}),
        origin_({translation[0], translation[1], translation[2]}),
        scale_(scale) {}
  explicit VORNMorph3D(double scale) : scale_(scale) {}
  VORNMorph3D(const VORNAffine3D& frame, const VORNPoint3D& origin, double scale)
      : frame_(frame), origin_(origin), scale_(scale) {}

  VORNPoint3D Apply(const VORNPoint3D& p) const { return frame_.ApplyLinear(p).Scaled(scale_) + origin_; }
  VORNPoint3D ApplyDirection(const VORNPoint3D& v) const { return frame_.ApplyLinear(v).Scaled(scale_); }
  const VORNAffine3D& GetFrame() const { return frame_; }
  const VORNPoint3D& GetOrigin() const { return origin_; }
  double GetScale() const { return scale_; }
  bool IsIdentity() const { return scale_ == 1.0 && origin_ == VORNPoint3D() && frame_.IsIdentity(); }

  Matrix Rotation() const {
    Matrix r{};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = frame_(i, j);
    }
    return r;
  }
  std::array<double, 3> Translation() const { return {origin_[0], origin_[1], origin_[2]}; }
  double Scale() const { return scale_; }

  // This placement applied after `inner`: the placement of a child of a placed node.
  VORNMorph3D Compose(const VORNMorph3D& inner) const {
    const Matrix a = Rotation();
    const Matrix b = inner.Rotation();
    Matrix r{};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
      }
    }
    const VORNPoint3D t = frame_.ApplyLinear(inner.origin_).Scaled(scale_) + origin_;
    return VORNMorph3D(r, {t[0], t[1], t[2]}, scale_ * inner.scale_);
  }

  friend bool operator==(const VORNMorph3D& a, const VORNMorph3D& b) {
    return a.frame_ == b.frame_ && a.origin_ == b.origin_ && a.scale_ == b.scale_;
  }

 private:
  VORNAffine3D frame_;
  VORNPoint3D origin_;
  double scale_ = 1.0;
};
