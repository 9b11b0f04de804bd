#pragma once

#include <array>

#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// A transform record that PMI records link to: nine doubles, read as three triples (a point and two directions).
class VORNUG_API VORNUg_XFORM : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_XFORM(const VORNString& className) : VORNUgReadBaseEntity(className, VORNUG_ENTITY_XFORM) {}
  VORNUg_XFORM(const VORNUg_XFORM&) = default;
  ~VORNUg_XFORM() override;

  const char* GetName() const override { return "VORNUg_XFORM"; }
  void Dump() const override {}
  // The nine doubles in order.
  const double* GetMatrix() const { return matrix_.data(); }
  void SetMatrix(const double* values) {
    if (!values) return;
    for (std::size_t i = 0; i < matrix_.size(); ++i) matrix_[i] = values[i];
  }

 private:
  std::array<double, 9> matrix_{};
};
VORN_DECLARE_HANDLE(VORNUg_XFORM);
