/*
 * Exercises the extraction of Parasolid data from part streams that PartBuilder makes in memory.
 * Part reads the section directory and the header text from such a stream, and its Source() passes
 * them to the extraction functions, whose files ParasolidFiles owns until it is cleared. Further
 * tests cover damaged data, failing writes, linked sections, saving to a named path, the choice of
 * sections, version-10 streams and the same work through VORNUgDataReader. The diagnostics are one
 * shared instance, so tests that check them reset them first.
 */
#include "file/parasolid_sections.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "file/section_directory.h"
#include "platform/base/diagnostics.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/reader/data_reader.h"

namespace {

namespace fs = std::filesystem;
using vornug::ParasolidFiles;
using vornug::ParasolidSource;
using vornug::test::Bytes;
using vornug::test::GenericSection;
using vornug::test::PartBuilder;

// A file that cannot be opened gives an empty result, the same as an empty file, so tests that
// care about the difference check for existence as well.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Bytes Concat(const std::string& header, const Bytes& data) {
  Bytes out(header.begin(), header.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The pattern repeats after 23 bytes, since 7 and 23 share no factor, so it deflates well while
// neighbouring bytes still differ. From seed 'a' (97) it runs 97, 104, 111, 118, then 28 % 23 = 5
// gives 102.
Bytes Body(std::size_t n, char seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 % 23);
  return b;
}

// A built part read as far as extraction needs: stream, directory and the kept generic header text.
struct Part {
  // Takes the same steps for intact and damaged parts: a patch changes the finished bytes while
  // they are still a plain vector, before the stream takes them over. The compressed flag is not
  // derived from the builder here, so a test of a compressed part sets it before it calls
  // Source().
  explicit Part(const PartBuilder& builder, void (*patch)(Bytes&, const PartBuilder&) = nullptr) {
    Bytes bytes = builder.MainStream();
    if (patch) patch(bytes, builder);
    stream = std::make_unique<VORNUgMemStream>(std::move(bytes));
    stream->SetFileType(VORNMemStream::kWindows);
    version = builder.versionIndex();
    // The directory has to be filled before the next call, which looks through its sections for
    // the header text.
    vornug::ReadSectionInfo(*stream, version, directory);
    hasHeader = vornug::ReadFirstGenericHeader(*stream, directory, version, header);
  }
  // The result points into this Part and must not outlive it. The version and the compressed flag
  // are copied at the call, so a later change to them does not reach a source already taken. A
  // part without a header text is passed on as a null header.
  ParasolidSource Source() {
    return ParasolidSource{stream.get(), version, compressed, hasHeader ? &header : nullptr, &directory, &partPath};
  }
  // Hands out the directory's own entry, not a copy, so a layer or selection set through it is
  // seen by a later extraction.
  VORNUgPrtSectionInfo& Entry(int id) {
    VORNUgPrtSectionInfo* found = nullptr;
    vornug::FindSection(directory, id, version, found);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  // The section's extracted file, empty when it has none.
  Bytes Extracted(int id) {
    // A nonzero result from GetTempFilePath means the entry has no file, which is how the tests
    // recognise a section that was refused or passed over.
    VORNFilePath path;
    return Entry(id).GetTempFilePath(path) == 0 ? ReadFile(path.Native()) : Bytes{};
  }

  std::unique_ptr<VORNUgMemStream> stream;
  int version = -1;
  // Must agree with what the builder was told through Compressed(), because extraction goes by
  // this flag when it decides whether to inflate.
  bool compressed = false;
  VORNUgSectionDirectory directory;
  std::vector<std::uint8_t> header;
  VORNFilePath partPath{fs::path("/parts/bracket.prt")};
  bool hasHeader = false;
};

// The text a built section yields when the test gives it no headerText of its own.
const std::string kHeader = "**ABC**PARASOLID**END_OF_HEADER**";

TEST(ParasolidExtraction, WritesTheHeaderTextThenTheDataInflatedWhenCompressed) {
  const Bytes solid = Body(5000, 'a');
  const Bytes sheet = Body(700, 'k');
  // Both rounds expect the same files, so whether the part is stored compressed must not show in
  // the output.
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    PartBuilder builder;
    builder.Compressed(compressed)
        .Generic(GenericSection{.id = 7, .type = 10, .parasolid = solid, .entityIds = {3, 4}})
        .Generic(GenericSection{.id = 8, .type = 16, .parasolid = sheet, .headerText = "other text", .entityIds = {9}});
    Part part(builder);
    part.compressed = compressed;
    ASSERT_TRUE(part.hasHeader);
    EXPECT_EQ(std::string(part.header.begin(), part.header.end()), kHeader) << "the first section's text is kept";

    ParasolidFiles files;
    for (const int id : {7, 8}) EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(id), files));
    EXPECT_EQ(part.Extracted(7), Concat(kHeader, solid));
    EXPECT_EQ(part.Extracted(8), Concat(kHeader, sheet)) << "every file carries the part's one header text";
    // The two sections differ in type, 10 against 16, and it is type 16 that is reported as a
    // partition.
    EXPECT_FALSE(part.Entry(7).IsPartitionPresent());
    EXPECT_TRUE(part.Entry(8).IsPartitionPresent());
    EXPECT_EQ(part.Entry(7).getPSEntityIDList(), (std::unordered_set<int>{3, 4}));
    EXPECT_EQ(files.files.size(), 2u);

