// Assembly cuts: the features that the CMOD section's cut records make, resolved against the assembly's components,
// and the data reader's answers on the bodies they touch.

#include <algorithm>

#include "assembly/assembly_tables.h"
#include "vornug/assembly/assembly.h"
#include "file/section_info.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

// Holds only ids at first; ResolveLinks later turns the targets into components and the tools into
// Parasolid entities.
VORNUgAssemblyCutFeature::VORNUgAssemblyCutFeature(const VORNDynamicArray<int>& targets,
                                                   const VORNDynamicArray<int>& tools)
    : targets_(targets), tools_(tools) {}
VORNUgAssemblyCutFeature::VORNUgAssemblyCutFeature(const VORNUgAssemblyCutFeature&) = default;
VORNUgAssemblyCutFeature::~VORNUgAssemblyCutFeature() = default;

VORNUgComponentHandle VORNUgAssemblyCutFeature::GetAffectedComponentAt(int i) const {
  if (i < 0 || i >= GetAffectedComponentsCount()) return {};
  return targetComponents_[static_cast<std::size_t>(i)];
}

// Takes effect once. A call without a reader leaves the cut unresolved, so a later call can still
// do the work. The component map must be filled before this runs, as a target missing from it
// simply adds nothing.
void VORNUgAssemblyCutFeature::ResolveLinks(
    const VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>>& componentsOfBody,
    const VORNUgDataReader* reader, VORNUgDocument* document) {
  if (!reader || resolved_) return;
  if (document) processer_ = document->GetUgProcesser();
  for (const int target : targets_) {
    if (const auto* owners = componentsOfBody.Lookup(target)) {
      // Components are not made unique across targets: if body 5 belongs to A and body 8 to A and
      // B, the list is A, A, B.
      targetComponents_.insert(targetComponents_.end(), owners->begin(), owners->end());
    }
  }
  for (const int tool : tools_) {
    VORNUgReadSolidBodyHandle body;
    if (!processer_ || !reader->GetSolidBodyObjectFromUGId(tool, body)) continue;
    VORNIdentifier entity;
    // A tool whose Parasolid entity is not found does not make the cut supported.
    if (processer_->GetPSEntity(const_cast<VORNUgDataReader*>(reader), body->GetPSSection(), entity) ==
        kVORNSuccess) {
      toolEntities_.push_back(entity);
    }
  }
  resolved_ = true;
}

// The links are resolved before counting, because the reader's first count drops unsupported cuts
// from the list for good. A document of another kind, or a missing reader, counts as 0.
int VORNUgAssembly::GetAssemblyFeatureCount(VORNDocument*& document) {
  auto* ug = dynamic_cast<VORNUgDocument*>(document);
  if (!reader_ || !ug) return 0;
  ug->ProcessAssemblyCutFeatures(*reader_);
  return reader_->GetAssemblyFeatureCount();
}

VORNUgAssemblyCutFeature* VORNUgAssembly::GetAssemblyFeatureAt(int i) {
  return reader_ ? reader_->GetAssemblyFeatureAt(i) : nullptr;
}

void VORNUgDocument::ProcessAssemblyCutFeatures(VORNUgDataReader& reader) {
  reader.ResolveLinks(componentByInstanceKey_, this);
}

bool VORNUgDataReader::IsBodyAMemberOfAssemblyCut(int id) const {
  return assembly_tables_->assemblyCutMembers.contains(id);
}

const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& VORNUgDataReader::GetAssemblyCutFeatureList() const {
  return assembly_tables_->assemblyCuts;
}

