// The feature-cache parameters that PMI callouts name; they wait for the PMI records they fill.

#include "features/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadScrewSizeParam(FilingContext&, FeatureTables&) {}
void ReadFitParam(FilingContext&, FeatureTables&) {}
void ReadParamDept(FilingContext&, FeatureTables&) {}
void ReadparamDiam(FilingContext&, FeatureTables&) {}
void ReadFeatCacheParam(FilingContext&, FeatureTables&) {}
void ReadCalloutFeatAnnotParam(FilingContext&, FeatureTables&) {}

}  // namespace vornug
