// The feature records of the CMOD section.

#include "features/families.h"

namespace vornug {

// GAP(features): these families read nothing until their readers are built here.
void ReadFeatures(FilingContext&, FeatureTables&) {}

}  // namespace vornug
