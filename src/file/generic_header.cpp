/*
 * Reads the header that stands before a section's data and fills the section entry from it. Two
 * size words come first, then, for sections other than the two PS types and from version 29 on,
 * fields whose layout depends on version, kind and flag, and last the header text. The fields are
 * read in sequence, so a wrong skip shifts whatever follows.
 */
#include "file/generic_header.h"

#include <algorithm>
#include <string>

#include "file/section_directory.h"
#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"
#include "file/record_cursor.h"

namespace vornug {

namespace {

std::string Where(const VORNUgPrtSectionInfo& entry) {
  return "generic header of section " + VORNNumberFormat::Int(entry.GetID());
}

}  // namespace

int ReadGenericHeaderFields(VORNUgPrtSectionInfo& entry, VORNUgMemStream& stream, int version, bool keep,
                            std::vector<std::uint8_t>* keptText) {
  stream.SetOffsetAt(entry.GetSectionOffset());
  RecordCursor in(stream, version);
  // The low 16 bits alone are the size of the header text: a word of 0x00020050 gives 80.
  entry.SetHeaderSize(static_cast<int>(static_cast<std::uint32_t>(in.i32()) & 0xFFFF));
  entry.SetSize(in.i32());

  const int type = entry.GetType();
  if (type != kSectionPSLatent && type != kSectionPSDelta && version >= 29) {
    in.skip(2 * Short, from(32)(Short), from(46)(3 * Int));
    const std::int16_t kind = in.i16();
    in.skip(2 * Char, from(32)(2 * Char), Int);
    if (kind != 1) {
      const std::uint8_t flag = in.u8();
      const std::int32_t declared = in.i32();
      // Counts are checked against the smallest size an int can have: one byte in compact form,
      // four in plain form.
      const int intBytes = stream.IsCompressed() ? 1 : 4;
      const auto where = [&entry] { return Where(entry); };
      const int n = CheckedCount(stream, declared, intBytes, where);
      // At version 30 with flag 1 the word just read as a count is the linked section id, so no
      // entity ids follow it.
      if (!(version == 30 && flag == 1)) {
        for (int i = 0; i < n && !in.exhausted(); ++i) entry.insertPSEntityID(in.i32());
      }
      std::int32_t linked = -1;
      if (flag == 1 || flag == 2) linked = version == 30 ? declared : in.i32();
      if (flag == 0 && (version >= 32 || kind == 3)) {
        const int m = CheckedCount(stream, in.i32(), 2 * intBytes, where);
        in.skip(FieldRun(Int, 2 * m));
      } else if (!(version == 30 && flag != 0)) {
        // One more int per entity id; the count is checked again because reading the ids has used
        // up some of the bytes.
        in.skip(FieldRun(Int, CheckedCount(stream, n, intBytes, where)));
      }
      entry.SetOtherPrtSectionLink(linked);
    }
  }

  const int headerSize = entry.GetHeaderSize();
  if (headerSize == 0) return 0;
  const int available = std::min(headerSize, stream.BytesLeft());
  if (available < headerSize) {
    VORNDiagnostics::Instance().Warning(Where(entry) + ": header text of " + VORNNumberFormat::Int(headerSize) +
                                        " bytes cut by the stream's end at offset " +
                                        VORNNumberFormat::Int(stream.GetOffset()));
  }
  if (keep && keptText) {
    keptText->assign(static_cast<std::size_t>(available), 0);
    stream.ExtractUChars(keptText->data(), available);
    if (!keptText->empty() && keptText->back() == '+') keptText->pop_back();
  } else {
    stream.SetOffsetAt(static_cast<long long>(stream.GetOffset()) + available);
  }
  return 0;
}

}  // namespace vornug
