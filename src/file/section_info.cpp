#include "file/section_info.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <span>
#include <string>
#include <string_view>

#include "file/section_directory.h"
#include "platform/base/diagnostics.h"
#include "platform/base/dump_files.h"
#include "platform/base/number_format.h"
#include "file/record_cursor.h"

using vornug::Char;
using vornug::FieldRun;
using vornug::Int;
using vornug::RecordCursor;
using vornug::Short;

namespace {

std::string SectionName(int kind) {
  switch (kind) {
    case VORNUgSectionInfo::kRecordManager: return "the record-manager section";
    case VORNUgSectionInfo::kCMOD: return "the CMOD section";
    case VORNUgSectionInfo::kESS: return "the ESS section";
    case VORNUgSectionInfo::kOccurrence: return "the occurrence section";
    case VORNUgSectionInfo::kKF: return "the KF section";
    default: return "section " + VORNNumberFormat::Int(kind);
  }
}

// Format words that mark a compressed section.
constexpr std::int32_t kEarlyCompressedFormats[] = {0x25, 0x325, 0x825, 0xB25};
constexpr std::int32_t kCompressedFormats[] = {0x25, 0x325, 0x825, 0x1325, 0x11325, 0x1225};
// The header follows "OM", a character, two Ints, the format word and four bytes.
constexpr long kHeaderOffset = 19;
// A class tree from the file is followed no deeper than this.
constexpr int kMaxHierarchyDepth = 256;

template <std::size_t N>
bool Contains(const std::int32_t (&set)[N], std::int32_t value) {
  return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// Sets the stream's compact mode for a scope and gives the old one back on every exit.
class CompactMode {
 public:
  CompactMode(VORNUgMemStream& stream, bool compact) : stream_(stream), kept_(stream.IsCompressed()) {
    stream_.SetCompressedFlag(compact);
  }
  ~CompactMode() { stream_.SetCompressedFlag(kept_); }
  CompactMode(const CompactMode&) = delete;
  CompactMode& operator=(const CompactMode&) = delete;

 private:
  VORNUgMemStream& stream_;
  bool kept_;
};

// Steps over n characters that nothing keeps (to the stream's end at most).
void SkipChars(RecordCursor& in, int n) { in.seek(in.offset() + std::max(n, 0)); }

// The hash takes every code unit, eight at a time: one that took only a part of each name would let a file of many
// names alike in that part fill one run of slots, and make indexing its table quadratic. The low bytes of eight units
// are one word (an ASCII name's bytes are its code units), taken in the machine's order: only the table's slots
// depend on it. High bytes are mixed in only when there are any, so that an ASCII name hashes alike as bytes and as
// text.
// One step of the hash over a word of eight units' low bytes.
inline std::uint64_t MixWord(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0xBF58'476D'1CE4'E5B9u;
  return h ^ (h >> 31);
}

inline std::size_t FinishHash(std::uint64_t h, std::uint64_t high) {
  if (high != 0) h = (h ^ high) * 0x94D0'49BB'1331'11EBu;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

template <class Unit>
std::size_t NameHash(std::basic_string_view<Unit> units) {
  std::uint64_t h = units.size() * 0x9E37'79B9'7F4A'7C15u;
  std::uint64_t high = 0;
  std::size_t at = 0;
  // After the whole words, a name of eight units or more ends with its last eight units as one word, overlapping
  // the word before; a shorter name is one word padded with zeros.
  if constexpr (sizeof(Unit) == 1) {
    for (; at + 8 <= units.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, units.data() + at, 8);
      h = MixWord(h, word);
    }
    if (at < units.size()) {
      std::uint64_t word = 0;
      if (units.size() >= 8) {
        std::memcpy(&word, units.data() + units.size() - 8, 8);
      } else {
        std::memcpy(&word, units.data(), units.size());
      }
      h = MixWord(h, word);
    }
    return FinishHash(h, high);
  }
  for (; at < units.size(); at += 8) {
    const bool last = units.size() - at < 8;
    const std::size_t from = last && units.size() >= 8 ? units.size() - 8 : at;
    const std::size_t n = std::min<std::size_t>(8, units.size() - from);
    std::array<std::uint8_t, 8> low{};
    for (std::size_t i = 0; i < n; ++i) {
      const auto unit = static_cast<std::uint16_t>(units[from + i]);
      low[i] = static_cast<std::uint8_t>(unit);
      high = high * 0x100'0000'01B3u + (unit >> 8);
    }
    std::uint64_t word = 0;
    std::memcpy(&word, low.data(), 8);
    h = MixWord(h, word);
  }
  return FinishHash(h, high);
}

bool IsAscii(std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080'8080'8080'8080u) return false;
  }
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An ASCII name's bytes against a name's code units.
bool SameUnits(std::string_view ascii, const std::u16string& units) {
  return ascii.size() == units.size() && std::equal(ascii.begin(), ascii.end(), units.begin(), [](char a, char16_t u) {
           return static_cast<unsigned char>(a) == u;
         });
}

// The identifier test of the class-table trailer.
bool IsIdentifierChar(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An id and an object number as one key that orders by id, then by number: the id's sign bit is flipped, so that
// negative ids come first.
std::uint64_t RmIdKey(int id, int objectNumber) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(id) ^ 0x8000'0000u) << 32 |
         static_cast<std::uint32_t>(objectNumber);
}

// The keys of the objects that bear an id, in order: a stable sort by id in byte passes, in time proportional to the
// objects whatever ids a file holds. Objects come in rising order, so each id's first object comes first.
VORNDynamicArray<std::uint64_t> SortedByRmId(std::span<const int> ids) {
  VORNDynamicArray<std::uint64_t> keys;
  keys.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != -1) keys.push_back(RmIdKey(ids[i], static_cast<int>(i)));
  }
  VORNDynamicArray<std::uint64_t> sorted(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (const std::uint64_t key : keys) ++start[((key >> shift) & 0xFF) + 1];
    // Ids that agree in this byte need no pass.
    if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (const std::uint64_t key : keys) sorted[start[(key >> shift) & 0xFF]++] = key;
    keys.swap(sorted);
  }
  return keys;
}

