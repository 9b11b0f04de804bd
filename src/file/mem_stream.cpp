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
  if (!file_) return;
  if (BeginsAsStorage(file_->Bytes())) {
    parser_ = std::make_unique<VORNUgStorageReader>();
  } else {
    parser_ = std::make_unique<VORNUgFileReader>();
  }
  parser_->SetFile(file_);
  VORNUgStreamBytes bytes;
  int length = 0;
  if (parser_->OpenAndReadStream(path, bytes, length, containerPath_, streamName)) {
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
  if (file_ && bytes.keeper == file_ && n > 0) fileOffset_ = bytes.bytes.data() - file_->Bytes().data();
}

VORNUgMemStream::VORNUgMemStream(std::vector<std::uint8_t> bytes) : VORNMemStream(std::move(bytes)) {
  actualLength_ = GetLength();
}

VORNUgMemStream::VORNUgMemStream(VORNUgFileParser* parser, std::shared_ptr<const vornug::PartFile> file,
                                 const VORNFilePath& path, const VORNString& streamName)
    : file_(std::move(file)) {
  if (!parser) return;
  VORNUgStreamBytes bytes;
  int length = 0;
  if (parser->ReadNamedStream(path, streamName, bytes, length, containerPath_)) Take(bytes, length);
}

VORNUgMemStream::~VORNUgMemStream() = default;

std::unique_ptr<VORNUgMemStream> VORNUgMemStream::GetStream(const VORNFilePath& path,
                                                            const VORNString& streamName) const {
  if (!parser_) return nullptr;
  return std::unique_ptr<VORNUgMemStream>(new VORNUgMemStream(parser_.get(), file_, path, streamName));
}

std::uint8_t VORNUgMemStream::NextValueByte() {
  if (AtEnd()) cutShort_ = true;
  return NextByte();
}

std::uint32_t VORNUgMemStream::Assemble(int n) {
  std::uint8_t x[4] = {};
  for (int i = 0; i < n; ++i) x[i] = NextValueByte();
  std::uint32_t value = 0;
  if (winRead_) {
    for (int i = 0; i < n; ++i) value = value << 8 | x[i];
  } else {
    for (int i = n - 1; i >= 0; --i) value = value << 8 | x[i];
  }
  return value;
}

std::int32_t VORNUgMemStream::CompactInt(int& used) {
  const int start = GetOffset();
  const std::uint8_t b = NextByte();
  std::int32_t v = 0;
  if (b <= 0x7F) {
    v = b - 1;
  } else if (b <= 0x8F) {
    v = static_cast<std::int32_t>((b - 0x80u) << 8 | Assemble(1));
  } else if (b <= 0x9E) {
    v = static_cast<std::int32_t>((b - 0x90u) << 16 | Assemble(2));
  } else if (b == 0x9F) {
    const std::uint8_t x1 = NextValueByte();
    if (x1 < 0x9F) {
      const std::uint8_t x2 = NextValueByte();
      v = static_cast<std::int32_t>(0x0Fu << 16 | (winRead_ ? (x1 << 8 | x2) : (x2 << 8 | x1)));
    } else {
      v = x1 - 256;
    }
  } else if (b == 0xA0) {
    v = static_cast<std::int32_t>(Assemble(3));
  } else if (b <= 0xAF) {
    v = static_cast<std::int32_t>((b - 0xA0u) << 16 | Assemble(2));
  } else if (b <= 0xBF) {
    v = (b - 0xC0) * 65536 + static_cast<std::int32_t>(Assemble(2));
  } else if (b <= 0xCF) {
    v = static_cast<std::int32_t>((b - 0xC0u) << 24 | Assemble(3));
  } else if (b <= 0xDF) {
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b - 0xE0) * 0x1000000u + Assemble(3));
  } else if (b == 0xE0) {
    v = static_cast<std::int32_t>(Assemble(4));
  } else if (b <= 0xEF) {
    v = 0;  // these tags carry no value; 0 rather than whatever the caller held
  } else if (b == 0xF0) {
    v = static_cast<std::int32_t>(Assemble(1));
  } else if (b == 0xF1) {
    v = static_cast<std::int32_t>(Assemble(2));
  } else if (b == 0xF2) {
    v = static_cast<std::int32_t>(Assemble(3));
  } else if (b <= 0xFD) {
    v = static_cast<std::int32_t>(Assemble(2));
  } else {
    v = -1;
  }
  used = GetOffset() - start;
  return v;
}

