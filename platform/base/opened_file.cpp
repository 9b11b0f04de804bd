/*
 * Owns one POSIX descriptor, with -1 for none; moving hands it over and leaves -1 behind, so a
 * descriptor is closed once.
 */
#include "platform/base/opened_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

VORNOpenedFile VORNOpenedFile::Open(const std::filesystem::path& path, int& error) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // errno is read at once, before another call can change it.
  error = descriptor < 0 ? errno : 0;
  return VORNOpenedFile(descriptor);
}

VORNOpenedFile::~VORNOpenedFile() { Close(); }

VORNOpenedFile::VORNOpenedFile(VORNOpenedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

VORNOpenedFile& VORNOpenedFile::operator=(VORNOpenedFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is closed first, or its descriptor would leak.
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

void VORNOpenedFile::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}
