#pragma once

#include "platform/base/result.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
namespace vornug {
class FilingContext;
class RecordCursor;
}  // namespace vornug

// A datum plane of the part. Its plane, a point and a normal in file units, lies in a double record area of its
// entity attributes; the plane scale turns file units into metres.
class VORNUG_API VORNUgDPlane : public VORNUgDrawingEntity {
 public:
  // Reads the datum-plane record under the cursor; a deleted, suppressed or unreferenced plane, or one off the layers
  // 1 to 256, is left invalid.
  VORNUgDPlane(vornug::FilingContext& context, vornug::RecordCursor& in);
  // A plane made from the reader with its version, scale and position, and the record areas its caller gives it.
  VORNUgDPlane(VORNUgDataReader& reader, int objectIndex);
  VORNUgDPlane(const VORNUgDPlane&) = default;
  ~VORNUgDPlane() override;

  const char* GetName() const override { return "VORNUgDPlane"; }

  // The plane of the first double record area of more than six values whose normal is not zero, in metres: 0, or
  // 0x1000001 and `surface` untouched when there is none. The surface holds the datum plane by handle, so the plane
  // must itself be held by one.
  VORNResult GetSurface(Gk_Surface3Handle& surface);
  double GetPlaneScale() const { return planeScale_; }
  // The frame, no translation, the plane scale.
  VORNResult GetMorph(VORNMorph3D& morph) const {
    morph = VORNMorph3D(GetTransformation(), VORNPoint3D(), planeScale_);
    return kVORNSuccess;
  }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);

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