std::uint32_t VORNUgMemStream::CompactUnsignedInt() {
  const int start = GetOffset();
  const std::uint8_t b = NextByte();
  if (b >= 0x90 && b <= 0x9F) return static_cast<std::uint32_t>((b - 0xA0) * 256 + static_cast<int>(Assemble(1)));
  if (b >= 0xA0 && b <= 0xAF) return (b - 0xA0u) << 16 | Assemble(2);
  if (b >= 0xE1 && b <= 0xEF) return 0;
  if (b >= 0xF0 && b <= 0xFE) return NextByte();
  if (b == 0xFF) return Assemble(4);
  SetOffsetAt(start);
  int used = 0;
  return static_cast<std::uint32_t>(CompactInt(used));
}

std::int32_t VORNUgMemStream::CompactUnsignedLong(int& used) {
  const int start = GetOffset();
  const std::uint8_t b = NextByte();
  std::int32_t v = 0;
  bool own = true;
  if (b >= 0x90 && b <= 0x9F) {
    v = static_cast<std::int32_t>((b - 0x90u) << 16 | Assemble(2));
  } else if (b >= 0xE1 && b <= 0xEF) {
    v = 0;
  } else if (b == 0xF0) {
    v = NextValueByte();
  } else if (b >= 0xF1 && b <= 0xFE) {
    v = static_cast<std::int32_t>(Assemble(2));
  } else if (b == 0xFF) {
    v = 255;
  } else {
    own = false;
  }
  if (!own) {
    SetOffsetAt(start);
    v = CompactInt(used);
  }
  used = GetOffset() - start;
  return v;
}

std::int16_t VORNUgMemStream::CompactShort() {
  const std::uint8_t b = NextByte();
  if (b <= 0x7F) return static_cast<std::int16_t>(b - 1);
  if (b == 0xC0 || b == 0xFF) return static_cast<std::int16_t>(Assemble(2));
  if (b >= 0xC9 && b <= 0xDE) return static_cast<std::int16_t>(NextByte() << 8 | b);
  return static_cast<std::int16_t>((b - 0x80u) << 8 | Assemble(1));
}

double VORNUgMemStream::CompactDouble() {
  const std::uint8_t b = NextByte();
  switch (b) {
    case 0x00: return 0.0;
    case 0x01: return 1.0;
    case 0x02: return 2.0;
    case 0x03: return 0.5;
    case 0x04: return 0.25;
    case 0x80: return -0.0;
    case 0x81: return -1.0;
    case 0x82: return -2.0;
    case 0x83: return -0.5;
    case 0x84: return -0.25;
    default: break;
  }
  std::uint64_t bits = 0;
  if ((b >= 0x20 && b <= 0x3F) || (b >= 0xA0 && b <= 0xBE)) {
    const std::uint64_t top = ((static_cast<std::uint32_t>(b) << 8 | NextByte()) + 0x0FE0) & 0xFFFF;
    bits = top << 48;
    for (int shift = 40; shift >= 0; shift -= 8) bits |= static_cast<std::uint64_t>(NextByte()) << shift;
  } else if ((b >= 0x40 && b <= 0x50) || (b >= 0xC0 && b <= 0xD0)) {
    const std::uint64_t top = ((static_cast<std::uint32_t>(b) << 8 | NextByte()) - 0x1020) & 0xFFFF;
    const std::uint64_t repeated = NextByte();
    const std::uint64_t lowest = NextByte();
    bits = top << 48;
    for (int shift = 40; shift >= 8; shift -= 8) bits |= repeated << shift;
    bits |= lowest;
  } else if (b == 0x60) {
    for (int shift = 56; shift >= 0; shift -= 8) bits |= static_cast<std::uint64_t>(NextByte()) << shift;
  } else {
    return 0.0;  // no value in this form; 0.0 rather than whatever the caller held
  }
  return std::bit_cast<double>(bits);
}

