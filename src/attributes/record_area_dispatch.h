#pragma once

#include "attributes/attribute_tables.h"
#include "platform/base/containers.h"
#include "file/record_cursor.h"
#include "vornug/attributes/property.h"
#include "vornug/attributes/record_area.h"
#include "vornug/attributes/value_holders.h"

class VORNUgReadBaseEntity;

namespace vornug {

// Readers of complex record areas: a one-complex area holds one record-manager record (a class id and the fields of
// its code), a complex area a counted list of them. `position` is the number of the object whose area is read.

// One record of a PMI record's area: its code's decoder, reading into a holder named after the code that is created
// when keep is set (otherwise into the caller's holder, which is then cleared).
void ReadRM_one_complex_record_area(RecordCursor& in, VORNUgReadUtilClassHandle& holder, VORNUgReadBaseEntity* entity,
                                    int position, bool keep);
// A counted list of such records; with keep, the holders created are appended to holders.
void ReadRM_complex_record_area_PMI(RecordCursor& in, VORNDynamicArray<VORNUgReadUtilClassHandle>& holders,
                                    VORNUgReadBaseEntity* entity, int position, bool keep);
// A counted list read into attribute record-area objects: their properties are appended to properties, the last
// one decides rsinstPresent, and the colours of all but the first enter the colour table under their place.
void ReadRM_complex_record_areaNew(RecordCursor& in, AttributeTables& tables, int position, bool& rsinstPresent,
                                   VORNDynamicArray<VORNUgPropertyHandle>& properties);
VORNDynamicArray<VORNUgPropertyHandle> ReadRM_complex_record_area(RecordCursor& in, AttributeTables& tables,
                                                                  int position);
// One attribute record-area object; returns its name record.
VORNString ReadRM_one_complex_record_area(RecordCursor& in, int position, int* view, bool* rsinstPresent,
                                          VORNUgRM_one_complex_record_areaHandle* area);

}  // namespace vornug
