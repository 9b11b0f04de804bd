#pragma once

#include <array>
#include <utility>

#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// One entry of the part's colour table: a named colour number with its red, green and blue components as fractions
// of full intensity (0 to 1).
class VORNUG_API VORNUgColor : public VORNReferenceCount {
 public:
  VORNUgColor() = default;
  VORNUgColor(VORNString name, int id, double red, double green, double blue)
      : name_(std::move(name)), id_(id), rgb_{red, green, blue}, hasRgb_(true) {}

  using VORNReferenceCount::GetName;
  // The colour's name (the reference-count base keeps the no-argument form for the class name).
  void GetName(VORNString& name) const { name = name_; }
  int GetId() const { return id_; }
  // The three components, or null for a default-constructed colour.
  const double* GetRGB() const { return hasRgb_ ? rgb_.data() : nullptr; }


 private:
  VORNString name_;
  int id_ = 0;
  std::array<double, 3> rgb_{};
  bool hasRgb_ = false;
};
VORN_DECLARE_HANDLE(VORNUgColor);
