/*
 * Opens a part file, picks one named stream out of it and decodes values from that stream in plain
 * or compact form. The first bytes of the file choose the container reader; a file this reader
 * cannot open may still be taken whole as a bare part stream. Compact values go through decoders
 * that only look at bytes and report a length, by which DecodeHere then moves the offset. Streams
 * from GetStream share the opened file of the first one.
 */
#include "file/mem_stream.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/diagnostics.h"
#include "platform/base/dump_files.h"
#include "platform/base/environment.h"
#include "platform/base/messages.h"
#include "platform/base/number_format.h"
#include "file/part_file.h"
#include "vornug/file/container.h"

namespace {

constexpr std::uint8_t kStorageSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool BeginsAsStorage(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kStorageSignature &&
         std::equal(std::begin(kStorageSignature), std::end(kStorageSignature), bytes.begin());
}

}  // namespace

VORNUgMemStream::VORNUgMemStream(const VORNFilePath& path, const VORNString& streamName) : streamName_(streamName) {
  if (!path.IsValid()) return;
  // The file is opened once, here; the container and every further stream read from what was opened.
  file_ = vornug::PartFile::Open(path.Native(), openRefusal_);
  if (file_) ReadFrom(path);
}

VORNUgMemStream::VORNUgMemStream(const VORNFilePath& path, VORNOpenedFile file, const VORNString& streamName)
    : streamName_(streamName) {
  file_ = vornug::PartFile::Open(std::move(file), openRefusal_);
  if (file_) ReadFrom(path);
}

void VORNUgMemStream::ReadFrom(const VORNFilePath& path) {
  if (BeginsAsStorage(file_->Bytes())) {
    parser_ = std::make_unique<VORNUgStorageReader>();
  } else {
    parser_ = std::make_unique<VORNUgFileReader>();
  }
  // Given the opened file first, the reader's FileAt can return it instead of opening the path a
  // second time.
  parser_->SetFile(file_);
  VORNUgStreamBytes bytes;
  int length = 0;
  if (parser_->OpenAndReadStream(path, bytes, length, containerPath_, streamName_)) {
    Take(bytes, length);
    if (VORNEnvironment::IsSet("VORNTaskTiming")) actualLength_ = static_cast<int>(file_->Size());
    return;
  }
  // A bare part stream holds its identity block: without the marker the file is no part. The stream is the mapped
  // file itself.
  actualLength_ = static_cast<int>(file_->Size());
  if (!file_->HoldsAfterStart("UGII")) return;
  SetView(file_->Bytes(), file_);
  fileOffset_ = 0;
}

void VORNUgMemStream::Take(const VORNUgStreamBytes& bytes, int length) {
  const auto n = std::min(bytes.bytes.size(), static_cast<std::size_t>(std::max(length, 0)));
  SetView(bytes.bytes.first(n), bytes.keeper);
  // The view's place in the file is known only when the file itself is the keeper. A stream
  // gathered into a block of its own has no such place, so its searches cannot ask the file for
  // holes.
  if (file_ && bytes.keeper == file_ && n > 0) fileOffset_ = bytes.bytes.data() - file_->Bytes().data();
}

VORNUgMemStream::VORNUgMemStream(std::vector<std::uint8_t> bytes) : VORNMemStream(std::move(bytes)) {
  actualLength_ = GetLength();
}

// The parser is used only during construction and not stored, so a stream made here cannot give
// out further streams: its GetStream returns null.
VORNUgMemStream::VORNUgMemStream(VORNUgFileParser* parser, std::shared_ptr<const vornug::PartFile> file,
                                 const VORNFilePath& path, const VORNString& streamName)
    : file_(std::move(file)) {
  if (!parser) return;
  VORNUgStreamBytes bytes;
  int length = 0;
  if (parser->ReadNamedStream(path, streamName, bytes, length, containerPath_)) Take(bytes, length);
}

VORNUgMemStream::~VORNUgMemStream() = default;

// A result that is not null does not tell that the stream was found; the caller checks
// IsStreamValid, as ReadUgIIData does.
std::unique_ptr<VORNUgMemStream> VORNUgMemStream::GetStream(const VORNFilePath& path,
                                                            const VORNString& streamName) const {
  if (!parser_) return nullptr;
  return std::unique_ptr<VORNUgMemStream>(new VORNUgMemStream(parser_.get(), file_, path, streamName));
}

