/*
 * Copies one file into a directory without replacing anything there. `KeepParasolidFile` reads the
 * source whole, tries names from `NameFor` until one can be created, and hands the open descriptor
 * to `WriteAll`. A copy that fails part way is removed again.
 */
#include "extract.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ugread {
namespace {

// Names tried for one body before giving up.
constexpr int kMaxAttempts = 1000;

std::string NameFor(int fileNumber, int section, int attempt) {
  std::string name = "part";
  name.append(std::to_string(fileNumber)).append("-section").append(std::to_string(section));
  if (attempt > 1) name.append("-").append(std::to_string(attempt));
  return name.append(".x_t");
}

// A write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted call is
// repeated, and a result of zero counts as failure, so the loop cannot spin without progress.
bool WriteAll(int fd, const std::vector<char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> KeepParasolidFile(const VORNFilePath& source, const std::string& directory, int fileNumber,
                                             int section, std::string& error) {
  std::ifstream in(source.ToString().ToUtf8(), std::ios::binary);
  if (!in) {
    error = "the Parasolid data of section " + std::to_string(section) + " could not be read";
    return std::nullopt;
  }
  // Reading everything before creating anything means an unreadable source leaves no file behind.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "the Parasolid data of section " + std::to_string(section) + " could not be read";
    return std::nullopt;
  }
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::filesystem::path path = std::filesystem::path(directory) / NameFor(fileNumber, section, attempt);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another attempt; other errors end the search at once.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot create a file in " + directory + ": " + std::strerror(errno);
      return std::nullopt;
    }
    const bool written = WriteAll(fd, bytes);
    // The close is kept apart from the test below so that it also runs after a failed write, and
    // because it can itself report a write error.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      error = "cannot write " + path.string();
      return std::nullopt;
    }
    return path.string();
  }
  error = "no free file name left in " + directory + " for section " + std::to_string(section);
  return std::nullopt;
}

}  // namespace ugread
