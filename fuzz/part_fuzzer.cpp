// Opens any bytes as a part file, as the reader opens a file on disk, and checks what it made of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/base/diagnostics.h"
#include "support/invariants.h"

using vornug::fuzz::InputPath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& path = InputPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VORNDiagnostics::Instance().Reset();
  const auto violations = vornug::test::CheckInvariants(vornug::test::OpenPart(path));
  if (!violations.empty()) {
    for (const auto& v : violations) std::fprintf(stderr, "%s\n", v.c_str());
    std::abort();
  }
  return 0;
}