// Compact values of a compressed stream read in place from bytes that hold them, for the items of a table that lie
// wholly in the bytes. A value of a form that is not decoded in place, or that would run past the bytes, fails the
// read; the caller then reads the item again through the cursor, from where it started.
class InPlaceReader {
 public:
  InPlaceReader(std::span<const std::uint8_t> bytes, bool winRead)
      : start_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), winRead_(winRead) {}

  const std::uint8_t* At() const { return p_; }
  bool Failed() const { return failed_; }
  // Goes back to an item's start, and the read no longer fails.
  void Restart(const std::uint8_t* at) {
    p_ = at;
    failed_ = false;
  }
  // The bytes taken so far.
  std::size_t Used() const { return static_cast<std::size_t>(p_ - start_); }

  std::int16_t Short() {
    const int width = Fits(2) ? vornug::compact::ShortWidth(*p_) : 0;
    if (width == 0) return Fail();
    const std::int16_t value = vornug::compact::ShortAt(p_, width);
    p_ += width;
    return value;
  }
  std::int32_t Int() {
    const int width = Fits(3) ? vornug::compact::IntWidth(*p_, winRead_) : 0;
    if (width == 0) return Fail();
    const std::int32_t value = vornug::compact::IntAt(p_, width);
    p_ += width;
    return value;
  }
  std::uint32_t UInt() {
    const int width = Fits(4) ? vornug::compact::UIntWidth(*p_, winRead_) : 0;
    if (width == 0) return Fail();
    const std::uint32_t value = vornug::compact::UIntAt(p_, width);
    p_ += width;
    return value;
  }
  std::uint8_t Byte() {
    if (!Fits(1)) return Fail();
    return *p_++;
  }
  void SkipInt() { Step(Fits(3) ? vornug::compact::IntWidth(*p_, winRead_) : 0); }
  void SkipUInt() { Step(Fits(4) ? vornug::compact::UIntWidth(*p_, winRead_) : 0); }
  // n characters, cut at a zero byte as the stream's views are; none for n below 0.
  std::string_view Chars(int n) {
    if (!Fits(std::max(n, 0))) {
      Fail();
      return {};
    }
    std::string_view bytes(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(std::max(n, 0)));
    p_ += bytes.size();
    if (const auto zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
    return bytes;
  }
  void SkipChars(int n) {
    if (!Fits(std::max(n, 0))) {
      Fail();
      return;
    }
    p_ += std::max(n, 0);
  }

 private:
  bool Fits(int n) const { return !failed_ && end_ - p_ >= n; }
  void Step(int width) {
    if (width == 0) {
      Fail();
      return;
    }
    p_ += width;
  }
  std::int16_t Fail() {
    failed_ = true;
    return 0;
  }

  const std::uint8_t* start_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  bool winRead_;
  bool failed_ = false;
};

// Reads never look this far past a byte they start at, so a table whose reading stayed this far before the stream's
// end read nothing that the end decided.
constexpr long kReadReach = 16;

}  // namespace

// The class tables read last for each kind of section, with all their reading depended on: the header's class
// count, the version, the modes of the stream, the table's bytes as far as its reading looked, and the bytes its
// counts needed to be left. Small parts of one release hold the same tables file after file, and parts of a few
// releases read together take turns with theirs: a few tables are kept by kind, the one used longest ago giving way.
struct VORNUgSectionInfo::KeptClassTables {
  static constexpr std::size_t kTablesPerKind = 16;
  struct Kept {
    int kind = 0;
    int version = -1;
    int classCount = 0;
    bool compressed = false;
    bool winRead = false;
    int fileType = 0;
    VORNDynamicArray<std::uint8_t> bytes;
    std::int64_t needs = 0;
    // Where the table ends, from its start, and the version and class count its reading left.
    long end = 0;
    int versionRead = -1;
    int classesRead = 0;
    std::shared_ptr<ClassTable> table;
    // When the table was last kept or taken, in the turns of all kinds.
    std::uint64_t used = 0;
  };
  std::mutex lock;
  VORNDynamicArray<Kept> tables;
  std::uint64_t turn = 0;

  // Per process, whatever the library's starts and stops: it holds bytes and what they make, nothing of a reader.
  static KeptClassTables& Instance() {
    static KeptClassTables kept;
    return kept;
  }
};

const std::shared_ptr<VORNUgSectionInfo::ClassTable>& VORNUgSectionInfo::NoClassTable() {
  static const std::shared_ptr<ClassTable> none = std::make_shared<ClassTable>();
  return none;
}

VORNUgSectionInfo::VORNUgSectionInfo(int kind) : table_(NoClassTable()), kind_(kind) {}

bool VORNUgSectionInfo::TakeKeptClassTable() {
  if (stream_->IsObjectDumpEnabled()) return false;
  const long start = stream_->GetOffset();
  const std::span<const std::uint8_t> here = stream_->GetBuffer().subspan(static_cast<std::size_t>(start));
  KeptClassTables& kept = KeptClassTables::Instance();
  const std::lock_guard<std::mutex> hold(kept.lock);
  const auto found = std::find_if(kept.tables.begin(), kept.tables.end(), [&](const KeptClassTables::Kept& table) {
    return table.kind == kind_ && table.version == version_ && table.classCount == classCount_ &&
           table.compressed == compressed_ && table.winRead == stream_->IsWinRead() &&
           table.fileType == stream_->GetFileType() && static_cast<std::int64_t>(here.size()) >= table.needs &&
           here.size() >= table.bytes.size() + static_cast<std::size_t>(kReadReach) &&
           std::memcmp(here.data(), table.bytes.data(), table.bytes.size()) == 0;
  });
  if (found == kept.tables.end()) return false;
  KeptClassTables::Kept& table = *found;
  table.used = ++kept.turn;
  table_ = table.table;
  classOfKind_ = nullptr;
  version_ = table.versionRead;
  classCount_ = table.classesRead;
  stream_->SetOffsetAt(static_cast<long long>(start) + table.end);
  return true;
}

void VORNUgSectionInfo::StartTableReading() {
  tableStart_ = stream_->GetOffset();
  tableReach_ = tableStart_;
  tableVersion_ = version_;
  tableClassCount_ = classCount_;
  tableNeeds_ = 0;
  tableKeepable_ = !stream_->IsObjectDumpEnabled();
  table_ = std::make_shared<ClassTable>();
  classOfKind_ = nullptr;
}

template <class Where>
int VORNUgSectionInfo::TableCount(std::int64_t n, int minBytes, const Where& where) {
  const int count = vornug::CheckedCount(*stream_, n, minBytes, where);
  if (n > count) tableKeepable_ = false;
  if (count > 0) {
    tableNeeds_ = std::max(tableNeeds_, stream_->GetOffset() - tableStart_ + n * std::max(minBytes, 1));
  }
  return count;
}

void VORNUgSectionInfo::KeepClassTable() const {
  const long end = stream_->GetOffset();
  const long reach = std::max(tableReach_, end);
  if (!tableKeepable_ || reach + kReadReach > stream_->GetLength()) return;
  const std::span<const std::uint8_t> bytes = stream_->GetBuffer().subspan(
      static_cast<std::size_t>(tableStart_), static_cast<std::size_t>(reach - tableStart_));
  KeptClassTables& kept = KeptClassTables::Instance();
  const std::lock_guard<std::mutex> hold(kept.lock);
  // A kind keeps the few tables it used last: a new one takes the place of the one used longest ago.
  KeptClassTables::Kept* oldest = nullptr;
  std::size_t ofKind = 0;
  for (KeptClassTables::Kept& held : kept.tables) {
    if (held.kind != kind_) continue;
    ++ofKind;
    if (!oldest || held.used < oldest->used) oldest = &held;
  }
  if (ofKind < KeptClassTables::kTablesPerKind) oldest = &kept.tables.emplace_back();
  KeptClassTables::Kept& held = *oldest;
  held.used = ++kept.turn;
  held.kind = kind_;
  held.version = tableVersion_;
  held.classCount = tableClassCount_;
  held.compressed = compressed_;
  held.winRead = stream_->IsWinRead();
  held.fileType = stream_->GetFileType();
  held.bytes.assign(bytes.data(), bytes.data() + bytes.size());
  held.needs = tableNeeds_;
  held.end = end - tableStart_;
  held.versionRead = version_;
  held.classesRead = classCount_;
  held.table = table_;
}

