#pragma once

#include "platform/base/result.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;

// A datum plane of the part. Its plane, a point and a normal in file units, lies in a double record area of its
// entity attributes; the plane scale turns file units into metres.
// GAP(geometry): the datum-plane record (feature checks, standard data, layer, reference sets) is read with the
// datum-plane reader; until then a plane made from the reader has its version, scale and position, and the record
// areas its caller gives it.
class VORNUG_API VORNUgDPlane : public VORNUgDrawingEntity {
 public:
  VORNUgDPlane(VORNUgDataReader& reader, int objectIndex);
  VORNUgDPlane(const VORNUgDPlane&) = default;
  ~VORNUgDPlane() override;

  const char* GetName() const override { return "VORNUgDPlane"; }

  // The plane of the first double record area of more than six values whose normal is not zero, in metres: 0, or
  // 0x1000001 and `surface` untouched when there is none. The surface holds the datum plane by handle, so the plane
  // must itself be held by one.
  VORNResult GetSurface(Gk_Surface3Handle& surface);
  double GetPlaneScale() const { return planeScale_; }

 private:
  int version_ = -1;
  double planeScale_ = 1.0;
};

// The plane surface made from a datum plane; it keeps the plane it was made from.
class VORNUG_API VORNUgSurface : public Gk_Plane3 {
 public:
  VORNUgSurface(VORNPoint3D& point, VORNPoint3D& normal, VORNUgDrawingEntityHandle& datumPlane);
  VORNUgSurface(const VORNUgSurface&) = default;
  ~VORNUgSurface() override;

  const char* GetName() const override { return "VORNUgSurface"; }

  VORNUgDrawingEntityHandle GetDrawingEntity() const { return datumPlane_; }

 private:
  VORNUgDrawingEntityHandle datumPlane_;
};
