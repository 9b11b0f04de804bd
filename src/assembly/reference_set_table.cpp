// The reference sets of a component: which parts each named set selects.

#include "vornug/assembly/reference_set_table.h"

#include <algorithm>

namespace {

// The part made for a set to hold its parts that are no assemblies.
VORNUgPartHandle GatheringPart(const VORNString& componentName, const VORNString& name, const VORNUgPartHandle& first) {
  VORNUgPartHandle gathered(new VORNUgPart());
  gathered->SetComponentName(componentName);
  gathered->SetIsTopPart(true);
  gathered->SetReferenceSetName(name);
  if (first->IsSubAssemlbyFreePart()) gathered->SetSubAssemlbyFreePart(true);
  return gathered;
}

}  // namespace

VORNResult VORNUgReferenceSetTable::Query(const VORNString& name, VORNDynamicArray<VORNUgPartHandle>& parts) const {
  return sets_.Find(name, parts) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgReferenceSetTable::Update(const VORNString& componentName, const VORNString& name,
                                           const VORNDynamicArray<VORNUgPartHandle>& parts) {
  if (parts.empty() || name.IsEmpty()) return kVORNFailure;
  if (name == VORNString("All")) return UpdateAllReferenceSet(componentName, parts);

  if (VORNDynamicArray<VORNUgPartHandle>* stored = sets_.Lookup(name)) {
    // The set's own part gathers the further parts; a later update's assemblies join the set beside it, so that a
    // file with bodies and instances keeps both.
    VORNUgPartHandle owner;
    for (const VORNUgPartHandle& part : *stored) {
      if (part && !part->IsAssembly()) {
        owner = part;
        break;
      }
    }
    for (const VORNUgPartHandle& part : parts) {
      if (!part) continue;
      if (part->IsAssembly()) {
        if (std::find(stored->begin(), stored->end(), part) == stored->end()) stored->push_back(part);
        continue;
      }
      if (!owner) {
        owner = GatheringPart(componentName, name, part);
        stored->push_back(owner);
      }
      owner->AddPartDef(part);
    }
    return kVORNSuccess;
  }

  VORNDynamicArray<VORNUgPartHandle> list;
  VORNUgPartHandle gathered;
  for (const VORNUgPartHandle& part : parts) {
    if (!part) continue;
    if (part->IsAssembly()) {
      list.push_back(part);
      continue;
    }
    if (!gathered) gathered = GatheringPart(componentName, name, part);
    gathered->AddPartDef(part);
  }
  if (gathered) list.push_back(gathered);
  sets_.Add(name, std::move(list));
  return kVORNSuccess;
}

VORNResult VORNUgReferenceSetTable::UpdateAllReferenceSet(const VORNString& componentName,
                                                          const VORNDynamicArray<VORNUgPartHandle>& parts) {
  VORNDynamicArray<VORNString> names;
  for (const auto& entry : sets_) names.push_back(entry.first);
  for (const VORNString& name : names) Update(componentName, name, parts);
  return kVORNSuccess;
}
