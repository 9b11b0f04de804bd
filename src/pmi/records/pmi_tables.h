#pragma once

#include "platform/base/containers.h"

namespace vornug {

// What the PMI record families give the data reader.
struct PmiTables {
  // Object indices of the dimensions that the dimension and product-definition readers accepted as PMI.
  VORNDynamicArray<int> acceptedDimensions;
};

}  // namespace vornug
