#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornug::test {

// A stream of a compound file to write: "UG_PART/UG_PART" is the stream "UG_PART" in the storage "UG_PART" of the
// root. Storages on the way are made as needed.
struct CompoundEntry {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

struct CompoundOptions {
  // 9: 512-byte sectors (format version 3); 12: 4096-byte sectors (version 4).
  unsigned sectorShift = 9;
  // The first two sectors of every stream of two sectors or more change places, so that the stream no longer lies in
  // one run of the file.
  bool splitStreams = false;
};

// The bytes of an OLE compound file holding the given streams, laid out as the format has it: streams under 4096
// bytes in the mini stream, sibling trees ordered and coloured as red-black trees, further FAT sectors listed in
// DIFAT sectors. Throws std::invalid_argument for a name longer than 31 characters or a path given twice.
std::vector<std::uint8_t> WriteCompoundFile(const std::vector<CompoundEntry>& entries,
                                            const CompoundOptions& options = {});

}  // namespace vornug::test