const char* VORNUgSectionInfo::Tag() const {
  switch (kind_) {
    case kRecordManager: return "_RM";
    case kCMOD: return "_CM";
    case kOccurrence: return "_OCC";
    case kESS: return "_ESS";
    case kKF: return "_KF";
    default: return "_SECTION";
  }
}

void VORNUgSectionInfo::Clear() {
  const int kind = kind_;
  *this = VORNUgSectionInfo(kind);
}

bool VORNUgSectionInfo::Load(VORNUgMemStream* stream, const VORNUgSectionDirectory& directory, int versionIndex,
                             int kind, bool fileCompressed) {
  Clear();
  kind_ = kind;
  version_ = versionIndex;
  if (!stream || versionIndex == -1) return false;
  CompactMode plain(*stream, false);

  const auto found = std::find_if(directory.begin(), directory.end(),
                                  [kind](const auto& entry) { return entry && entry->GetID() == kind; });
  if (found == directory.end()) return false;
  // The directory names the section: one that cannot be loaded is lost, with every record it holds.
  const long offset = (*found)->GetSectionOffset();
  const long dataStart = offset + (versionIndex < 35 ? 4 : 12);
  const auto where = [&] { return SectionName(kind) + " at offset " + VORNNumberFormat::Int(offset); };
  if (offset < 0 || dataStart + 2 > stream->GetLength()) {
    VORNDiagnostics::Instance().Loss(where() + " lies past the part stream's end at " +
                                     VORNNumberFormat::Int(stream->GetLength()) + ": none of its records is read");
    return false;
  }
  stream->SetOffsetAt(dataStart - 4);
  RecordCursor in(*stream, versionIndex);
  in.skip(Int);
  if (in.charsView(2) != "OM") {
    VORNDiagnostics::Instance().Loss(where() + " does not begin as an object-model section: none of its records is read");
    return false;
  }

  stream_ = stream;
  dataStart_ = dataStart;
  // Another entry may lie right after the entry's offset; the section then still reaches its data start.
  sectionEnd_ = std::max(vornug::SectionEnd(directory, offset, stream->GetLength()), dataStart);
  compressed_ = DetectCompression(directory, fileCompressed);
  ReadHeader();
  if (!TakeKeptClassTable()) {
    StartTableReading();
    ReadClassTable();
    BuildClassHierarchy();
    KeepClassTable();
  }
  ReadObjectCounts();
  ReadObjectPositions();
  ReadRmObjectIds();
  return true;
}

bool VORNUgSectionInfo::DetectCompression(const VORNUgSectionDirectory& directory, bool fileCompressed) {
  RecordCursor in(*stream_, version_);
  auto formatWordAt = [&](long offset) {
    stream_->SetOffsetAt(offset);
    in.skip(3 * Char, 2 * Int);
    return in.i32();
  };
  if (version_ < 31) {
    // Early files mark compression on any section but the last.
    for (std::size_t i = 0; i + 1 < directory.size(); ++i) {
      const long offset = directory[i]->GetSectionOffset() + 4;
      if (offset < 0 || offset >= stream_->GetLength()) continue;
      if (Contains(kEarlyCompressedFormats, formatWordAt(offset))) return true;
    }
    return false;
  }
  if (kind_ == kRecordManager || kind_ == kOccurrence) return Contains(kCompressedFormats, formatWordAt(dataStart_));
  return fileCompressed;
}

void VORNUgSectionInfo::ReadHeader() {
  stream_->SetOffsetAt(dataStart_ + kHeaderOffset);
  RecordCursor in(*stream_, version_);
  in.textView();
  nameBytes_ = in.textView();
  // Every object has a four-byte position and every external reference several bytes, so neither count can exceed
  // the stream's length; this keeps their sum inside an int.
  const int most = stream_->GetLength() / 4;
  objectCount_ = std::clamp(in.i32(), 0, most);
  in.skip(2 * Int);
  classCount_ = std::max(in.i32(), 0);
  externalReferenceCount_ = std::clamp(in.i32(), 0, most);
  in.skip(vornug::from(34)(Int));
  componentNameCount_ = in.i32();
  componentNameTableOffset_ = in.i32();
  externalReferenceTableOffset_ = in.i32();
}

bool VORNUgSectionInfo::ReadClassTable() {
  if (version_ >= 34) {
    CompactMode mode(*stream_, compressed_);
    ReadModernClassTable();
  } else {
    ReadEarlyClassTable();
  }
  IndexClassNames();
  return true;
}

void VORNUgSectionInfo::ReserveClasses(int classes) {
  const auto n = static_cast<std::size_t>(std::max(classes, 0));
  table_->classNameEnds.reserve(table_->classNameEnds.size() + n);
  // Most class names are shorter than this, and none is longer than the bytes left; a longer table grows the text.
  const auto left = static_cast<std::size_t>(std::max(stream_->BytesLeft(), 0));
  table_->classNameText.reserve(table_->classNameText.size() + std::min(32 * n, left));
}

void VORNUgSectionInfo::AddClass(std::string_view name) {
  table_->classNameText.append(name);
  table_->classNameEnds.push_back(table_->classNameText.size());
}

std::string_view VORNUgSectionInfo::ClassNameBytes(std::size_t c) const {
  // The ends were taken from the text as each name was appended: they rise and lie inside it.
  const std::size_t start = c == 0 ? 0 : table_->classNameEnds[c - 1];
  return std::string_view(table_->classNameText.data() + start, table_->classNameEnds[c] - start);
}

const VORNString* VORNUgSectionInfo::ClassNameAt(int classIndex) const {
  const std::size_t classes = ClassNameCount();
  if (classIndex < 0 || static_cast<std::size_t>(classIndex) >= classes) return nullptr;
  // Each section makes the names it is asked for, and the room for them when first asked: most sections are asked
  // for few or none.
  if (classNames_.empty()) {
    classNames_.resize(classes);
    classNameMade_.assign(classes, false);
  }
  const auto c = static_cast<std::size_t>(classIndex);
  if (!classNameMade_[c]) {
    classNames_[c] = VORNString::FromUtf8(ClassNameBytes(c));
    classNameMade_[c] = true;
  }
  return &classNames_[c];
}

std::size_t VORNUgSectionInfo::ClassNameHash(std::size_t c) const {
  return ClassNameIsAscii(c) ? NameHash(ClassNameBytes(c)) : NameHash(std::u16string_view(ClassNameAt(static_cast<int>(c))->Utf16()));
}

bool VORNUgSectionInfo::ClassNameIs(std::size_t c, const VORNString& name) const {
  return ClassNameIsAscii(c) ? SameUnits(ClassNameBytes(c), name.Utf16()) : *ClassNameAt(static_cast<int>(c)) == name;
}

