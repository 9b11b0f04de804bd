#pragma once

#include <filesystem>

#include "platform/base/export.h"
#include "platform/base/string.h"

// A path on disk. Texts meet the outside as UTF-8.
class VORN_PLATFORM_API VORNFilePath {
 public:
  VORNFilePath() = default;
  explicit VORNFilePath(std::filesystem::path path) : path_(std::move(path)) {}
  explicit VORNFilePath(const VORNString& path) : path_(std::filesystem::path(path.ToUtf8())) {}

  const std::filesystem::path& Native() const { return path_; }
  // The path without its extension ("dir/part" for "dir/part.prt").
  VORNString GetPath() const;
  // The file name without directory and extension ("part").
  VORNString GetName() const;
  // The file name with its extension ("part.prt").
  VORNString GetFileName() const;
  VORNString GetExtension() const;
  // The file name without its last extension ("a.b" for "dir/a.b.prt").
  VORNString GetNameWithoutLastExtension() const { return GetName(); }
  VORNFilePath GetDirectory() const { return VORNFilePath(path_.parent_path()); }
  VORNString ToString() const { return VORNString::FromUtf8(path_.string()); }

  bool IsEmpty() const { return path_.empty(); }
  // The validity test of a path given to a reader: not empty.
  bool IsValid() const { return !path_.empty(); }
  bool Exists() const;

  friend bool operator==(const VORNFilePath&, const VORNFilePath&) = default;
  // Paths as keys are ordered by their text.
  friend bool operator<(const VORNFilePath& a, const VORNFilePath& b) { return a.path_ < b.path_; }

 private:
  std::filesystem::path path_;
};