    VORNFilePath path;
    ASSERT_EQ(part.Entry(7).GetTempFilePath(path), 0);
    // The path was fetched beforehand, so the check can look at the disk after the owner has let
    // its files go.
    files.Clear();
    EXPECT_FALSE(fs::exists(path.Native())) << "the files go with their owner";
  }
}

TEST(ParasolidExtraction, TheFirstSectionWithAHeaderTextGivesThePartsText) {
  PartBuilder builder;
  // The empty text of section 5 is passed over, section 6 supplies the text without its closing
  // plus sign, and the text of section 7 plays no part.
  builder.Generic(GenericSection{.id = 5, .parasolid = Body(10, 'a'), .headerText = ""})
      .Generic(GenericSection{.id = 6, .parasolid = Body(10, 'b'), .headerText = "second+"})
      .Generic(GenericSection{.id = 7, .parasolid = Body(10, 'c'), .headerText = "third"});
  Part part(builder);
  ASSERT_TRUE(part.hasHeader);
  EXPECT_EQ(std::string(part.header.begin(), part.header.end()), "second");

  PartBuilder none;
  none.Generic(GenericSection{.id = 5, .parasolid = Body(10, 'a'), .headerText = ""});
  Part without(none);
  EXPECT_FALSE(without.hasHeader);
  ParasolidFiles files;
  EXPECT_TRUE(vornug::ExtractSection(without.Source(), without.Entry(5), files));
  EXPECT_EQ(without.Extracted(5), Body(10, 'a')) << "without a header text the data stands alone";
}

// Damaged sections: each is refused with a loss or a warning, and no file is kept for it.
TEST(ParasolidExtraction, RefusesDataThatIsNotThere) {
  // A null patch leaves the stream as built. The lambdas in the table capture nothing, which lets
  // them convert to this plain function pointer.
  struct Case {
    const char* what;
    bool compressed;
    GenericSection section;
    void (*patch)(Bytes&, const PartBuilder&);
  };
  const Case cases[] = {
      {"size past the stream's end", false, GenericSection{.id = 7, .parasolid = Body(100, 'a')},
       [](Bytes& b, const PartBuilder& p) {
         // The size is a little-endian Int that starts 4 bytes into the section's place, so index
         // 3 from here is its top byte. Writing 0x10 there turns 100 into 0x10000064, or
         // 268,435,556. The next case sets the same byte to 0x80, which sets the sign bit.
         const long at = p.Places().generic.at(7) + 4;
         b[at + 3] = 0x10;  // 256 MB more than is there
       }},
      {"negative size", false, GenericSection{.id = 7, .parasolid = Body(100, 'a')},
       [](Bytes& b, const PartBuilder& p) { b[p.Places().generic.at(7) + 7] = 0x80; }},
      {"no data", false, GenericSection{.id = 7, .parasolid = {}}, nullptr},
      {"compressed part, data not deflated", true, GenericSection{.id = 7, .parasolid = Body(100, 'a'), .deflate = false},
       nullptr},
      {"compressed part, damaged zlib stream", true, GenericSection{.id = 7, .parasolid = Body(4000, 'a')},
       [](Bytes& b, const PartBuilder&) {
         // The stored data ends where the stream's closing 16 bytes begin.
         for (std::size_t i = b.size() - 16 - 12; i < b.size() - 16; ++i) b[i] ^= 0x5A;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartBuilder builder;
    builder.Compressed(c.compressed).Generic(c.section);
    Part part(builder, c.patch);
    part.compressed = c.compressed;
    // Reset after the part is built, so that messages from reading the directory and header do not
    // count towards the extraction.
    VORNDiagnostics::Instance().Reset();
    ParasolidFiles files;
    // Refused data still returns true: the return value does not tell that a section gave nothing,
    // the diagnostics do. Failed writes, tested below, are what return false.
    EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(7), files));
    EXPECT_TRUE(part.Extracted(7).empty());
    EXPECT_TRUE(files.files.empty());
    // Data that is there and cannot be read is a loss; a header that gives no data is only worth a warning.
    const bool none = std::string(c.what) == "no data" || std::string(c.what) == "negative size";
    // The expectation hangs on the text of the case's name, so renaming one of those two cases
    // changes what is checked. Each case must give one kind of message and leave the other list
    // empty.
    EXPECT_EQ(VORNDiagnostics::Instance().Losses().empty(), none);
    EXPECT_EQ(VORNDiagnostics::Instance().Warnings().empty(), !none);
  }
}

