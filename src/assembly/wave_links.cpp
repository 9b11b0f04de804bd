// WAVE links: the parts that the part's linked features come from.

#include "assembly/families.h"

namespace vornug {

// GAP(features): reads nothing until the WAVE-link records are built here.
void ReadWaveLinkData(FilingContext&, AssemblyTables&) {}

}  // namespace vornug
