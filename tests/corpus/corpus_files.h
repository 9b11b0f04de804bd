#pragma once

// Where the real part files lie and what is known of them.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vornug::test {

// The folder of real part files beside the checkout; empty when it is absent.
inline std::filesystem::path CorpusDirectory() {
  const std::filesystem::path dir = std::filesystem::path(VORNUG_SHARED_DIR) / "corpus";
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "facts.json", ec) ? dir : std::filesystem::path();
}

// Under CI (CI=true) the corpus must be there: a run without it fails rather than skipping every test that reads it.
inline bool CorpusRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

// Per file (its path inside the folder): container, raw version, units, compressed flag, object counts per section.
inline nlohmann::json CorpusFacts(const std::filesystem::path& dir) {
  std::ifstream in(dir / "facts.json");
  return nlohmann::json::parse(in);
}

}  // namespace vornug::test
