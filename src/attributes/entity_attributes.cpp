/*
 * Adapts the block walk, which returns everything it found in one RecordHead, to callers that keep
 * links, name and view in variables of their own. The entry points pack their arguments into a
 * BlockWalkSetup, run a walk from the cursor, and let Merge hand the findings over. The PMI entry
 * point differs: it reads the header itself and returns the value walk's own result, with no
 * merge.
 */
#include "attributes/entity_attributes.h"

#include <utility>

#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "attributes/record_head.h"

namespace vornug {

namespace {

// The caller's outputs take what the walk found: links are appended, a name or a view replaces the caller's.
void Merge(RecordHead&& found, VORNDynamicArray<int>& links, VORNString& name, int& view) {
  // An empty list takes over the found buffer without copying. Otherwise earlier links stay in
  // front: {5} with {7, 9} found gives {5, 7, 9}.
  if (links.empty()) {
    links = std::move(found.links);
  } else {
    links.insert(links.end(), found.links.begin(), found.links.end());
  }
  // An empty name or a view of 0 or less counts as not found, so a caller's view of 12 survives a
  // walk that found 0.
  if (!found.name.IsEmpty()) name = std::move(found.name);
  if (found.view > 0) view = found.view;
}

// Fields not set here, the kind of walk among them, keep the defaults of BlockWalkSetup.
BlockWalkSetup EntityWalk(int position, bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity,
                          int pointerCount) {
  BlockWalkSetup setup;
  setup.position = position;
  setup.entity = entity;
  setup.forTransformationsAndSolids = forTransformationsAndSolids;
  setup.pointerCount = pointerCount;
  return setup;
}

}  // namespace

void ReadUgEntityAttribute(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids, int position,
                           VORNDynamicArray<int>& links, VORNString& name, int& view, bool forTransformationsAndSolids,
                           VORNUgReadBaseEntity* entity, int pointerCount) {
  // No blocks: nothing to walk or give the caller.
  if (ids.empty()) return;
  const BlockWalkSetup setup = EntityWalk(position, forTransformationsAndSolids, entity, pointerCount);
  Merge(ReadRecordBlocks(in, tables, ids, setup), links, name, view);
}

void ReadIndexArrayAndUgEntityAttribute(RecordCursor& in, AttributeTables& tables, int position,
                                        VORNDynamicArray<int>& links, VORNString& name, int& view, short& revision,
                                        bool forTransformationsAndSolids, VORNUgReadBaseEntity* entity) {
  // The pointer count is 0 because the header is read inside this call, after the setup has been
  // built.
  RecordHead found = ReadShortHeadAndBlocks(in, tables, EntityWalk(position, forTransformationsAndSolids, entity, 0));
  // Unlike name and view, the revision is overwritten on every call, whatever the blocks held.
  revision = found.revision;
  Merge(std::move(found), links, name, view);
}

bool ReadIndexArrayAndUgEntityAttributeForPMI(RecordCursor& in, AttributeTables& tables, int position,
                                              VORNDynamicArray<int>& links, VORNString& name, short& revision,
                                              bool nested, VORNUgReadBaseEntity* entity) {
  int pointerCount = 0;
  // This must run before the value walk: it moves the cursor past the header and fills in the
  // pointer count that the walk takes.
  const auto ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  return ReadAttribIndexArrayDataForPMI(in, tables, ids, entity, nested, pointerCount);
}

void ReadOmOptPointerForTransformationsAndSolids(RecordCursor& in, AttributeTables& tables, int objectNumber,
                                                 VORNDynamicArray<int>& links, VORNString& text, int& value,
                                                 int attributeCount, int attributeIndex, VORNUgReadBaseEntity* entity) {
  RecordHead found;
  ReadOptionalPointerBlocks(in, tables, EntityWalk(objectNumber, true, entity, 0), attributeCount, attributeIndex,
                            found);
  // The caller's text and value are treated as name and view, so value changes only for a found
  // view above 0.
  Merge(std::move(found), links, text, value);
}

}  // namespace vornug
