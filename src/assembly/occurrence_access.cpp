// What the reader answers about the components of an assembly and the occurrences that place them, from the tables
// the occurrence and external-reference readers fill.

#include "assembly/assembly_tables.h"
#include "file/section_info.h"
#include "vornug/reader/data_reader.h"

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

VORNDynamicArray<int> VORNUgDataReader::GetOccEntityData(int componentId) const {
  const VORNDynamicArray<int>* data = assembly_tables_->entityOccurrences.Lookup(componentId);
  return data ? *data : VORNDynamicArray<int>();
}

VORNResult VORNUgDataReader::GetWaveLinkData(std::vector<VORNString>& links) const {
  const std::vector<VORNString>& stored = assembly_tables_->waveLinks;
  if (stored.empty()) return kVORNFailure;
  if (&links != &stored) links = stored;
  return kVORNSuccess;
}
