#include "platform/document/representation.h"

#include <algorithm>

namespace {

// The kinds that VORNRepType names; a list holds each at most once.
constexpr std::size_t kKinds = 7;

}  // namespace

void VORNRepTypes::Add(const VORNRepType& type) {
  if (Contains(type.GetName())) return;
  // Room for every kind at the first, so that the list never grows piece by piece.
  if (types_.empty()) types_.reserve(kKinds);
  types_.push_back(type);
}

bool VORNRepTypes::Contains(const VORNString& name) const {
  return std::any_of(types_.begin(), types_.end(), [&](const VORNRepType& t) { return t.GetName() == name; });
}
