// Assembly cuts resolved against components, the external links an exporter collects, and the configured-component
// records of a configuration, the last from part files the builder writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "support/part_builder.h"
#include "support/run_ugread.h"
#include "vornug/assembly/assembly.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/external_links.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::Record;

// Writes small part files into a scratch folder, or fills assembly objects in memory, and checks
// what the assembly classes make of them. The cut, link and configuration tests call the library
// directly; the multi-body test runs the ugread program on an assembly and reads its JSON report.
// Bodies and Assembly build the files for the later tests: an instance's part link picks an
// external reference, and that reference picks a file name. Part files have to be on disk before a
// reader is opened on them or ugread is started.
VORNUgComponentHandle Component(const char* name) {
  return VORNUgComponentHandle(new VORNUgComponent(name, VORNString(), false));
}

TEST(AssemblyCuts, TargetsResolveToTheComponentsThatOwnTheirBodiesOnce) {
  test::ScratchDirectory dir;
  test::PartBuilder part;
  part.RawVersion(65).Section(test::kRecordManager);
  part.WriteTo(dir.Path() / "cut.prt");
  const VORNUgDataReader reader(VORNFilePath(dir.Path() / "cut.prt"), false);

  const VORNUgComponentHandle left = Component("left.prt");
  const VORNUgComponentHandle right = Component("right.prt");
  VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>> owners;
  owners.Add(501, {left, right});
  owners.Add(502, {left});
  VORNUgAssemblyCutFeature cut({501, 700, 502}, {601});

  cut.ResolveLinks(owners, nullptr, nullptr);
  EXPECT_EQ(cut.GetAffectedComponentsCount(), 0) << "without a reader nothing is resolved";
  cut.ResolveLinks(owners, &reader, nullptr);
  // The second call shows that a resolve starts afresh: had it appended, the list would hold six
  // entries instead of three. The component left stays in twice, once for target 501 and once for
  // 502, so duplicates between targets are kept.
  cut.ResolveLinks(owners, &reader, nullptr);
  // Every owner of every known target, in order; 700 has none.
  EXPECT_EQ(cut.GetTargetComponents(), (VORNDynamicArray<VORNUgComponentHandle>{left, right, left}));
  EXPECT_EQ(cut.GetAffectedComponentAt(1), right);
  EXPECT_FALSE(cut.GetAffectedComponentAt(-1).IsValid());
  EXPECT_FALSE(cut.GetAffectedComponentAt(3).IsValid());
  // Without a processer no tool is found as a Parasolid entity, so the cut is not one the exporter can apply.
  EXPECT_FALSE(cut.IsSupported());
}

TEST(ExternalLinks, LinksAreHandedOutByIndexWhateverTheName) {
  VORNUgExternalLinksData links;
  int count = -1;
  EXPECT_EQ(links.GetNumberOfExternalLinks(count), kVORNSuccess);
  EXPECT_EQ(count, 0);
  const VORNDocumentExternalLinkHandle bracket(new VORNDocumentExternalLink(VORNFilePath(VORNString("bracket.prt"))));
  links.AddExternalLink(bracket);
  links.AddExternalLink(VORNDocumentExternalLinkHandle());
  EXPECT_EQ(links.GetNumberOfExternalLinks(VORNString("any"), count), kVORNSuccess);
  EXPECT_EQ(count, 2);

  VORNDocumentExternalLinkHandle got;
  EXPECT_EQ(links.GetExternalLink(VORNString("other"), 0, got), kVORNSuccess);
  EXPECT_EQ(got, bracket);
  // The handle still holds bracket from the call before, so the check after this one proves that a
  // failure clears it.
  EXPECT_EQ(links.GetExternalLink(1, got), kVORNFailure) << "an empty link is handed out as a failure";
  EXPECT_FALSE(got.IsValid());
  for (const int outside : {-1, 2}) EXPECT_EQ(links.GetExternalLink(outside, got), kVORNFailure);

  const VORNUgExternalLinksData copy(links);
  EXPECT_EQ(copy.GetNumberOfExternalLinks(count), kVORNSuccess);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(copy.GetNumberOfConfigIdExternalLinks(VORNString("1"), count), kVORNNotProvided);
  EXPECT_EQ(copy.GetConfigIdExternalLink(VORNString("1"), 0, got), kVORNNotProvided);
}

// A configured-component object: two Shorts, three Ints, the name (Char c, Int length, the characters), the link,
// a Short, the state and five Ints.
Record ConfigComponent(int length, const std::string& name, int link, int state) {
  Record r;
  // The length is written apart from the characters, so a record can claim a longer name than it
  // holds. Link and state follow the name, which means that a reader finds them only by stepping
  // over exactly that many characters.
  r.Short(0).Short(0).Int(0).Int(0).Int(0).Char(1).Int(length).Chars(name).Link(link).Short(0).Int(state);
  for (int i = 0; i < 5; ++i) r.Int(0);
  return r;
}