bool VORNUgSectionInfo::SameClassNames(std::size_t a, std::size_t b) const {
  // Bytes that are not ASCII may still make the same text (each malformed sequence makes a replacement character).
  if (ClassNameIsAscii(a) && ClassNameIsAscii(b)) return ClassNameBytes(a) == ClassNameBytes(b);
  return *ClassNameAt(static_cast<int>(a)) == *ClassNameAt(static_cast<int>(b));
}

void VORNUgSectionInfo::IndexClassNames() {
  const std::size_t classes = table_->classNameEnds.size();
  // Most tables are ASCII throughout: one pass over their text marks every name, and names are then hashed and
  // compared as bytes.
  table_->allClassNamesAscii = IsAscii(table_->classNameText);
  const bool allAscii = table_->allClassNamesAscii;
  if (!allAscii) {
    table_->classNameAscii.reserve(classes);
    for (std::size_t c = 0; c < classes; ++c) table_->classNameAscii.push_back(IsAscii(ClassNameBytes(c)));
  }
  std::size_t size = 16;
  while (size < 2 * classes) size *= 2;
  table_->classSlots.assign(size, -1);
  table_->firstClassOfName.resize(classes);
  std::iota(table_->firstClassOfName.begin(), table_->firstClassOfName.end(), 0);
  for (std::size_t c = 0; c < classes; ++c) {
    const std::string_view bytes = ClassNameBytes(c);
    const std::size_t hash = allAscii ? NameHash(bytes) : ClassNameHash(c);
    for (std::size_t slot = hash & (size - 1);; slot = (slot + 1) & (size - 1)) {
      int& held = table_->classSlots[slot];
      if (held < 0) {
        held = static_cast<int>(c);
        break;
      }
      const auto other = static_cast<std::size_t>(held);
      if (allAscii ? ClassNameBytes(other) == bytes : SameClassNames(other, c)) {
        table_->firstClassOfName[c] = held;
        break;
      }
    }
  }
}

// The loops over a section's classes and references run once per class or reference: the stream's value readers
// are taken inline there.
[[gnu::flatten]] void VORNUgSectionInfo::ReadModernClassTable() {
  RecordCursor in(*stream_, version_);
  const auto where = [this] { return std::string("class table of section") + Tag(); };
  const int texts = TableCount(in.i32(), 2, where);
  const bool inPlace = stream_->IsCompressed() && !stream_->IsObjectDumpEnabled();
  int i = 0;
  if (inPlace) {
    InPlaceReader here(in.bytes(in.offset(), static_cast<std::size_t>(std::max(in.left(), 0L))), stream_->IsWinRead());
    for (; i < texts; ++i) {
      const std::uint8_t* item = here.At();
      here.SkipChars(here.Short());
      here.SkipInt();
      if (here.Failed()) {
        here.Restart(item);
        break;
      }
    }
    in.seek(in.offset() + here.Used());
  }
  for (; i < texts && !in.exhausted(); ++i) {
    SkipChars(in, in.i16());
    in.skip(Int);
  }
  in.skip(Short);
  // A class takes at least a name length, a count, a parent, eight bytes and a Short.
  const int classes = TableCount(classCount_, 12, where);
  ReserveClasses(classes);
  table_->parentIndices.reserve(table_->parentIndices.size() + static_cast<std::size_t>(classes));
  int c = 0;
  if (inPlace) {
    InPlaceReader here(in.bytes(in.offset(), static_cast<std::size_t>(std::max(in.left(), 0L))), stream_->IsWinRead());
    for (; c < classes; ++c) {
      const std::uint8_t* item = here.At();
      const std::string_view name = here.Chars(here.Short());
      here.SkipUInt();
      const std::int16_t parent = here.Short();
      here.SkipChars(8);
      if (c + 1 < classes) here.Short();
      if (here.Failed()) {
        here.Restart(item);
        break;
      }
      AddClass(name);
      table_->parentIndices.push_back(parent);
    }
    in.seek(in.offset() + here.Used());
  }
  for (; c < classes; ++c) {
    AddClass(in.charsView(in.i16()));
    in.u32();
    table_->parentIndices.push_back(in.i16());
    in.skip(8 * Char);
    if (c + 1 < classes) in.skip(Short);
  }
  classCount_ = classes;
  ReadClassTableTrailer();
}

void VORNUgSectionInfo::ReadClassTableTrailer() {
  RecordCursor in(*stream_, version_);
  const int start = stream_->GetOffset();
  const std::int32_t declared = in.i32();
  // A record takes at least a Short, a length, two characters and a count.
  const int records = TableCount(declared, 5, [] { return std::string("class-table trailer"); });
  bool taken = declared >= 0 && records == declared;
  for (int r = 0; taken && r < records; ++r) {
    in.skip(Short);
    const std::int16_t length = in.i16();
    if (length < 2) {
      taken = false;
      break;
    }
    // Read as bytes: a name that is not ASCII is no identifier whatever text its bytes make.
    const std::string_view text = in.charsView(length);
    in.u32();
    const auto identifier = [](char c) { return IsIdentifierChar(static_cast<unsigned char>(c)); };
    if (text.size() < 2) {
      taken = false;
    } else if (records == 1) {
      taken = std::all_of(text.begin(), text.end(), identifier);
    } else {
      taken = identifier(text.back());
    }
  }
  if (!taken) {
    TableReached();
    stream_->SetOffsetAt(start);
  }
}

[[gnu::flatten]] void VORNUgSectionInfo::ReadEarlyClassTable() {
  RecordCursor in(*stream_, version_);
  const auto where = [this] { return std::string("class table of section") + Tag(); };
  const int classes = TableCount(classCount_, 12, where);
  if (version_ >= 16) {
    table_->parentIndices.reserve(static_cast<std::size_t>(classes));
    for (int c = 0; c < classes; ++c) table_->parentIndices.push_back(in.i16());
    in.skip(Char);
    if (kind_ != kOccurrence && version_ < 26) {
      // Files of this age whose table starts with the meta class are laid out as version index 25.
      const int start = stream_->GetOffset();
      if (in.charsView(in.i16()) == "UGS::OM::Meta") version_ = 25;
      TableReached();
      stream_->SetOffsetAt(start);
    }
  } else {
    // The search looks at bytes as far as it has to: a table found so is not kept.
    tableKeepable_ = false;
    const long om = stream_->searchFrom("OM", stream_->GetOffset(), false);
    if (om >= 2) stream_->SetOffsetAt(om - 2);
  }
  ReserveClasses(classes);
  for (int c = 0; c < classes; ++c) {
    SkipChars(in, in.i16());
    in.skip(Int);
    AddClass(in.charsView(in.i16()));
    in.skip(FieldRun(Char, c + 1 < classes ? 5 : 4));
  }
  classCount_ = classes;
  SkipOptionalAttributes();
}

void VORNUgSectionInfo::SkipOptionalAttributes() {
  RecordCursor in(*stream_, version_);
  const int start = stream_->GetOffset();
  if (in.charsView(7) != "opt_att") {
    TableReached();
    stream_->SetOffsetAt(start);
    return;
  }
  const int records = TableCount(in.i32(), 17, [] { return std::string("optional attributes"); });
  auto skipText = [&] {
    const int length = std::max<int>(in.i16(), 0);
    stream_->SetOffsetAt(static_cast<long long>(stream_->GetOffset()) + length);
  };
  for (int r = 0; r < records && !in.exhausted(); ++r) {
    in.skip(Char);
    skipText();
    in.skip(Int);
    skipText();
    skipText();
    in.skip(Int);
  }
}

