#include "platform/storage/compound_file.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace VORNStorage {

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;  // the header's fields; a 4096-byte sector file pads it to a whole sector
constexpr std::uint16_t kByteOrderMark = 0xFFFE;

// Sector numbers above this one are markers.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

constexpr std::uint32_t kHeaderFatSectors = 109;  // FAT sector numbers held by the header itself
constexpr std::uint32_t kEntrySize = 128;
constexpr std::uint32_t kNameBytes = 64;
constexpr std::uint32_t kMiniSectorShift = 6;
constexpr std::uint32_t kMiniSectorSize = 1u << kMiniSectorShift;
// Streams shorter than this live in the mini stream. The format fixes the value; the header's copy is not trusted.
constexpr std::uint64_t kMiniStreamCutoff = 4096;

enum EntryType : std::uint8_t { kUnused = 0, kStorageEntry = 1, kStreamEntry = 2, kRootEntry = 5 };

// Every integer of a compound file is little-endian, whatever the machine.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

}  // namespace

// An allocation table, one entry per sector: made without being filled first, as each entry is read or set.
class AllocationTable {
 public:
  explicit AllocationTable(std::size_t size = 0)
      : entries_(std::make_unique_for_overwrite<std::uint32_t[]>(size)), size_(size) {}
  std::uint32_t* data() { return entries_.get(); }
  std::span<const std::uint32_t> entries() const { return {entries_.get(), size_}; }

 private:
  std::unique_ptr<std::uint32_t[]> entries_;
  std::size_t size_;
};

// A directory entry as the directory holds it; the name stays in the entry, so reading a directory allocates
// nothing per entry.
struct Entry {
  char16_t name[kNameBytes / 2];  // a name without its terminating zero may fill the whole field
  std::uint8_t nameLength = 0;
  std::uint8_t type = kUnused;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;

  std::u16string_view Name() const { return {name, nameLength}; }
};

// The marks that walks over chains and sibling trees leave, one per sector, mini sector or entry. A place is seen in
// the current walk when its mark is the walk's number, so a walk never has to clear what the one before it left.
class WalkMarks {
 public:
  // Makes room for places 0 .. n - 1.
  void Fit(std::size_t n) {
    if (marks_.size() < n) marks_.resize(n, 0);
  }
  void Begin() {
    if (++walk_ == 0) {
      std::fill(marks_.begin(), marks_.end(), 0);
      walk_ = 1;
    }
  }
  // True the first time the walk comes to `place`.
  bool Mark(std::uint32_t place) {
    if (marks_[place] == walk_) return false;
    marks_[place] = walk_;
    return true;
  }

 private:
  std::vector<std::uint32_t> marks_;
  std::uint32_t walk_ = 0;
};

// The open file with its allocation tables and directory, read once at open.
class CompoundFile {
 public:
  Status Open(const VORNFilePath& path);
  // A file the caller opened, read through `read`.
  Status Open(std::uint64_t size, Storage::ReadAt read);

  std::size_t EntryCount() const { return entries_.size(); }
  const Entry& At(std::uint32_t index) const { return entries_[index]; }
  // The first child of `storage` named `name`, searched over the whole sibling tree.
  bool Find(std::uint32_t storage, std::u16string_view name, std::uint32_t& found) const;
  std::uint64_t FileSize() const { return fileSize_; }
  Status ReadStream(const Entry& entry, std::span<std::uint8_t> out);
  // Where the first `size` bytes of the stream lie in the file: `take(offset, n)` is called for each run of bytes
  // that follow one another, in stream order and each as long as it can be, once the whole chain has been checked.
  // kBadStream, before any run is taken, when the stream is shorter, its chain is broken, or a run leaves the file;
  // kBadStream too when `take` returns false.
  template <class Take>
  Status Runs(const Entry& entry, std::size_t size, Take&& take) const;

