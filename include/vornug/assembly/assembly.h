#pragma once

#include "platform/base/string.h"
#include "platform/document/document.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"

VORN_DECLARE_HANDLE(VORNUgAssembly);
VORN_DECLARE_HANDLE(VORNUgComponent);

// A part that holds components: the node of an assembly file, or a node the reader makes up for the free parts.
// GAP(assembly): its components, its data reader and the dissolving of dummy nodes come with the product structure.
class VORNUG_API VORNUgAssembly : public VORNUgPart {
 public:
  VORNUgAssembly(bool dummyNode, VORNUnit unit);
  VORNUgAssembly() : VORNUgAssembly(false, kVORNUnitUnknown) {}
  VORNUgAssembly(const VORNUgAssembly& other) = default;

  const char* GetName() const override { return "VORNUgAssembly"; }

  VORNUnit Getunit() const { return unit_; }

 private:
  bool dummyNode_ = false;
  VORNUnit unit_ = kVORNUnitUnknown;
};

// A placed instance of a part definition in an assembly, known by the file name of its part.
// GAP(assembly): its transformation, colour, layer, visibility and user properties come with the product structure.
class VORNUG_API VORNUgComponent : public VORNUgEntity {
 public:
  VORNUgComponent();
  // Without a part definition, so with an empty reference-set name.
  VORNUgComponent(const VORNString& name, const VORNString& referenceSetName, bool suppressed);
  VORNUgComponent(const VORNUgComponent& other) = default;

  using VORNUgEntity::GetName;
  const char* GetName() const override { return "VORNUgComponent"; }
  // The file name of the component's part. Always 0.
  VORNResult GetName(VORNString& name) const;

  const VORNUgPartHandle& GetPartDefinition() const { return partDefinition_; }
  void SetPartdefinition(const VORNUgPartHandle& part) { partDefinition_ = part; }

  // The first non-empty id set stays.
  const VORNString& GetPID() const { return pid_; }
  void SetPID(const VORNString& pid);

 private:
  VORNUgPartHandle partDefinition_;
  VORNString name_;
  bool suppressed_ = false;
  VORNString pid_;
};