void VORNUgSectionInfo::BuildClassHierarchy() {
  if (table_->parentIndices.empty()) return;

  // Children by index first, so that every node gets all its children whatever order the table lists them in: the
  // children of class p are childList[firstChild[p] .. firstChild[p + 1]), in table order.
  const int classes = static_cast<int>(table_->parentIndices.size());
  // Class 0 can be a parent like any other; only 0xFFFF means none.
  const auto parentOf = [&](int i) {
    const int parent = table_->parentIndices[static_cast<std::size_t>(i)];
    return parent >= 0 && parent < classes && parent != i ? parent : -1;
  };
  // Each class's count of children first; their running sums then give where each class's children end, and the
  // children, placed from the last class backwards, move each end down to where the class's children start.
  std::vector<int> firstChild(static_cast<std::size_t>(classes) + 1, 0);
  int root = -1;
  // The classes that have children: every class above another in the tree is one of them.
  int parents = 0;
  for (int i = 0; i < classes; ++i) {
    if (const int parent = parentOf(i); parent >= 0) {
      if (firstChild[static_cast<std::size_t>(parent)]++ == 0) ++parents;
    } else if (table_->parentIndices[static_cast<std::size_t>(i)] < 0) {
      root = i;
    }
  }
  if (root < 0) return;
  std::partial_sum(firstChild.begin(), firstChild.end(), firstChild.begin());
  std::vector<int> childList(static_cast<std::size_t>(firstChild.back()));
  for (int i = classes - 1; i >= 0; --i) {
    if (const int parent = parentOf(i); parent >= 0) childList[static_cast<std::size_t>(--firstChild[parent])] = i;
  }
  table_->classRoot = root;
  table_->firstChild = std::move(firstChild);
  table_->childList = std::move(childList);

  // The tree is walked in place, without recursion; its nodes are made only when someone asks for it. Every class
  // has one parent, so each is met once.
  struct Step {
    int node;
    int depth;
  };
  // Each class is pending at most once in either walk.
  std::vector<Step> pending;
  pending.reserve(static_cast<std::size_t>(classes));
  // A class as deep as d below the root has d classes above it, each with children: a table with no more parents
  // than the limit allows needs no walk to be found shallow enough.
  if (parents > kMaxHierarchyDepth) {
    pending.push_back({root, 0});
    bool tooDeep = false;
    while (!pending.empty()) {
      const Step at = pending.back();
      pending.pop_back();
      if (at.depth > kMaxHierarchyDepth) {
        tooDeep = true;
        break;
      }
      for (const int child : ChildrenOf(at.node)) pending.push_back({child, at.depth + 1});
    }
    if (tooDeep) {
      VORNDiagnostics::Instance().Warning(std::string("class tree of section") + Tag() + " cut: too deep");
      // The warning belongs to each file whose tree it is.
      tableKeepable_ = false;
    }
  }

  // The root, the classes right below it and everything derived from the sub-object class hold no objects of
  // their own, listed depth first in table order. The tree stops where it is cut.
  const auto collect = [&](int top) {
    pending.clear();
    pending.push_back({top, 1});
    while (!pending.empty()) {
      const Step at = pending.back();
      pending.pop_back();
      if (at.node != top) table_->classesWithoutObjects.push_back(at.node);
      if (at.depth > kMaxHierarchyDepth) continue;
      const std::span<const int> children = ChildrenOf(at.node);
      for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back({*child, at.depth + 1});
    }
  };
  const VORNString& subObject = vornug::ClassNameOf(vornug::Kind::UGSSubObject, version_);
  // Each class is listed once at most, a sub-object class once more: room for the classes at once.
  table_->classesWithoutObjects.reserve(static_cast<std::size_t>(classes) + 1);
  table_->classesWithoutObjects.push_back(root);
  for (const int child : ChildrenOf(root)) {
    table_->classesWithoutObjects.push_back(child);
    if (ClassNameIs(static_cast<std::size_t>(child), subObject)) {
      table_->classesWithoutObjects.push_back(child);
      collect(child);
    }
  }
}

const VORNUgClassHierarchy& VORNUgSectionInfo::GetClassHierarchy() const {
  if (classHierarchyBuilt_ || table_->classRoot < 0) return classHierarchy_;
  classHierarchyBuilt_ = true;
  std::function<void(VORNUgClassHierarchy&, int)> fill = [&](VORNUgClassHierarchy& node, int depth) {
    if (depth > kMaxHierarchyDepth) return;
    const std::span<const int> children = ChildrenOf(node.classIndex);
    node.children.reserve(children.size());
    for (const int child : children) {
      VORNUgClassHierarchy& added = node.children.emplace_back();
      added.classIndex = child;
      added.parentIndex = node.classIndex;
      fill(added, depth + 1);
    }
  };
  classHierarchy_.classIndex = table_->classRoot;
  classHierarchy_.parentIndex = table_->parentIndices[static_cast<std::size_t>(table_->classRoot)];
  fill(classHierarchy_, 0);
  return classHierarchy_;
}

void VORNUgSectionInfo::ReadCounts(long from) {
  stream_->SetOffsetAt(from);
  RecordCursor in(*stream_, version_);
  CompactMode mode(*stream_, version_ >= 34 && compressed_);
  const auto most = static_cast<std::uint32_t>(CountLimit());
  for (int& count : classObjectCounts_) count = static_cast<int>(std::min(in.u32(), most));
}

void VORNUgSectionInfo::ForceEmptyClasses(long countsStart) {
  // Sub-objects are stored inside their owners and have no positions of their own, whatever count the table gives
  // their classes. The header's object count tells whether the tree said so rightly: when the counts as read already
  // add up to it and the forced ones do not, the counts are kept.
  const std::int64_t asRead = std::accumulate(classObjectCounts_.begin(), classObjectCounts_.end(), std::int64_t{0});
  std::int64_t forced = asRead;
  for (const int c : table_->classesWithoutObjects) {
    forced -= std::exchange(classObjectCounts_[static_cast<std::size_t>(c)], 0);
  }
  if (forced != objectCount_ && asRead == objectCount_) {
    VORNDiagnostics::Instance().Warning(std::string("section") + Tag() +
                                        ": counts of classes without objects kept, as the table's total says");
    const long after = stream_->GetOffset();
    ReadCounts(countsStart);
    stream_->SetOffsetAt(after);
  }
}

std::int64_t VORNUgSectionInfo::TotalAsRead(long countsStart) const {
  std::int64_t total = 0;
  const int most = CountLimit();
  const long after = stream_->GetOffset();
  stream_->SetOffsetAt(countsStart);
  {
    RecordCursor in(*stream_, version_);
    CompactMode mode(*stream_, version_ >= 34 && compressed_);
    for (const int count : classObjectCounts_) {
      const std::uint32_t read = in.u32();
      total += count == most ? read : count;
    }
  }
  stream_->SetOffsetAt(after);
  return total;
}

