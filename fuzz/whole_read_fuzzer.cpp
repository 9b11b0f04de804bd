// Reads any bytes as a part file the whole way, as ugread reads a file on disk: the header load, the load, the
// processer handing the bodies over, and the report. Nothing may crash, hang or allocate without bound, and the
// report must say what it found.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz_input.h"
#include "part_report.h"

using vornug::fuzz::InputPath;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The report's lines on standard error would slow every run; the sanitizers write there on their own.
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& path = InputPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ugread::ReadSettings settings;
  settings.options = {{"ReadVisibleLayerOnly", "false"}, {"TranslateHiddenEntities", "true"}};
  const ugread::PartReport report = ugread::ReadPart(path.string(), settings);
  const std::string json = ugread::ToJson(report);
  // A refusal is never a complete read, and every report is one line of JSON.
  if ((report.error && report.Complete()) || json.empty() || json.find('\n') != std::string::npos) std::abort();
  ugread::ToSummary(report);
  return 0;
}
