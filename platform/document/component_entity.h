#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/export.h"
#include "platform/base/reference.h"

// The framework's entity of a component file as it is placed in an assembly: the base of the reader's component
// entities, through which the assembly exporter reads them. It keeps what the assembly changes about the placed
// entity (colour, visibility, suppression), the assembly that owns it and the chain of component instances from that
// assembly down to it.
class VORN_PLATFORM_API VORNComponentEntity : public VORNReferenceCount {
 public:
  using Instance = VORNHandle<VORNReferenceCount>;

  const char* GetName() const override { return "VORNComponentEntity"; }

  // Red, green, blue and alpha from 0 to 1; -1 where a value is not set. Not set at all before the first call.
  void SetColorRGBA(const float (&rgba)[4]);
  bool HasColorRGBA() const { return colorSet_; }
  const std::array<float, 4>& GetColorRGBA() const { return rgba_; }

  // 0 hides the entity, anything else shows it; shown until set.
  void SetVisibility(int visible) { visible_ = visible != 0; }
  bool IsVisible() const { return visible_; }
  // Non-zero suppresses the entity; not suppressed until set.
  void SetSuppressed(int suppressed) { suppressed_ = suppressed != 0; }
  bool IsSuppressed() const { return suppressed_; }

  // The part that owns the placed entity; not owned, it belongs to the product structure.
  void SetOwnerComponentDefinition(VORNReferenceCount* owner) { owner_ = owner; }
  VORNReferenceCount* GetOwnerComponentDefinition() const { return owner_; }

  // The instances from the owner down to the entity's component, in order; a null one is not added.
  void AddComponentInstance(const Instance& instance);
  int GetComponentInstancePathLength() const { return static_cast<int>(instances_.size()); }
  // A null handle outside 0 .. length - 1.
  Instance GetComponentInstance(int i) const;

 private:
  std::array<float, 4> rgba_{-1.0f, -1.0f, -1.0f, -1.0f};
  bool colorSet_ = false;
  bool visible_ = true;
  bool suppressed_ = false;
  VORNReferenceCount* owner_ = nullptr;
  VORNDynamicArray<Instance> instances_;
};