[[gnu::flatten]] void VORNUgSectionInfo::ReadObjectCounts() {
  const std::size_t classes = ClassNameCount();
  const long countsStart = stream_->GetOffset();
  classObjectCounts_.resize(classes);
  ReadCounts(countsStart);
  if (version_ >= 32) ForceEmptyClasses(countsStart);
  if (version_ >= 34) {
    // Four plain bytes for each class, read as one run.
    attributeTableOffsets_.resize(classes);
    stream_->ExtractUInts(attributeTableOffsets_.data(), static_cast<int>(classes));
  }

  // Every object has a four-byte position after the counts: a total that the bytes left cannot hold is cut from the
  // last classes backwards.
  std::int64_t room = stream_->BytesLeft() / 4;
  const std::int64_t total = std::accumulate(classObjectCounts_.begin(), classObjectCounts_.end(), std::int64_t{0});
  if (total > room) {
    VORNDiagnostics::Instance().Warning(std::string("object counts of section") + Tag() + ": " +
                                        VORNNumberFormat::Int(TotalAsRead(countsStart)) + " objects, room for " +
                                        VORNNumberFormat::Int(room) + " positions at offset " +
                                        VORNNumberFormat::Int(stream_->GetOffset()));
    for (int& count : classObjectCounts_) {
      count = static_cast<int>(std::min<std::int64_t>(count, room));
      room -= count;
    }
  }

  // The counts now fit the stream, and so their sums an int.
  classStart_.resize(classes + 1);
  classStart_[0] = 0;
  std::partial_sum(classObjectCounts_.begin(), classObjectCounts_.end(), classStart_.begin() + 1);
}

void VORNUgSectionInfo::ReadObjectPositions() {
  RecordCursor in(*stream_, version_);
  const auto count = static_cast<std::size_t>(classStart_.back());
  objectPositionStore_ = std::make_unique_for_overwrite<std::int32_t[]>(count);
  objectPositions_ = {objectPositionStore_.get(), count};
  in.i32s(objectPositions_);
}

void VORNUgSectionInfo::ReadRmObjectIds() {
  RecordCursor in(*stream_, version_);
  int first = -1;
  int listed = 0;
  if (kind_ == kCMOD) {
    // Objects of the record-manager list carry no id of their own.
    const int list = GetClassIndex(vornug::ClassNameOf(vornug::Kind::CmList, version_));
    if (list > 0) {
      first = FirstObjectOfClass(list);
      listed = classObjectCounts_[static_cast<std::size_t>(list)];
    }
  }
  const int stored = vornug::CheckedCount(*stream_, in.i32(), 4,
                                          [this] { return std::string("record-manager ids of section") + Tag(); });
  const int total = stored + listed;
  rmObjectIdCount_ = static_cast<std::size_t>(total);
  rmObjectIds_ = std::make_unique_for_overwrite<int[]>(rmObjectIdCount_);
  const std::span<int> ids(rmObjectIds_.get(), rmObjectIdCount_);
  // Ids are stored for every object but those of the list, which have none.
  const auto before = static_cast<std::size_t>(first >= 0 ? std::min(first, total) : total);
  const auto after = static_cast<std::size_t>(first >= 0 ? std::min(first + listed, total) : total);
  in.i32s(ids.first(before));
  std::fill(ids.begin() + static_cast<std::ptrdiff_t>(before), ids.begin() + static_cast<std::ptrdiff_t>(after), -1);
  in.i32s(ids.subspan(after));
}

[[gnu::flatten]] void VORNUgSectionInfo::ReadExternalReferences() {
  if (!stream_ || externalReferencesRead_ || externalReferenceTableOffset_ < 0) return;
  externalReferencesRead_ = true;
  const int kept = stream_->GetOffset();
  stream_->SetOffsetAt(static_cast<long long>(dataStart_) + externalReferenceTableOffset_);
  RecordCursor in(*stream_, version_);
  // A reference takes at least a type byte and three values.
  const int minBytes = stream_->IsCompressed() ? 4 : 13;
  const int count = vornug::CheckedCount(*stream_, externalReferenceCount_, minBytes,
                                         [this] { return std::string("external references of section") + Tag(); });
  externalReferences_.resize(static_cast<std::size_t>(count));
  std::size_t k = 0;
  if (stream_->IsCompressed() && !stream_->IsObjectDumpEnabled()) {
    InPlaceReader here(in.bytes(in.offset(), static_cast<std::size_t>(std::max(in.left(), 0L))), stream_->IsWinRead());
    for (; k < externalReferences_.size(); ++k) {
      const std::uint8_t* item = here.At();
      externalReferences& reference = externalReferences_[k];
      if (here.Byte() != 5) here.SkipChars(1);
      reference.first = here.Int();
      reference.id = static_cast<int>(here.UInt());
      reference.third = here.Int();
      if (version_ >= 29) reference.fourth = here.Int();
      // The reference is read again, whole, through the cursor.
      if (here.Failed()) {
        here.Restart(item);
        break;
      }
    }
    in.seek(in.offset() + static_cast<long>(here.Used()));
  }
  for (; k < externalReferences_.size(); ++k) {
    externalReferences& reference = externalReferences_[k];
    const std::uint8_t type = in.u8();
    if (type != 5) in.skip(Char);
    reference.first = in.i32();
    reference.id = static_cast<int>(in.u32());
    reference.third = in.i32();
    if (version_ >= 29) reference.fourth = in.i32();
  }
  stream_->SetOffsetAt(kept);
}

const VORNDynamicArray<VORNString>& VORNUgSectionInfo::GetClassNames() const {
  for (std::size_t c = 0; c < ClassNameCount(); ++c) ClassNameAt(static_cast<int>(c));
  return classNames_;
}

int VORNUgSectionInfo::GetClassIndex(const VORNString& name) const {
  const std::size_t size = table_->classSlots.size();
  if (size == 0) return -1;
  for (std::size_t slot = NameHash(std::u16string_view(name.Utf16())) & (size - 1);; slot = (slot + 1) & (size - 1)) {
    const int held = table_->classSlots[slot];
    if (held < 0) return -1;
    if (ClassNameIs(static_cast<std::size_t>(held), name)) return held;
  }
}

VORNUgSectionInfo::KindAnswers& VORNUgSectionInfo::ClassTable::AnswersAt(int version, bool drafting) {
  const std::lock_guard<std::mutex> hold(answersLock);
  for (const std::unique_ptr<KindAnswers>& answers : kindAnswers) {
    if (answers->version == version && answers->drafting == drafting) return *answers;
  }
  KindAnswers& answers = *kindAnswers.emplace_back(std::make_unique<KindAnswers>());
  answers.version = version;
  answers.drafting = drafting;
  return answers;
}

int VORNUgSectionInfo::LookUpClassOfKind(vornug::Kind kind, int version) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k >= kKindCount) return -1;
  // The switch is taken as it stands when the section first asks at the version, as the names it finds would be.
  if (!classOfKind_ || version != classOfKindVersion_) {
    classOfKind_ = &table_->AnswersAt(version, vornug::DraftingPmiNamesOn());
    classOfKindVersion_ = version;
  }
  std::atomic<int>& answer = classOfKind_->classOf[k];
  if (const int kept = answer.load(std::memory_order_relaxed); kept != kKindNotLookedUp) return kept - kKindAnswerBias;
  const std::string_view bytes = vornug::ClassNameBytesOf(kind, version);
  const int index = bytes.empty() ? -1 : FindClass(bytes, kind, version);
  answer.store(index + kKindAnswerBias, std::memory_order_relaxed);
  return index;
}

