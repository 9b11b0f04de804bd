/*
 * Maps a plane in place through a placement, and builds Gk_Surface3 objects, whose constructor is
 * private.
 */
#include "platform/geometry/surfaces.h"

Gk_BaseSurface3::~Gk_BaseSurface3() = default;
Gk_Plane3::~Gk_Plane3() = default;
Gk_Surface3::~Gk_Surface3() = default;

void Gk_Surface3::Create(const Gk_BaseSurface3Handle& base, VORNHandle<Gk_Surface3>& out) {
  out = base ? VORNHandle<Gk_Surface3>(new Gk_Surface3(base)) : VORNHandle<Gk_Surface3>();
}

void Gk_Plane3::Transform(const VORNMorph3D& morph) {
  point_ = morph.Apply(point_);
  // Axes take the scale too, so Eval at the same u, v gives the mapped point: under a pure scale
  // of 2, a unit axis becomes length 2.
  axisX_ = morph.ApplyDirection(axisX_);
  axisY_ = morph.ApplyDirection(axisY_);
  VORNPoint3D normal = morph.GetFrame().ApplyLinear(normal_);
  if (normal.Normalize()) normal_ = normal;
}
