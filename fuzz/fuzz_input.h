#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vornug::fuzz {

// One private directory per fuzzing process, removed at exit; the input is written to the same file each time.
inline const std::filesystem::path& InputPath() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornug-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::filesystem::path dir = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return dir / "input.prt";
  }();
  return path;
}

}  // namespace vornug::fuzz
