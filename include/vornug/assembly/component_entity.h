#pragma once

#include <utility>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"
#include "platform/document/component_entity.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// An annotated entity of a component file as the assembly places it: the record it was made for (its part owner),
// the part node of the component file, and the path of component files from the top assembly down to it.
// GAP(assembly): the path, name and id getters come with the annotation passes that make these entities.
class VORNUG_API VORNUgComponentEntity : public VORNComponentEntity {
 public:
  VORNUgComponentEntity() = default;
  VORNUgComponentEntity(const VORNDynamicArray<VORNFilePath>& instancePath, VORNUgReadBaseEntityHandle owner,
                        VORNUgPartHandle& storageDefinition, const VORNString& name, bool shiftRequired)
      : partOwner_(std::move(owner)),
        storageDefinition_(storageDefinition),
        instancePath_(instancePath),
        name_(name),
        shiftRequired_(shiftRequired) {}
  VORNUgComponentEntity(const VORNUgComponentEntity& other) = default;

  const char* GetName() const override { return "VORNUgComponentEntity"; }

  VORNUgReadBaseEntityHandle GetPartOwnerEnitity() const { return partOwner_; }
  void SetPartOwnerEnitity(VORNUgReadBaseEntityHandle owner) { partOwner_ = std::move(owner); }
  // The part node of the component file.
  const VORNUgPartHandle& GetStorageDefinition() const { return storageDefinition_; }
  // The instance path takes a further entry at its front (ModifyPathArray).
  bool IsShiftRequired() const { return shiftRequired_; }

 private:
  VORNUgReadBaseEntityHandle partOwner_;
  VORNUgPartHandle storageDefinition_;
  VORNDynamicArray<VORNFilePath> instancePath_;
  VORNString name_;
  bool shiftRequired_ = false;
};
VORN_DECLARE_HANDLE(VORNUgComponentEntity);