 private:
  // The header, allocation tables and directory, once the file's size and bytes are at hand.
  Status Load();
  Status ReadHeader(const std::uint8_t* header);
  Status ReadFat(const std::uint8_t* header);
  Status ReadDirectory();
  void ReadMiniStream();
  // Follows a chain for at most `limit` sectors, and counts them in `length`; false when it leaves `domain` or
  // comes back to a sector. The sectors are then the first `length` links from `start`.
  bool Walk(std::uint32_t start, std::span<const std::uint32_t> table, std::uint32_t domain, std::uint64_t limit,
            std::uint64_t& length) const;
  // Reads the first `needed` table entries held in the given sectors; those of a sector cut short by the end of
  // the file read as free. Entries past `needed` name places that no chain may enter and are not read.
  AllocationTable ReadTable(const std::vector<std::uint32_t>& sectors, std::size_t needed);
  // `n` bytes at `offset`, all of them inside the file.
  bool ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t n);
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (static_cast<std::uint64_t>(sector) + 1) << shift_; }
  // Mini sectors that begin inside the mini stream.
  std::uint32_t MiniSectorCount() const {
    return static_cast<std::uint32_t>((miniStreamSize_ + kMiniSectorSize - 1) >> kMiniSectorShift);
  }

  // The file is read through the caller's reads, or through a stream of its own that the reads hold.
  Storage::ReadAt read_;
  std::uint64_t fileSize_ = 0;
  bool version3_ = true;
  std::uint32_t shift_ = 9;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t sectorCount_ = 0;  // sectors that begin inside the file
  std::uint32_t firstDirectorySector_ = kEndOfChain;
  std::uint32_t firstMiniFatSector_ = kEndOfChain;
  AllocationTable fat_;
  AllocationTable miniFat_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> miniStreamSectors_;
  std::uint64_t miniStreamSize_ = 0;  // what the mini stream's chain really holds
  // Scratch of the walks, made to size as the tables are read. Like the reads of the file, walks are not made from
  // two threads at once.
  mutable WalkMarks marks_;
  mutable std::vector<std::uint32_t> pending_;  // the siblings that Find has still to look at
};

Status CompoundFile::Open(const VORNFilePath& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path.Native(), ec);
  if (ec) return Status::kCannotOpen;
  auto in = std::make_shared<std::ifstream>(path.Native(), std::ios::binary);
  if (!*in) return Status::kCannotOpen;
  return Open(size, [in](std::uint64_t offset, std::span<std::uint8_t> out) {
    in->clear();
    in->seekg(static_cast<std::streamoff>(offset));
    in->read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<std::size_t>(in->gcount()) == out.size();
  });
}

Status CompoundFile::Open(std::uint64_t size, Storage::ReadAt read) {
  if (!read) return Status::kCannotOpen;
  read_ = std::move(read);
  fileSize_ = size;
  return Load();
}

Status CompoundFile::Load() {
  std::uint8_t header[kHeaderSize] = {};
  // The signature and the header in one read: a file too short for the header is still told by its signature.
  const auto held = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kHeaderSize));
  if (held < sizeof kSignature || !ReadAt(0, header, held)) return Status::kNotStorageFile;
  if (!std::equal(header, header + sizeof kSignature, kSignature)) return Status::kNotStorageFile;
  if (held < kHeaderSize) return Status::kBadHeader;
  if (const Status s = ReadHeader(header); s != Status::kOk) return s;
  if (const Status s = ReadFat(header); s != Status::kOk) return s;
  if (const Status s = ReadDirectory(); s != Status::kOk) return s;
  // A broken mini stream only spoils the short streams; the others can still be read.
  ReadMiniStream();
  return Status::kOk;
}

Status CompoundFile::ReadHeader(const std::uint8_t* header) {
  const std::uint16_t major = U16(header + 26);
  const std::uint16_t byteOrder = U16(header + 28);
  const std::uint16_t sectorShift = U16(header + 30);
  const std::uint16_t miniShift = U16(header + 32);
  if ((major != 3 && major != 4) || byteOrder != kByteOrderMark) return Status::kBadHeader;
  if ((sectorShift != 9 && sectorShift != 12) || miniShift != kMiniSectorShift) return Status::kBadHeader;
  version3_ = major == 3;
  shift_ = sectorShift;
  sectorSize_ = 1u << shift_;
  // The header takes the place of sector -1.
  const std::uint64_t body = fileSize_ > sectorSize_ ? fileSize_ - sectorSize_ : 0;
  sectorCount_ =
      static_cast<std::uint32_t>(std::min<std::uint64_t>((body + sectorSize_ - 1) >> shift_, kMaxRegularSector));
  firstDirectorySector_ = U32(header + 48);
  firstMiniFatSector_ = U32(header + 60);
  return Status::kOk;
}

