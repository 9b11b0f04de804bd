#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file_path.h"
#include "platform/base/mem_stream.h"
#include "platform/base/opened_file.h"
#include "platform/base/string.h"
#include "vornug/export.h"

class VORNUgFileParser;
struct VORNUgStreamBytes;
namespace vornug {
class PartFile;

// The compact doubles of several bytes: the top two bytes shifted, then either the six lower bytes as they stand
// (tags 0x20 to 0x3F and 0xA0 to 0xBE) or one byte repeated five times and the lowest byte (tags 0x40 to 0x50 and
// 0xC0 to 0xD0).
constexpr bool IsEightByteDouble(std::uint8_t tag) {
  return (tag >= 0x20 && tag <= 0x3F) || (tag >= 0xA0 && tag <= 0xBE);
}
constexpr bool IsFourByteDouble(std::uint8_t tag) { return (tag & 0x7F) >= 0x40 && (tag & 0x7F) <= 0x50; }
// Eight bytes, most significant first (written out whole, so that it compiles to one load).
inline std::uint64_t BigEndian64(const std::uint8_t* p) {
  return std::uint64_t{p[0]} << 56 | std::uint64_t{p[1]} << 48 | std::uint64_t{p[2]} << 40 |
         std::uint64_t{p[3]} << 32 | std::uint64_t{p[4]} << 24 | std::uint64_t{p[5]} << 16 |
         std::uint64_t{p[6]} << 8 | p[7];
}
inline double EightByteDouble(const std::uint8_t* p) {
  const std::uint64_t top = ((static_cast<std::uint32_t>(p[0]) << 8 | p[1]) + 0x0FE0) & 0xFFFF;
  return std::bit_cast<double>(top << 48 | (BigEndian64(p) & 0xFFFF'FFFF'FFFFu));
}
inline double FourByteDouble(const std::uint8_t* p) {
  const std::uint64_t top = ((static_cast<std::uint32_t>(p[0]) << 8 | p[1]) - 0x1020) & 0xFFFF;
  return std::bit_cast<double>(top << 48 | p[2] * 0x0101'0101'0100u | p[3]);
}

// The longest compact form: a tag and eight bytes.
inline constexpr int kLongestCompactForm = 9;

// The compact forms that the stream's inline reads decode whole, by their tag: the bytes each takes, or 0 for a form
// that only the full decoder reads. Forms of three bytes and more are taken only where the stream reads Windows
// files (win read).
namespace compact {

// A Short: one byte from 0x00 to 0x7F (the value plus one), two from 0x80 to 0xBF (the tag's low six bits above the
// next byte).
constexpr int ShortWidth(std::uint8_t tag) { return tag <= 0x7F ? 1 : tag <= 0xBF ? 2 : 0; }
inline std::int16_t ShortAt(const std::uint8_t* p, int width) {
  return static_cast<std::int16_t>(width == 1 ? p[0] - 1 : (p[0] - 0x80u) << 8 | p[1]);
}
// An Int: one byte from 0x00 to 0x7F, and 0xFE or 0xFF for -1; two from 0x80 to 0x8F, and 0xF0 for the next byte
// alone; three from 0xA1 to 0xAF (the tag's low four bits above the next two bytes).
constexpr int IntWidth(std::uint8_t tag, bool winRead) {
  if (tag <= 0x7F || tag >= 0xFE) return 1;
  if (tag <= 0x8F || tag == 0xF0) return 2;
  return winRead && tag >= 0xA1 && tag <= 0xAF ? 3 : 0;
}
inline std::int32_t IntAt(const std::uint8_t* p, int width) {
  switch (width) {
    case 1: return p[0] <= 0x7F ? static_cast<std::int32_t>(p[0]) - 1 : -1;
    case 2: return p[0] == 0xF0 ? p[1] : static_cast<std::int32_t>((p[0] - 0x80u) << 8 | p[1]);
    default: return static_cast<std::int32_t>((p[0] - 0xA0u) << 16 | std::uint32_t{p[1]} << 8 | p[2]);
  }
}
// An unsigned Int: one byte from 0x00 to 0x7F, two from 0x80 to 0x8F, three from 0xA0 to 0xAF and four from 0xC0
// to 0xCF (the tag's low four bits above the bytes that follow).
constexpr int UIntWidth(std::uint8_t tag, bool winRead) {
  if (tag <= 0x7F) return 1;
  if (tag <= 0x8F) return 2;
  if (winRead && (tag & 0xF0) == 0xA0) return 3;
  if (winRead && (tag & 0xF0) == 0xC0) return 4;
  return 0;
}
inline std::uint32_t UIntAt(const std::uint8_t* p, int width) {
  switch (width) {
    case 1: return static_cast<std::uint32_t>(static_cast<std::int32_t>(p[0]) - 1);
    case 2: return (p[0] - 0x80u) << 8 | p[1];
    case 3: return (p[0] - 0xA0u) << 16 | std::uint32_t{p[1]} << 8 | p[2];
    default: return (p[0] - 0xC0u) << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  }
}
// The unsigned-long form: one byte from 0x00 to 0x7F, two from 0x80 to 0x8F.
constexpr int ULongWidth(std::uint8_t tag) { return tag <= 0x7F ? 1 : tag <= 0x8F ? 2 : 0; }
// A Double: one byte for 0, 1, 2, 0.5 and 0.25 and their negatives, eight or four for the forms above.
constexpr int DoubleWidth(std::uint8_t tag) {
  if ((tag & 0x7F) <= 4) return 1;
  if (IsEightByteDouble(tag)) return 8;
  return IsFourByteDouble(tag) ? 4 : 0;
}

}  // namespace compact

}  // namespace vornug

