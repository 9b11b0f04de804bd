#pragma once

#include <array>
#include <cmath>

// A point or direction of three coordinates.
class VORNPoint3D {
 public:
  VORNPoint3D() = default;
  VORNPoint3D(double x, double y, double z) : c_{x, y, z} {}

  double operator[](int i) const { return c_[static_cast<std::size_t>(i)]; }
  double& operator[](int i) { return c_[static_cast<std::size_t>(i)]; }
  double Length() const { return std::sqrt(c_[0] * c_[0] + c_[1] * c_[1] + c_[2] * c_[2]); }
  // Every coordinate multiplied by the factor.
  VORNPoint3D Scaled(double factor) const { return {c_[0] * factor, c_[1] * factor, c_[2] * factor}; }

  friend bool operator==(const VORNPoint3D&, const VORNPoint3D&) = default;

 private:
  std::array<double, 3> c_{};
};
