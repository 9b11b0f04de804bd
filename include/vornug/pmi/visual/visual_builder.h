#pragma once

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

 private:
  VORNUgReadBaseEntity* owner_;
  PMIType type_;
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
