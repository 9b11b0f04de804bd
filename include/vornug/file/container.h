#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"
#include "platform/storage/compound_file.h"
#include "vornug/export.h"

namespace vornug {
class PartFile;
}

// The bytes of one stream as the container delivers them, and what keeps them alive: the opened file itself where the
// container stores the stream in one piece, or a block assembled from the container's sectors.
struct VORNUgStreamBytes {
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const void> keeper;
};

// Finds a named stream ("UG_PART", "UGII", "ExternalReferences", ...) in a part file's container and delivers its
// bytes.
class VORNUG_API VORNUgFileParser {
 public:
  // The file as it was opened once; a parser given it reads from it and never opens the path again.
  void SetFile(std::shared_ptr<const vornug::PartFile> file) {
    file_ = std::move(file);
    openedPath_ = VORNFilePath();
  }

  virtual bool OpenAndReadStream(const VORNFilePath& path, VORNUgStreamBytes& buffer, int& length,
                                 VORNFilePath& containerPath, const VORNString& streamName) = 0;
  virtual bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName,
                               VORNUgStreamBytes& buffer, int& length, VORNFilePath& containerPath) = 0;
  virtual ~VORNUgFileParser() = default;

 protected:
  // The opened file, or when none was given, the file at the path, opened on the first call for that path and kept;
  // null when it cannot be read.
  std::shared_ptr<const vornug::PartFile> FileAt(const VORNFilePath& path) const;

 private:
  mutable std::shared_ptr<const vornug::PartFile> file_;
  // The path file_ was opened from here; empty when the file was given.
  mutable VORNFilePath openedPath_;
};

// A file that begins with "SPLMSSTR" and a directory of named streams.
class VORNUG_API VORNUgFileReader : public VORNUgFileParser {
 public:
  struct StreamPlace {
    std::int32_t offset = 0;
    std::uint32_t size = 0;
  };

  bool OpenAndReadStream(const VORNFilePath& path, VORNUgStreamBytes& buffer, int& length,
                         VORNFilePath& containerPath, const VORNString& streamName) override;
  bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName, VORNUgStreamBytes& buffer,
                       int& length, VORNFilePath& containerPath) override;

  // Parses a directory block (the first bytes of the file); false when it does not start with "SPLMSSTR".
  bool ParseDirectory(const std::uint8_t* block, std::size_t size);
  const VORNHashMap<VORNString, StreamPlace>& GetDirectory() const { return directory_; }

 private:
  VORNHashMap<VORNString, StreamPlace> directory_;
};

// An OLE structured-storage file whose "UG_PART" storage holds the streams.
class VORNUG_API VORNUgStorageReader : public VORNUgFileParser {
 public:
  bool OpenAndReadStream(const VORNFilePath& path, VORNUgStreamBytes& buffer, int& length,
                         VORNFilePath& containerPath, const VORNString& streamName) override;
  bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName, VORNUgStreamBytes& buffer,
                       int& length, VORNFilePath& containerPath) override;

 private:
  // The "UG_PART" storage of the file, opened at the first stream asked for and kept, so that the further streams
  // of the same file are found without reading its tables again.
  std::shared_ptr<const vornug::PartFile> partFile_;
  VORNStorage::Storage part_;
};