Status CompoundFile::ReadFat(const std::uint8_t* header) {
  const std::uint32_t fatSectorCount = U32(header + 44);
  // Every FAT sector is a sector of the file.
  if (fatSectorCount == 0 || fatSectorCount > sectorCount_) return Status::kBadAllocation;
  std::vector<std::uint32_t> fatSectors;
  fatSectors.reserve(fatSectorCount);
  for (std::uint32_t i = 0; i < kHeaderFatSectors && fatSectors.size() < fatSectorCount; ++i) {
    fatSectors.push_back(U32(header + 76 + 4 * i));
  }
  // Further FAT sector numbers sit in a chain of DIFAT sectors, whose last word links to the next one. Most files
  // have none: what the walk needs is made for the first.
  std::vector<bool> seen;
  std::vector<std::uint8_t> block;
  const std::uint32_t perSector = sectorSize_ / 4 - 1;
  std::uint32_t difat = U32(header + 68);
  while (fatSectors.size() < fatSectorCount) {
    if (block.empty()) {
      seen.resize(sectorCount_);
      block.resize(sectorSize_);
    }
    if (difat >= sectorCount_ || seen[difat]) return Status::kBadAllocation;
    seen[difat] = true;
    if (!ReadAt(SectorOffset(difat), block.data(), block.size())) return Status::kBadAllocation;
    for (std::uint32_t i = 0; i < perSector && fatSectors.size() < fatSectorCount; ++i) {
      fatSectors.push_back(U32(block.data() + 4 * i));
    }
    difat = U32(block.data() + 4 * perSector);
  }
  for (const std::uint32_t s : fatSectors) {
    if (s >= sectorCount_) return Status::kBadAllocation;
  }
  // No chain leaves the sectors of the file.
  fat_ = ReadTable(fatSectors, sectorCount_);
  marks_.Fit(fat_.entries().size());
  return Status::kOk;
}

AllocationTable CompoundFile::ReadTable(const std::vector<std::uint32_t>& sectors, std::size_t needed) {
  const std::size_t size = std::min<std::size_t>(sectors.size() * (sectorSize_ / 4), needed);
  AllocationTable table(size);
  // Each sector's bytes are read into the place of its entries, which are then decoded where they lie.
  auto* bytes = reinterpret_cast<std::uint8_t*>(table.data());
  const std::size_t total = 4 * size;
  for (std::size_t k = 0, at = 0; at < total; ++k, at += sectorSize_) {
    std::uint8_t* block = bytes + at;
    const std::size_t wanted = std::min<std::size_t>(sectorSize_, total - at);
    const std::uint64_t offset = SectorOffset(sectors[k]);
    const std::uint64_t present = offset < fileSize_ ? std::min<std::uint64_t>(fileSize_ - offset, wanted) : 0;
    const auto n = static_cast<std::size_t>(present);
    std::fill(block + (ReadAt(offset, block, n) ? n : 0), block + wanted, 0xFF);
  }
  std::uint32_t* entries = table.data();
  for (std::size_t i = 0; i < size; ++i) entries[i] = U32(bytes + 4 * i);
  return table;
}

bool CompoundFile::Walk(std::uint32_t start, std::span<const std::uint32_t> table, std::uint32_t domain,
                        std::uint64_t limit, std::uint64_t& length) const {
  length = 0;
  domain = static_cast<std::uint32_t>(std::min<std::uint64_t>(domain, table.size()));
  marks_.Begin();
  for (std::uint32_t s = start; s != kEndOfChain && length < limit; s = table[s]) {
    if (s >= domain || !marks_.Mark(s)) return false;
    ++length;
  }
  return true;
}

