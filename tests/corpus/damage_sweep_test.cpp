// Cuts and patches real and built part files and opens every damaged copy, and reads a share of them the whole way
// through ugread: nothing may crash, hang or allocate without bound (the test build runs under AddressSanitizer and
// UndefinedBehaviorSanitizer), the invariants hold, and the program reports what it made of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "corpus/corpus_files.h"
#include "support/invariants.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"

namespace vornug::test {
namespace {

struct Damage {
  std::string what;
  Bytes bytes;
};

// Offsets where the structure of a part lies: the container directory, the identity block and the starts of the
// object-model sections. Patches aimed there reach the parsers rather than record bytes nobody reads yet.
std::vector<std::size_t> StructureOffsets(const Bytes& file) {
  std::vector<std::size_t> at{8, 31, 35};
  auto find = [&](const char* text, std::size_t from) {
    const auto it = std::search(file.begin() + static_cast<long>(from), file.end(), text, text + std::strlen(text));
    return it == file.end() ? std::string::npos : static_cast<std::size_t>(it - file.begin());
  };
  if (const auto p = find("UGII", 0); p != std::string::npos) {
    for (const std::size_t d : {0, 2, 6, 406, 546, 550, 554, 558}) at.push_back(p + d >= 2 ? p + d - 2 : p);
  }
  std::size_t from = 0;
  for (int n = 0; n < 8; ++n) {
    const auto p = find("OM\x01", from);
    if (p == std::string::npos) break;
    for (const std::size_t d : {0, 11, 19, 40, 60, 80, 120, 200}) at.push_back(p + d);
    from = p + 3;
  }
  at.erase(std::remove_if(at.begin(), at.end(), [&](std::size_t p) { return p >= file.size(); }), at.end());
  return at;
}

std::vector<Damage> Damages(const Bytes& file, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Damage> out;
  const std::size_t size = file.size();
  std::vector<std::size_t> cuts{0, 1, 4, 8, 16, 31, 35, 64, 512, 1024, 8192};
  for (std::size_t k = 1; k < 16; ++k) cuts.push_back(size * k / 16);
  for (int k = 0; k < 8; ++k) cuts.push_back(std::uniform_int_distribution<std::size_t>(0, size)(rng));
  cuts.push_back(size > 4 ? size - 4 : 0);
  cuts.push_back(size > 1 ? size - 1 : 0);
  for (const auto length : cuts) {
    if (length >= size) continue;
    out.push_back({"cut at " + std::to_string(length), Bytes(file.begin(), file.begin() + static_cast<long>(length))});
  }

  static const Bytes kValues[] = {{0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0x7F},
                                  {0x00, 0x00, 0x00, 0x80}, {0x7F, 0xFF, 0xFF, 0xFF}, {0xE0}, {0x9F}};
  const auto structure = StructureOffsets(file);
  for (int k = 0; k < 64 && size > 0; ++k) {
    std::size_t at = 0;
    if (k % 2 == 0 && !structure.empty()) {
      at = structure[std::uniform_int_distribution<std::size_t>(0, structure.size() - 1)(rng)];
      at += std::uniform_int_distribution<std::size_t>(0, 8)(rng);
    } else {
      at = std::uniform_int_distribution<std::size_t>(0, size - 1)(rng);
    }
    Bytes patch;
    if (k % 3 == 0) {
      patch.resize(std::uniform_int_distribution<std::size_t>(1, 8)(rng));
      for (auto& b : patch) b = static_cast<std::uint8_t>(rng());
    } else {
      patch = kValues[std::uniform_int_distribution<std::size_t>(0, std::size(kValues) - 1)(rng)];
    }
    Bytes damaged = file;
    for (std::size_t i = 0; i < patch.size() && at + i < size; ++i) damaged[at + i] = patch[i];
    out.push_back({"patch of " + std::to_string(patch.size()) + " bytes at " + std::to_string(at), std::move(damaged)});
  }
  return out;
}

// What is wrong with a run of ugread on a damaged file, or empty: it must end with status 0 or 1 (a signal, a hang or
// a sanitizer's report is a fault), print one line of JSON that says whether the file was read whole, and say why
// it was refused or what was lost.
std::string ProgramFault(const Finished& run) {
  if (run.status != 0 && run.status != 1) return "exit status " + std::to_string(run.status) + ": " + run.err;
  for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer"}) {
    if (run.err.find(report) != std::string::npos) return run.err;
  }
  if (run.out.empty() || run.out.find('\n') != run.out.size() - 1) return "not one line of JSON: " + run.out;
  const auto json = nlohmann::json::parse(run.out, nullptr, false);
  if (json.is_discarded() || !json.contains("complete")) return "no report: " + run.out;
  const bool complete = json["complete"].get<bool>();
  if (complete != (run.status == 0)) return "complete is " + std::string(complete ? "true" : "false") + ", status " +
                                            std::to_string(run.status);
  if (!complete && json["error"].is_null() && json["diagnostics"]["losses"].empty()) return "incomplete, no loss named";
  return {};
}

// Every damaged copy is opened and checked; every `programEvery`-th also goes the whole way through ugread, built
// with the sanitizers like the tests.
void Sweep(const std::string& name, const Bytes& file, std::uint32_t seed, int programEvery = 3) {
  ScratchDirectory dir;
  int failures = 0;
  int runs = 0;
  const bool program = std::filesystem::exists(UgreadPath());
  for (const auto& damage : Damages(file, seed)) {
    const auto path = dir.Write("damaged.prt", damage.bytes);
    const auto violations = CheckInvariants(OpenPart(path));
    if (!violations.empty() && ++failures <= 5) {
      ADD_FAILURE() << name << ", " << damage.what << ": " << violations.front();
    }
    if (!program || runs++ % programEvery != 0) continue;
    const std::string fault = ProgramFault(RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", "-O",
                                                      "TranslateHiddenEntities=true", path.string()}));
    if (!fault.empty() && ++failures <= 5) ADD_FAILURE() << name << ", " << damage.what << ", ugread: " << fault;
  }
  EXPECT_EQ(failures, 0) << name;
  std::printf("[ sweep    ] %s: %d damaged copies opened, %d read through ugread\n", name.c_str(), runs,
              program ? (runs + programEvery - 1) / programEvery : 0);
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DamageSweep, BuiltFiles) {
  struct Case {
    const char* name;
    Container container;
    ByteOrder order;
    int raw;
    bool compressed;
  };
  const Case cases[] = {
      {"splmsstr v65 compressed", Container::Splmsstr, ByteOrder::Windows, 65, true},
      {"splmsstr v54 big-endian", Container::Splmsstr, ByteOrder::Unix, 54, false},
      {"bare v47", Container::Bare, ByteOrder::Windows, 47, false},
      {"bare v51 big-endian compressed", Container::Bare, ByteOrder::Unix, 51, true},
  };
  std::uint32_t seed = 1;
  for (const auto& c : cases) {
    PartBuilder part = SamplePart();
    part.Container(c.container).Order(c.order).RawVersion(c.raw).Compressed(c.compressed);
    Sweep(c.name, part.Build(), seed++);
  }
}

