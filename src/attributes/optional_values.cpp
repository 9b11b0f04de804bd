#include "attributes/optional_values.h"

#include "attributes/record_head.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

// Each walk reads nothing without an entity.
bool Walk(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids, VORNUgReadBaseEntity* entity,
          BlockWalk walk, bool nested = false, bool ownProperties = false) {
  if (!entity) return false;
  // No blocks: nothing is left out.
  if (ids.empty()) return true;
  BlockWalkSetup setup;
  setup.walk = walk;
  setup.position = entity->GetEntityPosition();
  setup.entity = entity;
  setup.nested = nested;
  setup.ownProperties = ownProperties;
  return ReadRecordBlocks(in, tables, ids, setup).keep;
}

}  // namespace

bool IsObjectOfDimensionToBeSkipped(const RecordCursor& in, int objectIndex) {
  // GAP(pmi-records): the reader's list of dimensions to keep comes with the dimension readers; until then no
  // dimension is left out.
  return false;
}

bool ReadAttribIndexArrayData(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                              VORNUgReadBaseEntity* entity) {
  return Walk(in, tables, ids, entity, BlockWalk::Data);
}

bool ReadAttribIndexArrayDataOfOwnAttributes(RecordCursor& in, AttributeTables& tables,
                                             const VORNDynamicArray<short>& ids, VORNUgReadBaseEntity* entity) {
  return Walk(in, tables, ids, entity, BlockWalk::Data, false, true);
}

bool ReadAttribIndexArrayDataForPMI(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                                    VORNUgReadBaseEntity* entity, bool nested, int) {
  return Walk(in, tables, ids, entity, BlockWalk::ForPMI, nested);
}

void ReadAttribIndexArrayData2(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                               VORNUgReadBaseEntity* entity) {
  Walk(in, tables, ids, entity, BlockWalk::Association);
}

}  // namespace vornug
