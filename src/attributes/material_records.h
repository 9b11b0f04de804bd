#pragma once

#include "attributes/material_tables.h"
#include "file/record_cursor.h"

namespace vornug {

// Readers of the material records: property tables, their properties with value, field and unit objects, and the
// fields of physical materials. Each reads at the cursor's object; objects it links to are visited and the cursor
// comes back.

// A property table: its material name and the eight values its properties give, converted into the units of
// VORNUgMaterialProperties. A value no property gives is 0 (not available).
VORNUgMaterialProperties ReadMaterialPropertyTable(RecordCursor& in);

// A property of a table: its key and its converted value; false when the property is not a scalar field value or
// its field is not a scalar value.
bool ReadMaterialProperty(RecordCursor& in, VORNString& key, double& value);

// The fields of a physical material after its attributes, from version index 34: the object number of its property
// table, -1 when it links none (and before version index 34, where the record has no such fields).
int ReadPhysicalMaterialFields(RecordCursor& in);

// Files a physical material: a property table the library does not know by that name is added to the library first
// (tableObject -1: none); a material the library then knows is recorded under its object number, named as written.
void RecordPhysicalMaterial(MaterialTables& tables, int objectNumber, const VORNString& name, int tableObject);

// The material of a physical-material object becomes that of a Parasolid section (an entry once made stays).
// A failure when the object is not a physical material of the section or was not recorded.
VORNResult FillSectionIDVsMaterialPropertiesMap(MaterialTables& tables, const ObjectCatalog& catalog,
                                                int materialObject, int sectionId);

// Runs `read` with the cursor at object `number`; false, and nothing read, when the section has no such object.
template <class F>
bool VisitObject(RecordCursor& in, int number, F&& read) {
  long start = 0;
  long end = -1;
  if (!in.catalog() || number < 0 || number >= in.catalog()->ObjectCount() ||
      !in.catalog()->ObjectBounds(number, start, end))
    return false;
  RecordCursor::Visit visit(in, number, start, end);
  read();
  return true;
}

}  // namespace vornug
