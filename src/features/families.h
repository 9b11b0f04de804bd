#pragma once

// The record families of the feature area: the feature records of the CMOD section and the feature-cache parameters
// that PMI callouts name. Each walks the objects of its classes in the reader's current section through the filing
// context and files what it builds in the feature tables; none has a result, and none changes the compact mode.

namespace vornug {

class FilingContext;
struct FeatureTables;

// The feature records of the current (CMOD) section, read by a VORNUgFeatureReader: holes, threads, reference-point
// features, expressions, and the assembly-cut features that ProcessAssemblyCutFeature turns into the reader's list.
void ReadFeatures(FilingContext& context, FeatureTables& tables);

// Feature-cache parameters of PMI callouts.
void ReadScrewSizeParam(FilingContext& context, FeatureTables& tables);
void ReadFitParam(FilingContext& context, FeatureTables& tables);
void ReadParamDept(FilingContext& context, FeatureTables& tables);
void ReadparamDiam(FilingContext& context, FeatureTables& tables);
void ReadFeatCacheParam(FilingContext& context, FeatureTables& tables);
void ReadCalloutFeatAnnotParam(FilingContext& context, FeatureTables& tables);

}  // namespace vornug