int VORNUgSectionInfo::FindClass(std::string_view ascii, vornug::Kind kind, int version) const {
  const std::size_t size = table_->classSlots.size();
  if (size == 0) return -1;
  // An ASCII name hashes alike as bytes and as text; a class of other bytes is compared as text.
  for (std::size_t slot = NameHash(ascii) & (size - 1);; slot = (slot + 1) & (size - 1)) {
    const int held = table_->classSlots[slot];
    if (held < 0) return -1;
    const auto c = static_cast<std::size_t>(held);
    if (ClassNameIsAscii(c) ? ClassNameBytes(c) == ascii : *ClassNameAt(held) == vornug::ClassNameOf(kind, version)) {
      return held;
    }
  }
}

void VORNUgSectionInfo::GetClassName(int classIndex, VORNString& out) const {
  if (const VORNString* name = ClassNameAt(classIndex)) out = *name;
}

int VORNUgSectionInfo::FindClassOfObject(int objectNumber) const {
  if (objectNumber < 0 || classStart_.empty() || objectNumber >= classStart_.back()) return -1;
  // The last class that starts at or before the number; classes without objects share their start with the next.
  const auto it = std::upper_bound(classStart_.begin(), classStart_.end(), objectNumber);
  lastClassFound_ = static_cast<int>(it - classStart_.begin()) - 1;
  return lastClassFound_;
}

bool VORNUgSectionInfo::GetClassNameOfObject(int objectNumber, VORNString& out) const {
  if (objectNumber < 0 || objectNumber >= GetNoOfObjectLinks()) return false;
  const int c = ClassOfObject(objectNumber);
  if (c < 0) return false;
  out = *ClassNameAt(c);
  return true;
}

bool VORNUgSectionInfo::IsObjectOfClass(int objectNumber, const VORNString& name) const {
  if (objectNumber < 0 || objectNumber >= GetNoOfObjectLinks()) return false;
  const int c = GetClassIndex(name);
  if (c < 0) return false;
  const auto index = static_cast<std::size_t>(c);
  return objectNumber >= classStart_[index] && objectNumber < classStart_[index + 1];
}

bool VORNUgSectionInfo::IsOfAnyKind(int objectNumber, std::span<const vornug::Kind> kinds) const {
  const int c = ClassOfObject(objectNumber);
  if (c < 0) return false;
  // The class bears a kind's name when the first class of its name is the one the kind's name finds.
  const int first = table_->firstClassOfName[static_cast<std::size_t>(c)];
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](vornug::Kind kind) { return ClassIndexOfKind(kind, version_) == first; });
}

int VORNUgSectionInfo::GetNoOfObjectsOfClass(int classIndex) const {
  if (classIndex < 0 || classIndex >= static_cast<int>(classObjectCounts_.size())) return 0;
  return classObjectCounts_[static_cast<std::size_t>(classIndex)];
}

long VORNUgSectionInfo::GetObjectPosition(int objectNumber) const {
  if (objectNumber < 0 || objectNumber >= static_cast<int>(objectPositions_.size())) return -1;
  return objectPositions_[static_cast<std::size_t>(objectNumber)];
}

