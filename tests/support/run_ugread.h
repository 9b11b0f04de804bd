#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vornug::test {

// How a run of the host program ended: its exit status (-1 when it did not exit normally) and what it wrote.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// The host program at the top of the build folder the tests run from.
std::filesystem::path UgreadPath();

// Runs the host program with the arguments and collects its standard output and standard error. A run that writes
// nothing for a minute is waited for no longer.
Finished RunUgread(const std::vector<std::string>& arguments);

}  // namespace vornug::test
