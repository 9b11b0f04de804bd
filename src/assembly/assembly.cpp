// Assemblies and the components placed in them.

#include "vornug/assembly/assembly.h"

VORNUgAssembly::VORNUgAssembly(bool dummyNode, VORNUnit unit) : dummyNode_(dummyNode), unit_(unit) {
  SetPlainPart(false);
  SetType(VORNUG_ENTITY_TYPE_ASSEMBLY);
}

VORNUgComponent::VORNUgComponent() { SetType(VORNUG_ENTITY_TYPE_COMPONENT); }

// Without a part definition there is no part to give the reference-set name to.
VORNUgComponent::VORNUgComponent(const VORNString& name, const VORNString& /*referenceSetName*/, bool suppressed)
    : VORNUgComponent() {
  if (!name.IsEmpty()) name_ = name;
  suppressed_ = suppressed;
}

VORNResult VORNUgComponent::GetName(VORNString& name) const {
  name = name_;
  return kVORNSuccess;
}

void VORNUgComponent::SetPID(const VORNString& pid) {
  if (pid_.IsEmpty()) pid_ = pid;
}
