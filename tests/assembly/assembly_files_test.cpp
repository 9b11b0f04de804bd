// Assemblies that the builder writes, with their component files in a scratch folder, read through ugread: the tree
// it reports, where the component files are found, and what happens with files that are missing, hostile or cyclic.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "reference_set_fixture.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"

namespace vornug::test {
namespace {

using nlohmann::json;

// Writes an assembly and its component files into a scratch folder, runs ugread on the top file
// and compares the JSON report with what was placed. OneBody makes a component whose section
// number reappears in the report, which is how a test tells which file an instance was read from.
// AssemblyOf turns a list of placements into instances, external references and a table of file
// names. Component files and the assembly must all be written before Read starts the program, and
// the tests then look at the component tree, the warnings and the losses.
constexpr std::array<double, 12> kAt(double x, double y, double z) { return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}; }

// A compressed raw-65 part with one solid body on layer 1 whose Parasolid data lies in the given section.
PartBuilder OneBody(int section) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  const Record body = Record()
                          .Short(1).Short(0).UInt(0).Short(-1)
                          .Short(0).Short(0).Short(0).Short(0)
                          .UInt(0).Short(7).Short(1)
                          .UInt(static_cast<std::uint32_t>(section)).Int(1);
  part.Section(kRecordManager).Class(ClassNameOf(Kind::Solidbody, 45).ToUtf8(), {body, Record().Int(0)});
  const std::string data = "PARASOLID-" + std::to_string(section);
  // The id repeats the section number stored in the body's record; the two have to agree for the
  // body to lead to its data.
  part.Generic({.id = section, .parasolid = Bytes(data.begin(), data.end())});
  return part;
}

// One instance to write. The rows are three rows of four numbers in millimetres, so the
// translation sits at positions 3, 7 and 11. The reader divides the translation by w: 1 leaves it
// as it is, 2 halves it, and 0 is taken as no division.
struct Placed {
  int file;  // index into the files, which begin with the assembly itself
  std::array<double, 12> rows;
  std::string referenceSet = "MODEL";
  double w = 1.0;
};

// An assembly named `own` whose instances place the files; `folder` is where the files say they were stored.
PartBuilder AssemblyOf(const std::string& own, const std::vector<ComponentFile>& files, const std::vector<Placed>& placed,
                       bool compactStream = true) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  part.Section(kRecordManager).Name(own);
  ObjectSection& occurrences = part.Section(kOccurrence);
  occurrences.Name(own);
  std::vector<Record> records;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Instance i links to external reference i, and that reference names the file. Placing files
    // 1, 1 and 2 thus writes three references, two of them to the same file, and the links are 0,
    // 1 and 2. Instance and reference must be added in the same pass to keep these positions
    // equal.
    records.push_back(InstanceRecord(placed[i].rows, placed[i].referenceSet, static_cast<std::int32_t>(i), placed[i].w)
                          .RmId(static_cast<std::int32_t>(100 + i)));
    occurrences.External({.type = 1, .second = 1, .first = placed[i].file, .id = static_cast<std::uint32_t>(100 + i)});
  }
  occurrences.Class(ClassNameOf(Kind::OccInstance, part.versionIndex()).ToUtf8(), records);
  part.Stream("/Root/UG_PART/ExternalReferences", ExternalReferencesStream(files, compactStream));
  return part;
}