TEST(ConfiguredComponents, TheNameIsSteppedOverAndALengthPastTheRecordKeepsTheInitialValues) {
  // The diagnostics are one instance for the process; without the reset, overruns recorded by an
  // earlier test would fail the last check here.
  VORNDiagnostics::Instance().Reset();
  test::ScratchDirectory dir;
  test::PartBuilder part;
  part.RawVersion(65);
  part.Section(test::kRecordManager);
  const int version = part.versionIndex();
  part.Section(test::kOccurrence)
      .Class(ClassNameOf(Kind::ConfigComponentData, version).ToUtf8(),
             {ConfigComponent(3, "abc", 2, 257), ConfigComponent(1, "x", 0, 256),
              ConfigComponent(1000000, "hostile", 1, 2), ConfigComponent(0, "", 1, 0)});
  part.WriteTo(dir.Path() / "config.prt");
  VORNUgDataReader reader(VORNFilePath(dir.Path() / "config.prt"), false);
  ASSERT_TRUE(reader.ReadAssemblyInformation());

  VORNDynamicArray<VORNUgConfigComponentHandle> records;
  reader.GetConfigComponentList(records);
  ASSERT_EQ(records.size(), 4u);
  // The third record claims 1000000 characters but holds the 7 of "hostile", so its link 1 and
  // state 2 cannot be reached and the initial values -1 and 1 stay. The fourth has an empty name
  // and is read as written: a length of 0 is valid.
  const struct {
    int linked;
    int state;
  } expected[] = {{2, 257}, {0, 256}, {-1, 1}, {1, 0}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i]->GetLinkedObject(), expected[i].linked);
    EXPECT_EQ(records[i]->GetState(), expected[i].state);
    // Ids count from 1 in record order, and the record with the bad length takes its number 3 too,
    // so the fourth record keeps id 4.
    EXPECT_EQ(records[i]->GetComponentId(), static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
}

constexpr std::array<double, 12> kAt(double x, double y, double z) { return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}; }

// A compressed raw-65 part with a solid body on layer 1 for each section, its Parasolid data there.
test::PartBuilder Bodies(const std::vector<int>& sections) {
  test::PartBuilder part;
  part.RawVersion(65).Compressed(true);
  std::vector<Record> records;
  for (const int section : sections) {
    records.push_back(Record().Short(1).Short(0).UInt(0).Short(-1).Short(0).Short(0).Short(0).Short(0)
                          .UInt(0).Short(7).Short(1).UInt(static_cast<std::uint32_t>(section)).Int(1));
    const std::string data = "PARASOLID-" + std::to_string(section);
    part.Generic({.id = section, .parasolid = test::Bytes(data.begin(), data.end())});
  }
  // The closing record is a lone zero and makes no body: sections 7 and 8 give three records, and
  // the multi-body test counts two bodies.
  records.push_back(Record().Int(0));
  part.Section(test::kRecordManager).Class(ClassNameOf(Kind::Solidbody, 45).ToUtf8(), records);
  return part;
}

// An assembly "asm.prt" whose instances store the part links given (-1: none); external reference k names file
// `externals[k]` of the files, which begin with the assembly itself.
test::PartBuilder Assembly(const std::vector<test::ComponentFile>& files, const std::vector<int>& externals,
                           const std::vector<int>& partLinks) {
  test::PartBuilder part;
  part.RawVersion(65).Compressed(true);
  part.Section(test::kRecordManager).Name("asm.prt");
  test::ObjectSection& occurrences = part.Section(test::kOccurrence);
  occurrences.Name("asm.prt");
  std::vector<Record> records;
  for (std::size_t i = 0; i < partLinks.size(); ++i) {
    // Instance i lies at x = 10 * (i + 1) mm, so the first is at 10 and none sits at the origin,
    // where a lost placement would go unseen.
    records.push_back(test::InstanceRecord(kAt(10.0 * static_cast<double>(i + 1), 0, 0), "MODEL", partLinks[i])
                          .RmId(static_cast<std::int32_t>(100 + i)));
  }
  for (std::size_t k = 0; k < externals.size(); ++k) {
    occurrences.External({.type = 1, .second = 1, .first = externals[k], .id = static_cast<std::uint32_t>(200 + k)});
  }
  occurrences.Class(ClassNameOf(Kind::OccInstance, part.versionIndex()).ToUtf8(), records);
  part.Stream("/Root/UG_PART/ExternalReferences", test::ExternalReferencesStream(files, true));
  return part;
}