namespace {

// A compact value decoded from the bytes at the offset: its value and the bytes its form takes.
template <class T>
struct Compact {
  T value;
  int length;
};

// The n bytes after a tag, most significant first (or reversed when win read is off).
std::uint32_t Assemble(const std::uint8_t* p, int n, bool winRead) {
  // The tag at p[0] is left out. For the bytes 0x12 0x34 after it, win read gives 0x1234 and the
  // reversed order 0x3412.
  std::uint32_t value = 0;
  if (winRead) {
    for (int i = 1; i <= n; ++i) value = value << 8 | p[i];
  } else {
    for (int i = n; i >= 1; --i) value = value << 8 | p[i];
  }
  return value;
}

// The tag alone decides the length, except under 0x9F. A tag up to 0x7F is the value plus one, so
// 0x00 is -1 and 0x7F is 126. Nothing here checks the end: the caller must supply enough readable
// bytes for the longest form.
Compact<std::int32_t> DecodeInt(const std::uint8_t* p, bool winRead) {
  const std::uint8_t b = p[0];
  const auto tail = [&](int n) { return Assemble(p, n, winRead); };
  // By the tag's high four bits.
  switch (b >> 4) {
    case 0x8: return {static_cast<std::int32_t>((b - 0x80u) << 8 | tail(1)), 2};
    case 0x9:
      if (b == 0x9F) {
        // The byte after 0x9F picks the form: from 0x9F up it is a small negative number, so 0xFF
        // is -1 and 0x9F is -97; below that, 0x9F 0x12 0x34 is the 20-bit 0xF1234 with win read.
        const std::uint8_t x1 = p[1];
        if (x1 >= 0x9F) return {x1 - 256, 2};
        const std::uint8_t x2 = p[2];
        return {static_cast<std::int32_t>(0x0Fu << 16 | (winRead ? (x1 << 8 | x2) : (x2 << 8 | x1))), 3};
      }
      return {static_cast<std::int32_t>((b - 0x90u) << 16 | tail(2)), 3};
    case 0xA:
      if (b == 0xA0) return {static_cast<std::int32_t>(tail(3)), 4};
      return {static_cast<std::int32_t>((b - 0xA0u) << 16 | tail(2)), 3};
    // Tags 0xB0 to 0xBF cover the negatives from -1048576 to -1: 0xBF 0xFF 0xFF is -65536 + 65535
    // = -1.
    case 0xB: return {(b - 0xC0) * 65536 + static_cast<std::int32_t>(tail(2)), 3};
    case 0xC: return {static_cast<std::int32_t>((b - 0xC0u) << 24 | tail(3)), 4};
    // The negative counterpart of 0xC, from -268435456 to -1. The sum is formed unsigned and wraps
    // to the right bit pattern: 0xDF and three 0xFF bytes give 0xFFFFFFFF, which is -1.
    case 0xD: return {static_cast<std::int32_t>(static_cast<std::uint32_t>(b - 0xE0) * 0x1000000u + tail(3)), 4};
    case 0xE:
      if (b == 0xE0) return {static_cast<std::int32_t>(tail(4)), 5};
      return {0, 1};  // these tags carry no value; 0 rather than whatever the caller held
    case 0xF:
      if (b == 0xF0) return {static_cast<std::int32_t>(tail(1)), 2};
      if (b == 0xF1) return {static_cast<std::int32_t>(tail(2)), 3};
      if (b == 0xF2) return {static_cast<std::int32_t>(tail(3)), 4};
      if (b <= 0xFD) return {static_cast<std::int32_t>(tail(2)), 3};
      return {-1, 1};
    default: return {b - 1, 1};
  }
}

// Some tags mean other things than in DecodeInt, so the two cannot replace each other: 0xFF brings
// four bytes here but is -1 there. Negative values of the shared forms are cast, so 0x00 gives
// 4294967295.
Compact<std::uint32_t> DecodeUnsignedInt(const std::uint8_t* p, bool winRead) {
  const std::uint8_t b = p[0];
  if (b >= 0x90 && b <= 0x9F) {
    return {static_cast<std::uint32_t>((b - 0xA0) * 256 + static_cast<int>(Assemble(p, 1, winRead))), 2};
  }
  if (b >= 0xA0 && b <= 0xAF) return {(b - 0xA0u) << 16 | Assemble(p, 2, winRead), 3};
  if (b >= 0xE1 && b <= 0xEF) return {0, 1};
  if (b >= 0xF0 && b <= 0xFE) return {p[1], 2};
  if (b == 0xFF) return {Assemble(p, 4, winRead), 5};
  const auto signedForm = DecodeInt(p, winRead);
  return {static_cast<std::uint32_t>(signedForm.value), signedForm.length};
}

// Here 0x9F is a plain 20-bit form without the negative case of DecodeInt, and 0xFF is 255 in one
// byte. Tags not listed fall through to DecodeInt, so negative results remain possible.
Compact<std::int32_t> DecodeUnsignedLong(const std::uint8_t* p, bool winRead) {
  const std::uint8_t b = p[0];
  if (b >= 0x90 && b <= 0x9F) return {static_cast<std::int32_t>((b - 0x90u) << 16 | Assemble(p, 2, winRead)), 3};
  if (b >= 0xE1 && b <= 0xEF) return {0, 1};
  if (b == 0xF0) return {p[1], 2};
  if (b >= 0xF1 && b <= 0xFE) return {static_cast<std::int32_t>(Assemble(p, 2, winRead)), 3};
  if (b == 0xFF) return {255, 1};
  return DecodeInt(p, winRead);
}

Compact<std::int16_t> DecodeShort(const std::uint8_t* p, bool winRead) {
  const std::uint8_t b = p[0];
  if (b <= 0x7F) return {static_cast<std::int16_t>(b - 1), 1};
  if (b == 0xC0 || b == 0xFF) return {static_cast<std::int16_t>(Assemble(p, 2, winRead)), 3};
  // In this range the tag is itself the low byte and the next byte the high one, whatever the byte
  // order: 0xD0 0x01 is 0x01D0 = 464.
  if (b >= 0xC9 && b <= 0xDE) return {static_cast<std::int16_t>(p[1] << 8 | b), 2};
  return {static_cast<std::int16_t>((b - 0x80u) << 8 | Assemble(p, 1, winRead)), 2};
}

// The byte-order flag is ignored, so a compact double reads the same in both kinds of file. The
// one-byte forms with 0x80 added are the negatives of those without, and 0x80 itself yields -0.0,
// not 0.0.
Compact<double> DecodeDouble(const std::uint8_t* p, bool) {
  const std::uint8_t b = p[0];
  switch (b) {
    case 0x00: return {0.0, 1};
    case 0x01: return {1.0, 1};
    case 0x02: return {2.0, 1};
    case 0x03: return {0.5, 1};
    case 0x04: return {0.25, 1};
    case 0x80: return {-0.0, 1};
    case 0x81: return {-1.0, 1};
    case 0x82: return {-2.0, 1};
    case 0x83: return {-0.5, 1};
    case 0x84: return {-0.25, 1};
    default: break;
  }
  if (vornug::IsEightByteDouble(b)) return {vornug::EightByteDouble(p), 8};
  if (vornug::IsFourByteDouble(b)) return {vornug::FourByteDouble(p), 4};
  // The tag is followed by all eight bytes of the double, nine together; kLongestCompactForm must
  // not be smaller, or the padded copy in DecodeHere would be overread.
  if (b == 0x60) return {std::bit_cast<double>(vornug::BigEndian64(p + 1)), 9};
  return {0.0, 1};  // no value in this form; 0.0 rather than whatever the caller held
}

}  // namespace