class AssemblyFilesTest : public testing::Test {
 protected:
  // A skip raised here also keeps the test body from running, so no test has to check for the
  // program itself.
  void SetUp() override {
    if (!std::filesystem::exists(UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
  }

  json Read(const std::filesystem::path& part) {
    const Finished run = RunUgread({"--json", "--no-pmi", "-O", "ReadVisibleLayerOnly=false", "-O",
                                    "TranslateHiddenEntities=true", "-O", "EnableMissingComponentsData=true",
                                    part.string()});
    const std::string last = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    json report = json::parse(last);
    // This cannot be an ASSERT, which returns without a value and so does not compile in a
    // function that returns the report.
    EXPECT_TRUE(report["assembly"].is_object()) << run.out << run.err;
    return report;
  }
  static std::vector<std::string> Warnings(const json& report) {
    return report["diagnostics"]["warnings"].get<std::vector<std::string>>();
  }
  // One warning has to contain the whole fragment; pieces spread over several warnings do not
  // count.
  static bool Warned(const json& report, const std::string& part) {
    for (const std::string& w : Warnings(report)) {
      if (w.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ScratchDirectory dir_;
};

TEST_F(AssemblyFilesTest, PlacesEachInstanceWithItsFileReferenceSetPlacementAndBodies) {
  for (const bool compactStream : {true, false}) {
    SCOPED_TRACE(compactStream ? "compact stream" : "plain stream");
    OneBody(7).WriteTo(dir_.Path() / "bracket.prt");
    OneBody(9).WriteTo(dir_.Path() / "plate.prt");
    const std::vector<ComponentFile> files{
        {"asm.prt", "C:\\work"}, {"bracket.prt", "C:\\work"}, {"plate.prt", "C:\\work"}};
    // A rotation of 90 degrees about z for the plate.
    const std::array<double, 12> turned{0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, -5};
    // The first two instances share the bracket and differ in placement and reference set. The
    // plate's rows are 0 -1 0 10, 1 0 0 0 and 0 0 1 -5, which gives the translation (10, 0, -5) mm
    // and, in the report, 0.010 and -0.005 m.
    AssemblyOf("asm.prt", files, {{1, kAt(0, 7.95, 50.68)}, {1, kAt(1, 2, 3), "Entire Part"}, {2, turned}},
               compactStream)
        .WriteTo(dir_.Path() / "asm.prt");
    const json report = Read(dir_.Path() / "asm.prt");
    const json& components = report["assembly"]["components"];
    ASSERT_EQ(components.size(), 3u) << report.dump();
    EXPECT_EQ(components[0]["name"], "bracket.prt");
    EXPECT_EQ(components[0]["file"], std::filesystem::canonical(dir_.Path() / "bracket.prt").string());
    EXPECT_EQ(components[0]["reference_set"], "MODEL");
    EXPECT_EQ(components[1]["reference_set"], "Entire Part");
    EXPECT_FALSE(components[0]["missing"]);
    EXPECT_NEAR(components[0]["translation"][1], 0.00795, 1e-12) << "millimetres become metres";
    EXPECT_NEAR(components[0]["translation"][2], 0.05068, 1e-12);
    // An exact comparison works here because json compares integers and floating-point numbers by
    // value, so 1 equals 1.0.
    EXPECT_EQ(components[2]["rotation"], json::parse("[[0,-1,0],[1,0,0],[0,0,1]]"));
    EXPECT_NEAR(components[2]["translation"][0], 0.010, 1e-12);
    EXPECT_NEAR(components[2]["translation"][2], -0.005, 1e-12);
    ASSERT_EQ(components[0]["bodies"].size(), 1u);
    EXPECT_EQ(components[0]["bodies"][0]["section"], 7);
    EXPECT_EQ(components[1]["bodies"][0]["section"], 7) << "the second instance reuses the file read once";
    EXPECT_EQ(components[2]["bodies"][0]["section"], 9);
    EXPECT_FALSE(Warned(report, "Instance file")) << report.dump();
    EXPECT_FALSE(Warned(report, "placement")) << report.dump();
  }
}

TEST_F(AssemblyFilesTest, FindsFilesByTheStoredFoldersAndKeepsSameNamedFilesApart) {
  // Stored on another machine: the assembly in C:\work\asm, its parts in C:\work\parts\a and C:\work\parts\b.
  std::filesystem::create_directories(dir_.Path() / "asm");
  std::filesystem::create_directories(dir_.Path() / "parts" / "a");
  std::filesystem::create_directories(dir_.Path() / "parts" / "b");
  OneBody(7).WriteTo(dir_.Path() / "parts" / "a" / "bracket.prt");
  OneBody(9).WriteTo(dir_.Path() / "parts" / "b" / "bracket.prt");
  // What carries over to the scratch folder is the step between the stored folders: from
  // C:\work\asm to C:\work\parts\a is one up and then down parts/a. The third entry spells the
  // same root with another case and with forward slashes, and must still lead to parts/b.
  const std::vector<ComponentFile> files{{"asm.prt", "C:\\work\\asm"},
                                         {"bracket.prt", "C:\\work\\parts\\a"},
                                         {"bracket.prt", "c:/WORK/parts/b"}};
  AssemblyOf("asm.prt", files, {{1, kAt(0, 0, 0)}, {2, kAt(0, 0, 0)}}).WriteTo(dir_.Path() / "asm" / "asm.prt");
  const json report = Read(dir_.Path() / "asm" / "asm.prt");
  const json& components = report["assembly"]["components"];
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(components[0]["bodies"][0]["section"], 7);
  EXPECT_EQ(components[1]["bodies"][0]["section"], 9) << "one reader per file, not per name";
  EXPECT_NE(components[0]["file"], components[1]["file"]);
}

// The bracket holds two bodies; its set "MODEL" holds the second, its set "SKETCHES" none.
TEST_F(AssemblyFilesTest, AnInstanceShowsTheBodiesOfItsReferenceSet) {
  ReferenceSetPart bracket(48, true);
  // The layout fixes how many objects of each kind there are, so that an object can be named
  // before it is added: the set "MODEL" refers to contents 0, which is added only after it. The
  // counts and the order within each kind must match the Add calls.
  bracket.Layout({{Holder::Body, 2}, {Holder::Set, 2}, {Holder::Contents, 1}});
  bracket.Add(Holder::Body, BodyRecord(bracket, kBodySection));
  bracket.Add(Holder::Body, BodyRecord(bracket, kBodySection + 1));
  bracket.Add(Holder::Set, SetRecord(bracket, "SKETCHES", {}));
  bracket.Add(Holder::Set, SetRecord(bracket, "MODEL", {bracket.Object(Holder::Contents, 0)}));
  bracket.Add(Holder::Contents, ContentsRecord({bracket.Object(Holder::Body, 1)}));
  bracket.Builder().WriteTo(dir_.Path() / "bracket.prt");
  const std::vector<ComponentFile> files{{"asm.prt", "C:\\work"}, {"bracket.prt", "C:\\work"}};
  AssemblyOf("asm.prt", files,
             {{1, kAt(0, 0, 0), "MODEL"}, {1, kAt(1, 0, 0), "Entire Part"}, {1, kAt(2, 0, 0), "SKETCHES"},
              {1, kAt(3, 0, 0), "LIGHT"}})
      .WriteTo(dir_.Path() / "asm.prt");
  const json report = Read(dir_.Path() / "asm.prt");
  const json& components = report["assembly"]["components"];
  ASSERT_EQ(components.size(), 4u) << report.dump();
  // An instance that selects several bodies holds them in a generated node of its own.
  const auto sections = [&](std::size_t i) {
    std::vector<int> out;
    for (const json& body : components[i]["bodies"]) out.push_back(body["section"]);
    if (components[i]["generated"] && components[i].contains("components")) {
      for (const json& part : components[i]["components"]) {
        for (const json& body : part["bodies"]) out.push_back(body["section"]);
      }
    }
    return out;
  };
  EXPECT_EQ(sections(0), std::vector<int>{kBodySection + 1});
  EXPECT_EQ(sections(1), (std::vector<int>{kBodySection, kBodySection + 1}));
  // An empty set and an unknown one differ: "SKETCHES" exists and shows nothing, with a warning,
  // while "LIGHT" is not in the file and falls back to both bodies.
  EXPECT_TRUE(sections(2).empty()) << "a set of the file that holds no body";
  EXPECT_TRUE(Warned(report, "The reference set \"SKETCHES\" of component \"bracket.prt\" selects nothing"));
  EXPECT_EQ(sections(3), (std::vector<int>{kBodySection, kBodySection + 1})) << "a set the file lacks shows all";
  EXPECT_EQ(components[0]["reference_set"], "MODEL");
}

TEST_F(AssemblyFilesTest, MissingRefusedAndHostileFilesArePlaceholdersWithAWarning) {
  OneBody(7).WriteTo(dir_.Path() / "good.prt");
  // Opening a pipe for reading blocks until someone writes to it, so a reader that opened it
  // before checking its type would hang this test.
  ASSERT_EQ(mkfifo((dir_.Path() / "fifo.prt").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_.Path() / "folder.prt");
  // The link leads to a device that never ends. The type of the target has to be checked, since
  // reading up to the end of the file would not finish.
  std::filesystem::create_symlink("/dev/zero", dir_.Path() / "device.prt");
  dir_.Write("nopart.prt", Bytes(300, 0x41));
  OneBody(9).WriteTo(dir_.Path() / "outside.prt");
  const std::vector<ComponentFile> files{
      {"asm.prt", "C:\\w"},    {"absent.prt", "C:\\w"}, {"fifo.prt", "C:\\w"},    {"folder.prt", "C:\\w"},
      {"device.prt", "C:\\w"}, {"nopart.prt", "C:\\w"}, {"../outside.prt", "C:\\w"}, {"good.prt", "C:\\w"}};
  std::vector<Placed> placed;
  for (int f = 1; f < static_cast<int>(files.size()); ++f) placed.push_back({f, kAt(f, 0, 0)});
  AssemblyOf("asm.prt", files, placed).WriteTo(dir_.Path() / "asm.prt");
  const json report = Read(dir_.Path() / "asm.prt");
  const json& components = report["assembly"]["components"];
  ASSERT_EQ(components.size(), placed.size()) << report.dump();
  // Component i belongs to files[i + 1], because entry 0 is the assembly. The loop stops before
  // the last placement, good.prt, which is checked on its own below.
  for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
    SCOPED_TRACE(files[i + 1].name);
    EXPECT_TRUE(components[i]["missing"]);
    EXPECT_TRUE(components[i]["bodies"].empty());
  }
  EXPECT_FALSE(components.back()["missing"]) << "the rest of the assembly is read";
  EXPECT_EQ(components.back()["bodies"][0]["section"], 7);
  EXPECT_TRUE(Warned(report, "absent.prt\" not found"));
  EXPECT_TRUE(Warned(report, "fifo.prt is no regular file"));
  EXPECT_TRUE(Warned(report, "folder.prt is a folder"));
  EXPECT_TRUE(Warned(report, "device.prt is no regular file"));
  EXPECT_TRUE(Warned(report, "nopart.prt\" could not be read as a part"));
  EXPECT_TRUE(Warned(report, "../outside.prt\" is no plain file name"));
  // Each is a loss of the assembly, named.
  EXPECT_FALSE(report["complete"]);
  const std::string losses = report["diagnostics"]["losses"].dump();
  for (const char* name : {"absent.prt", "fifo.prt", "folder.prt", "device.prt", "nopart.prt"}) {
    EXPECT_NE(losses.find(name), std::string::npos) << name << " " << losses;
  }
}

TEST_F(AssemblyFilesTest, CyclesStopWithAWarningNamingTheChain) {
  // a > b > c > b, and c also places a file named like the top one.
  const std::vector<ComponentFile> files{{"a.prt", "C:\\w"}, {"b.prt", "C:\\w"}, {"c.prt", "C:\\w"}};
  // All three files carry the same table, so the numbers mean the same in each: a places 1 (b), b
  // places 2 (c), and c places 1 (b) and 0 (a). The read goes down a, b, c and meets b again,
  // already on its chain.
  AssemblyOf("a.prt", files, {{1, kAt(0, 0, 0)}}).WriteTo(dir_.Path() / "a.prt");
  AssemblyOf("b.prt", files, {{2, kAt(0, 0, 0)}}).WriteTo(dir_.Path() / "b.prt");
  AssemblyOf("c.prt", files, {{1, kAt(0, 0, 0)}, {0, kAt(0, 0, 0)}}).WriteTo(dir_.Path() / "c.prt");
  const json report = Read(dir_.Path() / "a.prt");
  EXPECT_TRUE(Warned(report, "(a.prt > b.prt > c.prt > b.prt)")) << report.dump();
  EXPECT_TRUE(Warned(report, "cyclic assembly struture, the component \"a.prt\""));
  const json& b = report["assembly"]["components"][0];
  // The cycle is cut at the repeated file only: c, the last new one on the chain, still stands
  // below b.
  ASSERT_TRUE(b.contains("components"));
  EXPECT_EQ(b["components"][0]["name"], "c.prt");
}

TEST_F(AssemblyFilesTest, AMatrixThatIsNoPlacementReadsAsTheIdentityAndTheRestIsRead) {
  OneBody(7).WriteTo(dir_.Path() / "p.prt");
  const std::vector<ComponentFile> files{{"asm.prt", "C:\\w"}, {"p.prt", "C:\\w"}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A single NaN in the rotation drops the whole matrix, its translation too: the x of 5 mm is
  // reported as 0, not as 0.005. The instance itself stays in the tree.
  AssemblyOf("asm.prt", files,
             {{1, {nan, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0}}, {1, kAt(0, 0, 0)}, {1, kAt(1000, 0, 0), "MODEL", 0.0},
              {1, kAt(2000, 0, 0), "MODEL", 2.0}})
      .WriteTo(dir_.Path() / "asm.prt");
  const json report = Read(dir_.Path() / "asm.prt");
  const json& components = report["assembly"]["components"];
  ASSERT_EQ(components.size(), 4u);
  EXPECT_EQ(components[0]["rotation"], json::parse("[[1,0,0],[0,1,0],[0,0,1]]"));
  EXPECT_EQ(components[0]["translation"], json::parse("[0,0,0]"));
  EXPECT_TRUE(Warned(report, "no rigid placement"));
  // With w = 0 the 1000 mm are used undivided and give 1 m; with w = 2 the 2000 mm become 1000 mm
  // and give 1 m as well.
  EXPECT_NEAR(components[2]["translation"][0], 1.0, 1e-12) << "w = 0 divides by nothing";
  EXPECT_NEAR(components[3]["translation"][0], 1.0, 1e-12) << "w = 2 halves the translation";
}

TEST_F(AssemblyFilesTest, NamesInWarningsHaveNoControlCharacters) {
  // The bytes 0x01 and 0x1b each become an underscore in the warning, while the printable "[2J"
  // stays, which gives "tab__[2J.prt". Printed raw, the second byte and what follows it would
  // clear a terminal's screen.
  const std::vector<ComponentFile> files{{"asm.prt", "C:\\w"}, {"tab\x01\x1b[2J.prt", "C:\\w"}};
  AssemblyOf("asm.prt", files, {{1, kAt(0, 0, 0)}}).WriteTo(dir_.Path() / "asm.prt");
  const json report = Read(dir_.Path() / "asm.prt");
  EXPECT_TRUE(Warned(report, "\"tab__[2J.prt\" is no plain file name")) << report["diagnostics"].dump();
  for (const std::string& w : Warnings(report)) {
    // Bytes from 0x80 up fail as well: they are negative where char is signed and above 0x7F where
    // it is not.
    for (const char c : w) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << w;
  }
}

}  // namespace
}  // namespace vornug::test
