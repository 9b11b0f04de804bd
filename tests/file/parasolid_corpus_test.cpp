#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "corpus/corpus_files.h"
#include "support/sha256.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every Parasolid section that the separate decoder found in a real file is found by its id, extracted by the data
// reader, and holds the part's generic header text followed by data of the size and digest it found.
TEST(ParasolidCorpus, EverySectionExtractsToItsKnownSizeAndDigest) {
  const fs::path corpus = vornug::test::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = vornug::test::CorpusFacts(corpus);
  int listed = 0, matched = 0, files = 0, withHeader = 0;
  for (const auto& [name, f] : facts.items()) {
    if (f["parasolid"].empty()) continue;
    SCOPED_TRACE(name);
    ++files;
    VORNUgDataReader reader(VORNFilePath(corpus / name), false);
    ASSERT_TRUE(reader.IsValid());
    EXPECT_EQ(reader.IsCompressedFile(), f["compressed"].get<bool>());
    // Newer files keep no generic header text; their data is then extracted alone.
    const bool hasHeader = reader.ParseForGenericParts().IsSuccess();
    withHeader += hasHeader ? 1 : 0;
    const std::uint8_t* text = nullptr;
    int length = 0;
    std::vector<std::uint8_t> header;
    if (reader.GetGenericHeader(text, length)) header.assign(text, text + length);
    EXPECT_EQ(hasHeader, !header.empty());
    for (const auto& expected : f["parasolid"]) {
      ++listed;
      const int id = expected["id"].get<int>();
      SCOPED_TRACE(id);
      VORNUgPrtSectionInfo* entry = nullptr;
      ASSERT_TRUE(reader.FindSection(id, entry));
      EXPECT_EQ(entry->GetType(), expected["type"].get<int>());
      EXPECT_EQ(entry->ReadGenericFile(&reader), 0);
      VORNFilePath written;
      ASSERT_EQ(entry->GetTempFilePath(written), 0);
      const auto bytes = ReadFile(written.Native());
      ASSERT_GE(bytes.size(), header.size());
      EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
      const std::span<const std::uint8_t> data(bytes.data() + header.size(), bytes.size() - header.size());
      EXPECT_EQ(data.size(), expected["bytes"].get<std::size_t>());
      const bool same = data.size() == expected["bytes"].get<std::size_t>() &&
                        vornug::test::Sha256Hex(data) == expected["sha256"].get<std::string>();
      EXPECT_TRUE(same);
      matched += same ? 1 : 0;
    }
  }
  std::cout << "[ corpus   ] " << matched << " of " << listed << " Parasolid sections of " << files
            << " files (" << withHeader << " with a header text) match their size and digest\n";
  EXPECT_EQ(matched, listed);
  EXPECT_GT(listed, 0);
}

}  // namespace
