#pragma once

#include <cstddef>

#include "attributes/class_ids.h"
#include "platform/base/containers.h"
#include "file/record_cursor.h"

namespace vornug {

// Readers of the header that begins every object of an object-model section: the revision, two values the reader
// does not use, and the class ids of the optional values and record areas whose blocks follow the header, in the
// reverse order of the list. Each leaves the cursor at the first byte after the header.

// The full header with its newer leading parts: optional-value ids and, from version index 25, an inline value block.
VORNDynamicArray<short> ReadAttribIndexArray(RecordCursor& in);
// The header without the leading parts, whatever the version; pointerCount := the listed ids of the pointer kind.
VORNDynamicArray<short> ReadAttribIndexArrayForTransformationsAndSolids(RecordCursor& in, short& revision,
                                                                        int& pointerCount);
// The fields of that header, into any list of ids: `collect` gathers the ids up to the end marker. Gives the
// revision; pointerCount := the listed ids of the pointer kind.
template <class Ids, class Collect>
short ReadShortHeadIds(RecordCursor& in, Ids& ids, int& pointerCount, Collect collect) {
  const short revision = in.i16();
  in.i16();
  int used = 0;
  in.ulong(used);
  collect(in, ids);
  pointerCount = 0;
  if (ids.size() == 0) return revision;
  const int pointer = ClassIdOf(in, Kind::OmOptPointerValue);
  if (pointer < 0) return revision;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == pointer) ++pointerCount;
  }
  return revision;
}
// A bare list of class ids.
VORNDynamicArray<short> ReadAttribIndexArray2(RecordCursor& in);

}  // namespace vornug
