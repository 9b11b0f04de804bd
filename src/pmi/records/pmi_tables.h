#pragma once

#include <unordered_map>

#include "platform/base/containers.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/record_map.h"

namespace vornug {

// What the PMI record families give the data reader, and what the annotations built from them leave there.
struct PmiTables {
  // The PMI records in the order the record readers added them.
  VORNDynamicArray<VORNUgReadBaseEntityHandle> records;
  // Object indices of the dimensions that the dimension and product-definition readers accepted as PMI.
  VORNDynamicArray<int> acceptedDimensions;
  // PMI record -> the annotation built for it.
  VORNUgRecordMap<VORNUgAnnotationHandle> recordAnnotations;
  // Entity id of a PMI record -> its annotations, each once.
  VORNHashMap<int, VORNDynamicArray<VORNUgAnnotationHandle>> idAnnotations;
  // Object position of a PMI record -> the object link of its observer record.
  std::unordered_map<int, int> observers;
  // Record -> its sequence number; the first entered stays.
  VORNUgRecordMap<int> sequenceNumbers;
};

}  // namespace vornug
