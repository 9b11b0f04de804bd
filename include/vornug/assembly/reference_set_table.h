#pragma once

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"

// The reference sets of one component as the document knows them: each name with the parts it selects. Assemblies
// stand as they are; the other parts of a set are gathered as the definitions of one part made for the set.
class VORNUG_API VORNUgReferenceSetTable : public VORNReferenceCount {
 public:
  VORNUgReferenceSetTable() = default;

  const char* GetName() const override { return "VORNUgReferenceSetTable"; }

  // The parts of the named set: 0, or 0x1000001 and `parts` untouched for a name the table does not hold.
  VORNResult Query(const VORNString& name, VORNDynamicArray<VORNUgPartHandle>& parts) const;
  // Enters the parts into the named set ("All": into every set the table holds). 0x1000001 and nothing changed for
  // an empty name or list; else 0.
  VORNResult Update(const VORNString& componentName, const VORNString& name,
                    const VORNDynamicArray<VORNUgPartHandle>& parts);

 private:
  VORNResult UpdateAllReferenceSet(const VORNString& componentName, const VORNDynamicArray<VORNUgPartHandle>& parts);

  VORNHashMap<VORNString, VORNDynamicArray<VORNUgPartHandle>> sets_;
};
VORN_DECLARE_HANDLE(VORNUgReferenceSetTable);
