/*
 * Compares section loading with expected counts kept in a facts.json beside a corpus of real part
 * files. For each file named there it opens the part stream, reads the section directory and
 * passes that directory to Load for the section kinds the facts list. Object counts, positions and
 * byte bounds are then checked against the facts and against each other. Without the facts file
 * the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "file/section_directory.h"
#include "file/section_info.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(VORNUG_SHARED_DIR) / "corpus";

// Every object-model section of every real file holds as many objects as the separate decoder found, each inside its
// section.
TEST(SectionCorpus, ObjectCountsMatchTheFacts) {
  if (!std::filesystem::exists(kCorpus / "facts.json")) GTEST_SKIP() << "no corpus at " << kCorpus;
  std::ifstream in(kCorpus / "facts.json");
  const auto facts = nlohmann::json::parse(in);
  static const std::pair<const char*, int> kKinds[] = {
      {"RM", VORNUgSectionInfo::kRecordManager}, {"CMOD", VORNUgSectionInfo::kCMOD}, {"ESS", VORNUgSectionInfo::kESS},
      {"OCC", VORNUgSectionInfo::kOccurrence},   {"KF", VORNUgSectionInfo::kKF}};
  int files = 0, sections = 0;
  for (const auto& [name, f] : facts.items()) {
    SCOPED_TRACE(name);
    VORNUgMemStream stream(VORNFilePath(kCorpus / name), "UG_PART");
    ASSERT_TRUE(stream.IsStreamValid());
    const int raw = f["raw_version"].get<int>();
    ASSERT_TRUE(raw >= 45 && raw <= 69) << "the version table maps these as raw - 20";
    const int version = raw - 20;
    VORNUgSectionDirectory directory;
    ASSERT_TRUE(vornug::ReadSectionInfo(stream, version, directory));
    ++files;
    for (const auto& [key, kind] : kKinds) {
      // A kind the facts leave out is passed over, not expected to be empty, so a file without
      // that section still counts.
      if (!f["objects"].contains(key)) continue;
      SCOPED_TRACE(key);
      VORNUgSectionInfo section(kind);
      ASSERT_TRUE(section.Load(&stream, directory, version, kind, f["compressed"].get<bool>()));
      ++sections;
      const int expected = f["objects"][key].get<int>();
      EXPECT_EQ(section.GetObjectCount(), expected);
      EXPECT_EQ(static_cast<int>(section.GetObjectPositions().size()), expected);
      if (kind == VORNUgSectionInfo::kRecordManager) {
        EXPECT_EQ(section.IsCompressed(), f["compressed"].get<bool>());
      }
      // Starting at the data start and carried on from class to class, this makes object starts
      // ascend through the whole section, not just within one class.
      long previous = section.GetDataStart();
      for (int c = 0; c < section.GetClassCount(); ++c) {
        int n = 0;
        long start = 0, end = 0;
        // GetObjectBounds returns false past a class's last object, so a class without objects
        // adds no checks.
        for (int i = 0; section.GetObjectBounds(c, i, n, start, end); ++i) {
          EXPECT_GE(start, previous);
          EXPECT_LT(start, end);
          EXPECT_LE(end, section.GetSectionEnd());
          previous = start;
        }
      }
    }
  }
  RecordProperty("files", files);
  RecordProperty("sections", sections);
  std::cout << "[ corpus   ] " << files << " files, " << sections << " object-model sections\n";
  EXPECT_EQ(files, static_cast<int>(facts.size()));
}

}  // namespace
