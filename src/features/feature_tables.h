#pragma once

namespace vornug {

// What the feature reader gives the data reader.
struct FeatureTables {};

}  // namespace vornug
