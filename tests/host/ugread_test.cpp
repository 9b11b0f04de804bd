// Runs the host program on files the part-file builder writes, as a user would, and reads what it printed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Parses one JSON document per line. A line that is blank or not JSON makes parse throw, which
// fails the calling test, so this also checks that nothing else is printed among the results. The
// newline that ends the last line adds no empty entry.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// GoogleTest constructs this fixture anew for each test, so the input files are written again
// every time. A test may add files of its own to dir_.
class UgreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a build without the
    // program reports skipped tests, not failed ones.
    if (!std::filesystem::exists(UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
    good_ = (dir_.Path() / "good.prt").string();
    // Raw version 65 is what the tests below expect back as version_index 45, and the 60 of inch_
    // as 40. The two files also differ in units and compression, so that a value carried over from
    // one to the other would show.
    PartBuilder().RawVersion(65).Compressed(true).WriteTo(good_);
    inch_ = (dir_.Path() / "inch.prt").string();
    PartBuilder().RawVersion(60).UnitCode(2).WriteTo(inch_);
    newer_ = (dir_.Path() / "newer.prt").string();
    // Raw versions 71 and 9 lie on either side of the accepted range: the first is refused as
    // NX2612, the second as Pre V11.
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
  // Two readable files and four refused ones go into one run. The refusals set the exit status to
  // 1 but do not stop the run: each input still gets its line, in the order of the arguments.
  const Finished run = RunUgread({"--header", "--json", good_, inch_, newer_, older_, bogus_, missing});
  EXPECT_EQ(run.status, 1) << run.err;
  const auto lines = JsonLines(run.out);
  // This has to be an ASSERT, since the checks below index lines[0] to lines[5].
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
  // What a header load does not read is left out, as it is for a refused file.
  for (const auto& line : lines) {
    for (const char* key : {"bodies", "material", "properties", "layer_filters"}) EXPECT_FALSE(line.contains(key));
    // "complete" must be true for the first two files, whose error is null, and false for the four
    // refused ones.
    EXPECT_EQ(line["complete"], line["error"].is_null());
  }
  // The file-header lines come only with --verbose.
  EXPECT_EQ(run.err.find(": info: "), std::string::npos) << run.err;
  // The same holds for the plain summary without --json: no info lines unless they are asked for.
  EXPECT_EQ(RunUgread({good_}).err.find(": info: "), std::string::npos);
  EXPECT_NE(RunUgread({"--verbose", good_}).err.find(good_ + ": info: Version"), std::string::npos);

  EXPECT_EQ(lines[1]["header"]["units"], "INCH");
  EXPECT_EQ(lines[1]["header"]["version_index"], 40);
  EXPECT_EQ(lines[1]["header"]["compressed"], false);

  // A file refused for its version still has a header that names the version, unlike the bogus
  // file below, whose header is null.
  EXPECT_EQ(lines[2]["error"], "version too new: NX2612");
  EXPECT_EQ(lines[2]["header"]["version"], "NX2612");
  EXPECT_EQ(lines[3]["error"], "version too old: Pre V11");
  EXPECT_EQ(lines[4]["error"], "not an NX part");
  EXPECT_TRUE(lines[4]["header"].is_null());
  EXPECT_EQ(lines[5]["error"], "cannot be opened: no such file or directory");

  // Each refusal also reaches standard error, under the file's name.
  EXPECT_NE(run.err.find(bogus_ + ": error: not an NX part"), std::string::npos) << run.err;
}

// What is not a regular file is refused at once, named for what it is, and never read: a FIFO without a writer would
// block an open, a device never ends, and a file larger than the part stream can address is not read at all.
TEST_F(UgreadTest, InputsThatAreNotPartFilesAreRefusedAtOnce) {
  const auto fifo = dir_.Path() / "fifo.prt";
  // Mode 0600 lets the owner open the FIFO, so the refusal must come from the kind of file and not
  // from its permissions.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto zero = dir_.Path() / "zero.prt";
  // The link is followed before the kind is judged: the expected error names a character device,
  // not a link.
  std::filesystem::create_symlink("/dev/zero", zero);
  const auto folder = dir_.Path() / "folder.prt";
  std::filesystem::create_directory(folder);
  const auto large = dir_.Path() / "large.prt";
  { std::ofstream(large.string()).put('x'); }
  // 3 << 30 is 3221225472, above the limit of 2147483647. The ull suffix is needed because the
  // product does not fit an int. resize_file works on an existing file, which is why the block
  // above first creates one and closes it.
  std::filesystem::resize_file(large, 3ull << 30);  // sparse: no disk used
  const auto link = dir_.Path() / "link.prt";
  // The counterpart of the link to the device: a link to a regular part file must be read as that
  // file.
  std::filesystem::create_symlink(good_, link);

  struct Case {
    std::filesystem::path path;
    // Null means that the file must be read without an error.
    const char* error;
  };
  const Case cases[] = {
      {fifo, "not a regular file: a FIFO"},
      {zero, "not a regular file: a character device"},
      {folder, "not a regular file: a directory"},
      {large, "too large: 3221225472 bytes, more than a part file can hold (2147483647)"},
      {link, nullptr},
  };
  // The refusal must not depend on how much is to be loaded, so each input is tried with a header
  // load and with a full one.
  for (const bool headerOnly : {true, false}) {
    for (const Case& c : cases) {
      std::vector<std::string> arguments = {"--json", c.path.string()};
      if (headerOnly) arguments.insert(arguments.begin(), "--header");
      const Finished run = RunUgread(arguments);
      const auto lines = JsonLines(run.out);
      // A refused file still yields exactly one JSON line, which carries the error.
      ASSERT_EQ(lines.size(), 1u) << c.path << run.err;
      if (c.error) {
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_EQ(lines[0]["error"], c.error) << c.path;
      } else {
        EXPECT_EQ(run.status, 0) << c.path << run.err;
        EXPECT_TRUE(lines[0]["error"].is_null()) << c.path;
        EXPECT_EQ(lines[0]["header"]["version_index"], 45);
      }
    }
  }
  // Root opens files whatever their permission bits say, so as root this case would be read and
  // not refused.
  if (geteuid() != 0) {
    const auto closed = dir_.Path() / "closed.prt";
    std::filesystem::copy_file(good_, closed);
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    const auto lines = JsonLines(RunUgread({"--json", closed.string()}).out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["error"], "cannot be opened: permission denied");
  }
}

TEST_F(UgreadTest, FullLoadIsRepeatable) {
  const Finished first = RunUgread({"--json", good_});
  const Finished second = RunUgread({"--json", good_});
  EXPECT_EQ(first.status, 0) << first.err;
  // The outputs are compared byte for byte, so the order of keys and list entries must be the same
  // from run to run, not just the values.
  EXPECT_EQ(first.out, second.out);
  ASSERT_EQ(JsonLines(first.out).size(), 1u);
}

// Files read one after the other in one run give what each gives in a run of its own.
TEST_F(UgreadTest, EachFileOfARunReadsAsItWouldAlone) {
  std::vector<std::string> files = {good_, inch_};
  const std::filesystem::path corpus = vornug::test::CorpusDirectory();
  for (const char* part : {"exercises/practice.prt", "manipulator/Cad/Pullys/20t8mm.prt"}) {
    // The corpus files join in when a corpus directory is there and holds them. Without it the
    // test still runs on the two built files.
    if (!corpus.empty() && std::filesystem::exists(corpus / part)) files.push_back((corpus / part).string());
  }
  // The first round uses the defaults. The second turns both options to the opposite of their
  // defaults, which are false for TranslateHiddenEntities and true for ReadVisibleLayerOnly.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"-O", "TranslateHiddenEntities=true", "-O", "ReadVisibleLayerOnly=false"}}) {
    std::vector<std::string> together = {"--json"};
    together.insert(together.end(), options.begin(), options.end());
    std::string alone;
    for (const std::string& file : files) {
      // Each single run starts from a copy of the shared arguments. The files are added to
      // "together" after this loop, so that no single run sees more than its own file.
      std::vector<std::string> one = together;
      one.push_back(file);
      const Finished run = RunUgread(one);
      EXPECT_EQ(run.status, 0) << file << run.err;
      alone += run.out;
    }
    together.insert(together.end(), files.begin(), files.end());
    const Finished run = RunUgread(together);
    EXPECT_EQ(run.status, 0) << run.err;
    // Plain concatenation must match, so a run may print nothing before, between or after its
    // files' results.
    EXPECT_EQ(run.out, alone);
    EXPECT_EQ(JsonLines(run.out).size(), files.size());
  }
}

