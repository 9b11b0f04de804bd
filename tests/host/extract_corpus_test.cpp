// The host as an exporter on the real part files: every single part with Parasolid sections of the body types gets
// at least one Parasolid file kept, and each kept file ends with the data of a section the file's facts list, of
// that size and digest, behind the generic header text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus/corpus_files.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"
#include "support/sha256.h"

namespace vornug::test {
namespace {

bool IsBodyType(int type) { return type == 10 || type == 13 || type == 16 || type == 17; }

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ExtractCorpus, EveryBodySectionOfASinglePartIsKeptWhole) {
  const std::filesystem::path corpus = CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const nlohmann::json facts = CorpusFacts(corpus);
  int parts = 0, kept = 0;
  for (const auto& [name, file] : facts.items()) {
    if (file.value("instances", 0) != 0) continue;
    bool bodies = false;
    for (const auto& section : file["parasolid"]) bodies = bodies || IsBodyType(section["type"].get<int>());
    if (!bodies) continue;
    ++parts;
    ScratchDirectory out;
    EXPECT_EQ(RunUgread({"--json", "-O", "TranslateHiddenEntities=true", "-O", "ReadVisibleLayerOnly=false", "--extract",
                   out.Path().string(), (corpus / name).string()})
                  .status,
              0)
        << name;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
      ++files;
      const Bytes data = ReadAll(entry.path());
      bool matched = false;
      for (const auto& section : file["parasolid"]) {
        const std::size_t size = section["bytes"].get<std::size_t>();
        if (data.size() < size) continue;
        const std::span<const std::uint8_t> tail(data.data() + data.size() - size, size);
        matched = matched || Sha256Hex(tail) == section["sha256"].get<std::string>();
      }
      EXPECT_TRUE(matched) << name << ": " << entry.path().filename();
      kept += matched;
    }
    EXPECT_GE(files, 1) << name;
  }
  std::cout << parts << " single parts with body sections, " << kept << " Parasolid files kept whole\n";
}

}  // namespace
}  // namespace vornug::test
