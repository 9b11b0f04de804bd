// Assembly cuts: the features that the CMOD section's cut records make, resolved against the assembly's components,
// and the data reader's answers on the bodies they touch.

#include "assembly/assembly_tables.h"
#include "file/section_info.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

void VORNUgAssemblyCutFeature::ResolveLinks(
    const VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>>&, const VORNUgDataReader* reader,
    VORNUgDocument* document) {
  if (!reader || resolved_) return;
  if (document) processer_ = document->GetUgProcesser();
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

bool VORNUgDataReader::IsBodyAMemberOfAssemblyCut(int id) const {
  return assembly_tables_->assemblyCutMembers.contains(id);
}

const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& VORNUgDataReader::GetAssemblyCutFeatureList() const {
  return assembly_tables_->assemblyCuts;
}

VORNResult VORNUgDataReader::ProcessAssemblyCutFeature(
    const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& features) {
  if (features.empty()) return kVORNFailure;
  if (!assembly_tables_->assemblyCuts.empty()) return kVORNSuccess;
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

int VORNUgDataReader::GetCompIdFromObjPos(int n) const {
  if (!current_ || n < 0 || n >= current_->GetNoOfRmObjectIds()) return -1;
  return current_->GetRmObjectId(n);
}
