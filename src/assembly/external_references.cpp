// External references of the record-manager section, and the assembly information of a component.

#include "assembly/families.h"

namespace vornug {

// GAP(assembly): these families read nothing until their readers are built here.
void ReadRMExternalRef(FilingContext&, AssemblyTables&) {}


}  // namespace vornug
