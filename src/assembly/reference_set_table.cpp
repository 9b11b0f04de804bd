// The reference sets of a component: which parts each named set selects.

#include "vornug/assembly/reference_set_table.h"

VORNResult VORNUgReferenceSetTable::Query(const VORNString& name, VORNDynamicArray<VORNUgPartHandle>& parts) const {
  return sets_.Find(name, parts) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgReferenceSetTable::Update(const VORNString& componentName, const VORNString& name,
                                           const VORNDynamicArray<VORNUgPartHandle>& parts) {
  if (parts.empty() || name.IsEmpty()) return kVORNFailure;
  if (name == VORNString("All")) return UpdateAllReferenceSet(componentName, parts);

  if (VORNDynamicArray<VORNUgPartHandle>* stored = sets_.Lookup(name)) {
    // The set's own part gathers the further parts; the assemblies of a later update stay out of the set.
    for (const VORNUgPartHandle& owner : *stored) {
      if (!owner || owner->IsAssembly()) continue;
      for (const VORNUgPartHandle& part : parts) {
        if (part && !part->IsAssembly()) owner->AddPartDef(part);
      }
      break;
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
    if (!gathered) {
      gathered = new VORNUgPart();
      gathered->SetComponentName(componentName);
      gathered->SetIsTopPart(true);
      gathered->SetReferenceSetName(name);
      if (part->IsSubAssemlbyFreePart()) gathered->SetSubAssemlbyFreePart(true);
    }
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