// One stream of a part file in memory: raw reads in the file's byte order, and the compact encodings of integers and
// doubles that compressed sections use. Every record byte of a part passes through here.
class VORNUG_API VORNUgMemStream : public VORNMemStream {
 public:
  // The named stream of the part file at `path`, from whatever container holds it, or the whole file.
  VORNUgMemStream(const VORNFilePath& path, const VORNString& streamName);
  // The same from the part file at `path` as it was opened already; the path is not opened again.
  VORNUgMemStream(const VORNFilePath& path, VORNOpenedFile file, const VORNString& streamName);
  // A stream over bytes already in memory (no container, no further streams).
  explicit VORNUgMemStream(std::vector<std::uint8_t> bytes);
  ~VORNUgMemStream() override;
  VORNUgMemStream(const VORNUgMemStream&) = delete;
  VORNUgMemStream& operator=(const VORNUgMemStream&) = delete;

  // Another stream of the same container; null when this stream has no container parser.
  std::unique_ptr<VORNUgMemStream> GetStream(const VORNFilePath& path, const VORNString& streamName) const;

  // Compact when the stream is compressed, else the raw 4, 2 or 8 bytes. A compact form that carries no value gives
  // 0. Always true.
  bool ExtractInt(std::int32_t& value) override;
  bool ExtractShort(std::int16_t& value) override;
  bool ExtractDouble(double& value) override;
  // Also reports the number of bytes the value took.
  bool ExtractInt(std::int32_t& value, int& bytesUsed);
  // `count` Ints as ExtractInt reads them one by one.
  void ExtractInts(std::int32_t* values, int count);
  std::uint32_t extractUNSIGNEDINT();
  std::int32_t extractUNSIGNEDLONG();
  std::int32_t extractUNSIGNEDLONG(int& bytesUsed);

  // An object link: a one-byte link of a compressed section is relative to `base` (value - 63 + base). -1 when its
  // bytes run past the end of the stream, and for -1 itself when keepMinusOne is set.
  std::int32_t ReadIntForObjIndex(const int& base, bool keepMinusOne);
  std::int32_t ReadUnsignedLongForObjIndex(const int& base, bool keepMinusOne);

