#pragma once

#include <filesystem>

#include "platform/base/export.h"

// A file opened for reading and closed with its object. A file checked through its descriptor is handed on as it
// was opened, so what is read afterwards is the file that was checked, whatever its path names by then.
class VORN_PLATFORM_API VORNOpenedFile {
 public:
  VORNOpenedFile() = default;
  // Opened without blocking (a FIFO or a device must not wait for a writer), following a link to what it names.
  // Not open, and the system's error number in `error`, when that fails.
  static VORNOpenedFile Open(const std::filesystem::path& path, int& error);
  ~VORNOpenedFile();
  VORNOpenedFile(VORNOpenedFile&& other) noexcept;
  VORNOpenedFile& operator=(VORNOpenedFile&& other) noexcept;
  VORNOpenedFile(const VORNOpenedFile&) = delete;
  VORNOpenedFile& operator=(const VORNOpenedFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  // For reads and status queries; the descriptor stays owned here.
  int Descriptor() const { return descriptor_; }

 private:
  explicit VORNOpenedFile(int descriptor) : descriptor_(descriptor) {}
  void Close();

  int descriptor_ = -1;
};
