#pragma once

#include <memory>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/document/document.h"
#include "platform/document/identifier.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"

class VORNUgDataReader;
class VORNUgDocument;
class VORNUgProcesser;

// A boolean applied at assembly level: the solid bodies it cuts (targets, in the components that own them) and the
// bodies of this part that cut them (tools, as Parasolid entities).
class VORNUG_API VORNUgAssemblyCutFeature : public VORNReferenceCount {
 public:
  VORNUgAssemblyCutFeature(const VORNDynamicArray<int>& targets, const VORNDynamicArray<int>& tools);
  VORNUgAssemblyCutFeature(const VORNUgAssemblyCutFeature&);
  ~VORNUgAssemblyCutFeature() override;

  const char* GetName() const override { return "VORNUgAssemblyCutFeature"; }

  const VORNDynamicArray<int>& GetTargetIdentifiers() const { return targets_; }
  const VORNDynamicArray<int>& GetToolIdentifiers() const { return tools_; }
  // The components that own the target bodies, as ResolveLinks found them.
  const VORNDynamicArray<VORNUgComponentHandle>& GetTargetComponents() const { return targetComponents_; }
  int GetAffectedComponentsCount() const { return static_cast<int>(targetComponents_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgComponentHandle GetAffectedComponentAt(int i) const;
  const VORNUnit& GetUnit() const { return unit_; }
  void SetUnit(const VORNUnit& unit) { unit_ = unit; }
  // At least one tool body was found as a Parasolid entity.
  bool IsSupported() const { return !toolEntities_.empty(); }
  const VORNIdentifiers& GetToolEntities() const { return toolEntities_; }
  // Finds the components of the targets and the Parasolid entities of the tools; once.
  void ResolveLinks(const VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>>& componentsOfBody,
                    const VORNUgDataReader* reader, VORNUgDocument* document);

 private:
  VORNDynamicArray<int> targets_;
  VORNDynamicArray<int> tools_;
  VORNDynamicArray<VORNUgComponentHandle> targetComponents_;
  VORNIdentifiers toolEntities_;
  VORNUnit unit_ = kVORNUnitUnknown;
  bool resolved_ = false;
  std::shared_ptr<VORNUgProcesser> processer_;
};
VORN_DECLARE_HANDLE(VORNUgAssemblyCutFeature);
