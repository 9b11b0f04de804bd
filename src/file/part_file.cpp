/*
 * Opens a part file by path or from an already opened handle, refuses what cannot be held, and
 * serves its bytes from a heap copy or a read-only map. The path form of Open only gets a handle
 * and passes it to the other, which measures the file, checks its kind and size, and fills the
 * data pointer and size that the readers rely on. The descriptor stays open as long as the object,
 * because the positional reads and the hole queries go on using it after the bytes are in memory.
 */
#include "file/part_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace vornug {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file of any kind this reader knows";
}

// Lower-cases the first letter so that the reason reads on after a colon, as in "cannot be opened:
// no such file or directory". The cast to unsigned char is needed because tolower is undefined for
// negative char values.
std::string SystemReason(int error) {
  std::string text = std::system_category().message(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

std::shared_ptr<const PartFile> PartFile::Open(const std::filesystem::path& path, std::string& refusal) {
  int error = 0;
  VORNOpenedFile file = VORNOpenedFile::Open(path, error);
  if (!file.IsOpen()) {
    refusal = "cannot be opened: " + SystemReason(error);
    return nullptr;
  }
  return Open(std::move(file), refusal);
}

std::shared_ptr<const PartFile> PartFile::Open(VORNOpenedFile opened, std::string& refusal) {
  refusal.clear();
  if (!opened.IsOpen()) {
    refusal = "cannot be opened: " + SystemReason(EBADF);
    return nullptr;
  }
  // The constructor is private, so make_shared could not call it. On every refusal below, data_ is
  // still null and the destructor unmaps nothing.
  std::shared_ptr<PartFile> file(new PartFile);
  file->file_ = std::move(opened);
  const int fd = file->file_.Descriptor();
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    refusal = "cannot be opened: " + SystemReason(errno);
    return nullptr;
  }
  if (!S_ISREG(status.st_mode)) {
    refusal = "not a regular file: " + KindOf(status.st_mode);
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kLargestPartFile) {
    refusal = "too large: " + std::to_string(size) + " bytes, more than a part file can hold (" +
              std::to_string(kLargestPartFile) + ")";
    return nullptr;
  }
  // An empty file is accepted with null data and size 0. It must return before the map, since mmap
  // fails for a length of zero.
  if (size == 0) return file;
  if (size <= kLargestReadPartFile) {
    if (!file->ReadWhole(static_cast<std::size_t>(size))) {
      refusal = "cannot be opened: " + SystemReason(errno);
      return nullptr;
    }
    return file;
  }
  void* mapped = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) {
    refusal = "cannot be opened: " + SystemReason(errno);
    return nullptr;
  }
  file->data_ = static_cast<const std::uint8_t*>(mapped);
  file->size_ = static_cast<std::size_t>(size);
  return file;
}

PartFile::~PartFile() {
  // A set data_ without read_ means the bytes are mapped; a file read whole is freed by read_
  // itself, and munmap must not see its heap pointer.
  if (data_ && !read_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool PartFile::ReadWhole(std::size_t size) {
  read_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::size_t done = 0;
  while (done < size) {
    // pread may return fewer bytes than asked for, so each turn continues at `done`; a signal
    // before any byte arrived just repeats the call.
    const ssize_t got = ::pread(file_.Descriptor(), read_.get() + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    // The file was cut short since it was measured: it holds what was read.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  data_ = read_.get();
  size_ = done;
  return true;
}

std::span<const std::uint8_t> PartFile::At(std::int64_t offset, std::int64_t n) const {
  const auto size = static_cast<std::int64_t>(size_);
  if (offset < 0 || n <= 0 || offset >= size) return {};
  // The length is cut to what remains: in a file of 100 bytes, offset 90 and n 20 give 10 bytes.
  // Subtracting from the size, rather than adding n to the offset, cannot overflow for a huge n.
  return {data_ + offset, static_cast<std::size_t>(std::min(n, size - offset))};
}

bool PartFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // The offset is checked first, so the unsigned subtraction cannot wrap below zero.
  if (offset > size_ || out.size() > size_ - offset) return false;
  if (read_) {
    std::copy_n(data_ + offset, out.size(), out.data());
    return true;
  }
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t got = ::pread(file_.Descriptor(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes means the file has shrunk since it was opened. That ends in false here, where
    // touching a mapped page past the new end would raise SIGBUS.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool PartFile::DataExtent(std::int64_t from, std::int64_t& begin, std::int64_t& end) const {
  const auto size = static_cast<std::int64_t>(size_);
  if (from < 0 || from >= size) return false;
  const off_t data = ::lseek(file_.Descriptor(), static_cast<off_t>(from), SEEK_DATA);
  if (data < 0) {
    // ENXIO means that no data follows `from`; other errors are taken as a file system without
    // hole support.
    if (errno == ENXIO) return false;
    begin = from;  // holes cannot be asked for: all of it is data
    end = size;
    return true;
  }
  const off_t hole = ::lseek(file_.Descriptor(), data, SEEK_HOLE);
  // Both ends are clamped to the size measured at opening, as the file may have grown since; a run
  // that starts beyond that size comes out empty and gives false.
  begin = std::min<std::int64_t>(data, size);
  end = hole < 0 ? size : std::min<std::int64_t>(hole, size);
  return begin < end;
}

bool PartFile::HoldsAfterStart(std::string_view pattern) const {
  if (pattern.empty() || !file_.IsOpen()) return false;
  constexpr std::size_t kWindow = 1 << 20;
  // One byte less than the pattern is carried over, enough to find a match split between two
  // windows but too short to hold a whole match again. For a pattern of 4 bytes, the last 3 are
  // kept.
  const std::size_t overlap = pattern.size() - 1;
  std::vector<char> window(kWindow + overlap);
  std::size_t kept = 0;  // bytes of the previous window carried over
  for (std::int64_t offset = 0; static_cast<std::size_t>(offset) < size_;) {
    // A hole of a sparse file holds zeros only: the scan goes on where data begins, and ends where none follows.
    const off_t data = ::lseek(file_.Descriptor(), static_cast<off_t>(offset), SEEK_DATA);
    if (data < 0 && errno == ENXIO) return false;
    if (data > offset) {
      offset = data;
      // The carried bytes no longer adjoin the next ones read, so they are dropped.
      kept = 0;
    }
    const ssize_t got = ::pread(file_.Descriptor(), window.data() + kept, kWindow, offset);
    if (got <= 0) return false;
    const std::string_view text(window.data(), kept + static_cast<std::size_t>(got));
    // The window starts `kept` bytes before `offset`; a match at the file's very start does not count.
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1)) {
      if (offset - static_cast<std::int64_t>(kept) + static_cast<std::int64_t>(at) > 0) return true;
    }
    offset += got;
    kept = std::min(overlap, text.size());
    std::copy(text.end() - static_cast<std::ptrdiff_t>(kept), text.end(), window.data());
  }
  return false;
}

}  // namespace vornug
