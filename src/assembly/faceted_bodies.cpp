// Faceted (JT) bodies that solid bodies link to.

#include "assembly/families.h"

namespace vornug {

// GAP(faceted bodies): these families read nothing until their readers are built here.
void ReadES_Facet_JT_Bodies(FilingContext&, AssemblyTables&) {}

}  // namespace vornug
