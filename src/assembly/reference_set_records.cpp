// Reference-set records and the links of wireframe entities to them.

#include "assembly/families.h"

namespace vornug {

// GAP(assembly): these families read nothing until their readers are built here.
void ReadES_base_reference_sets(FilingContext&, AssemblyTables&) {}
void ReadASSY_reference_design(FilingContext&, AssemblyTables&) {}
void ReadASSY_reference_design_model(FilingContext&, AssemblyTables&) {}
void ReadES_base_reference_set_contents(FilingContext&, AssemblyTables&) {}
void FixWiresReferenceSetLinks(FilingContext&, AssemblyTables&) {}

}  // namespace vornug