TEST(ParasolidExtraction, FailedWritesAreFailures) {
  // On Linux this device opens normally but fails each write as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Without a buffer the error shows at the write itself; with one, small writes would appear to
  // succeed until a flush. The call has to come before any other use of the stream.
  std::setvbuf(full, nullptr, _IONBF, 0);
  const Bytes header{'h'}, data{'d', 'd'};
  EXPECT_FALSE(vornug::WriteGenericFile(full, header, data));
  EXPECT_FALSE(vornug::WriteGenericFile(nullptr, header, data));

  for (const bool compressed : {false, true}) {
    PartBuilder builder;
    builder.Compressed(compressed).Generic(GenericSection{.id = 7, .parasolid = Body(3000, 'a')});
    Part part(builder);
    part.compressed = compressed;
    bool partition = true;
    EXPECT_FALSE(vornug::WriteSectionData(part.Source(), part.Entry(7), full, partition)) << compressed;
    std::FILE* sink = std::tmpfile();
    // Section 1 is in the directory although the test did not add it. It is refused before a byte
    // is written, which the position of 0 in the sink confirms.
    EXPECT_FALSE(vornug::WriteSectionData(part.Source(), part.Entry(1), sink, partition)) << "the record manager";
    EXPECT_EQ(std::ftell(sink), 0);
    std::fclose(sink);
  }
  std::fclose(full);
}

// A section without data of its own takes that of the section its header links to, following links once each; one
// file serves every section on the way.
TEST(ParasolidExtraction, LinkedSectionsShareOneFileAndTheirIds) {
  const Bytes data = Body(900, 'q');
  PartBuilder builder;
  // The links form a chain 3 to 4 to 5, where 5 alone has data; 6 and 7 also point at 5, while 8
  // and 9 point at each other and have none.
  builder.Generic(GenericSection{.id = 3, .parasolid = {}, .entityIds = {30}, .linkedSection = 4})
      .Generic(GenericSection{.id = 4, .parasolid = {}, .entityIds = {40}, .linkedSection = 5})
      .Generic(GenericSection{.id = 5, .parasolid = data, .entityIds = {50, 51}})
      .Generic(GenericSection{.id = 6, .parasolid = {}, .entityIds = {60}, .linkedSection = 5})
      .Generic(GenericSection{.id = 7, .parasolid = {}, .entityIds = {70}, .linkedSection = 5})
      .Generic(GenericSection{.id = 8, .parasolid = {}, .linkedSection = 9})
      .Generic(GenericSection{.id = 9, .parasolid = {}, .linkedSection = 8});
  Part part(builder);
  ParasolidFiles files;

  // One call for section 3 also gives sections 4 and 5 their file, as the walk passes through
  // them. No layer is set here, and none is needed while section 5 has no file yet.
  EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(3), files));
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_EQ(part.Extracted(3), Concat(kHeader, data));
  EXPECT_EQ(part.Extracted(4), part.Extracted(3));
  EXPECT_EQ(part.Extracted(5), part.Extracted(3));
  // Ids flow back against the links: each section gathers its own and those of the sections after
  // it. Section 3 ends with 30, 40, 50 and 51, while section 4 does not receive 30.
  EXPECT_EQ(part.Entry(3).getPSEntityIDList(), (std::unordered_set<int>{30, 40, 50, 51}));
  EXPECT_EQ(part.Entry(4).getPSEntityIDList(), (std::unordered_set<int>{40, 50, 51}));

  // Section 5 now has its file: a body on a layer takes it over, one on no layer gets none.
  part.Entry(6).SetLayerNum(12);
  EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(6), files));
  // Section 7 has no layer, so it gets no file, yet the call still counts as a success.
  EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(7), files));
  EXPECT_EQ(part.Extracted(6), part.Extracted(5));
  // The absence of 30 and 40 shows that section 5 kept its own ids and did not take over those of
  // the sections that led to it.
  EXPECT_EQ(part.Entry(6).getPSEntityIDList(), (std::unordered_set<int>{60, 50, 51}));
  EXPECT_TRUE(part.Extracted(7).empty());
  EXPECT_EQ(files.files.size(), 1u);

  // Sections that link to each other end the walk.
  VORNDiagnostics::Instance().Reset();
  // The walk goes from 8 to 9 and stops instead of returning to 8. No data was found, which is
  // recorded as a loss, but the call still returns true.
  EXPECT_TRUE(vornug::ExtractSection(part.Source(), part.Entry(8), files));
  EXPECT_TRUE(part.Extracted(8).empty());
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_FALSE(VORNDiagnostics::Instance().Losses().empty());
}

