#pragma once

// The record families of the attribute area: colours, part attributes, layers, materials and part families. Each
// walks the objects of its classes in the reader's current section through the filing context and files what it
// builds in the attribute tables; none has a result, and none changes the stream's compact mode.

namespace vornug {

class FilingContext;
class RecordCursor;
struct AttributeTables;

// The colour table of files before version index 20: the third RM-entity object.
void ReadRmEntities(FilingContext& context, AttributeTables& tables);
// The colour table of later files.
void ReadCOLOR_tableSection(FilingContext& context, AttributeTables& tables);
void ReadEsPartAttributes(FilingContext& context, AttributeTables& tables);
void ReadEsBaseParameters(FilingContext& context, AttributeTables& tables);
void ReadLAYER_categorySection(FilingContext& context, AttributeTables& tables);
void ReadPartFamilyTable(FilingContext& context, AttributeTables& tables);
// The built-in material library, before any material record is read.
void InitializeMaterialPropertiesMap(AttributeTables& tables);
void ReadPropTableEntityPropTable(FilingContext& context, AttributeTables& tables);
void ReadPHYSMaterial(FilingContext& context, AttributeTables& tables);
// The part's material from its properties, once the material records are read.
void ProcessDocumentMaterialProperties(AttributeTables& tables);

}  // namespace vornug
