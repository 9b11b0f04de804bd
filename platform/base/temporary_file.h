#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/export.h"
#include "platform/base/file_path.h"

// A temporary file of this run. Every temporary file lives in one private directory (mode 0700) that is made under
// $TMPDIR, or /tmp, on first use. The file is created exclusively under a name the program makes (a fixed stem and a
// counter), so no text from a part file ever reaches a path, and it is written through the handle it was created
// with, never reopened by path. The file is removed when the object goes; the directory and whatever is left in it
// are removed when the process exits, and also on SIGINT or SIGTERM, after which the signal takes its course.
class VORN_PLATFORM_API VORNTemporaryFile {
 public:
  // `name` and the creating source location serve messages only; they take no part in the file's path.
  VORNTemporaryFile(const VORNFilePath& name, const char* sourceFile, unsigned int line);
  ~VORNTemporaryFile();
  VORNTemporaryFile(const VORNTemporaryFile&) = delete;
  VORNTemporaryFile& operator=(const VORNTemporaryFile&) = delete;

  // The file was created.
  bool IsValid() const { return !path_.IsEmpty(); }
  // Empty when the file could not be created.
  const VORNFilePath& GetPath() const { return path_; }
  // The handle the file was created with, open for writing in binary; null when it was not created or is closed.
  std::FILE* GetFile() const { return file_; }
  // Empties the file and puts the handle back at its start; false when it is closed or that failed.
  bool Truncate();
  // Flushes and closes the handle; false when some written byte could not be flushed or the file was not open.
  // The file stays on disk until the object goes.
  bool Close();

  // The private directory of this process (made on first use; a forked child makes its own); empty when it cannot
  // be made.
  static std::filesystem::path Directory();

 private:
  VORNFilePath path_;
  std::string name_;   // the file's name in the directory
  // The handle's buffer, from creation to closing; it outlives the handle.
  std::unique_ptr<char[]> buffer_;
  std::FILE* file_ = nullptr;
  int owner_ = 0;  // the process that created it; only that one removes it
};
