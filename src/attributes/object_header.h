#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "attributes/class_ids.h"
#include "platform/base/containers.h"
#include "file/record_cursor.h"

namespace vornug {

// Readers of the header that begins every object of an object-model section: the revision, two values the reader
// does not use, and the class ids of the optional values and record areas whose blocks follow the header, in the
// reverse order of the list. Each leaves the cursor at the first byte after the header.

// The full header with its newer leading parts: optional-value ids and, from version index 25, an inline value block.
inline VORNDynamicArray<short> ReadAttribIndexArray(RecordCursor& in);
inline void ReadAttribIndexArray(RecordCursor& in, VORNDynamicArray<short>& ids);
// The header without the leading parts, whatever the version; pointerCount := the listed ids of the pointer kind.
VORNDynamicArray<short> ReadAttribIndexArrayForTransformationsAndSolids(RecordCursor& in, short& revision,
                                                                        int& pointerCount);
// How a header's fields were read in place (ReadCompactHeaderFields).
enum class CompactHeader : std::uint8_t { NotRead, Fields, Empty };

// In a compressed section a header's three fields are compact values of one or two bytes each, and most headers list
// no ids: the end marker -1 (0x00) follows. Reads the fields in place with one check of the bytes left, and the end
// marker too when it follows them before the object's end, where the id list reads it (Empty). Reads nothing when the
// stream is plain or the fields take other forms (NotRead).
inline CompactHeader ReadCompactHeaderFields(RecordCursor& in, short& revision) {
  VORNUgMemStream& stream = in.stream();
  if (!stream.IsCompressed() || stream.IsObjectDumpEnabled()) return CompactHeader::NotRead;
  const long at = in.offset();
  // The longest such header: three two-byte fields and the marker.
  constexpr std::size_t kLongest = 7;
  const std::span<const std::uint8_t> here = in.bytes(at, kLongest);
  if (here.size() < kLongest) return CompactHeader::NotRead;
  const std::uint8_t* p = here.data();
  // Two Shorts and an unsigned long, each in a form of one or two bytes.
  const int first = compact::ShortWidth(p[0]);
  if (first == 0) return CompactHeader::NotRead;
  const int second = compact::ShortWidth(p[first]);
  if (second == 0) return CompactHeader::NotRead;
  const int third = compact::ULongWidth(p[first + second]);
  if (third == 0) return CompactHeader::NotRead;
  const int fields = first + second + third;
  revision = compact::ShortAt(p, first);
  if (p[fields] == 0x00 && (in.end() < 0 || at + fields < in.end())) {
    in.seek(at + fields + 1);
    return CompactHeader::Empty;
  }
  in.seek(at + fields);
  return CompactHeader::Fields;
}

// The full header after its three fields, which `fieldsRead` tells whether ReadCompactHeaderFields read.
VORNDynamicArray<short> ReadAttribIndexArrayAfterFields(RecordCursor& in, bool fieldsRead);
// The same into `ids`, which it replaces: a walk over many records lists their ids in one vector.
void ReadAttribIndexArrayAfterFields(RecordCursor& in, bool fieldsRead, VORNDynamicArray<short>& ids);

// Inline: most objects of every class begin with an empty header.
inline VORNDynamicArray<short> ReadAttribIndexArray(RecordCursor& in) {
  short revision = 0;
  const CompactHeader read = ReadCompactHeaderFields(in, revision);
  // At any version a header whose first id is the end marker lists nothing, and the marker is its last byte.
  if (read == CompactHeader::Empty) return {};
  return ReadAttribIndexArrayAfterFields(in, read == CompactHeader::Fields);
}

// The same into `ids`, which it replaces.
inline void ReadAttribIndexArray(RecordCursor& in, VORNDynamicArray<short>& ids) {
  short revision = 0;
  const CompactHeader read = ReadCompactHeaderFields(in, revision);
  if (read == CompactHeader::Empty) {
    ids.clear();
    return;
  }
  ReadAttribIndexArrayAfterFields(in, read == CompactHeader::Fields, ids);
}

// The fields of that header, into any list of ids: `collect` gathers the ids up to the end marker. Gives the
// revision; pointerCount := the listed ids of the pointer kind.
template <class Ids, class Collect>
short ReadShortHeadIds(RecordCursor& in, Ids& ids, int& pointerCount, Collect collect) {
  pointerCount = 0;
  short revision = 0;
  const CompactHeader read = ReadCompactHeaderFields(in, revision);
  if (read == CompactHeader::Empty) return revision;
  if (read == CompactHeader::NotRead) {
    revision = in.i16();
    in.i16();
    int used = 0;
    in.ulong(used);
  }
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
