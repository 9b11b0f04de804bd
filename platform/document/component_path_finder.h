#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/file_path.h"
#include "platform/base/opened_file.h"
#include "platform/base/result.h"
#include "platform/base/string.h"

// A path as an assembly stored it, which may come from Windows: its folders split on "\" and "/", and whether it
// began at a root, a drive ("C:") or a server ("\\server"), none of which is opened as it stands.
struct VORN_PLATFORM_API VORNStoredPath {
  std::vector<std::string> parts;
  bool rooted = false;
  bool foreignRoot = false;  // a drive or a server
  static VORNStoredPath Split(const VORNString& text);
  // Every part is a bare name: no ".", "..", separator or control character.
  bool PartsAreNames() const;
};

// A bare file name: not empty, no separator, not "." or "..", no control character.
VORN_PLATFORM_API bool VORNIsBareFileName(const std::string& name);

// A file found: a regular file, by its canonical path. False, and why in `reason` unless nothing is there, otherwise.
VORN_PLATFORM_API bool VORNFindRegularFile(const std::filesystem::path& path, std::filesystem::path& canonical,
                                           std::string& reason);
// A file found, checked once more through a descriptor opened without blocking, so that no directory, device, FIFO
// or socket passes; `opened` is that descriptor, for the file to be read through. False, and why, otherwise.
VORN_PLATFORM_API bool VORNOpenRegularFile(const std::filesystem::path& canonical, VORNOpenedFile& opened,
                                           std::string& reason);

// The framework's finder of a component's part file: the candidate (the stored folder joined with the file name)
// looked up beside the part that places it, under the stored root's folder, as stored, or in search folders.
class VORN_PLATFORM_API VORNAssemblyCompPathFinder {
 public:
  explicit VORNAssemblyCompPathFinder(const VORNFilePath& candidate) : candidate_(candidate) {}
  // The folder the root part was stored in, the folder of the part being read, the candidate and the search preference (0 to 3).
  VORNAssemblyCompPathFinder(const VORNFilePath& rootPath, const VORNFilePath& basePath, const VORNFilePath& candidate,
                             int assemblyPathPref)
      : root_(rootPath), base_(basePath), candidate_(candidate), preference_(assemblyPathPref) {}
  virtual ~VORNAssemblyCompPathFinder() = default;
  // A copy finds anew: the file a search found stays with the finder that found it.
  VORNAssemblyCompPathFinder(const VORNAssemblyCompPathFinder& other);
  VORNAssemblyCompPathFinder& operator=(const VORNAssemblyCompPathFinder& other);

  // The candidate's folder relative to the stored root's folder, under the base folder.
  VORNResult GetRelativePathAbsoluteRootPathMissing(VORNFilePath& out) const;
  // The file name in the base folder.
  VORNResult GetRuntimeRootFilePath(VORNFilePath& out) const;
  // The candidate when it is absolute here, else under the base folder.
  VORNResult GetActualStoragePathUsingAbsoluteAndRelativePath(VORNFilePath& out) const;
  // The file name in each ";"-separated folder, not below.
  VORNResult GetActualStoragePathUsingSearchPath(const VORNString& searchPath, VORNFilePath& out) const;

  int GetAssemblyPathPref() const { return preference_; }
  // The last file looked at that was no regular file, and why; empty when none was.
  const std::string& Refusal() const { return refusal_; }
  // The file that the last search giving 0 found, as it was opened and checked; the caller takes it, and the file
  // at the path is not opened again for reading. Not open when no search found one, or the one found was read
  // already.
  VORNOpenedFile TakeFoundFile() const { return std::move(found_); }
  // Which files were read already, by canonical path: a search that finds one does not open it again.
  using ReadAlready = std::function<bool(const std::filesystem::path& canonical)>;
  void SetReadAlready(ReadAlready test) { readAlready_ = std::move(test); }

 protected:
  // The part file's name, when it is a bare name; empty otherwise.
  std::string FileName() const;
  VORNResult Hit(const std::filesystem::path& path, VORNFilePath& out) const;

  VORNFilePath root_;
  VORNFilePath base_;
  VORNFilePath candidate_;
  int preference_ = 0;
  mutable std::string refusal_;
  mutable VORNOpenedFile found_;
  ReadAlready readAlready_;
};