TEST_F(UgreadTest, Usage) {
  EXPECT_EQ(RunUgread({}).status, 2);
  EXPECT_EQ(RunUgread({"--no-such-flag", good_}).status, 2);
  EXPECT_EQ(RunUgread({"-O", "NoEquals", good_}).status, 2);
  // -O without "=" is refused for what it is, also when it took the file's name.
  const Finished swallowed = RunUgread({"-O", good_});
  EXPECT_EQ(swallowed.status, 2);
  // Here -O takes the path as its value and no file is left. The message must quote that value and
  // not merely complain that a file is missing.
  EXPECT_NE(swallowed.err.find("NAME=VALUE is needed, not \"" + good_ + "\""), std::string::npos) << swallowed.err;

  const Finished help = RunUgread({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--header", "--options", "--verbose", "Example:", "ugread --json", "Exit status:",
                           "0  every file was read whole", "1  a file was refused, or read with loss", "2  bad usage"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  // Every -O name with its default and a line on what it does; each name it lists is one -O takes.
  const Finished options = RunUgread({"--options"});
  EXPECT_EQ(options.status, 0);
  EXPECT_NE(options.out.find("  ReadVisibleLayerOnly=true "), std::string::npos) << options.out;
  EXPECT_NE(options.out.find("  TranslateHiddenEntities=false "), std::string::npos) << options.out;
  EXPECT_NE(options.out.find("Assembly.Reader.AssemblySearchPath "), std::string::npos) << options.out;
  std::istringstream lines(options.out);
  int listed = 0;
  // Every line of the listing has to describe an option: a heading or blank line would fail the
  // check for a note below.
  for (std::string line; std::getline(lines, line); ++listed) {
    std::istringstream words(line);
    std::string option, note;
    // Reading a word skips the indentation and stops at the next space. From "
    // ReadVisibleLayerOnly=true " it takes "ReadVisibleLayerOnly=true", and getline leaves the
    // rest of the line in note.
    words >> option;
    std::getline(words, note);
    EXPECT_NE(note.find_first_not_of(' '), std::string::npos) << "no note for " << line;
    // Without "=" in the word, find gives npos and substr keeps the whole word, so an option
    // listed without a default works too.
    const std::string name = option.substr(0, option.find('='));
    // Just the name is under test. Whether 1 suits the option is left open, which is why the exit
    // status is not checked.
    const Finished taken = RunUgread({"--header", "-O", name + "=1", good_});
    EXPECT_EQ(taken.err.find("unknown option"), std::string::npos) << name;
  }
  // Guards the loop above, which would pass without checking anything if the listing were empty.
  EXPECT_GT(listed, 30);
  EXPECT_EQ(RunUgread({"--version"}).status, 0);

  // An unknown name is reported but does not fail the run, and the known option after it must not
  // be reported along with it.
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
  // The escape character alone is replaced. The "[31m" after it stays as ordinary text, which has
  // no effect on a terminal without the escape.
  EXPECT_NE(run.out.find("odd?[31m.prt"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("units        MM"), std::string::npos) << run.out;
}

}  // namespace

// A file's own texts reach neither the JSON nor the terminal with control characters in them: JSON escapes C0, DEL
// and C1; the summary also replaces the controls that reorder text.
TEST_F(UgreadTest, FileTextsAreEscaped) {
  // Six characters stand between "a" and "b": DEL, U+0085, U+202E, U+061C, U+2066 and U+0001. The
  // literal is split before "b" because a hex escape takes every hex digit that follows, and
  // "\x01b" would be one character.
  const std::string name = "a\x7f\xc2\x85\xe2\x80\xae\xd8\x9c\xe2\x81\xa6\x01" "b.prt";
  const std::string path = (dir_.Path() / name).string();
  PartBuilder().RawVersion(65).WriteTo(path);

  const Finished json = RunUgread({"--header", "--json", path});
  EXPECT_EQ(json.out.find('\x7f'), std::string::npos);
  EXPECT_EQ(json.out.find("\xc2\x85"), std::string::npos);
  EXPECT_EQ(json.out.find('\x01'), std::string::npos);
  // U+202E stays as it is in JSON, while DEL and U+0085 before it are escaped.
  EXPECT_NE(json.out.find("a\\u007f\\u0085\xe2\x80\xae"), std::string::npos) << json.out;
  const auto lines = JsonLines(json.out);
  ASSERT_EQ(lines.size(), 1u);
  // Escaping must lose nothing: once parsed, the name is again the exact path that was given.
  EXPECT_EQ(lines[0]["file"], path);

  const Finished summary = RunUgread({"--header", path});
  for (const char* control : {"\x7f", "\xc2\x85", "\xe2\x80\xae", "\xd8\x9c", "\xe2\x81\xa6", "\x01"}) {
    EXPECT_EQ(summary.out.find(control), std::string::npos) << summary.out;
    EXPECT_EQ(summary.err.find(control), std::string::npos) << summary.err;
  }
  // One "?" stands for each character, not for each byte: the six characters take twelve bytes in
  // UTF-8.
  EXPECT_NE(summary.out.find("a??????b.prt"), std::string::npos) << summary.out;
}
