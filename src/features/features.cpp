// The machining features the reader hands to the document.

#include "features/feature_tables.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgDataReader::GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& features) const {
  const VORNDynamicArray<VORNUgFeatureHandle>& stored = feature_tables_->features;
  if (stored.empty()) return kVORNFailure;
  if (&features != &stored) features = stored;
  return kVORNSuccess;
}
