#include "platform/document/representation.h"

#include <algorithm>

void VORNRepTypes::Add(const VORNRepType& type) {
  if (!Contains(type.GetName())) types_.push_back(type);
}

bool VORNRepTypes::Contains(const VORNString& name) const {
  return std::any_of(types_.begin(), types_.end(), [&](const VORNRepType& t) { return t.GetName() == name; });
}