TEST(ParasolidExtraction, SavesOnlyIntoAFileItCreates) {
  vornug::test::ScratchDirectory dir;
  const Bytes data = Body(400, 'm');
  PartBuilder builder;
  builder.Compressed(true).Generic(GenericSection{.id = 7, .type = 16, .parasolid = data});
  Part part(builder);
  part.compressed = true;

  // Starts as the opposite of the expected value, so the check proves that the call set it for
  // this type 16 section.
  bool partition = false;
  const fs::path target = dir.Path() / "body.x_b";
  EXPECT_TRUE(vornug::SaveSectionToFile(part.Source(), part.Entry(7), VORNFilePath(target), partition));
  EXPECT_TRUE(partition);
  EXPECT_EQ(ReadFile(target), Concat(kHeader, data));

  const fs::path existing = dir.Write("existing.x_b", Bytes{'k', 'e', 'p', 't'});
  const fs::path link = dir.Path() / "link.x_b";
  // A link to an existing file must be refused like the file itself; following it would overwrite
  // the target under another name.
  fs::create_symlink(existing, link);
  EXPECT_FALSE(vornug::SaveSectionToFile(part.Source(), part.Entry(7), VORNFilePath(existing), partition));
  EXPECT_FALSE(vornug::SaveSectionToFile(part.Source(), part.Entry(7), VORNFilePath(link), partition));
  EXPECT_EQ(ReadFile(existing), (Bytes{'k', 'e', 'p', 't'})) << "an existing file is never truncated";
  EXPECT_FALSE(vornug::SaveSectionToFile(part.Source(), part.Entry(7), VORNFilePath(), partition));

  // Just the copy loses its stream, so the part stays usable. Unlike ExtractSection on unreadable
  // data, saving to a named file must report failure when nothing was written.
  ParasolidSource noStream = part.Source();
  noStream.stream = nullptr;
  EXPECT_FALSE(vornug::SaveSectionToFile(noStream, part.Entry(7), VORNFilePath(dir.Path() / "none.x_b"), partition))
      << "nothing written is no success";
  EXPECT_FALSE(fs::exists(dir.Path() / "none.x_b"));

  // A write that fails leaves no half-written file behind.
  PartBuilder damaged;
  // The part is marked compressed but the section's data is stored without deflating, so inflating
  // it fails.
  damaged.Compressed(true).Generic(GenericSection{.id = 7, .parasolid = data, .deflate = false});
  Part bad(damaged);
  bad.compressed = true;
  EXPECT_FALSE(vornug::SaveSectionToFile(bad.Source(), bad.Entry(7), VORNFilePath(dir.Path() / "bad.x_b"), partition));
  EXPECT_FALSE(fs::exists(dir.Path() / "bad.x_b"));
}

