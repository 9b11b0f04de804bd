#include "platform/document/component_path_finder.h"

#include <sys/stat.h>

#include <cctype>
#include <system_error>
#include <utility>

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::filesystem::path Under(const VORNFilePath& folder, const std::vector<std::string>& parts,
                            const std::string& name) {
  std::filesystem::path path = folder.Native();
  for (const std::string& part : parts) path /= part;
  return path / name;
}

}  // namespace

VORNStoredPath VORNStoredPath::Split(const VORNString& text) {
  const std::string utf8 = text.ToUtf8();
  VORNStoredPath stored;
  stored.rooted = !utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\');
  stored.foreignRoot = utf8.size() >= 2 && ((utf8[0] == '\\' && utf8[1] == '\\') || (utf8[0] == '/' && utf8[1] == '/'));
  std::string part;
  for (std::size_t i = 0; i <= utf8.size(); ++i) {
    if (i == utf8.size() || utf8[i] == '/' || utf8[i] == '\\') {
      if (!part.empty()) stored.parts.push_back(part);
      part.clear();
    } else {
      part += utf8[i];
    }
  }
  // "C:" first: a drive of another machine's file system.
  if (!stored.parts.empty()) {
    const std::string& first = stored.parts.front();
    if (first.size() == 2 && first[1] == ':' && std::isalpha(static_cast<unsigned char>(first[0]))) {
      stored.foreignRoot = true;
      stored.rooted = true;
    }
  }
  return stored;
}

bool VORNStoredPath::PartsAreNames() const {
  for (const std::string& part : parts) {
    if (!VORNIsBareFileName(part)) return false;
  }
  return true;
}

bool VORNIsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool VORNFindRegularFile(const std::filesystem::path& path, std::filesystem::path& canonical, std::string& reason) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  if (!std::filesystem::is_regular_file(status)) {
    reason = std::filesystem::is_directory(status) ? "is a folder" : "is no regular file";
    return false;
  }
  canonical = std::filesystem::canonical(path, ec);
  if (ec) {
    reason = "cannot be resolved";
    return false;
  }
  return true;
}

bool VORNOpenRegularFile(const std::filesystem::path& canonical, VORNOpenedFile& opened, std::string& reason) {
  // Opened without blocking, so that a FIFO put in its place does not hang the read.
  int error = 0;
  VORNOpenedFile file = VORNOpenedFile::Open(canonical, error);
  if (!file.IsOpen()) {
    reason = "cannot be opened";
    return false;
  }
  struct stat checked {};
  if (::fstat(file.Descriptor(), &checked) != 0 || !S_ISREG(checked.st_mode)) {
    reason = "is no regular file";
    return false;
  }
  opened = std::move(file);
  return true;
}

VORNAssemblyCompPathFinder::VORNAssemblyCompPathFinder(const VORNAssemblyCompPathFinder& other)
    : root_(other.root_),
      base_(other.base_),
      candidate_(other.candidate_),
      preference_(other.preference_),
      refusal_(other.refusal_),
      readAlready_(other.readAlready_) {}

VORNAssemblyCompPathFinder& VORNAssemblyCompPathFinder::operator=(const VORNAssemblyCompPathFinder& other) {
  if (this != &other) {
    root_ = other.root_;
    base_ = other.base_;
    candidate_ = other.candidate_;
    preference_ = other.preference_;
    refusal_ = other.refusal_;
    found_ = VORNOpenedFile();
    readAlready_ = other.readAlready_;
  }
  return *this;
}

std::string VORNAssemblyCompPathFinder::FileName() const {
  const VORNStoredPath stored = VORNStoredPath::Split(candidate_.ToString());
  if (stored.parts.empty() || !VORNIsBareFileName(stored.parts.back())) return {};
  return stored.parts.back();
}

VORNResult VORNAssemblyCompPathFinder::Hit(const std::filesystem::path& path, VORNFilePath& out) const {
  std::filesystem::path canonical;
  std::string reason;
  found_ = VORNOpenedFile();
  const bool found = VORNFindRegularFile(path, canonical, reason) &&
                     ((readAlready_ && readAlready_(canonical)) || VORNOpenRegularFile(canonical, found_, reason));
  if (!found) {
    if (!reason.empty()) refusal_ = path.string() + " " + reason;
    return kVORNFailure;
  }
  out = VORNFilePath(canonical);
  return kVORNSuccess;
}

VORNResult VORNAssemblyCompPathFinder::GetRelativePathAbsoluteRootPathMissing(VORNFilePath& out) const {
  const std::string name = FileName();
  if (name.empty() || base_.IsEmpty()) return kVORNFailure;
  VORNStoredPath folder = VORNStoredPath::Split(candidate_.ToString());
  folder.parts.pop_back();
  const VORNStoredPath root = VORNStoredPath::Split(root_.ToString());
  if (root.parts.empty() || folder.parts.empty() || root.foreignRoot != folder.foreignRoot) return kVORNFailure;
  // The way from the root's folder to the component's, taken from the part being read.
  std::size_t common = 0;
  while (common < root.parts.size() && common < folder.parts.size() &&
         EqualsIgnoringCase(root.parts[common], folder.parts[common])) {
    ++common;
  }
  if (common == 0) return kVORNFailure;
  std::vector<std::string> way(root.parts.size() - common, "..");
  for (std::size_t i = common; i < folder.parts.size(); ++i) {
    if (!VORNIsBareFileName(folder.parts[i])) return kVORNFailure;
    way.push_back(folder.parts[i]);
  }
  return Hit(Under(base_, way, name), out);
}

VORNResult VORNAssemblyCompPathFinder::GetRuntimeRootFilePath(VORNFilePath& out) const {
  const std::string name = FileName();
  if (name.empty() || base_.IsEmpty()) return kVORNFailure;
  return Hit(Under(base_, {}, name), out);
}

VORNResult VORNAssemblyCompPathFinder::GetActualStoragePathUsingAbsoluteAndRelativePath(VORNFilePath& out) const {
  const std::string name = FileName();
  if (name.empty()) return kVORNFailure;
  VORNStoredPath folder = VORNStoredPath::Split(candidate_.ToString());
  folder.parts.pop_back();
  if (folder.foreignRoot || !folder.PartsAreNames()) return kVORNFailure;
  if (folder.rooted) return Hit(Under(VORNFilePath(std::filesystem::path("/")), folder.parts, name), out);
  if (base_.IsEmpty()) return kVORNFailure;
  return Hit(Under(base_, folder.parts, name), out);
}

VORNResult VORNAssemblyCompPathFinder::GetActualStoragePathUsingSearchPath(const VORNString& searchPath,
                                                                           VORNFilePath& out) const {
  const std::string name = FileName();
  if (name.empty()) return kVORNFailure;
  const std::string folders = searchPath.ToUtf8();
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(';', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && Hit(std::filesystem::path(folder) / name, out) == kVORNSuccess) return kVORNSuccess;
    start = end + 1;
  }
  return kVORNFailure;
}
