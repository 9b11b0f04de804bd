#pragma once

#include "attributes/attribute_tables.h"
#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "file/record_cursor.h"

class VORNUgReadBaseEntity;

namespace vornug {

// The walk of the records read with the short header: their attribute objects and attribute record areas become
// user properties, filed with the part, a component instance, or the entity of an occurrence or solid body; object
// links and the object's name and view are collected for the caller. `position` is the object whose blocks are read.
void ReadUgEntityAttribute(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids, int position,
                           VORNDynamicArray<int>& links, VORNString& name, int& view, bool forTransformationsAndSolids,
                           VORNUgReadBaseEntity* entity, int pointerCount);

// The short header, then the walk above.
void ReadIndexArrayAndUgEntityAttribute(RecordCursor& in, AttributeTables& tables, int position,
                                        VORNDynamicArray<int>& links, VORNString& name, int& view, short& revision,
                                        bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity);
// The short header, then the PMI value walk; its result. links and name are left as they are.
bool ReadIndexArrayAndUgEntityAttributeForPMI(RecordCursor& in, AttributeTables& tables, int position,
                                              VORNDynamicArray<int>& links, VORNString& name, short& revision,
                                              bool nested, VORNUgReadBaseEntity* entity);

// An optional pointer of such a record, which may open a list of further attribute class ids: solid-like objects and
// the others list them by different rules. The values of the listed classes are read with the walk above.
void ReadOmOptPointerForTransformationsAndSolids(RecordCursor& in, AttributeTables& tables, int objectNumber,
                                                 VORNDynamicArray<int>& links, VORNString& text, int& value,
                                                 int attributeCount, int attributeIndex, VORNUgReadBaseEntity* entity);

}  // namespace vornug
