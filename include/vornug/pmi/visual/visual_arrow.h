#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"

class VORNUgDataReader;

// One arrowhead of a visual annotation. An arrow from an arrow-block area is placed by plane coordinates; an arrow
// of a leader by the associativity record at its tip and the matrix record of its plane. `CreateArrow` works out the
// tip and the two directions, in model coordinates.
class VORNUG_API VORNUgVisualArrow : public VORNReferenceCount {
 public:
  VORNUgVisualArrow() = default;
  // An arrow from an arrow-block area: u, v of the tip on the plane, the angle (radians), one value not read, the
  // width.
  VORNUgVisualArrow(short kind, int fillType, const VORNDynamicArray<double>& coordinates, short colourNumber);
  // An arrow of a leader.
  VORNUgVisualArrow(short kind, int fillType, int associativityLink, int matrixLink, double length, double width,
                    short colourNumber);
  VORNUgVisualArrow(const VORNUgVisualArrow& other) = default;
  VORNUgVisualArrow(VORNUgVisualArrow&& other) noexcept = default;
  ~VORNUgVisualArrow() override;

  const char* GetName() const override { return "VORNUgVisualArrow"; }

  // Takes a positive colour number only when the arrow already has one.
  void SetArrowColor(short colourNumber);
  void SetMatrixLink(int link) { matrixLink_ = link; }
  void SetPrimaryAngle(double angle) { angle_ = angle; }
  // Completes the arrow: its colour from the reader's colour table, then its tip and directions. `plane` is the
  // annotation's plane through the origin, `point` the plane's offset (or the leader end direction), `size` the
  // annotation's arrow size.
  void CreateArrow(const VORNUgDataReader* reader, const Gk_Plane3& plane, const VORNPoint3D& point, double size);
  void GetArrowHeadData(float* position, float* direction1, float* direction2, float& length, float& width,
                        short& kind, bool& filled, short* rgb) const;

 private:
  void CreateArrowForNonSemantic(const Gk_Plane3& plane, const VORNPoint3D& point, double size);
  void CreateArrowForSemantic(const VORNUgDataReader* reader, const VORNPoint3D& point);
  void ProcessXYDir(const Gk_Plane3& plane, const VORNPoint3D& point, const VORNPoint3D& tip);

  short kind_ = -1;
  int fillType_ = -1;
  int matrixLink_ = -1;
  int associativityLink_ = -1;
  // -1 marks an arrow from an arrow-block area until it is created.
  double length_ = -1.0;
  // Radians; -1 when not given.
  double angle_ = -1.0;
  std::array<float, 3> position_{};
  std::array<float, 3> directionX_{};
  std::array<float, 3> directionY_{};
  float width_ = 0.0f;
  short colourNumber_ = -1;
  std::array<unsigned short, 3> colour_{256, 256, 256};
  VORNDynamicArray<double> coordinates_;
};
VORN_DECLARE_HANDLE(VORNUgVisualArrow);