bool VORNUgMemStream::ExtractInt(std::int32_t& value) {
  if (compressed_) {
    int used = 0;
    value = CompactInt(used);
  } else {
    VORNMemStream::ExtractInt(value);
  }
  if (objectDump_) Trace(4, "Int= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

void VORNUgMemStream::ExtractInts(std::int32_t* values, int count) {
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
    value = CompactInt(bytesUsed);
  } else {
    VORNMemStream::ExtractInt(value);
    bytesUsed = GetOffset() - start;
  }
  if (objectDump_) Trace(4, "Int= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

bool VORNUgMemStream::ExtractShort(std::int16_t& value) {
  if (compressed_) {
    value = CompactShort();
  } else {
    VORNMemStream::ExtractShort(value);
  }
  if (objectDump_) Trace(2, "Short= ", VORNNumberFormat::Int(value).c_str());
  return true;
}

bool VORNUgMemStream::ExtractDouble(double& value) {
  if (compressed_) {
    value = CompactDouble();
  } else {
    VORNMemStream::ExtractDouble(value);
  }
  if (objectDump_) Trace(8, "Double= ", VORNNumberFormat::Double(value).c_str());
  return true;
}

std::uint32_t VORNUgMemStream::extractUNSIGNEDINT() {
  std::uint32_t value = 0;
  if (compressed_) {
    value = CompactUnsignedInt();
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
    value = CompactUnsignedLong(bytesUsed);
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
  if (value == -1 && keepMinusOne) return -1;
  return used == 1 ? value - 63 + base : value;
}

std::int32_t VORNUgMemStream::ReadUnsignedLongForObjIndex(const int& base, bool keepMinusOne) {
  if (AtEnd() || (!compressed_ && BytesLeft() < 4)) return -1;
  cutShort_ = false;
  int used = 0;
  const std::int32_t value = extractUNSIGNEDLONG(used);
  if (cutShort_) return -1;
  if (value == -1 && keepMinusOne) return -1;
  return used == 1 ? value - 63 + base : value;
}

bool VORNUgMemStream::GetString(int n, VORNString& out) {
  if (n < 0) return false;
  // The count comes from the file: never read more than the stream still holds.
  const int available = std::min(n, BytesLeft());
  std::string_view bytes;
  if (available > 0) {
    bytes = {reinterpret_cast<const char*>(GetBuffer().data()) + GetOffset(), static_cast<std::size_t>(available)};
  }
  if (auto zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  out = VORNString::FromUtf8(bytes);
  SetOffsetAt(static_cast<long long>(GetOffset()) + available);
  return available == n;
}

bool VORNUgMemStream::ExtractString(VORNString& out) {
  std::int32_t length = 0;
  ExtractInt(length);
  if (length > 0) {
    GetString(length, out);
  } else {
    out = VORNString();
  }
  if (objectDump_) {
    const std::string line = "String:= " + out.ToUtf8() + "   Length:= " + VORNNumberFormat::Int(length);
    if (std::FILE* f = VORNDumpFiles::Shared("example.txt")) std::fprintf(f, "%s\n", line.c_str());
  }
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
    begin = std::max<std::int64_t>(begin - fileOffset_, at);
    end = std::min<std::int64_t>(end - fileOffset_, to);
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
  return searchFrom(text, backwards ? GetOffset() : 0, backwards, length);
}

long VORNUgMemStream::searchFrom(const char* text, long from, bool backwards, long length) {
  if (!text) return -1;
  const long n = length < 0 ? static_cast<long>(std::strlen(text)) : length;
  const auto* pattern = reinterpret_cast<const std::uint8_t*>(text);
  return backwards ? FindBackwards(pattern, n, from - n) : Find(pattern, n, from, GetLength());
}

long VORNUgMemStream::SearchFrom(const VORNString& text, long from, bool backwards, long length) {
  const std::string bytes = text.ToAscii('_');
  const long n = length < 0 ? static_cast<long>(bytes.size()) : std::min<long>(length, bytes.size());
  const auto* pattern = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return backwards ? FindBackwards(pattern, n, from - n) : Find(pattern, n, from, GetLength());
}

long VORNUgMemStream::LocateBytePattern(const std::uint8_t* pattern, long n, long from, long to) {
  SetOffsetAt(from);
  return Find(pattern, n, GetOffset(), to);
}

void VORNUgMemStream::CheckObjectReadOutofBound(long end, int objectNumber, const VORNString& className) {
  if (end == -1 || GetOffset() <= end) return;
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
  std::fprintf(f, "Offset for Uncompressed files := %d %s%s\n", GetOffset() - width, label, value);
}