TEST(ParasolidSelection, FollowsLayersBlankingAndTheTakeAllRule) {
  // One section's state together with the rules it is judged by. The version field replaces the
  // one inside rules before the call, so the 45 in the rule sets below has no effect of its own.
  struct Case {
    const char* what;
    int version, id, type, data;
    long offset;
    std::int16_t layer;
    bool visible;
    std::int16_t blank;
    vornug::SelectionRules rules;
    bool selected;
  };
  const vornug::SelectionRules plain{.version = 45};
  const vornug::SelectionRules visibleOnly{.version = 45, .visibleLayerOnly = true};
  const vornug::SelectionRules hidden{.version = 45, .translateHidden = true};
  const vornug::SelectionRules all{.version = 45, .takeAll = true};
  // Most rows change one thing from the shown body. Taking all overrides blanking, but not a
  // section without a layer, one at offset 0 or the record manager. In version 11, section 2 is
  // taken even with no layer, blanked and invisible.
  const Case cases[] = {
      {"shown body", 45, 7, 10, 0, 100, 1, true, 0, plain, true},
      {"no layer", 45, 7, 10, 0, 100, -1, true, 0, all, false},
      {"no layer, version 11, section 2", 11, 2, 10, 0, 100, -1, false, 4, plain, true},
      {"blanked", 45, 7, 10, 0, 100, 1, true, 4, plain, false},
      {"blanked, hidden entities translated", 45, 7, 10, 0, 100, 1, true, 4, hidden, true},
      {"blanked, take all", 45, 7, 10, 0, 100, 1, false, 4, all, true},
      {"invisible layer", 45, 7, 10, 0, 100, 1, false, 0, visibleOnly, false},
      {"invisible layer, all layers read", 45, 7, 10, 0, 100, 1, false, 0, plain, true},
      {"type 2 with data 1", 45, 7, 2, 1, 100, 1, true, 0, plain, false},
      {"type 2 with data 2", 45, 7, 2, 2, 100, 1, true, 0, plain, true},
      {"offset 0", 45, 7, 10, 0, 0, 1, true, 0, all, false},
      {"record manager", 45, 1, 1, 2, 100, 1, true, 0, all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VORNUgSectionDirectory directory;
    directory.push_back(std::make_unique<VORNUgPrtSectionInfo>(c.id, c.offset, c.type, c.data));
    directory[0]->SetLayerNum(c.layer);
    directory[0]->SetLayerVisibility(c.visible);
    directory[0]->SetBlankStatus(c.blank);
    vornug::SelectionRules rules = c.rules;
    rules.version = c.version;
    // With a single section in the directory, the return value, which tells whether something was
    // selected, must equal that section's own flag.
    EXPECT_EQ(vornug::SelectSections(directory, rules), c.selected);
    EXPECT_EQ(directory[0]->IsSelectedPart(), c.selected);
  }
  VORNUgSectionDirectory empty;
  // Nothing to select from counts as nothing selected.
  EXPECT_FALSE(vornug::SelectSections(empty, plain));
}

TEST(ParasolidExtraction, AComponentTakesSelectedSectionsBelowLayer258AndSheetsAndCutBodies) {
  PartBuilder builder;
  builder.Generic(GenericSection{.id = 3, .type = 10, .parasolid = Body(10, 'a')})
      .Generic(GenericSection{.id = 4, .type = 13, .parasolid = Body(10, 'b')})
      .Generic(GenericSection{.id = 5, .type = 10, .parasolid = Body(10, 'c')})
      .Generic(GenericSection{.id = 6, .type = 10, .parasolid = Body(10, 'd')})
      .Generic(GenericSection{.id = 7, .type = 10, .parasolid = Body(10, 'e')});
  Part part(builder);
  for (const int id : {3, 4, 5}) {
    part.Entry(id).SelectForRestoration(true);
    // Sections 3 and 4 share layer 258 and differ in type, 10 against 13, so the layer limit is
    // seen to hold for the body and not for the sheet. Section 5 sits on 257, the last layer below
    // the limit.
    part.Entry(id).SetLayerNum(id == 5 ? 257 : 258);
  }
  part.Entry(6).SetLayerNum(1);
  part.Entry(7).SetUgBodyID(77);
  ParasolidFiles files;
  // The callback tells by body id whether a section belongs to an assembly cut. Section 7 was
  // neither selected nor given a layer, so its file comes from this answer alone.
  vornug::ExtractSectionsOfComponent(part.Source(), files, [](int body) { return body == 77; });
  EXPECT_TRUE(part.Extracted(3).empty()) << "a selected body on layer 258";
  EXPECT_FALSE(part.Extracted(4).empty()) << "a selected sheet on layer 258";
  EXPECT_FALSE(part.Extracted(5).empty());
  EXPECT_TRUE(part.Extracted(6).empty()) << "not selected";
  EXPECT_FALSE(part.Extracted(7).empty()) << "a member of an assembly cut";
}

// A version-10 part: Short offset and Int size before "**ABC", the header text up to 81 bytes past its end marker.
Bytes V10Stream(long markerGap, std::int32_t dataSize, bool markerBeforeStart) {
  // With a gap of 200 the layout is 64 filler bytes, 281 of header text, 10 more of filler and 300
  // of data, 655 in all. The last 6 of the first 64 bytes hold the offset and the size.
  Bytes s(64, '.');
  if (markerBeforeStart) {
    const std::string early = "**END_OF_HEADER**";
    // An end marker ahead of the start marker must not be taken for the end of the header.
    std::copy(early.begin(), early.end(), s.begin() + 4);
  }
  const long p = static_cast<long>(s.size());
  // The 81 bytes count from the first character of the end marker, which is 17 long, so 64 bytes
  // of text follow it.
  const long headerLength = markerGap + 81;
  // Counted from the start marker to the data, past the 10 filler bytes: 281 + 10 = 291, or
  // 0x0123, stored low byte first as 0x23, 0x01.
  const auto offset = static_cast<std::int16_t>(headerLength + 10);
  s[p - 6] = static_cast<std::uint8_t>(offset & 0xFF);
  s[p - 5] = static_cast<std::uint8_t>(offset >> 8);
  for (int i = 0; i < 4; ++i) s[p - 4 + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
  Bytes header(static_cast<std::size_t>(headerLength), 'h');
  const std::string start = "**ABC", end = "**END_OF_HEADER**";
  // The markers are laid over the filled text, so the header keeps its length.
  std::copy(start.begin(), start.end(), header.begin());
  std::copy(end.begin(), end.end(), header.begin() + markerGap);
  s.insert(s.end(), header.begin(), header.end());
  s.insert(s.end(), 10, 'g');
  for (int i = 0; i < 300; ++i) s.push_back(static_cast<std::uint8_t>('A' + i % 26));
  return s;
}

TEST(ParasolidExtraction, AVersion10PartYieldsItsEmbeddedStream) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early);
    VORNUgMemStream stream(V10Stream(200, 300, early));
    stream.SetFileType(VORNMemStream::kWindows);
    ParasolidFiles files;
    ASSERT_TRUE(vornug::ExtractV10Stream(stream, VORNFilePath(fs::path("old.prt")), files));
    const Bytes written = ReadFile(files.v10StreamPath.Native());
    // The file joins the 281 header bytes to the 300 data bytes and leaves out the 10 of filler
    // between them; that is why the byte at 281 is already the data's first 'A'. The last is 'A' +
    // 13, or 'N'.
    ASSERT_EQ(written.size(), 281u + 300u);
    EXPECT_EQ(std::string(written.begin(), written.begin() + 5), "**ABC");
    EXPECT_EQ(std::string(written.begin() + 200, written.begin() + 217), "**END_OF_HEADER**");
    EXPECT_EQ(written[281], 'A');
    EXPECT_EQ(written.back(), 'A' + 299 % 26);
    EXPECT_EQ(files.files.size(), 1u);
  }
  // The data starts at 64 + 291 = 355, so a size of 301 would end at 656, one byte past the
  // stream's 655.
  VORNUgMemStream tooLong(V10Stream(200, 301, false));
  tooLong.SetFileType(VORNMemStream::kWindows);
  ParasolidFiles files;
  EXPECT_FALSE(vornug::ExtractV10Stream(tooLong, VORNFilePath(fs::path("old.prt")), files));
  VORNUgMemStream none(Bytes(100, '.'));
  EXPECT_FALSE(vornug::ExtractV10Stream(none, VORNFilePath(fs::path("old.prt")), files));
  // Both refusals used this same owner, so neither may leave a file or a path in it.
  EXPECT_TRUE(files.files.empty());
  EXPECT_TRUE(files.v10StreamPath.IsEmpty());
}

