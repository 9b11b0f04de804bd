#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/base/export.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"

// Read-only access to OLE structured-storage (compound) files: a file of fixed-size sectors chained through an
// allocation table, holding a tree of storages (folders) and streams (files).
//
// A file is opened as its root storage; storages and streams opened from it share the open file, which is closed
// when the last of them is closed or destroyed. Everything read from the file is checked before it is used: chains
// that loop or leave the file, sizes larger than the file and links outside the directory are refused with a status,
// and no allocation is larger than the file itself.
namespace VORNStorage {

enum class Status {
  kOk,
  kCannotOpen,      // the file cannot be opened or read
  kNotStorageFile,  // no compound-file signature
  kBadHeader,       // version, byte order or sector sizes the format does not have
  kBadAllocation,   // the allocation tables name sectors outside the file, or loop
  kBadDirectory,    // the directory chain is broken, or its first entry is not the root
  kNotFound,        // no child of that name
  kWrongKind,       // the child is a stream where a storage was asked for, or the other way round
  kBadStream,       // the stream's size or chain does not fit the file
  kNotOpen,         // the storage or stream was closed or never opened
};

// A short English description of a status, for messages.
VORN_PLATFORM_API const char* Describe(Status status);

// The file begins with the compound-file signature.
VORN_PLATFORM_API bool IsStorageFile(const VORNFilePath& path);

class CompoundFile;
class Stream;

// A storage of an open compound file: the root, or a storage inside another.
class VORN_PLATFORM_API Storage {
 public:
  Storage() = default;

  // Opens the compound file at `path` as its root storage.
  static Status OpenStorage(const VORNFilePath& path, Storage& root);
  // Reads `out.size()` bytes at `offset` of a file already opened; false when they cannot all be read.
  using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;
  // Opens a compound file of `size` bytes that the caller has opened once, read through `read` for as long as
  // anything opened from the root is; the path is not opened.
  static Status OpenStorage(std::uint64_t size, ReadAt read, Storage& root);

  // A child storage or stream, by name. Names compare as the format has them: ASCII letters without regard to case.
  Status OpenStorage(const VORNString& name, Storage& child) const;
  Status OpenStream(const VORNString& name, Stream& child) const;

  bool IsOpen() const { return file_ != nullptr; }
  void CloseStorage() { file_.reset(); }

 private:
  Storage(std::shared_ptr<CompoundFile> file, std::uint32_t entry) : file_(std::move(file)), entry_(entry) {}

  std::shared_ptr<CompoundFile> file_;
  std::uint32_t entry_ = 0;
};

// A stream of an open compound file.
class VORN_PLATFORM_API Stream {
 public:
  Stream() = default;

  // In bytes; 0 when the stream is not open.
  std::uint64_t GetStreamSize() const { return file_ ? size_ : 0; }
  // Reads the first `out.size()` bytes of the stream; kBadStream when the stream is shorter or its chain is broken.
  Status ReadStream(std::span<std::uint8_t> out) const;
  // True, with the file offset of its first byte, when the whole stream lies in the file as one run of bytes, so that
  // a file held in memory can give it in place. False when it is empty or split, or when its chain is broken
  // (ReadStream tells how).
  bool InOneRun(std::uint64_t& offset) const;

  bool IsOpen() const { return file_ != nullptr; }
  void CloseStream() { file_.reset(); }

 private:
  friend class Storage;
  Stream(std::shared_ptr<CompoundFile> file, std::uint32_t entry, std::uint64_t size)
      : file_(std::move(file)), entry_(entry), size_(size) {}

  std::shared_ptr<CompoundFile> file_;
  std::uint32_t entry_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace VORNStorage
