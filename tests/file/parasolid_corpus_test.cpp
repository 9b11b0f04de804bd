#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "corpus/corpus_files.h"
#include "file/identity.h"
#include "file/parasolid_sections.h"
#include "file/section_directory.h"
#include "file/section_info.h"
#include "support/sha256.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every Parasolid section that the separate decoder found in a real file is found by its id, extracted, and holds
// the generic header text followed by data of the size and digest it found.
TEST(ParasolidCorpus, EverySectionExtractsToItsKnownSizeAndDigest) {
  const fs::path corpus = vornug::test::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = vornug::test::CorpusFacts(corpus);
  int listed = 0, matched = 0, files = 0, withHeader = 0;
  for (const auto& [name, f] : facts.items()) {
    if (f["parasolid"].empty()) continue;
    SCOPED_TRACE(name);
    ++files;
    const VORNFilePath path(corpus / name);
    VORNUgMemStream stream(path, "UG_PART");
    ASSERT_TRUE(stream.IsStreamValid());
    vornug::PartIdentity identity;
    vornug::ReadUgIIData(stream, path, identity);
    ASSERT_GT(identity.versionIndex, 10);
    VORNUgSectionDirectory directory;
    ASSERT_TRUE(vornug::ReadSectionInfo(stream, identity.versionIndex, directory));
    VORNUgSectionInfo recordManager(VORNUgSectionInfo::kRecordManager);
    ASSERT_TRUE(recordManager.Load(&stream, directory, identity.versionIndex, VORNUgSectionInfo::kRecordManager,
                                   false));
    EXPECT_EQ(recordManager.IsCompressed(), f["compressed"].get<bool>());

    // Newer files keep no generic header text; their data is then extracted alone.
    std::vector<std::uint8_t> header;
    const bool hasHeader = vornug::ReadFirstGenericHeader(stream, directory, identity.versionIndex, header);
    withHeader += hasHeader ? 1 : 0;
    const vornug::ParasolidSource source{&stream,    identity.versionIndex, recordManager.IsCompressed(),
                                         hasHeader ? &header : nullptr, &directory, path};
    vornug::ParasolidFiles extracted;
    for (const auto& expected : f["parasolid"]) {
      ++listed;
      const int id = expected["id"].get<int>();
      SCOPED_TRACE(id);
      VORNUgPrtSectionInfo* entry = nullptr;
      ASSERT_TRUE(vornug::FindSection(directory, id, identity.versionIndex, entry));
      EXPECT_EQ(entry->GetType(), expected["type"].get<int>());
      ASSERT_TRUE(vornug::ExtractSection(source, *entry, extracted));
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