int VORNUgSectionInfo::GetObjectIndexFromRmId(int id) const {
  if (id == -1) return -1;
  // A file asks for a few objects by id, a large section holds thousands in no order. Sorting the ids costs about as
  // much as scanning them thirty times over: lookups scan until they have read that many ids, and only a section
  // asked more often is indexed.
  constexpr std::size_t kScansPerSort = 30;
  if (!objectByRmIdBuilt_ && rmIdsScanned_ < kScansPerSort * rmObjectIdCount_) {
    const int found = FindObjectIndexOfRmId(id);
    rmIdsScanned_ += found < 0 ? rmObjectIdCount_ : static_cast<std::size_t>(found) + 1;
    return found;
  }
  if (!objectByRmIdBuilt_) {
    objectByRmIdBuilt_ = true;
    objectByRmId_ = SortedByRmId({rmObjectIds_.get(), rmObjectIdCount_});
  }
  // The first object that bears the id.
  const std::uint64_t key = RmIdKey(id, 0);
  const auto it = std::lower_bound(objectByRmId_.begin(), objectByRmId_.end(), key);
  return it == objectByRmId_.end() || (*it >> 32) != (key >> 32) ? -1 : static_cast<int>(*it & 0xFFFF'FFFFu);
}

int VORNUgSectionInfo::FindObjectIndexOfRmId(int id) const {
  const std::span<const int> ids(rmObjectIds_.get(), rmObjectIdCount_);
  const auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

int VORNUgSectionInfo::GetExternalReferenceId(int link) const {
  const long k = compressed_ ? link : static_cast<long>(link) - static_cast<long>(objectPositions_.size());
  if (k < 0 || k >= static_cast<long>(externalReferences_.size())) return -1;
  return externalReferences_[static_cast<std::size_t>(k)].id;
}

bool VORNUgSectionInfo::HasExternalReferenceId(int id) const {
  return std::any_of(externalReferences_.begin(), externalReferences_.end(),
                     [id](const externalReferences& r) { return r.id == id; });
}

const VORNString& VORNUgSectionInfo::GetName() const {
  if (!nameMade_) {
    name_ = VORNString::FromUtf8(nameBytes_);
    nameMade_ = true;
  }
  return name_;
}

const VORNUgSectionInfo::ClassValueLists* VORNUgSectionInfo::ClassValues(int classIndex) const {
  if (classIndex < 0) return nullptr;
  auto it = classValueLists_.find(classIndex);
  if (it == classValueLists_.end()) {
    // Without the stream nothing more can be read; lists read before stay usable.
    if (!stream_) return nullptr;
    it = classValueLists_.try_emplace(classIndex).first;
    it->second.found = ReadClassAttributeValues(static_cast<std::size_t>(classIndex), it->second);
  }
  return it->second.found ? &it->second : nullptr;
}

bool VORNUgSectionInfo::ReadClassAttributeValues(std::size_t c, ClassValueLists& lists) const {
  const std::int32_t offset = c < attributeTableOffsets_.size() ? static_cast<std::int32_t>(attributeTableOffsets_[c]) : 0;
  if (offset <= 0) return false;
  const int kept = stream_->GetOffset();
  const bool reached = stream_->SetOffsetAt(static_cast<long long>(dataStart_) + offset);
  if (!reached) {
    stream_->SetOffsetAt(kept);
    return false;
  }
  RecordCursor in(*stream_, version_);
  const int minBytes = stream_->IsCompressed() ? 1 : 4;
  const auto where = [&] { return "attribute table of class " + ClassNameAt(static_cast<int>(c))->ToAscii('_'); };
  const int n = vornug::CheckedCount(*stream_, in.i32(), minBytes, where);
  const int m = vornug::CheckedCount(*stream_, in.i32(), minBytes, where);
  VORNDynamicArray<std::string>& first = lists.first;
  VORNDynamicArray<std::string>& second = lists.second;
  first.reserve(static_cast<std::size_t>(n));
  second.reserve(static_cast<std::size_t>(m));
  // The values are read in place up to the first that does not lie whole in the bytes left, and through the cursor
  // from there.
  bool inPlace = stream_->IsCompressed() && !stream_->IsObjectDumpEnabled();
  const long from = in.offset();
  InPlaceReader here(inPlace ? in.bytes(from, static_cast<std::size_t>(std::max(in.left(), 0L)))
                             : std::span<const std::uint8_t>(),
                     stream_->IsWinRead());
  const auto text = [&]() -> std::string_view {
    if (inPlace) {
      const std::uint8_t* item = here.At();
      const std::int32_t length = here.Int();
      const std::string_view value = length > 0 ? here.Chars(length) : std::string_view();
      if (!here.Failed()) return value;
      here.Restart(item);
      in.seek(from + static_cast<long>(here.Used()));
      inPlace = false;
    }
    return in.textView();
  };
  for (int i = 0; i < n; ++i) first.emplace_back(text());
  for (int i = 0; i < m; ++i) {
    std::string_view value = text();
    if (version_ >= vornug::kUnprefixedValuesVersion) {
      if (value.starts_with("NX_")) value.remove_prefix(3);
      if (value.empty() && !second.empty() && second.back() == "MaterialMissingAssignments") value = "TRUE";
    }
    second.emplace_back(value);
  }
  stream_->SetOffsetAt(kept);
  return true;
}

const std::string* VORNUgSectionInfo::ValueAt(int classIndex, int i, int kind) const {
  const ClassValueLists* lists = ClassValues(classIndex);
  if (!lists) return nullptr;
  const auto& list = kind == 5 ? lists->first : lists->second;
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

VORNResult VORNUgSectionInfo::ValueAt(int classIndex, int i, int kind, VORNString& out) const {
  const std::string* value = ValueAt(classIndex, i, kind);
  if (!value) return kVORNFailure;
  out = VORNString::FromUtf8(*value);
  return kVORNSuccess;
}

VORNResult VORNUgSectionInfo::GetAttributeValueFromIndex(const VORNString& className, int i, int kind,
                                                         VORNString& out) const {
  return ValueAt(GetClassIndex(className), i, kind, out);
}

const std::string* VORNUgSectionInfo::AttributeValueBytes(int objectNumber, int i, int kind) const {
  if (objectNumber < 0 || objectNumber >= GetNoOfObjectLinks()) return nullptr;
  const int c = ClassOfObject(objectNumber);
  // The lists belong to the first class of the object's class name.
  return c < 0 ? nullptr : ValueAt(table_->firstClassOfName[static_cast<std::size_t>(c)], i, kind);
}

std::span<const std::string> VORNUgSectionInfo::AttributeValueList(int objectNumber, int kind) const {
  if (objectNumber < 0 || objectNumber >= GetNoOfObjectLinks()) return {};
  const int c = ClassOfObject(objectNumber);
  const ClassValueLists* lists = c < 0 ? nullptr : ClassValues(table_->firstClassOfName[static_cast<std::size_t>(c)]);
  if (!lists) return {};
  return kind == 5 ? lists->first : lists->second;
}

long VORNUgSectionInfo::AttributeValuesStart(int objectNumber) const {
  if (!stream_ || objectNumber < 0 || objectNumber >= GetNoOfObjectLinks()) return -1;
  const int c = ClassOfObject(objectNumber);
  if (c < 0) return -1;
  // The lists belong to the first class of the object's class name.
  const auto first = static_cast<std::size_t>(table_->firstClassOfName[static_cast<std::size_t>(c)]);
  if (first >= attributeTableOffsets_.size()) return -1;
  const auto offset = static_cast<std::int32_t>(attributeTableOffsets_[first]);
  return offset > 0 ? dataStart_ + offset : -1;
}

VORNResult VORNUgSectionInfo::GetAttributeValueFromIndex(int objectNumber, int i, int kind, VORNString& out) const {
  const std::string* value = AttributeValueBytes(objectNumber, i, kind);
  if (!value) return kVORNFailure;
  out = VORNString::FromUtf8(*value);
  return kVORNSuccess;
}

void VORNUgSectionInfo::DumpClassHierarchy(std::FILE* file, const VORNUgClassHierarchy& node, int depth) const {
  if (!file || depth > kMaxHierarchyDepth) return;
  for (int t = 0; t < depth; ++t) std::fputc('\t', file);
  VORNString name;
  GetClassName(node.classIndex, name);
  std::fprintf(file, "(%d) \t%d %s\n", depth, node.classIndex, name.ToAscii('_').c_str());
  for (const auto& child : node.children) DumpClassHierarchy(file, child, depth + 1);
}

void VORNUgSectionInfo::Dump(const VORNFilePath& base) {
  const std::string stem = base.GetName().ToAscii('_') + Tag();
  if (table_->classRoot > 0) {
    if (auto tree = VORNDumpFiles::Create(stem + "_HierarchyInfo.txt")) DumpClassHierarchy(tree.get(), GetClassHierarchy(), 0);
  }
  auto file = VORNDumpFiles::Create(stem + "_sectioninfo.txt");
  if (!file) return;
  std::FILE* f = file.get();
  int listed = 0;
  for (std::size_t c = 0; c < ClassNameCount(); ++c) {
    std::fprintf(f, "\n%s [%d]", ClassNameAt(static_cast<int>(c))->ToAscii('_').c_str(), static_cast<int>(c));
    if (classObjectCounts_[c] < 1) {
      std::fprintf(f, "\n--NILL--\n");
      continue;
    }
    for (int i = 0; i < classObjectCounts_[c]; ++i) {
      const int n = classStart_[c] + i;
      std::fprintf(f, " \n[ %5d]  [ %d] (id: %d), Offset %ld", n, i, GetRmObjectId(n),
                   dataStart_ + objectPositions_[static_cast<std::size_t>(n)]);
      ++listed;
    }
  }
  ReadExternalReferences();
  if (listed != objectCount_) {
    std::fprintf(f, " \n*** ERROR*** Object Offsets got mismatched. Original defined in File %d and Read by us %d",
                 objectCount_, listed);
  }
  std::fprintf(f, " \nExternal References----");
  std::fprintf(f, " \n Count: %7d StartOffset: %7ld", externalReferenceCount_,
               dataStart_ + externalReferenceTableOffset_);
  for (std::size_t k = 0; k < externalReferences_.size(); ++k) {
    const auto& r = externalReferences_[k];
    const int n = objectCount_ + static_cast<int>(k);
    if (version_ >= 29) {
      std::fprintf(f, " \n[ %7d]  [ %7d] %7d %7d %7d %7d", n, static_cast<int>(k), r.first, r.id, r.third, r.fourth);
    } else {
      std::fprintf(f, " \n[ %7d]  [ %7d] %7d %7d %7d", n, static_cast<int>(k), r.first, r.id, r.third);
    }
  }
}
