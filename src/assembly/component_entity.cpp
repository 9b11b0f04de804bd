// Entities of component files as an assembly places them.

#include "vornug/assembly/component_entity.h"

VORNResult VORNUgComponentEntity::GetComponentEntityPath(int i, VORNFilePath& out) const {
  if (i < 0 || i >= GetComponentEntityPathLength()) return kVORNFailure;
  out = instancePath_[static_cast<std::size_t>(i)];
  return kVORNSuccess;
}