int VORNUgMemStream::DecodeDoubleAt(const std::uint8_t* p, double& value) {
  const auto decoded = DecodeDouble(p, true);
  value = decoded.value;
  return decoded.length;
}

template <class Decode>
auto VORNUgMemStream::DecodeHere(Decode decode) {
  // Near the end the bytes are decoded from a copy padded with zeros, so that what lies past the end reads as zero,
  // and the offset stops at the end.
  const int left = BytesLeft();
  if (left >= vornug::kLongestCompactForm) {
    // Every form lies wholly in the stream: no copy, no clipping.
    auto decoded = decode(Here(), winRead_);
    Advance(decoded.length);
    return decoded;
  }
  std::uint8_t padded[vornug::kLongestCompactForm] = {};
  std::copy(Here(), Here() + std::max(left, 0), padded);
  auto decoded = decode(padded, winRead_);
  // The flag stays set until a link reader clears it. With nothing left it is not set at all, so
  // the link readers have to test AtEnd first.
  if (decoded.length > left && left > 0) cutShort_ = true;
  // The length handed back is the distance moved, not that of the form: 0x81 as the last byte
  // reports 1, although its form takes 2.
  decoded.length = std::min(decoded.length, std::max(left, 0));
  Advance(decoded.length);
  return decoded;
}

