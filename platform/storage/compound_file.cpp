#include "platform/storage/compound_file.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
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

bool SameName(const std::u16string& a, const std::u16string& b) {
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

struct Entry {
  std::u16string name;
  std::uint8_t type = kUnused;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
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
  bool Find(std::uint32_t storage, const std::u16string& name, std::uint32_t& found) const;
  std::uint64_t FileSize() const { return fileSize_; }
  Status ReadStream(const Entry& entry, std::span<std::uint8_t> out);
  // Bytes of the file that follow one another, at `offset`.
  struct Run {
    std::uint64_t offset = 0;
    std::size_t size = 0;
  };
  // Where the first `size` bytes of the stream lie in the file, in stream order, with each run as long as it can be.
  // kBadStream when the stream is shorter, its chain is broken, or a run leaves the file.
  Status Runs(const Entry& entry, std::size_t size, std::vector<Run>& runs) const;

 private:
  // The header, allocation tables and directory, once the file's size and bytes are at hand.
  Status Load();
  Status ReadHeader(const std::uint8_t* header);
  Status ReadFat(const std::uint8_t* header);
  Status ReadDirectory();
  void ReadMiniStream();
  // The sectors of a chain, at most `limit` of them; false when it leaves `domain` or comes back to a sector.
  bool Walk(std::uint32_t start, std::span<const std::uint32_t> table, std::uint32_t domain, std::uint64_t limit,
            std::vector<std::uint32_t>& chain) const;
  // Reads the table entries held in the given sectors; a sector cut short by the end of the file reads as free.
  AllocationTable ReadTable(const std::vector<std::uint32_t>& sectors);
  // `n` bytes at `offset`, all of them inside the file.
  bool ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t n);
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (static_cast<std::uint64_t>(sector) + 1) << shift_; }

  // The file is read either through a stream of its own or through the caller's reads.
  std::ifstream in_;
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
};

Status CompoundFile::Open(const VORNFilePath& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path.Native(), ec);
  if (ec) return Status::kCannotOpen;
  in_.open(path.Native(), std::ios::binary);
  if (!in_) return Status::kCannotOpen;
  fileSize_ = size;
  return Load();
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
  fat_ = ReadTable(fatSectors);
  return Status::kOk;
}

AllocationTable CompoundFile::ReadTable(const std::vector<std::uint32_t>& sectors) {
  const std::size_t perSector = sectorSize_ / 4;
  const std::size_t size = sectors.size() * perSector;
  AllocationTable table(size);
  // Each sector's bytes are read into the place of its entries, which are then decoded where they lie.
  auto* bytes = reinterpret_cast<std::uint8_t*>(table.data());
  for (std::size_t k = 0; k < sectors.size(); ++k) {
    std::uint8_t* block = bytes + k * sectorSize_;
    const std::uint64_t offset = SectorOffset(sectors[k]);
    const std::uint64_t present = offset < fileSize_ ? std::min<std::uint64_t>(fileSize_ - offset, sectorSize_) : 0;
    const auto n = static_cast<std::size_t>(present);
    std::fill(block + (ReadAt(offset, block, n) ? n : 0), block + sectorSize_, 0xFF);
  }
  std::uint32_t* entries = table.data();
  for (std::size_t i = 0; i < size; ++i) entries[i] = U32(bytes + 4 * i);
  return table;
}

bool CompoundFile::Walk(std::uint32_t start, std::span<const std::uint32_t> table, std::uint32_t domain,
                        std::uint64_t limit, std::vector<std::uint32_t>& chain) const {
  chain.clear();
  domain = static_cast<std::uint32_t>(std::min<std::uint64_t>(domain, table.size()));
  std::vector<bool> seen(domain);
  for (std::uint32_t s = start; s != kEndOfChain && chain.size() < limit; s = table[s]) {
    if (s >= domain || seen[s]) return false;
    seen[s] = true;
    chain.push_back(s);
  }
  return true;
}

Status CompoundFile::ReadDirectory() {
  std::vector<std::uint32_t> chain;
  if (!Walk(firstDirectorySector_, fat_.entries(), sectorCount_, sectorCount_, chain) || chain.empty()) {
    return Status::kBadDirectory;
  }
  // Left unfilled: a sector is used only once it has been read whole.
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(sectorSize_);
  // The chain holds no more sectors than the file does.
  entries_.reserve(chain.size() * (sectorSize_ / kEntrySize));
  for (const std::uint32_t s : chain) {
    if (!ReadAt(SectorOffset(s), block.get(), sectorSize_)) return Status::kBadDirectory;
    for (std::uint32_t at = 0; at < sectorSize_; at += kEntrySize) {
      const std::uint8_t* e = block.get() + at;
      Entry entry;
      entry.type = e[66];
      if (entry.type != kStorageEntry && entry.type != kStreamEntry && entry.type != kRootEntry) entry.type = kUnused;
      // The name length counts bytes with the terminating zero; the name stops at the first zero in any case.
      const std::uint32_t nameBytes = std::min<std::uint32_t>(U16(e + 64), kNameBytes);
      std::uint32_t units = 0;
      while (2 * units + 1 < nameBytes && U16(e + 2 * units) != 0) ++units;
      entry.name.resize(units);
      for (std::uint32_t i = 0; i < units; ++i) entry.name[i] = static_cast<char16_t>(U16(e + 2 * i));
      entry.left = U32(e + 68);
      entry.right = U32(e + 72);
      entry.child = U32(e + 76);
      entry.start = U32(e + 116);
      // Files of 512-byte sectors keep only the low word of a size; some writers leave the high word unset.
      entry.size = version3_ ? U32(e + 120) : U64(e + 120);
      entries_.push_back(std::move(entry));
    }
  }
  if (entries_[0].type != kRootEntry) return Status::kBadDirectory;
  return Status::kOk;
}

