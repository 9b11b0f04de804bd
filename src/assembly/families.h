#pragma once

// The record families of the assembly area: reference sets, faceted bodies, external references and WAVE links. Each
// walks the objects of its classes in the reader's current section through the filing context and files what it
// builds in the assembly tables; none has a result, and none changes the stream's compact mode.

namespace vornug {

class FilingContext;
struct AssemblyTables;

void ReadES_base_reference_sets(FilingContext& context, AssemblyTables& tables);
void ReadASSY_reference_design(FilingContext& context, AssemblyTables& tables);
void ReadASSY_reference_design_model(FilingContext& context, AssemblyTables& tables);
void ReadES_base_reference_set_contents(FilingContext& context, AssemblyTables& tables);
void FixWiresReferenceSetLinks(FilingContext& context, AssemblyTables& tables);
void ReadES_Facet_JT_Bodies(FilingContext& context, AssemblyTables& tables);
void ReadRMExternalRef(FilingContext& context, AssemblyTables& tables);
void ReadWaveLinkData(FilingContext& context, AssemblyTables& tables);
void PopulateAssemblyInformation(FilingContext& context, AssemblyTables& tables);

}  // namespace vornug
