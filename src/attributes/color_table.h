#pragma once

#include "attributes/attribute_tables.h"
#include "file/record_cursor.h"

namespace vornug {

// From this version index the colour table is a list of colour definitions in the object's record areas.
inline constexpr int kColorAreasVersion = 32;

// One RM-entity or colour-table object. Older files list the colours in the record itself (entry 0 is never
// entered); newer ones keep them in complex record areas, which the entity-attribute walk enters.
void ReadRmEntity(RecordCursor& in, AttributeTables& tables);

// The red, green and blue components (0 to 1) of a colour number; null when the table has no such colour.
const double* GetRGBFromColorTable(const AttributeTables& tables, int colourNumber);

}  // namespace vornug
