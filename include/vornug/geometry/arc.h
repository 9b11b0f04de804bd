#pragma once

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class FilingContext;
class RecordCursor;
struct GeometryTables;
}  // namespace vornug

// A circular arc of the part in file units. An arc read from its record lies in the frame of its matrix record: its
// centre is given in that frame and its angles (radians) run from the frame's X axis towards its Y axis. An arc made
// from values, as the visual annotations make them, lies in the plane it is given, its centre absolute.
class VORNUG_API VORNUgArc : public VORNUgDrawingEntity {
 public:
  VORNUgArc(vornug::FilingContext& context, vornug::RecordCursor& in, const vornug::GeometryTables& tables);
  // `parameters` holds the start and the end angle; missing ones are 0.
  VORNUgArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
            const VORNDynamicArray<double>& parameters);
  VORNUgArc(const VORNUgArc&) = default;
  ~VORNUgArc() override;

  const char* GetName() const override { return "VORNUgArc"; }
  VORNPoint3D GetCenter() const { return centre_; }
  double GetRadius() const { return radius_; }
  // The directions of angle 0 and of a quarter turn, absolute: the plane's axes, or the matrix frame's.
  VORNPoint3D GetAxisX() const;
  VORNPoint3D GetAxisY() const;
  // The absolute point at an angle, in file units.
  VORNPoint3D Eval(double angle) const;
  // Nearly every arc read from its record has a matrix record: its frame stands in the arc.
  void SetTransformation(const VORNAffine3D& frame) override { frame_ = frame; }
  VORNAffine3D GetTransformation() const override { return frame_; }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in,
                         const vornug::GeometryTables& tables);
  VORNPoint3D centre_;
  double radius_ = 0.0;
  // Set for an arc made from values.
  bool inPlane_ = false;
  VORNPoint3D axisX_;
  VORNPoint3D axisY_;
  VORNAffine3D frame_;
};
