#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vornug {

// A part file opened once for reading and mapped into memory. Only a regular file that the part stream can address
// (its length is an int) is mapped; anything else is refused before a byte of it is read.
class PartFile {
 public:
  // Why a file was refused, in words: "cannot be opened: " and the system's reason, "not a regular file: a FIFO",
  // "too large: ...". Empty when it was opened.
  static std::shared_ptr<const PartFile> Open(const std::filesystem::path& path, std::string& refusal);

  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // The n bytes at offset that lie in the file; fewer (or none) where the file ends first.
  std::span<const std::uint8_t> At(std::int64_t offset, std::int64_t n) const;
  // Reads the bytes at offset from the opened file into out, without touching its map; false when the file does not
  // hold them all.
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // Whether the bytes of the file hold the pattern anywhere but at their start, read without mapping more than a
  // small window of it at a time.
  bool HoldsAfterStart(std::string_view pattern) const;
  // The first run of data at or after `from`, as [begin, end): a hole of a sparse file holds zeros only and is left
  // out. False when only holes follow. A file system that does not report holes gives the rest of the file.
  bool DataExtent(std::int64_t from, std::int64_t& begin, std::int64_t& end) const;

 private:
  PartFile() = default;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  int descriptor_ = -1;
};

// The part stream's offsets and lengths are ints: a larger file is not read.
inline constexpr std::uint64_t kLargestPartFile = 0x7FFFFFFF;

}  // namespace vornug