  // n characters as UTF-8 (cut at a zero byte); false for n below 0 or when the stream ends first.
  bool GetString(int n, VORNString& out);
  // A length, then that many characters; out is empty for a length of 0 or less. True when out is not empty.
  bool ExtractString(VORNString& out);
  // The same bytes as GetString and ExtractString read, in place: a view lives as long as the stream's bytes.
  std::string_view ViewString(int n);
  std::string_view ExtractStringView();

  // The reads of record cursors: the values and offsets of the reads above, with the common forms (a one-byte
  // compact value, a raw value wholly in the stream) decoded inline and every other case left to those reads.
  std::int32_t ReadInt() {
    if (!objectDump_) {
      if (compressed_) {
        const int left = BytesLeft();
        if (left >= 1) {
          const std::uint8_t b = *Here();
          if (b <= 0x7F) {
            Advance(1);
            return static_cast<std::int32_t>(b) - 1;
          }
          if (b >= 0xFE) {
            Advance(1);
            return -1;
          }
        }
        if (left >= 2) {
          const std::uint8_t b = *Here();
          if (b <= 0x8F) {
            Advance(2);
            return static_cast<std::int32_t>((b - 0x80u) << 8 | Here()[-1]);
          }
          if (b == 0xF0) {
            Advance(2);
            return Here()[-1];
          }
        }
        if (left >= 3 && winRead_ && *Here() >= 0xA1 && *Here() <= 0xAF) return static_cast<std::int32_t>(TakeThreeByteForm());
      } else if (BytesLeft() >= 4) {
        return static_cast<std::int32_t>(TakeOrdered<4>());
      }
    }
    std::int32_t value = 0;
    VORNUgMemStream::ExtractInt(value);
    return value;
  }
  std::int16_t ReadShort() {
    if (!objectDump_) {
      if (compressed_) {
        const int left = BytesLeft();
        if (left >= 1 && *Here() <= 0x7F) {
          Advance(1);
          return static_cast<std::int16_t>(Here()[-1] - 1);
        }
        if (left >= 2 && *Here() <= 0xBF) {
          Advance(2);
          return static_cast<std::int16_t>((Here()[-2] - 0x80u) << 8 | Here()[-1]);
        }
      } else if (BytesLeft() >= 2) {
        return static_cast<std::int16_t>(TakeOrdered<2>());
      }
    }
    std::int16_t value = 0;
    VORNUgMemStream::ExtractShort(value);
    return value;
  }
  std::uint32_t ReadUnsignedInt() {
    if (!objectDump_) {
      if (compressed_) {
        const int left = BytesLeft();
        if (left >= 1 && *Here() <= 0x7F) {
          Advance(1);
          return static_cast<std::uint32_t>(static_cast<std::int32_t>(Here()[-1]) - 1);
        }
        if (left >= 2 && *Here() <= 0x8F) {
          Advance(2);
          return (Here()[-2] - 0x80u) << 8 | Here()[-1];
        }
        if (winRead_) {
          // Flag words take the three-byte forms and the four-byte forms of tags 0xC0 to 0xCF.
          if (left >= 3 && (*Here() & 0xF0) == 0xA0) return TakeThreeByteForm();
          if (left >= 4 && (*Here() & 0xF0) == 0xC0) {
            const std::uint8_t* p = Here();
            Advance(4);
            return (p[0] - 0xC0u) << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
          }
        }
      } else if (BytesLeft() >= 4) {
        return static_cast<std::uint32_t>(TakeOrdered<4>());
      }
    }
    return extractUNSIGNEDINT();
  }
  // The unsigned-long compact form, as extractUNSIGNEDLONG reads it.
  std::int32_t ReadUnsignedLong(int& used) {
    if (!objectDump_ && compressed_) {
      const int left = BytesLeft();
      if (left >= 1 && *Here() <= 0x7F) {
        Advance(1);
        used = 1;
        return static_cast<std::int32_t>(Here()[-1]) - 1;
      }
      if (left >= 2 && *Here() <= 0x8F) {
        Advance(2);
        used = 2;
        return static_cast<std::int32_t>((Here()[-2] - 0x80u) << 8 | Here()[-1]);
      }
    }
    return extractUNSIGNEDLONG(used);
  }
  std::uint8_t ReadByte() {
    if (BytesLeft() >= 1) {
      Advance(1);
      return Here()[-1];
    }
    return 0;
  }
  double ReadDouble() {
    if (!objectDump_ && BytesLeft() >= 8) {
      if (!compressed_) return std::bit_cast<double>(TakeOrdered<8>());
      const std::uint8_t* p = Here();
      // The one-byte forms: 0, 1, 2, 0.5, 0.25 and, with the top bit set, their negatives.
      if (const std::uint8_t b = *p; (b & 0x7F) <= 4) {
        static constexpr double kOneByte[] = {0.0, 1.0, 2.0, 0.5, 0.25};
        Advance(1);
        return b & 0x80 ? -kOneByte[b & 0x7F] : kOneByte[b];
      }
      if (vornug::IsEightByteDouble(*p)) {
        Advance(8);
        return vornug::EightByteDouble(p);
      }
      if (vornug::IsFourByteDouble(*p)) {
        Advance(4);
        return vornug::FourByteDouble(p);
      }
    }
    double value = 0;
    VORNUgMemStream::ExtractDouble(value);
    return value;
  }
  // ReadIntForObjIndex.
  std::int32_t ReadLink(int base, bool keepMinusOne) {
    if (!objectDump_ && compressed_ && BytesLeft() >= 1) {
      // The one-byte forms are relative to the base: -1 (tags 0xFE and 0xFF among them) is no link only when kept.
      if (const std::uint8_t b = *Here(); b <= 0x7F || b >= 0xFE) {
        Advance(1);
        const std::int32_t value = b <= 0x7F ? static_cast<std::int32_t>(b) - 1 : -1;
        if (value == -1 && keepMinusOne) return -1;
        return value - 63 + base;
      }
      if (BytesLeft() >= 2 && *Here() <= 0x8F) {
        Advance(2);
        return static_cast<std::int32_t>((Here()[-2] - 0x80u) << 8 | Here()[-1]);
      }
    }
    return ReadIntForObjIndex(base, keepMinusOne);
  }