// Files copies of the features with their ids mapped through the CMOD section, leaving the given
// features as they are. Once the table holds cuts, a further call adds nothing and still succeeds;
// an empty input fails.
VORNResult VORNUgDataReader::ProcessAssemblyCutFeature(
    const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& features) {
  if (features.empty()) return kVORNFailure;
  if (!assembly_tables_->assemblyCuts.empty()) return kVORNSuccess;
  // Gives one entry for each id, in the same order, and files each mapped id as a cut member for
  // IsBodyAMemberOfAssemblyCut. Without a CMOD section the entry is -1.
  const auto mapped = [this](const VORNDynamicArray<int>& ids) {
    VORNDynamicArray<int> out;
    for (const int id : ids) {
      const int entityId = cmod_ ? cmod_->GetExternalReferenceId(id) : -1;
      out.push_back(entityId);
      assembly_tables_->assemblyCutMembers.insert(entityId);
    }
    return out;
  };
  for (const VORNUgAssemblyCutFeatureHandle& feature : features) {
    VORNUgAssemblyCutFeatureHandle cut(
        new VORNUgAssemblyCutFeature(mapped(feature->GetTargetIdentifiers()), mapped(feature->GetToolIdentifiers())));
    VORNString unitName;
    cut->SetUnit(static_cast<VORNUnit>(GetUnit(unitName)));
    assembly_tables_->assemblyCuts.push_back(cut);
  }
  return kVORNSuccess;
}

// The first call removes the unsupported cuts, which shifts positions: of three cuts with the
// middle one unsupported, 2 remain and index 1 is the former third. Later calls only count.
int VORNUgDataReader::GetAssemblyFeatureCount() const {
  vornug::AssemblyTables& tables = *assembly_tables_;
  if (!tables.assemblyCutsFiltered) {
    std::erase_if(tables.assemblyCuts, [](const VORNUgAssemblyCutFeatureHandle& cut) { return !cut->IsSupported(); });
    tables.assemblyCutsFiltered = true;
  }
  return static_cast<int>(tables.assemblyCuts.size());
}

// The bound comes from GetAssemblyFeatureCount, so the list is filtered before it is indexed. The
// table keeps ownership of the cut returned.
VORNUgAssemblyCutFeature* VORNUgDataReader::GetAssemblyFeatureAt(int i) const {
  if (i < 0 || i >= GetAssemblyFeatureCount()) return nullptr;
  return assembly_tables_->assemblyCuts[static_cast<std::size_t>(i)].Get();
}

// Appends in place when the body already has owners, and skips a component already listed, so
// repeated calls for the same pair change nothing.
void VORNUgDataReader::AddToSolidBodyIdVsUgComponent(int id, const VORNUgComponentHandle& component) {
  VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>>& owners = assembly_tables_->solidBodyComponents;
  if (VORNDynamicArray<VORNUgComponentHandle>* list = owners.Lookup(id)) {
    if (std::find(list->begin(), list->end(), component) == list->end()) list->push_back(component);
    return;
  }
  owners.Add(id, {component});
}

void VORNUgDataReader::ResolveLinks(const VORNHashMap<VORNString, VORNUgComponentHandle>& componentsByKey,
                                    VORNUgDocument* document) {
  vornug::AssemblyTables& tables = *assembly_tables_;
  // Before the document has made its components nothing can be found; resolving then would leave the cuts without
  // targets for good, so the links wait for a call that has components.
  if (tables.cutLinksResolved || componentsByKey.Count() == 0) return;
  // Promotions come first, since the cuts below look up their targets in the map this loop fills.
  // A key without a component, or with a null one, is passed over.
  for (const auto& [id, key] : tables.promotionInstanceKeys) {
    if (const VORNUgComponentHandle* component = componentsByKey.Lookup(key); component && *component) {
      AddToSolidBodyIdVsUgComponent(id, *component);
    }
  }
  for (const VORNUgAssemblyCutFeatureHandle& cut : tables.assemblyCuts) {
    cut->ResolveLinks(tables.solidBodyComponents, this, document);
  }
  // From here on further calls return at once, even if they bring other components.
  tables.cutLinksResolved = true;
}

// Gives -1 both when there is no current section and when the position is out of range.
int VORNUgDataReader::GetCompIdFromObjPos(int n) const {
  if (!current_ || n < 0 || n >= current_->GetNoOfRmObjectIds()) return -1;
  return current_->GetRmObjectId(n);
}
