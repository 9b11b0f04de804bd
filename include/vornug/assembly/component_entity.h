#pragma once

#include <utility>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/component_entity.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// An entity of a component file as the assembly places it: the record it was made for (its part owner), the part
// node of the component file, and the path of placed components from the top assembly down to it, each level named
// by the key under which the loading filed the component. The occurrence data makes them for leaf parts whose
// placement changes their colour, visibility or suppression; the annotation passes for annotated geometry.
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

  // Level i of the instance path: 0, or 0x1000001 and `out` untouched outside 0 .. length - 1.
  VORNResult GetComponentEntityPath(int i, VORNFilePath& out) const;
  int GetComponentEntityPathLength() const { return static_cast<int>(instancePath_.size()); }
  // The file name of the reader the entity was made from.
  const VORNString& GetComponentEntityName() const { return name_; }
  // The persistent id of the component the entity stands for.
  const VORNString& GetComponentEntityPID() const { return pid_; }
  void SetComponentEntityPID(const VORNString& pid) { pid_ = pid; }

 private:
  VORNUgReadBaseEntityHandle partOwner_;
  VORNUgPartHandle storageDefinition_;
  VORNDynamicArray<VORNFilePath> instancePath_;
  VORNString name_;
  VORNString pid_;
  bool shiftRequired_ = false;
};
VORN_DECLARE_HANDLE(VORNUgComponentEntity);
