#pragma once

#include <cstdint>
#include <vector>

#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"

namespace vornug {

// Walks the generic header at the entry's offset, in the stream's current mode, and stores in the entry its header
// size, data size, Parasolid entity ids and linked section id. The stream is then left after the header text: with
// `keep` and a `keptText`, the text is read into it (one byte shorter when it ends in '+'); otherwise it is skipped.
// Counts are bounded by the bytes left, and a text cut short by the stream's end is kept as far as it goes. Returns 0.
int ReadGenericHeaderFields(VORNUgPrtSectionInfo& entry, VORNUgMemStream& stream, int version, bool keep,
                            std::vector<std::uint8_t>* keptText);

}  // namespace vornug
