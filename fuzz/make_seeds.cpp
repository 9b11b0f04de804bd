// Writes the fuzzer's seed files into the directory given: the sample part in each container, byte order and layout.
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/part_builder.h"

int main(int argc, char** argv) {
  using namespace vornug::test;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  struct Seed {
    const char* name;
    Container container;
    ByteOrder order;
    int raw;
    bool compressed;
  };
  const Seed seeds[] = {
      {"splmsstr-v65-compressed", Container::Splmsstr, ByteOrder::Windows, 65, true},
      {"splmsstr-v68-plain", Container::Splmsstr, ByteOrder::Windows, 68, false},
      {"splmsstr-v54-unix", Container::Splmsstr, ByteOrder::Unix, 54, true},
      {"bare-v47-plain", Container::Bare, ByteOrder::Windows, 47, false},
      {"bare-v50-unix", Container::Bare, ByteOrder::Unix, 50, false},
      {"bare-v51-compressed", Container::Bare, ByteOrder::Windows, 51, true},
      {"bare-v55", Container::Bare, ByteOrder::Windows, 55, true},
      {"ole-v52-compressed", Container::Ole, ByteOrder::Windows, 52, true},
  };
  for (const auto& s : seeds) {
    PartBuilder part = SamplePart();
    part.Container(s.container).Order(s.order).RawVersion(s.raw).Compressed(s.compressed);
    part.WriteTo(dir / (std::string(s.name) + ".prt"));
  }
  return 0;
}
