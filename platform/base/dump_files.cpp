/*
 * Creates dump files under cleaned, numbered names in one process-wide directory. Create resolves
 * the directory, cleans the stem and opens the first free name; Shared puts a map in front of it,
 * so that a stem keeps one open file until CloseShared.
 */
#include "platform/base/dump_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

namespace {

std::filesystem::path& ChosenDirectory() {
  static std::filesystem::path directory;
  return directory;
}

std::map<std::string, VORNDumpFiles::File>& SharedFiles() {
  static std::map<std::string, VORNDumpFiles::File> files;
  return files;
}

}  // namespace

void VORNDumpFiles::SetDirectory(std::filesystem::path directory) { ChosenDirectory() = std::move(directory); }

std::filesystem::path VORNDumpFiles::Directory() {
  if (!ChosenDirectory().empty()) return ChosenDirectory();
  // Read again on each call while no directory has been set; an empty value counts as unset.
  const char* env = std::getenv("VORNUGDumpDirectory");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path();
}

std::string VORNDumpFiles::SafeName(const std::string& stem) {
  std::string name;
  for (char c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    name += plain ? c : '_';
  }
  // A leading dot is shielded: ".." becomes "_..", which cannot name the parent directory.
  if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
  if (name.size() > 120) name.resize(120);
  return name;
}

VORNDumpFiles::File VORNDumpFiles::Create(const std::string& stem) {
  const auto directory = Directory();
  if (directory.empty()) return nullptr;
  std::string name = SafeName(stem);
  std::string base = name, extension;
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    extension = name.substr(dot);
  }
  // "a.txt" is followed by "a-2.txt" and so on up to "a-999.txt"; only a taken name leads to the
  // next number, any other error ends the search.
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = n == 1 ? name : base + "-" + std::to_string(n) + extension;
    const auto path = directory / candidate;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return File(::fdopen(fd, "w"));
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

std::FILE* VORNDumpFiles::Shared(const std::string& stem) {
  auto& files = SharedFiles();
  auto it = files.find(stem);
  if (it != files.end()) return it->second.get();
  File file = Create(stem);
  // A failure is not remembered, so the next call tries again.
  if (!file) return nullptr;
  return files.emplace(stem, std::move(file)).first->second.get();
}

// Destroying the entries closes the files, so pointers handed out by Shared dangle afterwards.
void VORNDumpFiles::CloseShared() { SharedFiles().clear(); }
