// The host's --extract on part files the builder writes: what it keeps, under which names, and that it never
// overwrites a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"

namespace vornug::test {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A compressed raw-65 part with one solid body on layer 1 whose Parasolid data lies in section 7.
PartBuilder OneBody(const std::string& data) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  const auto body = [](std::uint32_t section) {
    return Record()
        .Short(1).Short(0).UInt(0).Short(-1)       // the short header, no value blocks
        .Short(0).Short(0).Short(0).Short(0)      // four Shorts
        .UInt(0).Short(7).Short(1)                // status, colour, layer
        .UInt(section).Int(1);                    // section, Parasolid identifier
  };
  // The second body has no Parasolid data (section 0) and is not restored; it gives the first its end.
  part.Section(kRecordManager).Class(ClassNameOf(Kind::Solidbody, 45).ToUtf8(), {body(7), body(0)});
  part.Generic({.id = 7, .parasolid = Bytes(data.begin(), data.end())});
  return part;
}

class ExtractTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
    part_ = (dir_.Path() / "body.prt").string();
    OneBody("PARASOLID-DATA").WriteTo(part_);
    std::filesystem::create_directory(kept_);
  }

  ScratchDirectory dir_;
  std::string part_;
  std::filesystem::path kept_ = dir_.Path() / "kept";
};

TEST_F(ExtractTest, BodiesAndTheirKeptFiles) {
  const Finished first = RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", "--extract", kept_.string(),
                                            part_});
  ASSERT_EQ(first.status, 0) << first.err;
  const auto json = nlohmann::json::parse(first.out);
  ASSERT_EQ(json["bodies"].size(), 1u) << first.out;
  const auto& body = json["bodies"][0];
  EXPECT_EQ(body["section"], 7);
  EXPECT_EQ(body["layer"], 1);
  EXPECT_TRUE(body["faces"].is_array());
  const std::filesystem::path file = body["parasolid"].get<std::string>();
  EXPECT_EQ(file.parent_path(), kept_);
  EXPECT_EQ(file.filename(), "part1-section7.x_t");
  const std::string text = ReadText(file);
  EXPECT_TRUE(text.starts_with("**ABC")) << text;
  EXPECT_TRUE(text.ends_with("PARASOLID-DATA")) << text;

  // A second run keeps its file beside the first, which stays as it was.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "mine";
  const Finished second = RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", "--extract",
                                             kept_.string(), part_});
  ASSERT_EQ(second.status, 0);
  const std::string path = nlohmann::json::parse(second.out)["bodies"][0]["parasolid"];
  EXPECT_EQ(std::filesystem::path(path).filename(), "part1-section7-2.x_t");
  EXPECT_EQ(ReadText(file), "mine");

  // Without --extract nothing is kept.
  const Finished plain = RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", part_});
  EXPECT_TRUE(nlohmann::json::parse(plain.out)["bodies"][0]["parasolid"].is_null());
}

TEST_F(ExtractTest, ALinkInThePlaceOfAFileIsNotFollowed) {
  const std::filesystem::path target = dir_.Path() / "elsewhere.txt";
  std::ofstream(target) << "untouched";
  std::filesystem::create_symlink(target, kept_ / "part1-section7.x_t");
  const Finished run = RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", "--extract", kept_.string(),
                                          part_});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(ReadText(target), "untouched");
  const std::string path = nlohmann::json::parse(run.out)["bodies"][0]["parasolid"];
  EXPECT_EQ(std::filesystem::path(path).filename(), "part1-section7-2.x_t");
}

TEST_F(ExtractTest, NoTemporaryFileOutlivesTheRun) {
  const std::filesystem::path temporary = dir_.Path() / "tmp";
  std::filesystem::create_directory(temporary);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", temporary.c_str(), 1);
  const Finished run = RunUgread({"--json", "-O", "ReadVisibleLayerOnly=false", part_});
  old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(nlohmann::json::parse(run.out)["bodies"].size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

// A body whose data cannot be read, or whose file cannot be kept, is a loss: the file is read, but not whole, and the
// run ends with status 1. A run over several files closes with one line that counts them.
TEST_F(ExtractTest, WhatIsLostMakesTheReadIncomplete) {
  // The file cut inside the body's generic header: the part stream ends there.
  const PartBuilder builder = OneBody("PARASOLID-DATA");
  const Bytes whole = builder.Build();
  const Bytes main = builder.MainStream();
  const auto start = std::search(whole.begin(), whole.end(), main.begin(), main.end()) - whole.begin();
  const std::string cut = dir_.Path() / "cut.prt";
  dir_.Write("cut.prt", Bytes(whole.begin(), whole.begin() + start + builder.Places().generic.at(7) + 8));
  // Where permissions do not hold (a run as root), a directory of the kernel's takes no file either.
  std::filesystem::path closed = dir_.Path() / "closed";
  std::filesystem::create_directory(closed);
  std::filesystem::permissions(closed, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() == 0) closed = "/proc/self";

  struct Case {
    std::vector<std::string> arguments;
    const char* loss;  // nullptr: read whole
  };
  const Case cases[] = {
      {{part_}, nullptr},
      {{cut}, "Parasolid data of section 7"},
      {{"--extract", closed.string(), part_}, "the body's Parasolid file is not kept"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--json", "-O", "ReadVisibleLayerOnly=false"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Finished run = RunUgread(arguments);
    const auto json = nlohmann::json::parse(run.out);
    SCOPED_TRACE(run.out);
    EXPECT_TRUE(json["error"].is_null());
    EXPECT_EQ(json["complete"], c.loss == nullptr);
    EXPECT_EQ(run.status, c.loss ? 1 : 0) << run.err;
    if (!c.loss) {
      EXPECT_TRUE(json["diagnostics"]["losses"].empty());
      continue;
    }
    ASSERT_EQ(json["diagnostics"]["losses"].size(), 1u);
    EXPECT_NE(json["diagnostics"]["losses"][0].get<std::string>().find(c.loss), std::string::npos);
    EXPECT_NE(run.err.find(": lost: "), std::string::npos) << run.err;
  }

  const Finished several = RunUgread({"--header", part_, cut, (dir_.Path() / "absent.prt").string()});
  EXPECT_EQ(several.status, 1);
  EXPECT_TRUE(several.err.ends_with("ugread: 3 files: 2 read, 1 refused, 0 read with loss, 0 with warnings\n"))
      << several.err;
  const Finished all = RunUgread({"-O", "ReadVisibleLayerOnly=false", part_, cut});
  EXPECT_TRUE(all.err.ends_with("ugread: 2 files: 1 read, 0 refused, 1 read with loss, 2 with warnings\n"))
      << all.err;
}

TEST_F(ExtractTest, TheDirectoryMustExist) {
  EXPECT_EQ(RunUgread({"--extract", (dir_.Path() / "absent").string(), part_}).status, 2);
}

}  // namespace
}  // namespace vornug::test
