#pragma once

#include <array>
#include <cmath>

// A rigid placement as the framework's assembly exporter takes it: a 3x3 rotation (row by row), a translation in
// metres and a uniform scale. A point p maps to scale * R p + t.
class VORNMorph3D {
 public:
  using Matrix = std::array<std::array<double, 3>, 3>;

  VORNMorph3D() = default;
  VORNMorph3D(const Matrix& rotation, const std::array<double, 3>& translation, double scale = 1.0)
      : rotation_(rotation), translation_(translation), scale_(scale) {}

  const Matrix& Rotation() const { return rotation_; }
  // Metres.
  const std::array<double, 3>& Translation() const { return translation_; }
  double Scale() const { return scale_; }
  bool IsIdentity() const { return *this == VORNMorph3D(); }

  // This placement applied after `inner`: the placement of a child of a placed node.
  VORNMorph3D Compose(const VORNMorph3D& inner) const {
    VORNMorph3D out;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += rotation_[i][k] * inner.rotation_[k][j];
        out.rotation_[i][j] = sum;
      }
      double moved = translation_[i];
      for (int k = 0; k < 3; ++k) moved += scale_ * rotation_[i][k] * inner.translation_[k];
      out.translation_[i] = moved;
    }
    out.scale_ = scale_ * inner.scale_;
    return out;
  }

  friend bool operator==(const VORNMorph3D&, const VORNMorph3D&) = default;

 private:
  Matrix rotation_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::array<double, 3> translation_{0, 0, 0};
  double scale_ = 1.0;
};
