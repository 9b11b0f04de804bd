#pragma once

// The least of a GD&T row of a frame that the GD&T classification fills: its zone modifiers.

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "vornug/reader/handles.h"

// One zone modifier of a GD&T row: its type and, for some types, a magnitude.
class VORNUgZoneModifierData : public VORNReferenceCount {
 public:
  explicit VORNUgZoneModifierData(int type) : type_(type) {}

  const char* GetName() const override { return "VORNUgZoneModifierData"; }
  int GetType() const { return type_; }
  bool HasMagnitude() const { return false; }

 private:
  int type_ = 0;
};

// One row of a feature control frame.
class VORNUgAnnotationGDTRow : public VORNReferenceCount {
 public:
  const char* GetName() const override { return "VORNUgAnnotationGDTRow"; }
  void AddZoneModifier(const VORNUgZoneModifierDataHandle& modifier) { modifiers_.push_back(modifier); }
  const VORNDynamicArray<VORNUgZoneModifierDataHandle>& GetZoneModifiers() const { return modifiers_; }

 private:
  VORNDynamicArray<VORNUgZoneModifierDataHandle> modifiers_;
};