Status CompoundFile::ReadDirectory() {
  std::uint64_t sectors = 0;
  if (!Walk(firstDirectorySector_, fat_.entries(), sectorCount_, sectorCount_, sectors) || sectors == 0) {
    return Status::kBadDirectory;
  }
  // Left unfilled: a sector is used only once it has been read whole.
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(sectorSize_);
  // The chain holds no more sectors than the file does.
  entries_.reserve(static_cast<std::size_t>(sectors) * (sectorSize_ / kEntrySize));
  std::uint32_t s = firstDirectorySector_;
  for (std::uint64_t k = 0; k < sectors; ++k, s = fat_.entries()[s]) {
    if (!ReadAt(SectorOffset(s), block.get(), sectorSize_)) return Status::kBadDirectory;
    for (std::uint32_t at = 0; at < sectorSize_; at += kEntrySize) {
      const std::uint8_t* e = block.get() + at;
      Entry& entry = entries_.emplace_back();
      entry.type = e[66];
      if (entry.type != kStorageEntry && entry.type != kStreamEntry && entry.type != kRootEntry) entry.type = kUnused;
      // The name length counts bytes with the terminating zero; the name stops at the first zero in any case.
      const std::uint32_t nameBytes = std::min<std::uint32_t>(U16(e + 64), kNameBytes);
      std::uint32_t units = 0;
      while (2 * units + 1 < nameBytes && U16(e + 2 * units) != 0) ++units;
      for (std::uint32_t i = 0; i < units; ++i) entry.name[i] = static_cast<char16_t>(U16(e + 2 * i));
      entry.nameLength = static_cast<std::uint8_t>(units);
      entry.left = U32(e + 68);
      entry.right = U32(e + 72);
      entry.child = U32(e + 76);
      entry.start = U32(e + 116);
      // Files of 512-byte sectors keep only the low word of a size; some writers leave the high word unset.
      entry.size = version3_ ? U32(e + 120) : U64(e + 120);
    }
  }
  if (entries_[0].type != kRootEntry) return Status::kBadDirectory;
  marks_.Fit(entries_.size());
  // A sibling tree walk holds at most one more pending link than it has visited entries.
  pending_.reserve(entries_.size() + 1);
  return Status::kOk;
}

void CompoundFile::ReadMiniStream() {
  const Entry& root = entries_[0];
  if (root.size == 0 || root.size > fileSize_) return;
  const std::uint64_t sectors = (root.size + sectorSize_ - 1) >> shift_;
  std::uint64_t length = 0;
  if (!Walk(root.start, fat_.entries(), sectorCount_, sectors, length) || length < sectors) return;
  std::uint64_t miniFatLength = 0;
  if (!Walk(firstMiniFatSector_, fat_.entries(), sectorCount_, sectorCount_, miniFatLength)) return;
  miniStreamSectors_.reserve(static_cast<std::size_t>(length));
  for (std::uint32_t s = root.start; miniStreamSectors_.size() < length; s = fat_.entries()[s]) {
    miniStreamSectors_.push_back(s);
  }
  std::vector<std::uint32_t> miniFatSectors;
  miniFatSectors.reserve(static_cast<std::size_t>(miniFatLength));
  for (std::uint32_t s = firstMiniFatSector_; miniFatSectors.size() < miniFatLength; s = fat_.entries()[s]) {
    miniFatSectors.push_back(s);
  }
  miniStreamSize_ = root.size;
  // No chain of the mini FAT leaves the mini stream.
  miniFat_ = ReadTable(miniFatSectors, MiniSectorCount());
  marks_.Fit(miniFat_.entries().size());
}

bool CompoundFile::ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (n == 0) return true;
  if (offset > fileSize_ || n > fileSize_ - offset) return false;
  return read_(offset, std::span<std::uint8_t>(out, n));
}

bool CompoundFile::Find(std::uint32_t storage, std::u16string_view name, std::uint32_t& found) const {
  // Siblings form a tree ordered by name; writers do not all keep it ordered, so the whole tree is searched.
  marks_.Begin();
  pending_.assign(1, entries_[storage].child);
  while (!pending_.empty()) {
    const std::uint32_t i = pending_.back();
    pending_.pop_back();
    if (i >= entries_.size() || entries_[i].type == kUnused || !marks_.Mark(i)) continue;
    const Entry& e = entries_[i];
    if (SameName(e.Name(), name)) {
      found = i;
      return true;
    }
    pending_.push_back(e.right);
    pending_.push_back(e.left);
  }
  return false;
}

