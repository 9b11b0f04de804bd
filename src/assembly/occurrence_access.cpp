// What the reader answers about the components of an assembly and the occurrences that place them, from the tables
// the occurrence and external-reference readers fill.

#include "assembly/assembly_tables.h"
#include "file/section_info.h"
#include "vornug/reader/data_reader.h"

// Lookups over the tables that the section readers fill, without changing them; a miss comes back
// as -1, an empty value, a null handle or a failure result. Object numbers fall into two ranges:
// those below the occurrence section's object count are objects of the section, and those from the
// count on are external references. A component id is therefore sought among the external
// references first and then among the section's own ids. Some getters return references into the
// live tables and others copy.
int VORNUgDataReader::GetComponentId(int n) const {
  if (const int* id = assembly_tables_->externalComponentIds.Lookup(n)) return *id;
  const VORNUgSectionInfo* occurrences = GetSectionInfo(kOccurrence);
  if (!occurrences || n < 0 || n >= occurrences->GetNoOfRmObjectIds()) return -1;
  return occurrences->GetRmObjectId(n);
}

int VORNUgDataReader::GetObjPosFromCompId(int id) const {
  const VORNUgSectionInfo* recordManager = GetSectionInfo(kRecordManager);
  return recordManager ? recordManager->FindObjectIndexOfRmId(id) : -1;
}

int VORNUgDataReader::GetEntityOccIdFromRMExtRef(int n) const {
  const int* id = assembly_tables_->rmExternalRefs.Lookup(n);
  return id ? *id : -1;
}

// The key is the id of the entity occurrence record itself. The copy holds the owner, the assembly
// position and the instance position, in that order; an unknown id gives an empty array.
VORNDynamicArray<int> VORNUgDataReader::GetOccEntityData(int componentId) const {
  const vornug::EntityOccurrences::Entry* data = assembly_tables_->entityOccurrences.Lookup(componentId);
  return data ? VORNDynamicArray<int>(data->begin(), data->end()) : VORNDynamicArray<int>();
}

VORNResult VORNUgDataReader::GetWaveLinkData(std::vector<VORNString>& links) const {
  const std::vector<VORNString>& stored = assembly_tables_->waveLinks;
  // On failure the caller's vector keeps its old content.
  if (stored.empty()) return kVORNFailure;
  if (&links != &stored) links = stored;
  return kVORNSuccess;
}

const VORNDynamicArray<VORNUgAssemblyComponentHandle>& VORNUgDataReader::GetAssemblyComponentList() const {
  return assembly_tables_->instances;
}

void VORNUgDataReader::GetComponentDataList(VORNDynamicArray<std::array<int, 4>>& list) const {
  list.clear();
  for (const vornug::ComponentDataListStruct& entry : assembly_tables_->componentDataList) {
    list.push_back({entry.link[0], entry.link[1], entry.link[2], entry.link[3]});
  }
}

int VORNUgDataReader::GetNumInstanceNames() const {
  return static_cast<int>(assembly_tables_->componentNames.size());
}

VORNResult VORNUgDataReader::GetCompNameFromId(int i, VORNString& name) const {
  const auto& names = assembly_tables_->componentNames;
  if (i < 0 || i >= static_cast<int>(names.size())) return kVORNFailure;
  // An entry without a name keeps its index in the table, so it is reported as a failure here,
  // with the caller's string already overwritten by the empty one. An index out of range leaves
  // the string alone.
  name = names[static_cast<std::size_t>(i)];
  return name.IsEmpty() ? kVORNFailure : kVORNSuccess;
}

VORNFilePath VORNUgDataReader::GetCompPathFromId(int i) const {
  const auto& paths = assembly_tables_->componentPaths;
  if (i < 0 || i >= static_cast<int>(paths.size())) return {};
  return paths[static_cast<std::size_t>(i)];
}

int VORNUgDataReader::GetFileIDIndexForInstanceName(int n) const {
  const VORNUgSectionInfo* occurrences = GetSectionInfo(kOccurrence);
  // With 500 objects, number 503 is slot 3 of the file indices. The subtraction is done in 64 bits
  // so that an extreme n cannot overflow before the range check.
  const long long k = static_cast<long long>(n) - (occurrences ? occurrences->GetObjectCount() : 0);
  const auto& indices = assembly_tables_->externalFileIndices;
  if (k < 0 || k >= static_cast<long long>(indices.size())) return -1;
  return indices[static_cast<std::size_t>(k)];
}

VORNUgOccPartOccurenceHandle VORNUgDataReader::GetOccPartOccurance(int n) const {
  VORNUgOccPartOccurenceHandle occurrence;
  assembly_tables_->partOccurrences.Find(n, occurrence);
  return occurrence;
}

const VORNUgOccPartOccurenceHandle& VORNUgDataReader::GetRootPartOccurence() const {
  return assembly_tables_->rootOccurrence;
}

const VORNUgOccPartOccurenceHandle& VORNUgDataReader::GetPartOccurence() const {
  // Static, because the method returns a reference that has to outlive the call.
  static const VORNUgOccPartOccurenceHandle kNone;
  return kNone;
}

int VORNUgDataReader::GetRootOccurenceId() const {
  const VORNUgOccPartOccurenceHandle& root = assembly_tables_->rootOccurrence;
  return root ? root->GetId() : -1;
}

// The cut root is the first root-level occurrence read into the tables, recorded even when another
// root is already in place.
int VORNUgDataReader::GetRootOccurenceIdForUGAssemblyCut() const {
  const VORNUgOccPartOccurenceHandle& root = assembly_tables_->cutRootOccurrence;
  return root ? root->GetId() : -1;
}

void VORNUgDataReader::GetConfigComponentList(VORNDynamicArray<VORNUgConfigComponentHandle>& list) const {
  list = assembly_tables_->configComponents;
}

void VORNUgDataReader::GetConfigSuppressedStateMap(VORNHashMap<int, int>& map) const {
  map = assembly_tables_->suppressedStates;
}

// Keyed by the object number of the component data record. GetSuppressedStateLinkVsValueMap gives
// the same states keyed by the linked object, and GetConfigSuppressedStateMap is keyed by the id
// of the state record, so the keys of the three maps are not interchangeable.
void VORNUgDataReader::GetMapOfconfigCompIdVsSuppressedState(VORNHashMap<int, int>& map) const {
  map = assembly_tables_->configComponentStates;
}

void VORNUgDataReader::GetSuppressedStateLinkVsValueMap(VORNHashMap<int, int>& map) const {
  map = assembly_tables_->linkStates;
}
