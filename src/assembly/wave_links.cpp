// WAVE links: the texts of the part's WAVE-linked features, which name the parts they come from.

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "features/feature_reader.h"
#include "features/feature_tables.h"
#include "reader/filing_context.h"

namespace vornug {

void ReadWaveLinkData(FilingContext& context, AssemblyTables& tables) {
  context.InCmodSection([&] {
    // The WAVE-link pass files nothing in the feature tables.
    FeatureTables scratch;
    VORNUgFeatureReader reader(context, scratch);
    reader.ReadWaveLinkData(tables.waveLinks);
  });
}

}  // namespace vornug
