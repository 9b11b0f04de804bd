#pragma once

#include "attributes/attribute_tables.h"
#include "platform/base/containers.h"
#include "file/record_cursor.h"

class VORNUgReadBaseEntity;

namespace vornug {

// Walkers of the blocks that follow an object record header, one per listed class id, taken from the last id to the
// first: they consume every block, attach the values later readers need to the entity as holders, and say whether
// the record should be kept. The entity's position is the current object number of every block.

// The walk of almost every record family that reads the full header.
bool ReadAttribIndexArrayData(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                              VORNUgReadBaseEntity* entity);
// The same for a record whose attribute list is its own, not the part's (views and cameras): the user-property list
// goes to the entity.
bool ReadAttribIndexArrayDataOfOwnAttributes(RecordCursor& in, AttributeTables& tables,
                                             const VORNDynamicArray<short>& ids, VORNUgReadBaseEntity* entity);
// The walk of the PMI records that read the short header; `nested` lets optional pointers open lists of their own.
// The int argument has no effect.
bool ReadAttribIndexArrayDataForPMI(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                                    VORNUgReadBaseEntity* entity, bool nested, int unused = 0);
// The walk of the PMI association records, after a bare id list.
void ReadAttribIndexArrayData2(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                               VORNUgReadBaseEntity* entity);

// Whether the object is a dimension whose records the PMI readers leave out.
bool IsObjectOfDimensionToBeSkipped(const RecordCursor& in, int objectIndex);

}  // namespace vornug
