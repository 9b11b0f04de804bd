// Writes the sample part file to the path given on the command line.
#include <cstdio>
#include <exception>

#include "support/part_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.prt\n", argv[0]);
    return 2;
  }
  try {
    vornug::test::SamplePart().WriteTo(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
