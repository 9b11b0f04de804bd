#pragma once

#include <array>

#include "platform/geometry/point.h"

// A linear map of space with a translation: p -> M · p + t. Columns are the images of the axes.
class VORNAffine3D {
 public:
  VORNAffine3D() = default;

  // Column i (0 to 2) of the linear part.
  void SetColumn(int i, const VORNPoint3D& column) {
    for (int r = 0; r < 3; ++r) m_[Index(r, i)] = column[r];
  }
  VORNPoint3D GetColumn(int i) const { return {m_[Index(0, i)], m_[Index(1, i)], m_[Index(2, i)]}; }
  double At(int row, int column) const { return m_[Index(row, column)]; }
  void SetTranslation(const VORNPoint3D& t) { t_ = t; }
  const VORNPoint3D& GetTranslation() const { return t_; }

  // The linear part applied to a direction.
  VORNPoint3D ApplyLinear(const VORNPoint3D& v) const {
    return {m_[0] * v[0] + m_[1] * v[1] + m_[2] * v[2], m_[3] * v[0] + m_[4] * v[1] + m_[5] * v[2],
            m_[6] * v[0] + m_[7] * v[1] + m_[8] * v[2]};
  }
  VORNPoint3D Apply(const VORNPoint3D& p) const { return ApplyLinear(p) + t_; }
  bool IsIdentity(double tolerance = 0.0) const {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const double d = At(r, c) - (r == c ? 1.0 : 0.0);
        if (d > tolerance || d < -tolerance) return false;
      }
    }
    return t_.Length() <= tolerance;
  }

  friend bool operator==(const VORNAffine3D&, const VORNAffine3D&) = default;

 private:
  static constexpr std::size_t Index(int row, int column) { return static_cast<std::size_t>(row * 3 + column); }
  std::array<double, 9> m_{1, 0, 0, 0, 1, 0, 0, 0, 1};
  VORNPoint3D t_;
};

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
