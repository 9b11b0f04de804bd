// The feature family of the CMOD section and the part-history registries the reader hands out.

#include "features/families.h"
#include "features/feature_reader.h"
#include "features/feature_tables.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

// Runs the feature pass into the reader's tables and answers the data reader's queries from them.
// ReadFeatures ignores the pass's result: hand-over and cut processing also follow when an old
// version ends it early, since the cuts are gathered before that check. The cuts go to the filing
// context rather than the tables. The query methods copy from the tables, except for the workplane
// ids, which are lent by reference.
void ReadFeatures(FilingContext& context, FeatureTables& tables) {
  VORNUgFeatureReader reader(context, tables);
  VORNResult result;
  reader.ReadFeatures(result);
  reader.HandOver(tables);
  VORNDynamicArray<VORNUgAssemblyCutFeatureHandle> cuts;
  if (reader.GetAssemblyCutFeatures(cuts) == kVORNSuccess) context.ProcessAssemblyCuts(cuts);
}

}  // namespace vornug

VORNResult VORNUgDataReader::GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& features) const {
  const VORNDynamicArray<VORNUgFeatureHandle>& stored = feature_tables_->features;
  if (stored.empty()) return kVORNFailure;
  // A caller may pass the stored list itself, which then needs no copy.
  if (&features != &stored) features = stored;
  return kVORNSuccess;
}

// False when the id already has a record; the earlier one stays.
bool VORNUgDataReader::AddIdToFeatureRecordMap(int id, const VORNUgReadFeatureRecordHandle& record) {
  return feature_tables_->recordById.try_emplace(id, record).second;
}

// On a miss the caller's handle is left as it was.
bool VORNUgDataReader::GetFromIdToFeatureRecordMap(int id, VORNUgReadFeatureRecordHandle& record) const {
  const auto it = feature_tables_->recordById.find(id);
  if (it == feature_tables_->recordById.end()) return false;
  record = it->second;
  return true;
}

void VORNUgDataReader::AddDefaultWorkplaneID(int id) { feature_tables_->defaultWorkplaneIds.insert(id); }

// A live view of the set: ids added later show up in it.
const std::set<int>& VORNUgDataReader::GetDefaultWorkplaneIDs() const { return feature_tables_->defaultWorkplaneIds; }

// Replaces the caller's set, and an empty one still counts as success.
VORNResult VORNUgDataReader::GetRefPointFeatures(std::set<int>& ids) const {
  ids = feature_tables_->referencePointIds;
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetExpressionNameValueMap(VORNHashMap<VORNString, double>& values) const {
  if (feature_tables_->expressions.IsEmpty()) return kVORNFailure;
  values = feature_tables_->expressions;
  return kVORNSuccess;
}
