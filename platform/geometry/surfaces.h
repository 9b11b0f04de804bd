#pragma once

#include "platform/base/export.h"
#include "platform/base/reference.h"
#include "platform/geometry/point.h"
#include "platform/geometry/tolerances.h"
#include "platform/geometry/transform.h"


// Base of the surfaces of the geometry: what a surface is, whatever parameter map it is seen through.
class VORN_PLATFORM_API Gk_BaseSurface3 : public VORNReferenceCount {
 public:
  ~Gk_BaseSurface3() override;
  const char* GetName() const override { return "Gk_BaseSurface3"; }
};
VORN_DECLARE_HANDLE(Gk_BaseSurface3);

// The plane through a point with a normal.
class VORN_PLATFORM_API Gk_Plane3 : public Gk_BaseSurface3 {
 public:
  Gk_Plane3(const VORNPoint3D& point, const VORNPoint3D& normal) : point_(point), normal_(normal) {}
  // The plane through a point spanned by two axes; the normal is their vector product. Points of the plane are then
  // found by their coordinates along the axes.
  Gk_Plane3(const VORNPoint3D& point, const VORNPoint3D& axisX, const VORNPoint3D& axisY)
      : point_(point), normal_(Cross(axisX, axisY)), axisX_(axisX), axisY_(axisY) {}
  ~Gk_Plane3() override;
  const char* GetName() const override { return "Gk_Plane3"; }

  const VORNPoint3D& GetPoint() const { return point_; }
  const VORNPoint3D& GetNormal() const { return normal_; }
  // The axes as given; (0, 0, 0) for a plane made from a normal.
  const VORNPoint3D& GetAxisX() const { return axisX_; }
  const VORNPoint3D& GetAxisY() const { return axisY_; }
  // The point at coordinates u, v along the axes.
  VORNPoint3D Eval(double u, double v) const { return point_ + axisX_.Scaled(u) + axisY_.Scaled(v); }
  // A uniform scaling about the origin moves the plane's point and keeps its normal.
  void Scale(double factor) { point_ = point_.Scaled(factor); }
  // Places the plane: its point is mapped, its normal turned by the frame and kept at unit length (unchanged when
  // the frame maps it to zero).
  void Transform(const VORNMorph3D& morph);

 private:
  VORNPoint3D point_;
  VORNPoint3D normal_;
  VORNPoint3D axisX_;
  VORNPoint3D axisY_;
};

// A surface as the exporters take it: a base surface with its parameter map.
class VORN_PLATFORM_API Gk_Surface3 : public VORNReferenceCount {
 public:
  // The surface over the base surface; an empty handle for an empty base.
  static void Create(const Gk_BaseSurface3Handle& base, VORNHandle<Gk_Surface3>& out);
  ~Gk_Surface3() override;
  const char* GetName() const override { return "Gk_Surface3"; }

  const Gk_BaseSurface3Handle& GetBaseSurface() const { return base_; }

 private:
  explicit Gk_Surface3(const Gk_BaseSurface3Handle& base) : base_(base) {}

  Gk_BaseSurface3Handle base_;
};
VORN_DECLARE_HANDLE(Gk_Surface3);