  // `count` Shorts of a compressed stream, each in its one- or two-byte form, as ReadShort reads them one by one,
  // with one check of the bytes left. False, with nothing read, when the stream is plain or traced, the bytes left
  // may not hold them all, or one takes another form.
  bool ReadSmallShorts(std::int16_t* values, int count) {
    if (!compressed_ || objectDump_ || count < 0 || static_cast<std::int64_t>(count) * 2 > BytesLeft()) return false;
    const std::uint8_t* p = Here();
    for (int i = 0; i < count; ++i) {
      const int width = vornug::compact::ShortWidth(p[0]);
      if (width == 0) return false;
      values[i] = vornug::compact::ShortAt(p, width);
      p += width;
    }
    Advance(static_cast<int>(p - Here()));
    return true;
  }

  // `count` Doubles as ReadDouble reads them one by one. A compressed run whose bytes hold every value whole is
  // decoded with one check of the bytes left.
  void ReadDoubles(double* values, int count) {
    if (!compressed_ || objectDump_ || count < 0 ||
        static_cast<std::int64_t>(count) * vornug::kLongestCompactForm > BytesLeft()) {
      for (int i = 0; i < count; ++i) values[i] = ReadDouble();
      return;
    }
    const std::uint8_t* p = Here();
    for (int i = 0; i < count; ++i) {
      // The one-byte forms: 0, 1, 2, 0.5, 0.25 and, with the top bit set, their negatives.
      if (const std::uint8_t b = *p; (b & 0x7F) <= 4) {
        static constexpr double kOneByte[] = {0.0, 1.0, 2.0, 0.5, 0.25};
        values[i] = b & 0x80 ? -kOneByte[b & 0x7F] : kOneByte[b];
        p += 1;
      } else if (vornug::IsEightByteDouble(b)) {
        values[i] = vornug::EightByteDouble(p);
        p += 8;
      } else if (vornug::IsFourByteDouble(b)) {
        values[i] = vornug::FourByteDouble(p);
        p += 4;
      } else {
        p += DecodeDoubleAt(p, values[i]);
      }
    }
    Advance(static_cast<int>(p - Here()));
  }

