#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/base/opened_file.h"

namespace vornug {

// A part file opened once for reading and held in memory: read whole when it is small, mapped otherwise. Only a
// regular file that the part stream can address (its length is an int) is held; anything else is refused before a
// byte of it is read.
class PartFile {
 public:
  // Why a file was refused, in words: "cannot be opened: " and the system's reason, "not a regular file: a FIFO",
  // "too large: ...". Empty when it was opened.
  static std::shared_ptr<const PartFile> Open(const std::filesystem::path& path, std::string& refusal);
  // The same for a file opened already: it is read as it was opened and never opened again by its path.
  static std::shared_ptr<const PartFile> Open(VORNOpenedFile file, std::string& refusal);

  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // The n bytes at offset that lie in the file; fewer (or none) where the file ends first.
  std::span<const std::uint8_t> At(std::int64_t offset, std::int64_t n) const;
  // Copies the bytes at offset into out: from memory for a file read whole, from the opened file for a mapped one,
  // without touching its map. False when the file does not hold them all.
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // Whether the bytes of the file hold the pattern anywhere but at their start, read without mapping more than a
  // small window of it at a time.
  bool HoldsAfterStart(std::string_view pattern) const;
  // The first run of data at or after `from`, as [begin, end): a hole of a sparse file holds zeros only and is left
  // out. False when only holes follow. A file system that does not report holes gives the rest of the file.
  bool DataExtent(std::int64_t from, std::int64_t& begin, std::int64_t& end) const;

 private:
  PartFile() = default;
  // Reads the first `size` bytes into memory of the file's own; false, with errno set, when they cannot be read.
  bool ReadWhole(std::size_t size);

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  // The bytes of a file read whole; empty for a mapped one.
  std::unique_ptr<std::uint8_t[]> read_;
  VORNOpenedFile file_;
};

// A file up to this size is read whole rather than mapped: for a small file a read's copy costs less than the page
// faults of a map and its unmapping, for a large one more.
inline constexpr std::size_t kLargestReadPartFile = 256 * 1024;

// The part stream's offsets and lengths are ints: a larger file is not read.
inline constexpr std::uint64_t kLargestPartFile = 0x7FFFFFFF;

}  // namespace vornug
