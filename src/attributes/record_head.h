#pragma once

#include <cstdint>

#include "attributes/attribute_tables.h"
#include "file/record_cursor.h"
#include "platform/base/containers.h"
#include "platform/base/string.h"

class VORNUgReadBaseEntity;

namespace vornug {

// The ways the attribute blocks after a record's head are read. Each has its own table of the classes it knows
// (record_head.cpp); the blocks are read one per listed id, from the last id to the first.
enum class BlockWalk : std::uint8_t {
  // Records with the short head: attribute objects and areas become user properties, links and names are collected.
  EntityAttributes,
  // Almost every record family with the full head: values become holders on the entity.
  Data,
  // PMI records with the short head.
  ForPMI,
  // PMI association records, after a bare id list.
  Association,
  // Layer parameters and layer categories.
  BaseParameter,
  // Reference-set records: the one-complex areas name the set, and an instance marker may follow the name.
  ReferenceSet,
  // Faceted (JT) body records: the one link is the solid body the facets stand for.
  FacetBody,
};

// How one record's blocks are walked.
struct BlockWalkSetup {
  BlockWalk walk = BlockWalk::EntityAttributes;
  // The object whose blocks are read: the current object of every value and link.
  int position = -1;
  // Receives holders, the one-int record and user properties; may be null.
  VORNUgReadBaseEntity* entity = nullptr;
  // Entity walk: an optional pointer opens a list of further ids whose blocks follow.
  bool forTransformationsAndSolids = false;
  // PMI walk: the same, by the PMI rule.
  bool nested = false;
  // The pointer ids the short head listed.
  int pointerCount = 0;
  // Data walk: the user-property list after the second pointer is the record's own (a view's attributes), which
  // the entity keeps or drops, rather than the part's.
  bool ownProperties = false;
  // Entity walk: the name of the one-complex areas is asked for (RecordHead::name); a walk that drops it steps over
  // the name records.
  bool nameWanted = true;
};

// The values of one int record area, as read; count is the count the area states.
struct IntArea {
  int count = 0;
  VORNDynamicArray<int> values;
};

// What the head of one record and its attribute blocks gave.
struct RecordHead {
  // Short head: the record's revision (-1 when the head was not read here) and its pointer ids.
  short revision = -1;
  int pointerCount = 0;
  // Entity walk: the object links of the link areas, in read order.
  VORNDynamicArray<int> links;
  // The name record of the one-complex areas: the entity walk keeps the last one that is not empty, the
  // base-parameter walk the last one.
  VORNString name;
  // The last view object value above 0 of a one-complex area; 0 when there is none.
  int view = 0;
  // Base-parameter walk: the int areas, in read order.
  VORNDynamicArray<IntArea> intAreas;
  // Data and PMI walks: false when a block says the record is left out.
  bool keep = true;
  // Base-parameter, reference-set and faceted-body walks: an id outside the class table ended the read.
  bool stopped = false;
  // Reference-set walk: the non-empty names of the one-complex areas in read order, and those an instance marker
  // went with.
  VORNDynamicArray<VORNString> setNames;
  VORNDynamicArray<VORNString> markedNames;
  // Faceted-body walk: the last one-link value; -1 when the record has none.
  int oneLink = -1;
};

// The record-head reader: the blocks of the listed ids.
RecordHead ReadRecordBlocks(RecordCursor& in, AttributeTables& tables, const VORNDynamicArray<short>& ids,
                            const BlockWalkSetup& setup);
// The short head, then its blocks; the setup's pointer count is the head's.
RecordHead ReadShortHeadAndBlocks(RecordCursor& in, AttributeTables& tables, BlockWalkSetup setup);

// One optional pointer of the entity walk, read at the cursor: the ids it lists by the rule of the object's class,
// then their blocks. `index` is the pointer's place among the record's `count` pointers.
void ReadOptionalPointerBlocks(RecordCursor& in, AttributeTables& tables, const BlockWalkSetup& setup, int count,
                               int index, RecordHead& found);

}  // namespace vornug
