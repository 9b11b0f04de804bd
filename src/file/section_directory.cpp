/*
 * Turns the directory words of a part stream into a list of section entries and answers questions
 * about that list. ReadSectionInfo fills it, passing the declared count through BoundedCount
 * before reserving or reading anything. FindSection and SectionEnd then scan the finished list
 * linearly, so neither depends on the order of entries.
 */
#include "file/section_directory.h"

#include <algorithm>
#include <string>

#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"
#include "file/record_cursor.h"

namespace vornug {

namespace {

// The directory follows the identity block this far after the "UGII" marker (versions before 34).
constexpr long kDirectoryAfterMarker = 542;
constexpr long kDirectoryOffset = 4;

}  // namespace

bool ReadSectionInfo(VORNUgMemStream& stream, int version, VORNUgSectionDirectory& out) {
  out.clear();
  stream.SetOffsetAt(0);
  if (!stream.IsStreamValid()) return false;
  const bool compact = stream.IsCompressed();
  stream.SetCompressedFlag(false);

  if (version < 34) {
    const long marker = stream.search("UGII", false);
    if (marker >= 1) stream.SetOffsetAt(marker + kDirectoryAfterMarker);
  } else {
    stream.SetOffsetAt(kDirectoryOffset);
  }
  RecordCursor in(stream, version);
  const std::int32_t declared = in.i32();
  in.skip(Int);
  const int wordsPerEntry = version >= 35 ? 5 : 4;
  // Four words make 16 bytes, five make 20: with 100 bytes left, at most 6 entries before version
  // 35 and 5 from it on.
  const int count = BoundedCount(stream, declared, 4 * wordsPerEntry, "section directory");
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::int32_t id = in.i32();
    const std::int32_t type = in.i32();
    const std::int32_t offset = in.i32();
    if (version >= 35) in.skip(Int);
    const std::int32_t data = in.i32();
    // The constructor takes the offset before the type, the reverse of their order in the stream.
    out.push_back(std::make_unique<VORNUgPrtSectionInfo>(id, offset, type, data));
  }
  stream.SetCompressedFlag(compact);
  return true;
}

int BoundedCount(const VORNUgMemStream& stream, std::int64_t n, int minBytes, std::string_view where) {
  if (n <= 0) return 0;
  // The floor of 1 keeps a zero minBytes from dividing by zero.
  const std::int64_t room = stream.BytesLeft() / std::max(minBytes, 1);
  if (n <= room) return static_cast<int>(n);
  VORNDiagnostics::Instance().Warning(std::string(where) + ": count " + VORNNumberFormat::Int(n) + " larger than the bytes left at offset " +
                                      VORNNumberFormat::Int(stream.GetOffset()) + " can hold; cut to " +
                                      VORNNumberFormat::Int(room));
  return static_cast<int>(room);
}

bool FindSection(const VORNUgSectionDirectory& directory, int id, int version, VORNUgPrtSectionInfo*& out) {
  if (id < 1) return false;
  const int wanted = version == 11 ? kSectionParasolidHP : id;
  for (const auto& entry : directory) {
    if (entry->GetID() == wanted) {
      // The directory keeps ownership; the pointer dangles once the directory is cleared or read
      // again.
      out = entry.get();
      return true;
    }
  }
  return false;
}

long SectionEnd(const VORNUgSectionDirectory& directory, long offset, long streamLength) {
  long end = streamLength;
  for (const auto& entry : directory) {
    const long other = entry->GetSectionOffset();
    // Strictly greater, so the section itself and others at its offset are passed over. With
    // offsets 100, 300, 200 and length 1000, the section at 100 ends at 200 and the one at 300 at
    // 1000.
    if (other > offset && other < end) end = other;
  }
  return end;
}

}  // namespace vornug