void CompoundFile::ReadMiniStream() {
  const Entry& root = entries_[0];
  if (root.size == 0 || root.size > fileSize_) return;
  const std::uint64_t sectors = (root.size + sectorSize_ - 1) >> shift_;
  std::vector<std::uint32_t> chain;
  if (!Walk(root.start, fat_.entries(), sectorCount_, sectors, chain) || chain.size() < sectors) return;
  std::vector<std::uint32_t> miniFatSectors;
  if (!Walk(firstMiniFatSector_, fat_.entries(), sectorCount_, sectorCount_, miniFatSectors)) return;
  miniStreamSectors_ = std::move(chain);
  miniStreamSize_ = root.size;
  miniFat_ = ReadTable(miniFatSectors);
}

bool CompoundFile::ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (n == 0) return true;
  if (offset > fileSize_ || n > fileSize_ - offset) return false;
  if (read_) return read_(offset, std::span<std::uint8_t>(out, n));
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in_.gcount()) == n;
}

bool CompoundFile::Find(std::uint32_t storage, const std::u16string& name, std::uint32_t& found) const {
  // Siblings form a tree ordered by name; writers do not all keep it ordered, so the whole tree is searched.
  std::vector<bool> seen(entries_.size());
  std::vector<std::uint32_t> pending{entries_[storage].child};
  while (!pending.empty()) {
    const std::uint32_t i = pending.back();
    pending.pop_back();
    if (i >= entries_.size() || seen[i] || entries_[i].type == kUnused) continue;
    seen[i] = true;
    const Entry& e = entries_[i];
    if (SameName(e.name, name)) {
      found = i;
      return true;
    }
    pending.push_back(e.right);
    pending.push_back(e.left);
  }
  return false;
}

Status CompoundFile::Runs(const Entry& entry, std::size_t size, std::vector<Run>& runs) const {
  runs.clear();
  if (size > entry.size) return Status::kBadStream;
  if (size == 0) return Status::kOk;
  // Sectors that follow one another in the chain and in the file join the run before them.
  const auto add = [&runs, this](std::uint64_t offset, std::size_t n) {
    if (offset > fileSize_ || n > fileSize_ - offset) return false;
    if (!runs.empty() && runs.back().offset + runs.back().size == offset) {
      runs.back().size += n;
    } else {
      runs.push_back({offset, n});
    }
    return true;
  };
  std::vector<std::uint32_t> chain;
  std::size_t done = 0;
  if (entry.size < kMiniStreamCutoff) {
    const std::uint64_t needed = (size + kMiniSectorSize - 1) >> kMiniSectorShift;
    const auto domain = static_cast<std::uint32_t>((miniStreamSize_ + kMiniSectorSize - 1) >> kMiniSectorShift);
    if (!Walk(entry.start, miniFat_.entries(), domain, needed, chain) || chain.size() < needed) {
      return Status::kBadStream;
    }
    for (const std::uint32_t m : chain) {
      const std::uint64_t at = static_cast<std::uint64_t>(m) << kMiniSectorShift;
      const std::uint64_t offset = SectorOffset(miniStreamSectors_[at >> shift_]) + (at & (sectorSize_ - 1));
      const std::size_t n = std::min<std::size_t>(kMiniSectorSize, size - done);
      if (!add(offset, n)) return Status::kBadStream;
      done += n;
    }
    return Status::kOk;
  }
  const std::uint64_t needed = (size + sectorSize_ - 1) >> shift_;
  if (!Walk(entry.start, fat_.entries(), sectorCount_, needed, chain) || chain.size() < needed) {
    return Status::kBadStream;
  }
  for (const std::uint32_t s : chain) {
    const std::size_t n = std::min<std::size_t>(sectorSize_, size - done);
    if (!add(SectorOffset(s), n)) return Status::kBadStream;
    done += n;
  }
  return Status::kOk;
}

Status CompoundFile::ReadStream(const Entry& entry, std::span<std::uint8_t> out) {
  std::vector<Run> runs;
  if (const Status s = Runs(entry, out.size(), runs); s != Status::kOk) return s;
  std::size_t done = 0;
  for (const Run& run : runs) {
    if (!ReadAt(run.offset, out.data() + done, run.size)) return Status::kBadStream;
    done += run.size;
  }
  return Status::kOk;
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
  std::vector<CompoundFile::Run> runs;
  if (file_->Runs(file_->At(entry_), static_cast<std::size_t>(size_), runs) != Status::kOk || runs.size() != 1) {
    return false;
  }
  offset = runs[0].offset;
  return true;
}

}  // namespace VORNStorage
