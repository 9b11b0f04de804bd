#pragma once

#include <set>
#include <unordered_map>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/features/feature.h"
#include "vornug/features/feature_record.h"

namespace vornug {

// What the feature reader gives the data reader.
struct FeatureTables {
  // The part's machining features (holes, threads), in building order.
  VORNDynamicArray<VORNUgFeatureHandle> features;
  // Entity id -> the feature record that named it; the first record stays.
  std::unordered_map<int, VORNUgReadFeatureRecordHandle> recordById;
  // Entity ids of the planes of datum coordinate systems.
  std::set<int> defaultWorkplaneIds;
  // The first named id of each point feature.
  std::set<int> referencePointIds;
  // Object number of a feature record (or of the hole package that lists it) -> the feature built from it.
  // GAP(pmi): GetPmiLinkFromCmSection resolves PMI links into the CMOD section through this map and the next.
  std::unordered_map<int, VORNUgFeatureHandle> featureByObject;
  // Object number -> retained feature record.
  std::unordered_map<int, VORNUgReadFeatureRecordHandle> recordByObject;
  // Expression name -> value, unconverted.
  VORNHashMap<VORNString, double> expressions;
};

}  // namespace vornug
