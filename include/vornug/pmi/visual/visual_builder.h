#pragma once

#include "platform/base/containers.h"
#include "vornug/export.h"

class VORNUgReadBaseEntity;

// Collects what the presentation of one annotation record needs. Owned by the record entity it was made for.
class VORNUG_API VORNUgVisualPMIEntityBase {
 public:
  // Kinds of presentation.
  enum PMIType : int { kBase = 0, kGTol = 3, kDimension = 5, kRoughness = 6, kUserSymbol = 8 };

  explicit VORNUgVisualPMIEntityBase(VORNUgReadBaseEntity* owner, PMIType type = kBase) : owner_(owner), type_(type) {}
  VORNUgVisualPMIEntityBase(const VORNUgVisualPMIEntityBase&) = delete;
  VORNUgVisualPMIEntityBase& operator=(const VORNUgVisualPMIEntityBase&) = delete;
  virtual ~VORNUgVisualPMIEntityBase() = default;

  PMIType GetPMIType() const { return type_; }
  // The record entity the builder belongs to; not owned.
  VORNUgReadBaseEntity* GetOwner() const { return owner_; }

  // Object indices of the annotation's orientation matrix and of its annotation plane; -1 when none.
  void SetMatrixLink(int link) { matrixLink_ = link; }
  int GetMatrixLink() const { return matrixLink_; }
  void SetAnnotationPlaneMatrixLink(int link) { annotationPlaneMatrixLink_ = link; }
  int GetAnnotationPlaneMatrixLink() const { return annotationPlaneMatrixLink_; }
  // Appends the first count values of an int record area; nothing when values is null or count <= 0.
  void AddDisplayAttributes(int count, const int* values) {
    if (!values) return;
    for (int i = 0; i < count; ++i) displayAttributes_.push_back(values[i]);
  }
  // Groups of three ints, the first of each a colour number.
  const VORNDynamicArray<int>& GetDisplayAttributes() const { return displayAttributes_; }

 private:
  VORNUgReadBaseEntity* owner_;
  PMIType type_;
  int matrixLink_ = -1;
  int annotationPlaneMatrixLink_ = -1;
  VORNDynamicArray<int> displayAttributes_;
};

// Dimension records.
class VORNUG_API VORNUgVisualDimesnsionEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualDimesnsionEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kDimension) {}
};

// Feature control frames.
class VORNUG_API VORNUgVisualGTolEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualGTolEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kGTol) {}
};

// Surface-finish symbols.
class VORNUG_API VORNUgVisualRoughnessEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualRoughnessEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kRoughness) {}
};

// PMI user symbols.
class VORNUG_API VORNUgVisualUserSymbol : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualUserSymbol(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kUserSymbol) {}
};
