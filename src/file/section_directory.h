#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"

namespace vornug {

// Reads the part stream's section directory into `out` (emptied first), in directory order. The directory lies at
// offset 4 from version index 34, else 542 bytes after the first "UGII". Its words are plain 4-byte integers in the
// stream's byte order, whatever compact mode the stream is in; the mode is kept. A count that the bytes left cannot
// hold is reported and cut to what they can. False only for a stream that holds nothing.
bool ReadSectionInfo(VORNUgMemStream& stream, int version, VORNUgSectionDirectory& out);

// The first entry with the id; false, and `out` untouched, for an id below 1 or when none has it. At version index
// 11 every Parasolid body lies in the section of id 2, whatever id is asked for.
bool FindSection(const VORNUgSectionDirectory& directory, int id, int version, VORNUgPrtSectionInfo*& out);

// A count read from the file, for items of at least `minBytes` bytes each: negative counts are 0, and a count that
// the stream's bytes left cannot hold is reported (with `where` and the offset) and cut to what they can.
int BoundedCount(const VORNUgMemStream& stream, std::int64_t n, int minBytes, std::string_view where);

// A count from the file, bounded by the bytes left as BoundedCount bounds it. The place its warning names is made
// only for a count that is cut: most are not, and a section checks several.
template <class Where>
int CheckedCount(const VORNUgMemStream& stream, std::int64_t n, int minBytes, const Where& where) {
  if (n <= stream.BytesLeft() / std::max(minBytes, 1)) return static_cast<int>(std::max<std::int64_t>(n, 0));
  return BoundedCount(stream, n, minBytes, where());
}

// Where the section that starts at `offset` ends: the next larger offset in the directory, or the stream's length.
long SectionEnd(const VORNUgSectionDirectory& directory, long offset, long streamLength);

}  // namespace vornug
