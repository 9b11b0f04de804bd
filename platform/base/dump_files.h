#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/export.h"

// Diagnostic dump files. They are written only into a directory that the caller names (SetDirectory, or the
// environment variable "VORNUGDumpDirectory"), never beside a part file or into the current directory. The program
// makes every name: a fixed stem chosen by the caller, with anything but letters, digits, '-', '_' and '.' replaced,
// and the file is created exclusively, so an existing file is never touched.
class VORN_PLATFORM_API VORNDumpFiles {
 public:
  struct Closer {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  using File = std::unique_ptr<std::FILE, Closer>;

  static void SetDirectory(std::filesystem::path directory);
  // The directory in use; empty when dumps are not wanted.
  static std::filesystem::path Directory();
  // A new file named after `stem` ("part_sectioninfo.txt"), or "stem-2.txt" and so on when that exists. Null when no
  // directory is set or the file cannot be created.
  static File Create(const std::string& stem);
  // The same file for the rest of the process: created on first use, then appended to.
  static std::FILE* Shared(const std::string& stem);
  static void CloseShared();
  static std::string SafeName(const std::string& stem);
};
