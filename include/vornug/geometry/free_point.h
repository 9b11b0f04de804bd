#pragma once

#include <optional>

#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;

// A free point of the part: a wireframe entity at one position, in file units.
// GAP(geometry): the point record (coordinates, vertex name, PMI links) is read with the point reader; until then a
// point made from the reader has its scale and position and no coordinates.
class VORNUG_API VORNUgFreePoint : public VORNUgDrawingEntity {
 public:
  VORNUgFreePoint(VORNUgDataReader& reader, int objectIndex);
  VORNUgFreePoint(const VORNUgFreePoint&) = default;
  ~VORNUgFreePoint() override;

  const char* GetName() const override { return "VORNUgFreePoint"; }

  // The stored point in file units, not scaled; null while the record gave none.
  const VORNPoint3D* GetData() const { return point_ ? &*point_ : nullptr; }

 protected:
  // The restore stores the point it read.
  void SetData(const VORNPoint3D& point) { point_ = point; }

 private:
  std::optional<VORNPoint3D> point_;
};
