#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"
#include "vornug/export.h"

namespace vornug {
class PartFile;
}

// Finds a named stream ("UG_PART", "UGII", "ExternalReferences", ...) in a part file's container and delivers its
// bytes.
class VORNUG_API VORNUgFileParser {
 public:
  // The file as it was opened once; a parser given it reads from it and never opens the path again.
  void SetFile(std::shared_ptr<const vornug::PartFile> file) { file_ = std::move(file); }

  virtual bool OpenAndReadStream(const VORNFilePath& path, std::vector<std::uint8_t>& buffer, int& length,
                                 VORNFilePath& containerPath, const VORNString& streamName) = 0;
  virtual bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName,
                               std::vector<std::uint8_t>& buffer, int& length, VORNFilePath& containerPath) = 0;
  virtual ~VORNUgFileParser() = default;

 protected:
  // The opened file, or when none was given, the file at the path opened now; null when it cannot be read.
  std::shared_ptr<const vornug::PartFile> FileAt(const VORNFilePath& path) const;

 private:
  std::shared_ptr<const vornug::PartFile> file_;
};

// A file that begins with "SPLMSSTR" and a directory of named streams.
class VORNUG_API VORNUgFileReader : public VORNUgFileParser {
 public:
  struct StreamPlace {
    std::int32_t offset = 0;
    std::uint32_t size = 0;
  };

  bool OpenAndReadStream(const VORNFilePath& path, std::vector<std::uint8_t>& buffer, int& length,
                         VORNFilePath& containerPath, const VORNString& streamName) override;
  bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName, std::vector<std::uint8_t>& buffer,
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
  bool OpenAndReadStream(const VORNFilePath& path, std::vector<std::uint8_t>& buffer, int& length,
                         VORNFilePath& containerPath, const VORNString& streamName) override;
  bool ReadNamedStream(const VORNFilePath& path, const VORNString& streamName, std::vector<std::uint8_t>& buffer,
                       int& length, VORNFilePath& containerPath) override;
};
