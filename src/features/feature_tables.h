#pragma once

#include "platform/base/containers.h"
#include "vornug/features/feature.h"

namespace vornug {

// What the feature reader gives the data reader.
struct FeatureTables {
  // The part's machining features (holes, threads), in reading order.
  VORNDynamicArray<VORNUgFeatureHandle> features;
};

}  // namespace vornug
