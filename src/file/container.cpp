#include "vornug/file/container.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "file/part_file.h"
#include "platform/base/diagnostics.h"
#include "platform/storage/compound_file.h"

namespace {

constexpr std::size_t kDirectoryBlock = 8192;
constexpr std::size_t kCountOffset = 31;  // 8 magic bytes and 23 that are not read
constexpr std::size_t kEntryFields = 16;  // offset, ignored, size, ignored

// Reads inside the directory block; a read past the block fails. The directory's integers are read little-endian: the
// part stream's own byte order is known only later, from its "UGII" block, and does not apply here.
class BlockReader {
 public:
  BlockReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Int(std::int32_t& value) {
    if (size_ - pos_ < 4) return false;
    value = static_cast<std::int32_t>(data_[pos_] | data_[pos_ + 1] << 8 | data_[pos_ + 2] << 16 |
                                      static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  // The text is read in place.
  bool Text(std::size_t n, std::string_view& out) {
    if (size_ - pos_ < n) return false;
    out = {reinterpret_cast<const char*>(data_ + pos_), n};
    pos_ += n;
    return true;
  }
  bool Skip(std::size_t n) {
    if (size_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  void Seek(std::size_t pos) { pos_ = std::min(pos, size_); }
  std::size_t Position() const { return pos_; }
  std::size_t Left() const { return size_ - pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

std::string_view Leaf(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string_view Parent(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : Leaf(name.substr(0, slash));
}

bool IsKept(std::string_view leaf) {
  return leaf == "ExternalReferences" || leaf == "UG_PART" || leaf == "JT" || leaf == "RMFastLoad";
}

}  // namespace

bool VORNUgFileReader::ParseDirectory(const std::uint8_t* block, std::size_t size) {
  directory_.Clear();
  if (size < 8 || std::memcmp(block, "SPLMSSTR", 8) != 0) return false;
  BlockReader in(block, size);
  in.Seek(kCountOffset);
  std::int32_t count = 0;
  in.Int(count);
  std::int64_t smallest = -1;
  // Each entry takes at least its length word and its four fields, so the block bounds the count.
  for (std::int32_t i = 0; i < count && in.Left() >= 4 + kEntryFields; ++i) {
    std::int32_t n = 0;
    std::string_view name;
    if (!in.Int(n) || n < 0 || !in.Text(static_cast<std::size_t>(n), name)) break;
    const std::string_view leaf = Leaf(name);
    if (!IsKept(leaf)) {
      if (!in.Skip(kEntryFields)) break;
      continue;
    }
    std::int32_t offset = 0, ignored = 0, size32 = 0;
    if (!in.Int(offset) || !in.Int(ignored) || !in.Int(size32) || !in.Int(ignored)) break;
    if (smallest < 0 || offset < smallest) smallest = offset;
    if (leaf == "ExternalReferences" && Parent(name) != "UG_PART") continue;
    directory_.Add(VORNString::FromUtf8(leaf), StreamPlace{offset, static_cast<std::uint32_t>(size32)});
  }
  // The bytes between the directory and the first stream it names form the "UGII" stream.
  const auto end = static_cast<std::int64_t>(in.Position());
  const std::int64_t ugiiSize = smallest > end ? smallest - end : 0;
  directory_.Add("UGII", StreamPlace{static_cast<std::int32_t>(end), static_cast<std::uint32_t>(ugiiSize)});
  return true;
}

std::shared_ptr<const vornug::PartFile> VORNUgFileParser::FileAt(const VORNFilePath& path) const {
  if (file_ && (openedPath_.IsEmpty() || openedPath_ == path)) return file_;
  std::string refusal;
  file_ = vornug::PartFile::Open(path.Native(), refusal);
  openedPath_ = file_ ? path : VORNFilePath();
  return file_;
}

bool VORNUgFileReader::OpenAndReadStream(const VORNFilePath& path, VORNUgStreamBytes& buffer, int& length,
                                         VORNFilePath& containerPath, const VORNString& streamName) {
  const auto file = FileAt(path);
  if (!file) return false;
  const auto block = file->At(0, kDirectoryBlock);
  if (!ParseDirectory(block.data(), block.size())) return false;
  ReadNamedStream(path, streamName, buffer, length, containerPath);
  return true;
}

bool VORNUgFileReader::ReadNamedStream(const VORNFilePath& path, const VORNString& streamName,
                                       VORNUgStreamBytes& buffer, int& length, VORNFilePath&) {
  StreamPlace place;
  directory_.Find(streamName, place);
  length = 0;
  buffer = {};
  const auto file = FileAt(path);
  if (!file) return false;
  // A directory from the file can name any offset and size: only what the file holds is delivered, as a view of the
  // opened file, so a claim past its end costs nothing.
  buffer.bytes = file->At(place.offset, std::min<std::int64_t>(place.size, INT32_MAX));
  buffer.keeper = file;
  length = static_cast<int>(buffer.bytes.size());
  return true;
}

namespace {

// Damage to the container is worth a warning; a stream that is simply not there is not.
bool IsDamage(VORNStorage::Status status) {
  using VORNStorage::Status;
  return status == Status::kBadHeader || status == Status::kBadAllocation || status == Status::kBadDirectory ||
         status == Status::kBadStream;
}

void WarnIfDamaged(VORNStorage::Status status, const VORNFilePath& path) {
  if (!IsDamage(status)) return;
  const std::string name = VORNString::FromUtf8(path.Native().string()).ToAscii('_');
  VORNWarningEvent::Fire(VORNString("Structured storage \"" + name + "\": " + VORNStorage::Describe(status) + "."));
}

}  // namespace

bool VORNUgStorageReader::OpenAndReadStream(const VORNFilePath& path, VORNUgStreamBytes& buffer, int& length,
                                            VORNFilePath& containerPath, const VORNString& streamName) {
  using VORNStorage::Status;
  // Whatever fails, the caller gets no bytes and false, never a length it set itself.
  buffer = {};
  length = 0;
  const auto file = FileAt(path);
  if (!file) return false;
  if (file != partFile_ || !part_.IsOpen()) {
    partFile_.reset();
    part_.CloseStorage();
    VORNStorage::Storage root;
    // The sectors of a mapped file are read from the file as it was opened, not through its map, so that a stream
    // gathered from several runs holds only its own block.
    const auto read = [file](std::uint64_t offset, std::span<std::uint8_t> out) { return file->ReadAt(offset, out); };
    Status status = VORNStorage::Storage::OpenStorage(file->Size(), read, root);
    if (status != Status::kOk) {
      WarnIfDamaged(status, path);
      return false;
    }
    containerPath = path;
    VORNStorage::Storage part;
    status = root.OpenStorage("UG_PART", part);
    if (status != Status::kOk) {
      WarnIfDamaged(status, path);
      return false;
    }
    // The root closes here; the storage keeps the open file.
    part_ = std::move(part);
    partFile_ = file;
  } else {
    containerPath = path;
  }
  VORNStorage::Stream stream;
  Status status = part_.OpenStream(streamName, stream);
  if (status != Status::kOk) {
    WarnIfDamaged(status, path);
    return false;
  }
  const std::uint64_t size = stream.GetStreamSize();
  if (size == 0 || size > static_cast<std::uint64_t>(INT32_MAX)) return false;
  // A stream that lies in one run of the file is a view of it, read or mapped; only a split one is copied.
  if (std::uint64_t offset = 0; stream.InOneRun(offset)) {
    buffer.bytes = file->At(static_cast<std::int64_t>(offset), static_cast<std::int64_t>(size));
    buffer.keeper = file;
    length = static_cast<int>(buffer.bytes.size());
    return true;
  }
  // The stream's sectors are gathered into one block, which the storage never lets grow past the file's own size.
  // Left unfilled: a read that succeeds has written every byte, and one that fails hands nothing on.
  auto block = std::make_shared_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
  status = stream.ReadStream({block.get(), static_cast<std::size_t>(size)});
  if (status != Status::kOk) {
    WarnIfDamaged(status, path);
    return false;
  }
  buffer.bytes = {block.get(), static_cast<std::size_t>(size)};
  buffer.keeper = std::move(block);
  length = static_cast<int>(size);
  return true;
}

bool VORNUgStorageReader::ReadNamedStream(const VORNFilePath& path, const VORNString& streamName,
                                          VORNUgStreamBytes& buffer, int& length, VORNFilePath& containerPath) {
  return OpenAndReadStream(path, buffer, length, containerPath, streamName);
}