bool VORNUgMemStream::ExtractInt(std::int32_t& value) {
  if (compressed_) {
    value = DecodeHere(DecodeInt).value;
  } else {
    VORNMemStream::ExtractInt(value);
  }
  if (objectDump_) Trace(4, "Int= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

void VORNUgMemStream::ExtractInts(std::int32_t* values, int count) {
  // Compact ints differ in size and the dump wants a line for each value, so both go one by one;
  // the bulk read serves only plain bytes.
  if (compressed_ || objectDump_) {
    for (int i = 0; i < count; ++i) ExtractInt(values[i]);
    return;
  }
  // An int may be read through its unsigned type.
  VORNMemStream::ExtractUInts(reinterpret_cast<std::uint32_t*>(values), count);
}

bool VORNUgMemStream::ExtractInt(std::int32_t& value, int& bytesUsed) {
  const int start = GetOffset();
  if (compressed_) {
    const auto decoded = DecodeHere(DecodeInt);
    value = decoded.value;
    bytesUsed = decoded.length;
  } else {
    VORNMemStream::ExtractInt(value);
    bytesUsed = GetOffset() - start;
  }
  if (objectDump_) Trace(4, "Int= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

bool VORNUgMemStream::ExtractShort(std::int16_t& value) {
  if (compressed_) {
    value = DecodeHere(DecodeShort).value;
  } else {
    VORNMemStream::ExtractShort(value);
  }
  if (objectDump_) Trace(2, "Short= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

bool VORNUgMemStream::ExtractDouble(double& value) {
  // Skipped while dumping, since this path writes no trace line. It must agree with DecodeDouble,
  // which handles the same two forms when the slower path runs.
  if (compressed_ && !objectDump_ && BytesLeft() >= 8) {
    // The eight- and four-byte forms wholly in the stream, decoded in place.
    const std::uint8_t* p = Here();
    if (vornug::IsEightByteDouble(*p)) {
      value = vornug::EightByteDouble(p);
      Advance(8);
      return true;
    }
    if (vornug::IsFourByteDouble(*p)) {
      value = vornug::FourByteDouble(p);
      Advance(4);
      return true;
    }
  }
  if (compressed_) {
    value = DecodeHere(DecodeDouble).value;
  } else {
    VORNMemStream::ExtractDouble(value);
  }
  if (objectDump_) Trace(8, "Double= ", VORNNumberFormat::Double(value).c_str());
  return true;
}

std::uint32_t VORNUgMemStream::extractUNSIGNEDINT() {
  std::uint32_t value = 0;
  if (compressed_) {
    value = DecodeHere(DecodeUnsignedInt).value;
  } else {
    VORNMemStream::ExtractUInt(value);
  }
  if (objectDump_) Trace(4, "Unsigned Int= ", VORNNumberFormat::Int(value).c_str());
  return value;
}

std::int32_t VORNUgMemStream::extractUNSIGNEDLONG() {
  int used = 0;
  return extractUNSIGNEDLONG(used);
}

std::int32_t VORNUgMemStream::extractUNSIGNEDLONG(int& bytesUsed) {
  const int start = GetOffset();
  std::int32_t value = 0;
  if (compressed_) {
    const auto decoded = DecodeHere(DecodeUnsignedLong);
    value = decoded.value;
    bytesUsed = decoded.length;
  } else {
    VORNMemStream::ExtractInt(value);
    bytesUsed = GetOffset() - start;
  }
  if (objectDump_) Trace(4, "Unsigned Int= ", VORNNumberFormat::Int(value).c_str());
  return value;
}

// A link whose bytes run past the end of the stream is no link: a two-byte form cut after its tag would otherwise
// read as a one-byte link relative to base, and a plain link cut short as a part of a number.
std::int32_t VORNUgMemStream::ReadIntForObjIndex(const int& base, bool keepMinusOne) {
  if (AtEnd() || (!compressed_ && BytesLeft() < 4)) return -1;
  cutShort_ = false;
  std::int32_t value = -1;
  int used = 0;
  ExtractInt(value, used);
  if (cutShort_) return -1;
  // Without keepMinusOne a one-byte -1 is relative like any other and becomes base - 64.
  if (value == -1 && keepMinusOne) return -1;
  // One-byte values lie around base: the byte 0x40 decodes to 63 and means base itself, 0x41 means
  // base + 1. Longer forms are absolute.
  return used == 1 ? value - 63 + base : value;
}

std::int32_t VORNUgMemStream::ReadUnsignedLongForObjIndex(const int& base, bool keepMinusOne) {
  if (AtEnd() || (!compressed_ && BytesLeft() < 4)) return -1;
  cutShort_ = false;
  int used = 0;
  const std::int32_t value = extractUNSIGNEDLONG(used);
  if (cutShort_) return -1;
  if (value == -1 && keepMinusOne) return -1;
  // The one-byte form reaches further here, since 0xFF decodes to 255 and gives base + 192.
  return used == 1 ? value - 63 + base : value;
}

// The view points into the stream's own bytes and must not outlive them. The offset moves over the
// whole count even if a zero byte ends the text earlier: with n = 8 and a zero after "AB", two
// bytes are returned and eight consumed.
std::string_view VORNUgMemStream::ViewString(int n) {
  // The count comes from the file: never read more than the stream still holds.
  const int available = std::clamp(n, 0, std::max(BytesLeft(), 0));
  std::string_view bytes(reinterpret_cast<const char*>(Here()), static_cast<std::size_t>(available));
  Advance(available);
  if (auto zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  return bytes;
}

// A negative count fails before anything is touched. A count past the end also returns false, but
// `out` then holds what was left and the stream stands at its end.
bool VORNUgMemStream::GetString(int n, VORNString& out) {
  if (n < 0) return false;
  const bool whole = n <= BytesLeft();
  out = VORNString::FromUtf8(ViewString(n));
  return whole;
}

std::string_view VORNUgMemStream::ExtractStringView() {
  const std::int32_t length = ReadInt();
  const std::string_view bytes = length > 0 ? ViewString(length) : std::string_view();
  if (objectDump_) {
    const std::string line =
        "String:= " + VORNString::FromUtf8(bytes).ToUtf8() + "   Length:= " + VORNNumberFormat::Int(length);
    if (std::FILE* f = VORNDumpFiles::Shared("example.txt")) std::fprintf(f, "%s\n", line.c_str());
  }
  return bytes;
}

bool VORNUgMemStream::ExtractString(VORNString& out) {
  out = VORNString::FromUtf8(ExtractStringView());
  return !out.IsEmpty();
}

long VORNUgMemStream::FindIn(const std::uint8_t* pattern, long n, long from, long to) const {
  const auto bytes = GetBuffer();
  if (n <= 0 || from < 0 || to - from < n) return -1;
  const auto begin = bytes.begin() + from;
  const auto end = bytes.begin() + to;
  const auto it = std::search(begin, end, pattern, pattern + n);
  return it == end ? -1 : static_cast<long>(it - bytes.begin());
}

bool VORNUgMemStream::SkipsHoles(const std::uint8_t* pattern, long n, long span) const {
  // Asking for holes costs two system calls: worth it only where a search would touch much of the file.
  constexpr long kLongSearch = 1 << 20;
  return fileOffset_ >= 0 && span > kLongSearch && std::find(pattern, pattern + n, 0) == pattern + n;
}

long VORNUgMemStream::Find(const std::uint8_t* pattern, long n, long from, long to) const {
  to = std::min<long>(to, GetLength());
  if (n <= 0 || from < 0 || to - from < n) return -1;
  if (!SkipsHoles(pattern, n, to - from)) return FindIn(pattern, n, from, to);
  // A hole of a sparse file reads as zeros: a pattern without a zero byte lies wholly in the file's data, and the
  // holes are not read (reading them would fill memory with zero pages).
  for (long at = from; at < to;) {
    std::int64_t begin = 0, end = 0;
    if (!file_->DataExtent(fileOffset_ + at, begin, end)) return -1;
    // The file answers in file offsets; taking off fileOffset_ turns them into stream offsets. For
    // a stream at 8192, data at file offsets 20480 to 24576 becomes 12288 to 16384.
    begin = std::max<std::int64_t>(begin - fileOffset_, at);
    end = std::min<std::int64_t>(end - fileOffset_, to);
    // Either no data is left before `to`, or the extent would not bring the search forward; the
    // second test keeps the loop from standing still.
    if (begin >= to || end <= at) return -1;
    if (const long found = FindIn(pattern, n, static_cast<long>(begin), static_cast<long>(end)); found >= 0) {
      return found;
    }
    at = static_cast<long>(end);
  }
  return -1;
}

long VORNUgMemStream::FindBackwards(const std::uint8_t* pattern, long n, long from) const {
  const auto& bytes = GetBuffer();
  if (n <= 0 || n > GetLength()) return -1;
  for (long p = std::min<long>(from, GetLength() - n); p >= 0; --p) {
    if (std::memcmp(bytes.data() + p, pattern, static_cast<std::size_t>(n)) == 0) return p;
  }
  return -1;
}

long VORNUgMemStream::search(const char* text, bool backwards, long length) {
  // Forward searches begin at the start of the stream, not at the offset; only backward ones
  // depend on where the stream stands.
  return searchFrom(text, backwards ? GetOffset() : 0, backwards, length);
}

long VORNUgMemStream::searchFrom(const char* text, long from, bool backwards, long length) {
  if (!text) return -1;
  const long n = length < 0 ? static_cast<long>(std::strlen(text)) : length;
  const auto* pattern = reinterpret_cast<const std::uint8_t*>(text);
  // Backwards, the match must end at or before `from`: with from = 100 and n = 4 the first start
  // tried is 96.
  return backwards ? FindBackwards(pattern, n, from - n) : Find(pattern, n, from, GetLength());
}

long VORNUgMemStream::SearchFrom(const VORNString& text, long from, bool backwards, long length) {
  const std::string bytes = text.ToAscii('_');
  const long n = length < 0 ? static_cast<long>(bytes.size()) : std::min<long>(length, bytes.size());
  const auto* pattern = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return backwards ? FindBackwards(pattern, n, from - n) : Find(pattern, n, from, GetLength());
}

long VORNUgMemStream::LocateBytePattern(const std::uint8_t* pattern, long n, long from, long to) {
  // Moves the stream to `from` and leaves it there; a match is reported but not moved to.
  SetOffsetAt(from);
  return Find(pattern, n, GetOffset(), to);
}

void VORNUgMemStream::ReportOverrun(int objectNumber, const VORNString& className) {
  VORNDiagnostics::Instance().Overrun(className.ToUtf8());
  if (!objectDump_) return;
  if (std::FILE* f = VORNDumpFiles::Shared("DataForUGObjectReadingOutofRange.txt")) {
    std::fprintf(f, "IsCompressed : %d\nobject position : %d\nclass Name : %s\n\n", compressed_ ? 1 : 0,
                 objectNumber, className.ToAscii('_').c_str());
  }
}

void VORNUgMemStream::Trace(int width, const char* label, const char* value) {
  std::FILE* f = VORNDumpFiles::Shared("example.txt");
  if (!f) {
    VORNMessages::Error("Unable to open file");
    return;
  }
  // Called after the read, so the start is the offset less the width. With compact values the
  // width is only nominal and the printed offset need not be the true start.
  std::fprintf(f, "Offset for Uncompressed files := %d %s%s\n", GetOffset() - width, label, value);
}
