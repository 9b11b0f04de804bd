// Arrowheads of visual annotations.

#include "vornug/pmi/visual/visual_arrow.h"

#include <cmath>

#include "pmi/visual/orientation.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace {

// Narrowing to float comes last, after the direction and position have been worked out in double.
std::array<float, 3> ToFloats(const VORNPoint3D& p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

}  // namespace

// Only stores the coordinates; length_, angle_ and width_ are filled in when
// CreateArrowForNonSemantic runs.
VORNUgVisualArrow::VORNUgVisualArrow(short kind, int fillType, const VORNDynamicArray<double>& coordinates,
                                     short colourNumber)
    : kind_(kind), fillType_(fillType), colourNumber_(colourNumber), coordinates_(coordinates) {}

// width_ holds half the given width: 3.0 is kept as 1.5.
VORNUgVisualArrow::VORNUgVisualArrow(short kind, int fillType, int associativityLink, int matrixLink, double length,
                                     double width, short colourNumber)
    : kind_(kind),
      fillType_(fillType),
      matrixLink_(matrixLink),
      associativityLink_(associativityLink),
      length_(length),
      width_(static_cast<float>(width / 2.0)),
      colourNumber_(colourNumber) {}

VORNUgVisualArrow::~VORNUgVisualArrow() = default;

// A current number of -1 is final, and zero or negative numbers are ignored. Call this before
// CreateArrow, which turns the number into colour_.
void VORNUgVisualArrow::SetArrowColor(short colourNumber) {
  if (colourNumber > 0 && colourNumber_ != -1) colourNumber_ = colourNumber;
}

void VORNUgVisualArrow::CreateArrow(const VORNUgDataReader* reader, const Gk_Plane3& plane, const VORNPoint3D& point,
                                    double size) {
  if (reader) {
    if (const double* rgb = reader->GetRGBFromColorTable(colourNumber_)) {
      for (std::size_t c = 0; c < 3; ++c) colour_[c] = ToColourByte(rgb[c]);
    }
  }
  // A length_ of exactly -1.0 selects the coordinates path; once that path has stored size there,
  // the marker is gone.
  if (length_ == -1.0) {
    CreateArrowForNonSemantic(plane, point, size);
  } else {
    CreateArrowForSemantic(reader, point);
  }
}

void VORNUgVisualArrow::CreateArrowForNonSemantic(const Gk_Plane3& plane, const VORNPoint3D& point, double size) {
  // Elements up to index 4 are read below; a shorter array leaves the arrow unplaced.
  if (coordinates_.size() < 5) return;
  length_ = size;
  angle_ = coordinates_[2];
  width_ = static_cast<float>(coordinates_[4] / 2.0);
  // The plane coordinates are an offset from `point`: (2, 3) on an XY plane through the origin,
  // with point (10, 0, 0), gives the tip (12, 3, 0). angle_ must be set before this call, which
  // reads it.
  ProcessXYDir(plane, point, plane.Eval(coordinates_[0], coordinates_[1]) + point);
}

void VORNUgVisualArrow::CreateArrowForSemantic(const VORNUgDataReader* reader, const VORNPoint3D& point) {
  if (!reader) return;
  vornug::OrientationBlock block;
  // The result can be ignored because a failure leaves the identity in the block, which still
  // gives a valid plane.
  vornug::GetOrientationMatrixFromLink(reader, matrixLink_, block);
  VORNPoint3D tip;
  // With no reference a line association reports failure, yet it has written a line's start into
  // `tip`.
  vornug::GetAssociativityPoint(reader, associativityLink_, nullptr, tip);
  ProcessXYDir(vornug::AnnotationPlaneOf(block), point, tip);
}

void VORNUgVisualArrow::ProcessXYDir(const Gk_Plane3& plane, const VORNPoint3D& point, const VORNPoint3D& tip) {
  const VORNPoint3D& a = plane.GetAxisX();
  const VORNPoint3D& b = plane.GetAxisY();
  VORNPoint3D x, y;
  if (angle_ == -1.0) {
    // The direction comes from the point; it is made a unit direction, and a point at the origin (an annotation
    // plane through the origin without leaders) points along the plane's first axis.
    x = Normalized(point);
    if (x.Length() == 0.0) x = Normalized(a);
    angle_ = AngleBetween(a, x);
    // Near 0 or pi, x is parallel to the first axis and the cross product below vanishes, so y is
    // taken from the second axis.
    if (std::fabs(angle_) <= 0.0001) {
      y = b;
    } else if (std::fabs(angle_ - Gk_Def::VORNPI) <= 0.0001) {
      y = -b;
    } else {
      // Gives the unit vector perpendicular to x that points away from a: a = (1, 0, 0) and x =
      // (0, 1, 0) give (-1, 0, 0).
      y = Normalized(Cross(Cross(a, x), x));
    }
  } else {
    x = Normalized(a.Scaled(std::cos(angle_)) + b.Scaled(std::sin(angle_)));
    // y is x turned back a quarter turn: at an angle of pi/2, x is b and y is a.
    y = a.Scaled(std::cos(angle_ - Gk_Def::VORNPI / 2)) + b.Scaled(std::sin(angle_ - Gk_Def::VORNPI / 2));
  }
  // Kind 7 is placed half a length beyond the tip along x: length 4 shifts it by 2.
  const VORNPoint3D at = kind_ == 7 ? tip + x.Scaled(length_ / 2.0) : tip;
  position_ = ToFloats(at);
  directionX_ = ToFloats(x);
  directionY_ = ToFloats(y);
}

// Valid after CreateArrow; the pointer arguments need room for three values each.
void VORNUgVisualArrow::GetArrowHeadData(float* position, float* direction1, float* direction2, float& length,
                                         float& width, short& kind, bool& filled, short* rgb) const {
  for (std::size_t i = 0; i < 3; ++i) {
    position[i] = position_[i];
    // Kind 7 gets y first and x unreversed; the other kinds get x reversed, then y.
    if (kind_ == 7) {
      direction1[i] = directionY_[i];
      direction2[i] = directionX_[i];
    } else {
      direction1[i] = -directionX_[i];
      direction2[i] = directionY_[i];
    }
    rgb[i] = static_cast<short>(colour_[i]);
  }
  length = static_cast<float>(length_);
  width = width_;
  kind = kind_;
  // Bit 2 is masked out: fill types 0 and 2 are unfilled, 1 and 3 filled.
  filled = (fillType_ & ~2) != 0;
}
