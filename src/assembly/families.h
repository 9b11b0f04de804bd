#pragma once

// The record families of the assembly area: occurrences, reference sets, faceted bodies, external references and WAVE
// links. Each
// walks the objects of its classes in the reader's current section through the filing context and files what it
// builds in the assembly tables; none has a result, and none changes the stream's compact mode.

#include "platform/base/containers.h"

namespace vornug {

class FilingContext;
class RecordCursor;
struct AssemblyTables;

void ReadES_base_reference_sets(FilingContext& context, AssemblyTables& tables);
void ReadASSY_reference_design(FilingContext& context, AssemblyTables& tables);
void ReadASSY_reference_design_model(FilingContext& context, AssemblyTables& tables);
void ReadES_base_reference_set_contents(FilingContext& context, AssemblyTables& tables);
void FixWiresReferenceSetLinks(FilingContext& context, AssemblyTables& tables);
void ReadES_Facet_JT_Bodies(FilingContext& context, AssemblyTables& tables);
// One object of the walks above, at its first byte.
void ReadES_base_reference_set(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int objectNumber);
void ReadES_base_reference_set_content(FilingContext& context, AssemblyTables& tables, RecordCursor& in,
                                       int objectNumber);
void ReadES_Facet_JT_Body(FilingContext& context, AssemblyTables& tables, RecordCursor& in, int objectNumber);
// Appends the reference set to the sets that list the entity, in reading order.
void UpdateEntityIdReferenSetContentsMap(int referenceSet, int entity,
                                         VORNHashMap<int, VORNDynamicArray<int>>& contents);
void ReadRMExternalRef(FilingContext& context, AssemblyTables& tables);
void ReadWaveLinkData(FilingContext& context, AssemblyTables& tables);
// The occurrence section, the reader's current section while these run, in the order the parse calls them.
void ReadTransformationOfInstances(FilingContext& context, AssemblyTables& tables);
void ReadExternalReference(FilingContext& context, AssemblyTables& tables);
void ReadComponentNames(FilingContext& context, AssemblyTables& tables);
// The component table of the container's "ExternalReferences" stream, for an occurrence section without one.
void ReadComponentNamesFromExternalRef(FilingContext& context, AssemblyTables& tables);
void ReadConfigSuppressedState(FilingContext& context, AssemblyTables& tables);
void ReadAllPartOccurences(FilingContext& context, AssemblyTables& tables);
void ReadOCCEntityOccurence(FilingContext& context, AssemblyTables& tables);
void ReadConfigComponentDataList(FilingContext& context, AssemblyTables& tables);
void ReadConfigComponentData(FilingContext& context, AssemblyTables& tables);
void ReadAllOCCPromotion(FilingContext& context, AssemblyTables& tables);
// Names and folders of the instances, from their part links, once the occurrence section is read.
void PopulateAssemblyInformation(FilingContext& context, AssemblyTables& tables);

}  // namespace vornug
