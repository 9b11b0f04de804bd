#pragma once

#include <algorithm>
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
  double Length() const { return std::sqrt(c_[0] * c_[0] + c_[1] * c_[1] + c_[2] * c_[2]); }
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

  friend VORNPoint3D operator*(double s, const VORNPoint3D& a) { return a.Scaled(s); }
  friend VORNPoint3D operator*(const VORNPoint3D& a, double s) { return a.Scaled(s); }
  friend bool operator==(const VORNPoint3D&, const VORNPoint3D&) = default;
  friend VORNPoint3D operator+(const VORNPoint3D& a, const VORNPoint3D& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
  }
  friend VORNPoint3D operator-(const VORNPoint3D& a, const VORNPoint3D& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  }
  friend VORNPoint3D operator-(const VORNPoint3D& a) { return {-a[0], -a[1], -a[2]}; }

 private:
  std::array<double, 3> c_{};
};

// Directions are points.
using VORNVector = VORNPoint3D;

// A point or direction of two coordinates, on a plane.
class VORNPoint2D {
 public:
  VORNPoint2D() = default;
  VORNPoint2D(double x, double y) : c_{x, y} {}

  double operator[](int i) const { return c_[static_cast<std::size_t>(i)]; }
  double& operator[](int i) { return c_[static_cast<std::size_t>(i)]; }
  double Length() const { return std::hypot(c_[0], c_[1]); }

  friend bool operator==(const VORNPoint2D&, const VORNPoint2D&) = default;

 private:
  std::array<double, 2> c_{};
};

// Products and angles of directions.
inline double Dot(const VORNPoint3D& a, const VORNPoint3D& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline VORNPoint3D Cross(const VORNPoint3D& a, const VORNPoint3D& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Distance(const VORNPoint3D& a, const VORNPoint3D& b) { return (a - b).Length(); }
// The direction scaled to length 1; a direction of no length stays (0, 0, 0).
inline VORNPoint3D Normalized(const VORNPoint3D& a) {
  const double length = a.Length();
  return length > 0.0 && std::isfinite(length) ? a.Scaled(1.0 / length) : VORNPoint3D();
}
// The angle between two directions in radians, 0 to pi; 0 when either has no length.
inline double AngleBetween(const VORNPoint3D& a, const VORNPoint3D& b) {
  const double lengths = a.Length() * b.Length();
  if (!(lengths > 0.0) || !std::isfinite(lengths)) return 0.0;
  return std::acos(std::clamp(Dot(a, b) / lengths, -1.0, 1.0));
}

// A linear map of three-space: a 3x3 matrix applied to a point, then a translation. Columns are the images of the
// axes.
class VORNAffine3D {
 public:
  VORNAffine3D() = default;
  VORNAffine3D(const std::array<double, 9>& rows, const VORNPoint3D& translation = {})
      : m_(rows), t_(translation) {}

  // Element (row, column) of the matrix.
  double operator()(int row, int column) const { return m_[static_cast<std::size_t>(row * 3 + column)]; }
  double At(int row, int column) const { return (*this)(row, column); }
  // Column i (0 to 2) of the matrix.
  void SetColumn(int i, const VORNPoint3D& column) {
    for (int r = 0; r < 3; ++r) m_[static_cast<std::size_t>(r * 3 + i)] = column[r];
  }
  VORNPoint3D GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i)}; }
  const VORNPoint3D& GetTranslation() const { return t_; }
  void SetTranslation(const VORNPoint3D& t) { t_ = t; }
  // The matrix alone, applied to a direction.
  VORNPoint3D ApplyLinear(const VORNPoint3D& v) const {
    return {m_[0] * v[0] + m_[1] * v[1] + m_[2] * v[2], m_[3] * v[0] + m_[4] * v[1] + m_[5] * v[2],
            m_[6] * v[0] + m_[7] * v[1] + m_[8] * v[2]};
  }
  VORNPoint3D Apply(const VORNPoint3D& p) const { return ApplyLinear(p) + t_; }
  bool IsIdentity(double tolerance = 0.0) const {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const double d = (*this)(r, c) - (r == c ? 1.0 : 0.0);
        if (d > tolerance || d < -tolerance) return false;
      }
    }
    return t_.Length() <= tolerance;
  }

  friend bool operator==(const VORNAffine3D&, const VORNAffine3D&) = default;

 private:
  std::array<double, 9> m_{1, 0, 0, 0, 1, 0, 0, 0, 1};
  VORNPoint3D t_;
};