TEST(AssemblyInformation, AnInstanceWithoutPartLinkShiftsNoOtherAndNamesOutsideTheTableFail) {
  test::ScratchDirectory dir;
  Assembly({{"asm.prt", "C:\\work"}, {"bracket.prt", "C:\\work"}, {"plate.prt", "C:\\work"}}, {1, 2}, {0, -1, 1})
      .WriteTo(dir.Path() / "asm.prt");
  VORNUgDataReader reader(VORNFilePath(dir.Path() / "asm.prt"), false);
  ASSERT_TRUE(reader.ReadAssemblyInformation());
  reader.PopulateAssemblyInformation();
  const auto& instances = reader.GetAssemblyComponentList();
  ASSERT_EQ(instances.size(), 3u);
  // Link 0 picks externals[0] = 1, the bracket; link 1 of the third instance picks externals[1] =
  // 2, the plate. Pairing by position would have given the plate to the second instance, which has
  // no link.
  EXPECT_EQ(instances[0]->FileName(), VORNString("bracket.prt"));
  EXPECT_TRUE(instances[1]->FileName().IsEmpty());
  EXPECT_EQ(instances[2]->FileName(), VORNString("plate.prt"));

  // This index runs over the file table, with the assembly itself at 0; so 1 is the bracket,
  // although instance 1 has no file.
  ASSERT_EQ(reader.GetNumInstanceNames(), 3);
  // A failed lookup leaves the caller's string alone, unlike GetExternalLink, which empties its
  // handle.
  VORNString name("kept");
  for (const int outside : {-1, 3}) {
    EXPECT_EQ(reader.GetCompNameFromId(outside, name), kVORNFailure);
    EXPECT_EQ(name, VORNString("kept"));
  }
  EXPECT_EQ(reader.GetCompNameFromId(1, name), kVORNSuccess);
  EXPECT_EQ(name, VORNString("bracket.prt"));
}

TEST(MultiBodyNodes, TheBodiesOfOneInstanceStandInOneGeneratedNodeUnlessAskedOtherwise) {
  if (!std::filesystem::exists(test::UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
  test::ScratchDirectory dir;
  Bodies({7, 8}).WriteTo(dir.Path() / "bracket.prt");
  Assembly({{"asm.prt", "C:\\work"}, {"bracket.prt", "C:\\work"}}, {1}, {0}).WriteTo(dir.Path() / "asm.prt");
  const auto read = [&](const std::string& option) {
    const test::Finished run = test::RunUgread({"--json", "--no-pmi", "-O", "ReadVisibleLayerOnly=false", "-O",
                                                 "TranslateHiddenEntities=true", "-O", option,
                                                 (dir.Path() / "asm.prt").string()});
    // The report is the last line of the output. The search starts before the final newline: in
    // "log\n{}\n", 7 characters long, it starts at 5, finds the newline at 3 and cuts from 4. With
    // no earlier newline, npos + 1 is 0 and the whole text is parsed.
    return nlohmann::json::parse(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1));
  };
  // The report names files by canonical path, so a scratch folder behind a symbolic link has to be
  // resolved before comparing.
  const std::string bracket = std::filesystem::canonical(dir.Path() / "bracket.prt").string();

  // The file's two bodies come as one part with two part definitions: a generated node carries the placement and
  // holds the part at the identity.
  const nlohmann::json together = read("AddMultBodiesInSamePart=true");
  const nlohmann::json& root = together["assembly"]["components"];
  ASSERT_EQ(root.size(), 1u) << together.dump();
  EXPECT_TRUE(root[0]["generated"]) << together.dump();
  EXPECT_EQ(root[0]["file"], "bracket_MultiBodies.prt");
  EXPECT_NEAR(root[0]["translation"][0], 0.010, 1e-12);
  EXPECT_TRUE(root[0]["bodies"].empty());
  const nlohmann::json& inside = root[0]["components"];
  ASSERT_EQ(inside.size(), 1u) << together.dump();
  EXPECT_EQ(inside[0]["file"], bracket);
  EXPECT_EQ(inside[0]["translation"], nlohmann::json::parse("[0.0,0.0,0.0]"));
  EXPECT_EQ(inside[0]["bodies"].size(), 2u);
  // What the component file holds, by its path, and the main file's own under "FreeParts".
  ASSERT_TRUE(together["definitions"].contains(bracket)) << together["definitions"].dump();
  EXPECT_TRUE(together["definitions"].contains("FreeParts"));
  EXPECT_TRUE(together["definitions"][bracket]["features"].is_array());

  const nlohmann::json apart = read("AddMultBodiesInSamePart=false");
  const nlohmann::json& placed = apart["assembly"]["components"];
  ASSERT_EQ(placed.size(), 1u) << apart.dump();
  EXPECT_FALSE(placed[0]["generated"]);
  // With the option off the instance itself holds both bodies and the placement, with no node
  // between.
  EXPECT_EQ(placed[0]["bodies"].size(), 2u);
  EXPECT_NEAR(placed[0]["translation"][0], 0.010, 1e-12);
}

}  // namespace
}  // namespace vornug
