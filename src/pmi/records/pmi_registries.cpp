// The data reader's PMI registries.

#include <algorithm>

#include "pmi/records/pmi_tables.h"
#include "vornug/reader/data_reader.h"

// No check for duplicates is made here: a record added twice is listed twice, in the order of the
// calls.
void VORNUgDataReader::AddToPMIArray(const VORNUgReadBaseEntityHandle& record) { pmi_tables_->records.push_back(record); }

// The reference is to the live list, so records added later show through it.
const VORNDynamicArray<VORNUgReadBaseEntityHandle>& VORNUgDataReader::GetPMIArray() const {
  return pmi_tables_->records;
}

// Files an annotation under an entity id. With id 7 and the same annotation passed twice, the
// first call makes a one-element list and the second changes nothing, yet both return
// kVORNSuccess.
VORNResult VORNUgDataReader::PMIEntIDToAnnotationHandleMapCheckandAdd(int id,
                                                                       const VORNUgAnnotationHandle& annotation) {
  VORNDynamicArray<VORNUgAnnotationHandle>* list = pmi_tables_->idAnnotations.Lookup(id);
  if (!list) {
    // An empty list has to be stored first and looked up again, so that the push below lands in
    // the map's own list.
    pmi_tables_->idAnnotations.Set(id, {});
    list = pmi_tables_->idAnnotations.Lookup(id);
  }
  if (std::find(list->begin(), list->end(), annotation) == list->end()) list->push_back(annotation);
  return kVORNSuccess;
}

const VORNHashMap<int, VORNDynamicArray<VORNUgAnnotationHandle>>& VORNUgDataReader::GetPMIEntIDToAnnotationHandleMap()
    const {
  return pmi_tables_->idAnnotations;
}

// On a miss `out` keeps what the caller had in it, so test the result before using it.
bool VORNUgDataReader::GetLinkedAnnotation(const VORNUgReadBaseEntityHandle& record,
                                           VORNUgAnnotationHandle& out) const {
  const VORNUgAnnotationHandle* annotation = pmi_tables_->recordAnnotations.Lookup(record);
  if (!annotation) return false;
  out = *annotation;
  return true;
}

void VORNUgDataReader::SetLinkedAnnotation(const VORNUgReadBaseEntityHandle& record,
                                           const VORNUgAnnotationHandle& annotation) {
  pmi_tables_->recordAnnotations.Set(record, annotation);
}

const VORNUgRecordMap<VORNUgAnnotationHandle>& VORNUgDataReader::GetPMIEntHandleToAnnotationHandleMap() const {
  return pmi_tables_->recordAnnotations;
}

std::unordered_map<int, int>& VORNUgDataReader::GetAnnotObserverMap() { return pmi_tables_->observers; }

const std::unordered_map<int, int>& VORNUgDataReader::GetAnnotObserverMap() const { return pmi_tables_->observers; }

// -1 stands for a record without a number.
int VORNUgDataReader::GetPMISeqNum(const VORNUgReadBaseEntityHandle& record) const {
  const int* number = pmi_tables_->sequenceNumbers.Lookup(record);
  return number ? *number : -1;
}

// Uses Add where SetLinkedAnnotation uses Set: a later number for the same record does not replace
// the first.
void VORNUgDataReader::AddToSubFeatMap(const VORNUgReadBaseEntityHandle& record, int number) {
  pmi_tables_->sequenceNumbers.Add(record, number);
}
