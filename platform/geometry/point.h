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
  double x() const { return c_[0]; }
  double y() const { return c_[1]; }
  double z() const { return c_[2]; }

  double Length() const { return std::sqrt(Dot(*this)); }
  double Dot(const VORNPoint3D& o) const { return c_[0] * o.c_[0] + c_[1] * o.c_[1] + c_[2] * o.c_[2]; }
  // The cross product this × o.
  VORNPoint3D VectorProduct(const VORNPoint3D& o) const {
    return {c_[1] * o.c_[2] - c_[2] * o.c_[1], c_[2] * o.c_[0] - c_[0] * o.c_[2], c_[0] * o.c_[1] - c_[1] * o.c_[0]};
  }
  // Scales to length 1; false and unchanged when the length is zero or not finite.
  bool Normalize() {
    const double n = Length();
    if (!(n > 0.0) || !std::isfinite(n)) return false;
    *this = Scaled(1.0 / n);
    return true;
  }
  bool IsFinite() const { return std::isfinite(c_[0]) && std::isfinite(c_[1]) && std::isfinite(c_[2]); }
  // Every coordinate multiplied by the factor.
  VORNPoint3D Scaled(double factor) const { return {c_[0] * factor, c_[1] * factor, c_[2] * factor}; }

  friend VORNPoint3D operator+(const VORNPoint3D& a, const VORNPoint3D& b) {
    return {a.c_[0] + b.c_[0], a.c_[1] + b.c_[1], a.c_[2] + b.c_[2]};
  }
  friend VORNPoint3D operator-(const VORNPoint3D& a, const VORNPoint3D& b) {
    return {a.c_[0] - b.c_[0], a.c_[1] - b.c_[1], a.c_[2] - b.c_[2]};
  }
  friend VORNPoint3D operator*(double s, const VORNPoint3D& a) { return a.Scaled(s); }
  friend VORNPoint3D operator*(const VORNPoint3D& a, double s) { return a.Scaled(s); }
  friend bool operator==(const VORNPoint3D&, const VORNPoint3D&) = default;

 private:
  std::array<double, 3> c_{};
};

// Directions are points.
using VORNVector = VORNPoint3D;
