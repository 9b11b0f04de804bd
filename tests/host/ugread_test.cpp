// Runs the host program on files the part-file builder writes, as a user would, and reads what it printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "corpus/corpus_files.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"

namespace {

using vornug::test::PartBuilder;
using vornug::test::Finished;
using vornug::test::RunUgread;
using vornug::test::ScratchDirectory;
using vornug::test::UgreadPath;

std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class UgreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
    good_ = (dir_.Path() / "good.prt").string();
    PartBuilder().RawVersion(65).Compressed(true).WriteTo(good_);
    inch_ = (dir_.Path() / "inch.prt").string();
    PartBuilder().RawVersion(60).UnitCode(2).WriteTo(inch_);
    newer_ = (dir_.Path() / "newer.prt").string();
    PartBuilder().RawVersion(71).WriteTo(newer_);
    older_ = (dir_.Path() / "older.prt").string();
    PartBuilder().RawVersion(9).WriteTo(older_);
    bogus_ = dir_.Write("bogus.prt", {'n', 'o', 't', ' ', 'N', 'X'}).string();
  }

  ScratchDirectory dir_;
  std::string good_, inch_, newer_, older_, bogus_;
};

TEST_F(UgreadTest, HeaderJsonOfEachKindOfFile) {
  const std::string missing = (dir_.Path() / "missing.prt").string();
  const Finished run = RunUgread({"--header", "--json", good_, inch_, newer_, older_, bogus_, missing});
  EXPECT_EQ(run.status, 1) << run.err;
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;

  EXPECT_EQ(lines[0]["file"], good_);
  EXPECT_TRUE(lines[0]["error"].is_null());
  EXPECT_EQ(lines[0]["header"]["version_index"], 45);
  EXPECT_EQ(lines[0]["header"]["units"], "MM");
  EXPECT_EQ(lines[0]["header"]["document_type"], "Part");
  EXPECT_EQ(lines[0]["header"]["compressed"], true);
  EXPECT_TRUE(lines[0]["diagnostics"]["warnings"].is_array());
  EXPECT_TRUE(lines[0]["diagnostics"]["overruns"].is_object());
  EXPECT_TRUE(lines[0]["diagnostics"]["assertions"].is_object());

  EXPECT_EQ(lines[1]["header"]["units"], "INCH");
  EXPECT_EQ(lines[1]["header"]["version_index"], 40);
  EXPECT_EQ(lines[1]["header"]["compressed"], false);

  EXPECT_EQ(lines[2]["error"], "version too new: NX2612");
  EXPECT_EQ(lines[2]["header"]["version"], "NX2612");
  EXPECT_EQ(lines[3]["error"], "version too old: Pre V11");
  EXPECT_EQ(lines[4]["error"], "not an NX part");
  EXPECT_TRUE(lines[4]["header"].is_null());
  EXPECT_EQ(lines[5]["error"], "cannot be opened");

  // Each refusal also reaches standard error, under the file's name.
  EXPECT_NE(run.err.find(bogus_ + ": error: not an NX part"), std::string::npos) << run.err;
}

TEST_F(UgreadTest, FullLoadIsRepeatable) {
  const Finished first = RunUgread({"--json", good_});
  const Finished second = RunUgread({"--json", good_});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  ASSERT_EQ(JsonLines(first.out).size(), 1u);
}

// Files read one after the other in one run give what each gives in a run of its own.
TEST_F(UgreadTest, EachFileOfARunReadsAsItWouldAlone) {
  std::vector<std::string> files = {good_, inch_};
  const std::filesystem::path corpus = vornug::test::CorpusDirectory();
  for (const char* part : {"exercises/practice.prt", "manipulator/Cad/Pullys/20t8mm.prt"}) {
    if (!corpus.empty() && std::filesystem::exists(corpus / part)) files.push_back((corpus / part).string());
  }
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"-O", "TranslateHiddenEntities=true", "-O", "ReadVisibleLayerOnly=false"}}) {
    std::vector<std::string> together = {"--json"};
    together.insert(together.end(), options.begin(), options.end());
    std::string alone;
    for (const std::string& file : files) {
      std::vector<std::string> one = together;
      one.push_back(file);
      const Finished run = RunUgread(one);
      EXPECT_EQ(run.status, 0) << file << run.err;
      alone += run.out;
    }
    together.insert(together.end(), files.begin(), files.end());
    const Finished run = RunUgread(together);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, alone);
    EXPECT_EQ(JsonLines(run.out).size(), files.size());
  }
}

TEST_F(UgreadTest, Usage) {
  EXPECT_EQ(RunUgread({}).status, 2);
  EXPECT_EQ(RunUgread({"--no-such-flag", good_}).status, 2);
  EXPECT_EQ(RunUgread({"-O", "NoEquals", good_}).status, 2);
  const Finished help = RunUgread({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--header"), std::string::npos);
  EXPECT_EQ(RunUgread({"--version"}).status, 0);

  const Finished unknown = RunUgread({"--header", "-O", "NoSuchOption=1", "-O", "TranslateFreePoints=0", good_});
  EXPECT_EQ(unknown.status, 0);
  EXPECT_NE(unknown.err.find("unknown option \"NoSuchOption\""), std::string::npos) << unknown.err;
  EXPECT_EQ(unknown.err.find("TranslateFreePoints"), std::string::npos) << unknown.err;
}

// A name from outside never drives the terminal: its control characters are shown as "?".
TEST_F(UgreadTest, SummaryKeepsControlCharactersOffTheTerminal) {
  const std::string odd = (dir_.Path() / "odd\x1b[31m.prt").string();
  std::filesystem::copy_file(good_, odd);
  const Finished run = RunUgread({"--header", odd});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  EXPECT_NE(run.out.find("odd?[31m.prt"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("units        MM"), std::string::npos) << run.out;
}

}  // namespace

// A file's own texts reach neither the JSON nor the terminal with control characters in them: JSON escapes C0, DEL
// and C1; the summary also replaces the controls that reorder text.
TEST_F(UgreadTest, FileTextsAreEscaped) {
  const std::string name = "a\x7f\xc2\x85\xe2\x80\xae\xd8\x9c\xe2\x81\xa6\x01" "b.prt";
  const std::string path = (dir_.Path() / name).string();
  PartBuilder().RawVersion(65).WriteTo(path);

  const Finished json = RunUgread({"--header", "--json", path});
  EXPECT_EQ(json.out.find('\x7f'), std::string::npos);
  EXPECT_EQ(json.out.find("\xc2\x85"), std::string::npos);
  EXPECT_EQ(json.out.find('\x01'), std::string::npos);
  EXPECT_NE(json.out.find("a\\u007f\\u0085\xe2\x80\xae"), std::string::npos) << json.out;
  const auto lines = JsonLines(json.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["file"], path);

  const Finished summary = RunUgread({"--header", path});
  for (const char* control : {"\x7f", "\xc2\x85", "\xe2\x80\xae", "\xd8\x9c", "\xe2\x81\xa6", "\x01"}) {
    EXPECT_EQ(summary.out.find(control), std::string::npos) << summary.out;
    EXPECT_EQ(summary.err.find(control), std::string::npos) << summary.err;
  }
  EXPECT_NE(summary.out.find("a??????b.prt"), std::string::npos) << summary.out;
}