  // Byte searches; -1 when there is no match. None moves the offset but LocateBytePattern, which seeks to `from`.
  long search(const char* text, bool backwards, long length = -1);
  long searchFrom(const char* text, long from, bool backwards, long length = -1);
  long SearchFrom(const VORNString& text, long from, bool backwards, long length = -1);
  long LocateBytePattern(const std::uint8_t* pattern, long n, long from, long to);

  // Reports an object whose read ran past its end (`end` -1: no bound).
  void CheckObjectReadOutofBound(long end, int objectNumber, const VORNString& className) {
    if (end != -1 && GetOffset() > end) ReportOverrun(objectNumber, className);
  }

  int getActualLength() const { return actualLength_; }
  bool IsCompressed() const { return compressed_; }
  void SetCompressedFlag(bool compressed) { compressed_ = compressed; }
  void SetWinReadFlag(bool winRead) { winRead_ = winRead; }
  bool IsWinRead() const { return winRead_; }
  void EnableObjectDump() { objectDump_ = true; }
  void DisableObjectDump() { objectDump_ = false; }
  bool IsObjectDumpEnabled() const { return objectDump_; }
  const VORNString& GetStreamName() const { return streamName_; }
  const VORNFilePath& GetContainerPath() const { return containerPath_; }
  // Why the file could not be read at all (cannot be opened and the system's reason, not a regular file, too
  // large), in words; empty when it was opened.
  const std::string& GetOpenRefusal() const { return openRefusal_; }

  const char* GetName() const override { return "VORNUgMemStream"; }

 private:
  VORNUgMemStream(VORNUgFileParser* parser, std::shared_ptr<const vornug::PartFile> file, const VORNFilePath& path,
                  const VORNString& streamName);
  // The named stream of the opened file, from its container or the whole file.
  void ReadFrom(const VORNFilePath& path);
  // The first `length` bytes a container delivered, read in place.
  void Take(const VORNUgStreamBytes& bytes, int length);
  // Whether a search of `span` bytes for the pattern may step over the holes of the mapped file.
  bool SkipsHoles(const std::uint8_t* pattern, long n, long span) const;
  long FindIn(const std::uint8_t* pattern, long n, long from, long to) const;
  // Decodes the compact value at the offset and steps over it; a form cut short by the end of the stream decodes as
  // if zero bytes followed, and is marked as cut short.
  template <class Decode>
  auto DecodeHere(Decode decode);
  // Decodes the compact Double at p, which at least the bytes of the longest form follow: the bytes it takes.
  static int DecodeDoubleAt(const std::uint8_t* p, double& value);
  // The three-byte forms of tags 0xA0 to 0xAF, the caller having checked the tag, the bytes left and win read: the
  // tag's low four bits above the two bytes that follow.
  std::uint32_t TakeThreeByteForm() {
    const std::uint8_t* p = Here();
    Advance(3);
    return (p[0] - 0xA0u) << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  long Find(const std::uint8_t* pattern, long n, long from, long to) const;
  long FindBackwards(const std::uint8_t* pattern, long n, long from) const;
  void Trace(int width, const char* label, const char* value);
  void ReportOverrun(int objectNumber, const VORNString& className);

  bool compressed_ = false;
  int actualLength_ = 0;
  bool winRead_ = true;
  VORNString streamName_;
  VORNFilePath containerPath_;
  std::shared_ptr<const vornug::PartFile> file_;
  // Where the stream's bytes begin in the mapped file; -1 when they were gathered from the container's sectors.
  std::int64_t fileOffset_ = -1;
  std::string openRefusal_;
  std::unique_ptr<VORNUgFileParser> parser_;
  bool objectDump_ = false;
  // A compact value read since the flag was cleared ran past the end of the stream.
  bool cutShort_ = false;
};