template <class Take>
Status CompoundFile::Runs(const Entry& entry, std::size_t size, Take&& take) const {
  if (size > entry.size) return Status::kBadStream;
  if (size == 0) return Status::kOk;
  const bool mini = entry.size < kMiniStreamCutoff;
  const std::uint32_t shift = mini ? kMiniSectorShift : shift_;
  const std::uint64_t needed = (size + (std::uint64_t{1} << shift) - 1) >> shift;
  const std::span<const std::uint32_t> table = mini ? miniFat_.entries() : fat_.entries();
  std::uint64_t length = 0;
  if (!Walk(entry.start, table, mini ? MiniSectorCount() : sectorCount_, needed, length) || length < needed) {
    return Status::kBadStream;
  }
  // The chain is whole: its first `needed` links are followed again without marks. Every run is checked against
  // the file before the first is taken.
  const auto where = [&](std::uint32_t s) {
    if (!mini) return SectorOffset(s);
    const std::uint64_t at = static_cast<std::uint64_t>(s) << kMiniSectorShift;
    return SectorOffset(miniStreamSectors_[at >> shift_]) + (at & (sectorSize_ - 1));
  };
  const auto each = [&](auto&& run) {
    std::uint64_t offset = 0;
    std::size_t n = 0;
    std::size_t done = 0;
    std::uint32_t s = entry.start;
    for (std::uint64_t k = 0; k < needed; ++k, s = table[s]) {
      const std::uint64_t at = where(s);
      const std::size_t piece = std::min<std::size_t>(std::size_t{1} << shift, size - done);
      done += piece;
      // Sectors that follow one another in the chain and in the file join the run before them.
      if (n > 0 && offset + n == at) {
        n += piece;
        continue;
      }
      if (n > 0 && !run(offset, n)) return false;
      offset = at;
      n = piece;
    }
    return run(offset, n);
  };
  const auto inFile = [this](std::uint64_t offset, std::size_t n) {
    return offset <= fileSize_ && n <= fileSize_ - offset;
  };
  if (!each(inFile) || !each(take)) return Status::kBadStream;
  return Status::kOk;
}

Status CompoundFile::ReadStream(const Entry& entry, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  return Runs(entry, out.size(), [&](std::uint64_t offset, std::size_t n) {
    if (!ReadAt(offset, out.data() + done, n)) return false;
    done += n;
    return true;
  });
}

const char* Describe(Status status) {
  switch (status) {
    case Status::kOk: return "success";
    case Status::kCannotOpen: return "the file cannot be opened";
    case Status::kNotStorageFile: return "not a structured-storage file";
    case Status::kBadHeader: return "the header is not valid";
    case Status::kBadAllocation: return "the sector allocation table is damaged";
    case Status::kBadDirectory: return "the directory is damaged";
    case Status::kNotFound: return "no entry of that name";
    case Status::kWrongKind: return "the entry is not of the kind asked for";
    case Status::kBadStream: return "the stream does not fit the file";
    case Status::kNotOpen: return "not open";
  }
  return "unknown status";
}

bool IsStorageFile(const VORNFilePath& path) {
  std::ifstream in(path.Native(), std::ios::binary);
  std::uint8_t head[sizeof kSignature] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return std::equal(head, head + sizeof head, kSignature);
}

Status Storage::OpenStorage(const VORNFilePath& path, Storage& root) {
  root.CloseStorage();
  auto file = std::make_shared<CompoundFile>();
  if (const Status s = file->Open(path); s != Status::kOk) return s;
  root = Storage(std::move(file), 0);
  return Status::kOk;
}

Status Storage::OpenStorage(std::uint64_t size, ReadAt read, Storage& root) {
  root.CloseStorage();
  auto file = std::make_shared<CompoundFile>();
  if (const Status s = file->Open(size, std::move(read)); s != Status::kOk) return s;
  root = Storage(std::move(file), 0);
  return Status::kOk;
}

Status Storage::OpenStorage(const VORNString& name, Storage& child) const {
  child.CloseStorage();
  if (!file_) return Status::kNotOpen;
  std::uint32_t found = 0;
  if (!file_->Find(entry_, name.Utf16(), found)) return Status::kNotFound;
  if (file_->At(found).type != kStorageEntry) return Status::kWrongKind;
  child = Storage(file_, found);
  return Status::kOk;
}

Status Storage::OpenStream(const VORNString& name, Stream& child) const {
  child.CloseStream();
  if (!file_) return Status::kNotOpen;
  std::uint32_t found = 0;
  if (!file_->Find(entry_, name.Utf16(), found)) return Status::kNotFound;
  const Entry& entry = file_->At(found);
  if (entry.type != kStreamEntry) return Status::kWrongKind;
  if (entry.size > file_->FileSize()) return Status::kBadStream;
  child = Stream(file_, found, entry.size);
  return Status::kOk;
}

Status Stream::ReadStream(std::span<std::uint8_t> out) const {
  if (!file_) return Status::kNotOpen;
  return file_->ReadStream(file_->At(entry_), out);
}

bool Stream::InOneRun(std::uint64_t& offset) const {
  if (!file_ || size_ == 0) return false;
  std::size_t runs = 0;
  const auto first = [&](std::uint64_t at, std::size_t) {
    offset = at;
    return ++runs == 1;
  };
  return file_->Runs(file_->At(entry_), static_cast<std::size_t>(size_), first) == Status::kOk;
}

}  // namespace VORNStorage