// The smallest file of each kind the corpus holds: both containers, old and new versions, compressed and plain.
TEST(DamageSweep, CorpusFiles) {
  const auto dir = CorpusDirectory();
  if (dir.empty() && CorpusRequired()) FAIL() << "CI=true and no corpus at " << VORNUG_SHARED_DIR << "/corpus";
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout (" << VORNUG_SHARED_DIR << "/corpus)";
  const auto facts = CorpusFacts(dir);
  struct Pick {
    std::string container;
    int raw;
    std::string file;
    std::uintmax_t size = 0;
  };
  std::vector<Pick> picks{{"SPLMSSTR", 65, {}}, {"SPLMSSTR", 54, {}}, {"SPLMSSTR", 68, {}},
                          {"OLE", 47, {}},      {"OLE", 50, {}},      {"OLE", 51, {}}};
  for (const auto& [file, fact] : facts.items()) {
    for (auto& pick : picks) {
      if (fact["container"] != pick.container || fact["raw_version"] != pick.raw) continue;
      const auto size = std::filesystem::file_size(dir / file);
      if (pick.file.empty() || size < pick.size) pick = {pick.container, pick.raw, file, size};
    }
  }
  std::uint32_t seed = 100;
  for (const auto& pick : picks) {
    if (pick.file.empty()) continue;
    Sweep(pick.file, ReadFile(dir / pick.file), seed++);
  }
}

}  // namespace
}  // namespace vornug::test
