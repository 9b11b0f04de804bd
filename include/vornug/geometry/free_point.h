#pragma once

#include <memory>

#include "platform/base/result.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
namespace vornug {
class FilingContext;
class RecordCursor;
}  // namespace vornug

// A free point of the part: a wireframe entity at one position, in file units.
class VORNUG_API VORNUgFreePoint : public VORNUgDrawingEntity {
 public:
  // Reads the point record under the cursor; a record that cannot be read leaves the point invalid.
  VORNUgFreePoint(vornug::FilingContext& context, vornug::RecordCursor& in);
  // A point made from the reader with its scale and position and no coordinates.
  VORNUgFreePoint(VORNUgDataReader& reader, int objectIndex);
  VORNUgFreePoint(const VORNUgFreePoint& other);
  ~VORNUgFreePoint() override;

  const char* GetName() const override { return "VORNUgFreePoint"; }

  // The stored point in file units, not scaled; null while the record gave none.
  const VORNPoint3D* GetData() const { return hasPoint_ ? &point_ : nullptr; }
  // The name of the record's attributes: 0, or 0x1000001 and `name` untouched when it has none.
  VORNResult GetVertexName(VORNString& name) const {
    if (!vertexName_ || vertexName_->IsEmpty()) return kVORNFailure;
    name = *vertexName_;
    return kVORNSuccess;
  }

 protected:
  // The restore stores the point it read.
  void SetData(const VORNPoint3D& point) {
    point_ = point;
    hasPoint_ = true;
  }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);

  // First, so that it stands in what the entity base leaves of its last eight bytes.
  bool hasPoint_ = false;
  VORNPoint3D point_;
  // Kept only when the record names the point: few do.
  std::unique_ptr<VORNString> vertexName_;
};