// Through the data reader: the part's header text is kept once, an entry writes its file into the reader's keeping,
// and the reader's release removes every file.
TEST(ParasolidExtraction, TheReaderKeepsTheHeaderTextAndOwnsTheFiles) {
  vornug::test::ScratchDirectory dir;
  const Bytes data = Body(2500, 'r');
  PartBuilder builder;
  builder.Compressed(true)
      .Generic(GenericSection{.id = 7, .parasolid = data, .entityIds = {1}})
      .Generic(GenericSection{.id = 8, .type = 13, .parasolid = data})
      .Generic(GenericSection{.id = 9, .type = 10, .parasolid = data});
  const fs::path partFile = dir.Path() / "bracket.prt";
  builder.WriteTo(partFile);

  // Declared outside the block so that the path can still be checked once the reader is gone.
  fs::path extracted;
  {
    VORNUgDataReader reader(VORNFilePath(partFile), false);
    ASSERT_TRUE(reader.IsValid());
    reader.ParseForAll();
    EXPECT_EQ(reader.ParseForGenericParts().GetCode(), UgPrtError::kSuccess);
    const std::uint8_t* text = nullptr;
    int length = 0;
    ASSERT_TRUE(reader.GetGenericHeader(text, length));
    EXPECT_EQ(std::string(text, text + length), kHeader);

    VORNUgPrtSectionInfo* entry = nullptr;
    ASSERT_TRUE(reader.FindSection(7, entry));
    EXPECT_FALSE(entry->IsSelectedPart()) << "no solid-body record placed the section on a layer";
    // Asking an entry directly extracts it whether or not it is selected; selection matters for
    // the extraction of a whole component further down.
    EXPECT_EQ(entry->ReadGenericFile(&reader), 0);
    VORNFilePath path;
    ASSERT_EQ(entry->GetTempFilePath(path), 0);
    extracted = path.Native();
    EXPECT_EQ(ReadFile(extracted), Concat(kHeader, data));
    EXPECT_NE(extracted.filename().string().find("temp-"), std::string::npos);

    // Set to true beforehand, so the false that follows must come from the call.
    bool partition = true;
    EXPECT_TRUE(entry->SaveGenericDataToFile(&reader, VORNFilePath(dir.Path() / "copy.x_b"), partition));
    EXPECT_FALSE(partition);
    EXPECT_EQ(ReadFile(dir.Path() / "copy.x_b"), Concat(kHeader, data));
    EXPECT_EQ(reader.SaveAllGenericDataToFile(nullptr).Code(), kVORNNoProcesser);

    // A component's sections: the selected sheet on layer 300 is extracted, the selected body there is not.
    for (const int id : {8, 9}) {
      ASSERT_TRUE(reader.FindSection(id, entry));
      // Layer 300 is past the limit of 258, so the type decides between the two: 13 for section 8
      // and 10 for section 9.
      entry->SetLayerNum(300);
      entry->SelectForRestoration(true);
    }
    VORNUgDocument document(true, false);
    // Refused before any extraction, as the entry without a file two lines on shows. Once the
    // processer is started, the same call succeeds.
    EXPECT_EQ(reader.SaveAllGenericDataToFile(&document).Code(), kVORNFailure) << "the processer is not started";
    ASSERT_TRUE(reader.FindSection(8, entry));
    EXPECT_EQ(entry->GetTempFilePath(path), -1);
    document.GetUgProcesser()->StartUgProcesser(nullptr);
    EXPECT_EQ(reader.SaveAllGenericDataToFile(&document).Code(), kVORNSuccess);
    ASSERT_TRUE(reader.FindSection(8, entry));
    EXPECT_EQ(entry->GetTempFilePath(path), 0);
    ASSERT_TRUE(reader.FindSection(9, entry));
    EXPECT_EQ(entry->GetTempFilePath(path), -1);
  }
  // The reader was destroyed at the end of the block and took its temporary file with it. The copy
  // was written to a path given by the caller, so it does not belong to the reader.
  EXPECT_FALSE(fs::exists(extracted));
  EXPECT_TRUE(fs::exists(dir.Path() / "copy.x_b")) << "a file the caller named stays";
}

}  // namespace
