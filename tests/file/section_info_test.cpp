#include "file/section_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "file/section_directory.h"
#include "platform/base/diagnostics.h"
#include "platform/base/dump_files.h"
#include "support/part_builder.h"
#include "vornug/file/version_specific.h"

namespace {

using vornug::test::Bytes;
using vornug::test::ExternalReference;
using vornug::test::GenericSection;
using vornug::test::kCmod;
using vornug::test::kOccurrence;
using vornug::test::kRecordManager;
using vornug::test::PartBuilder;
using vornug::test::Record;
using vornug::test::StreamPlaces;

// n objects of a few bytes each.
std::vector<Record> Objects(int n) {
  std::vector<Record> records;
  for (int i = 0; i < n; ++i) records.push_back(Record().Int(i).Double(0.5));
  return records;
}

struct Loaded {
  Bytes bytes;
  StreamPlaces places;
  int version = -1;
  std::unique_ptr<VORNUgMemStream> stream;
  VORNUgSectionDirectory directory;
  VORNUgSectionInfo section{1};
  bool ok = false;
};

std::unique_ptr<Loaded> LoadBytes(Bytes bytes, int version, int kind, bool fileCompressed = false,
                                  int fileType = VORNMemStream::kWindows) {
  auto l = std::make_unique<Loaded>();
  l->bytes = std::move(bytes);
  l->version = version;
  l->stream = std::make_unique<VORNUgMemStream>(l->bytes);
  l->stream->SetFileType(fileType);
  vornug::ReadSectionInfo(*l->stream, version, l->directory);
  l->section = VORNUgSectionInfo(kind);
  l->ok = l->section.Load(l->stream.get(), l->directory, version, kind, fileCompressed);
  return l;
}

// The stream's byte order is the file's, as the identity sets it.
std::unique_ptr<Loaded> LoadPart(const PartBuilder& part, int kind, bool fileCompressed = false) {
  const int fileType = part.PlainEncoding().littleEndian ? VORNMemStream::kWindows : VORNMemStream::kUnix;
  auto l = LoadBytes(part.MainStream(), part.versionIndex(), kind, fileCompressed, fileType);
  l->places = part.Places();
  return l;
}

// Header fields of a built section, found after its name ("part.prt"): object count, class count and
// external-reference count, each a plain little-endian Int.
enum class HeaderField { Objects = 8, Classes = 20, Externals = 24 };
void PatchHeader(Bytes& bytes, long dataStart, HeaderField field, std::uint32_t value) {
  static const std::string name = "part.prt";
  const auto it = std::search(bytes.begin() + dataStart, bytes.end(), name.begin(), name.end());
  ASSERT_NE(it, bytes.end());
  const auto at = static_cast<std::size_t>(it - bytes.begin()) + static_cast<std::size_t>(field);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

PartBuilder ThreeClasses(int raw, bool compressed, int kind = kRecordManager) {
  PartBuilder part;
  part.RawVersion(raw).Compressed(compressed);
  auto& section = part.Section(kind);
  section.Class("UGS::POINT", Objects(2));
  section.Class("UGS::ARC");
  section.Class("UGS::LINE", {Record().Int(1), Record().Int(2).RmId(2), Record().Int(3)});
  return part;
}

TEST(SectionLoad, ReadsEachLayout) {
  struct Case {
    int raw;
    bool compressed;
    long dataFromEntry;
    vornug::test::ByteOrder order = vornug::test::ByteOrder::Windows;
  };
  const Case cases[] = {
      {35, false, 4},  // version index 15: no parent indices, the table found by its first "OM"
      {44, false, 4},  {51, false, 4},  {51, true, 4},  {54, false, 4}, {54, true, 4}, {55, false, 12},
      {55, true, 12},  {55, false, 12, vornug::test::ByteOrder::Unix}, {54, true, 4, vornug::test::ByteOrder::Unix},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("raw " + std::to_string(c.raw) + (c.compressed ? " compressed" : " plain") +
                 (c.order == vornug::test::ByteOrder::Unix ? " big-endian" : ""));
    PartBuilder part = ThreeClasses(c.raw, c.compressed);
    part.Order(c.order);
    part.Generic(GenericSection{});
    auto l = LoadPart(part, kRecordManager);
    ASSERT_TRUE(l->ok);
    const auto& rm = l->section;
    const auto& place = l->places.sections.at(kRecordManager);
    EXPECT_EQ(rm.GetDataStart(), place.dataStart);
    EXPECT_EQ(rm.GetDataStart(), l->directory[0]->GetSectionOffset() + c.dataFromEntry);
    EXPECT_EQ(rm.IsCompressed(), c.compressed);
    EXPECT_EQ(rm.GetName(), VORNString("part.prt"));
    EXPECT_EQ(rm.GetClassIndex("UGS::LINE"), 2);
    EXPECT_EQ(rm.GetClassIndex("UGS::CIRCLE"), -1);
    EXPECT_EQ(rm.GetNoOfObjectsOfClass(0), 2);
    EXPECT_EQ(rm.GetNoOfObjectsOfClass(1), 0);
    EXPECT_EQ(rm.GetNoOfObjectsOfClass(2), 3);
    EXPECT_EQ(rm.GetObjectCount(), 5);
    EXPECT_EQ(rm.GetObjectPositions().size(), 5u);

    // The class without objects has no bounds; the next class goes on from the same running total.
    int n = -1;
    long start = 0, end = 0;
    EXPECT_FALSE(rm.GetObjectBounds(1, 0, n, start, end));
    ASSERT_TRUE(rm.GetObjectBounds(2, 0, n, start, end));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(start, place.objectStarts[2]);
    EXPECT_EQ(end, place.objectStarts[3]);
    EXPECT_FALSE(rm.GetObjectBounds(2, 3, n, start, end));
    EXPECT_FALSE(rm.GetObjectBounds(-1, 0, n, start, end));
    // The last object ends where the section does: at the next directory offset.
    ASSERT_TRUE(rm.GetObjectBounds(2, 2, n, start, end));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(start, place.objectStarts[4]);
    EXPECT_EQ(end, l->places.generic.at(7));

    VORNString name;
    EXPECT_TRUE(rm.GetClassNameOfObject(3, name));
    EXPECT_EQ(name, VORNString("UGS::LINE"));
    EXPECT_TRUE(rm.IsObjectOfClass(1, "UGS::POINT"));
    EXPECT_FALSE(rm.IsObjectOfClass(2, "UGS::POINT"));
    EXPECT_FALSE(rm.GetClassNameOfObject(5, name));

    EXPECT_EQ(rm.GetRmObjectId(4), 5);
    EXPECT_EQ(rm.GetRmObjectId(5), -1);
    EXPECT_EQ(rm.GetObjectIndexFromRmId(2), 1) << "the first object with an id wins";
    EXPECT_EQ(rm.FindObjectIndexOfRmId(5), 4);
    EXPECT_EQ(rm.GetObjectIndexFromRmId(999), -1);
    EXPECT_FALSE(l->stream->IsCompressed()) << "the stream's own mode is left as it was";
  }
}

TEST(SectionLoad, ObjectOfRmIdWhateverTheIds) {
  // Ids as record-manager sections give them (one repeated), one far past the rest, and negative ones; ids that
  // differ in every byte, the extremes among them; repeats that agree with other ids in their low byte.
  const std::vector<std::vector<std::int32_t>> cases = {
      {7, 3, 3, 9}, {7, 3, 3, 2'000'000'000}, {7, 3, 3, -5}, {-7, -1, 0, 0},
      {0x01020304, 0x04030201, 0x01020304, -0x01020304, INT32_MAX, INT32_MIN, 0x304},
      {0x300, 1, 0x201, 1, 0x10001, 0x201}};
  for (const auto& ids : cases) {
    PartBuilder part;
    part.RawVersion(55);
    std::vector<Record> records;
    for (const std::int32_t id : ids) records.push_back(Record().Int(1).RmId(id));
    part.Section(kRecordManager).Class("UGS::POINT", records);
    auto l = LoadPart(part, kRecordManager);
    ASSERT_TRUE(l->ok);
    // The same answers before and after the section is asked often enough to be indexed: the two misses of each
    // round alone read every id twice.
    for (int round = 0; round < 32; ++round) {
      for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto first = std::find(ids.begin(), ids.end(), ids[i]) - ids.begin();
        EXPECT_EQ(l->section.GetObjectIndexFromRmId(ids[i]), ids[i] == -1 ? -1 : first) << ids[i];
      }
      EXPECT_EQ(l->section.GetObjectIndexFromRmId(8), -1);
      EXPECT_EQ(l->section.GetObjectIndexFromRmId(-2), -1);
    }
  }
}

TEST(SectionLoad, LastSectionEndsWithTheStream) {
  auto l = LoadPart(ThreeClasses(55, true), kRecordManager);
  ASSERT_TRUE(l->ok);
  int n = 0;
  long start = 0, end = 0;
  ASSERT_TRUE(l->section.GetObjectBounds(2, 2, n, start, end));
  EXPECT_EQ(end, static_cast<long>(l->bytes.size()));
}

TEST(SectionLoad, FormatWordDecidesCompression) {
  struct Case {
    const char* name;
    int raw, kind;
    std::int32_t word;
    bool fileCompressed, expected;
  };
  const Case cases[] = {
      {"31 record manager 0x11325", 51, kRecordManager, 0x11325, false, true},
      {"31 record manager 0x1225", 51, kRecordManager, 0x1225, false, true},
      {"31 occurrence 0x825", 51, kOccurrence, 0x825, false, true},
      {"31 record manager, other word", 51, kRecordManager, 0x1326, true, false},
      {"31 CMOD follows the file: on", 51, kCmod, 0, true, true},
      {"31 CMOD follows the file: off", 51, kCmod, 0x11325, false, false},
      {"30 word 0xB25", 50, kRecordManager, 0xB25, false, true},
      {"30 word 0x1325 is not an early one", 50, kRecordManager, 0x1325, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PartBuilder part = ThreeClasses(c.raw, false, c.kind);
    part.Section(c.kind).FormatWord(c.word);
    part.Generic(GenericSection{});
    auto l = LoadPart(part, c.kind, c.fileCompressed);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.IsCompressed(), c.expected);
  }
}

TEST(SectionLoad, EarlyFilesLookAtEverySectionButTheLast) {
  // At version index 30 a compressed word on another section marks this one compressed too; the last entry's word
  // is never looked at.
  PartBuilder part;
  part.RawVersion(50);
  part.Section(kRecordManager).FormatWord(0x1).Class("UGS::POINT", Objects(1));
  part.Section(kCmod).FormatWord(0x325).Class("UGS::FEATURE", Objects(1));
  auto last = LoadPart(part, kRecordManager);
  ASSERT_TRUE(last->ok);
  EXPECT_FALSE(last->section.IsCompressed());
  part.Generic(GenericSection{});
  auto l = LoadPart(part, kRecordManager);
  ASSERT_TRUE(l->ok);
  EXPECT_TRUE(l->section.IsCompressed());
}

TEST(SectionLoad, RefusesWhatIsNotThere) {
  const Bytes bytes = ThreeClasses(55, false).MainStream();
  VORNUgMemStream stream(bytes);
  VORNUgSectionDirectory directory;
  vornug::ReadSectionInfo(stream, 35, directory);
  VORNUgSectionInfo section(kCmod);
  stream.SetCompressedFlag(true);
  EXPECT_FALSE(section.Load(&stream, directory, 35, kCmod, false)) << "no CMOD entry";
  EXPECT_TRUE(stream.IsCompressed()) << "mode restored after a refusal";
  EXPECT_FALSE(section.Load(&stream, directory, -1, kRecordManager, false));
  EXPECT_FALSE(section.Load(nullptr, directory, 35, kRecordManager, false));
  // Read one version off, the data start lies 8 bytes early, where there is no "OM".
  EXPECT_FALSE(section.Load(&stream, directory, 34, kRecordManager, false));
  EXPECT_EQ(section.GetClassCount(), 0);
  EXPECT_EQ(section.GetNoOfObjectLinks(), 0);
  int n = 0;
  long start = 0, end = 0;
  EXPECT_FALSE(section.GetObjectBounds(0, 0, n, start, end));
  // An entry whose offset leaves no room for the data start.
  VORNUgSectionDirectory far;
  far.push_back(std::make_unique<VORNUgPrtSectionInfo>(1, static_cast<long>(bytes.size()) - 3, 1, 0));
  far.push_back(std::make_unique<VORNUgPrtSectionInfo>(3, -20, 3, 0));
  EXPECT_FALSE(section.Load(&stream, far, 35, kRecordManager, false));
  EXPECT_FALSE(section.Load(&stream, far, 35, kCmod, false));
}

TEST(SectionLoad, SecondLoadStartsFromEmptyTables) {
  auto l = LoadPart(ThreeClasses(55, true), kRecordManager);
  ASSERT_TRUE(l->ok);
  const auto classes = l->section.GetClassNames();
  ASSERT_TRUE(l->section.Load(l->stream.get(), l->directory, 35, kRecordManager, false));
  EXPECT_EQ(l->section.GetClassNames(), classes);
  EXPECT_EQ(l->section.GetObjectPositions().size(), 5u);
  EXPECT_EQ(l->section.GetNoOfRmObjectIds(), 5);
  int n = 0;
  long start = 0, end = 0;
  ASSERT_TRUE(l->section.GetObjectBounds(2, 2, n, start, end));
  EXPECT_EQ(end, static_cast<long>(l->bytes.size()));
}

TEST(SectionLoad, CmListObjectsCarryNoIds) {
  for (int kind : {kCmod, kRecordManager}) {
    SCOPED_TRACE(kind);
    PartBuilder part;
    part.RawVersion(55);
    auto& section = part.Section(kind);
    section.Class("UGS::FEATURE", Objects(2));
    section.Class("UGS::CM_LIST", Objects(3));
    section.Class("UGS::EXPR", Objects(1));
    auto l = LoadPart(part, kind);
    ASSERT_TRUE(l->ok);
    const auto& s = l->section;
    ASSERT_EQ(s.GetNoOfRmObjectIds(), 6);
    // In a CMOD section the three list objects are numbered but read no id.
    const std::vector<int> expected =
        kind == kCmod ? std::vector<int>{1, 2, -1, -1, -1, 6} : std::vector<int>{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.GetRmObjectId(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(s.GetObjectIndexFromRmId(6), 5);
    EXPECT_EQ(s.GetObjectIndexFromRmId(-1), -1) << "no id is not an id";
  }
}

TEST(SectionLoad, ClassNamesAreFoundAsTheTextTheirBytesMake) {
  // Two malformed names that make the same text, a name of two-byte characters, and an ASCII one; in both modes and
  // in the newer and the older class table.
  const std::pair<int, bool> layouts[] = {{44, false}, {51, true}, {55, false}, {55, true}};
  for (const auto& [raw, compressed] : layouts) {
    SCOPED_TRACE(std::to_string(raw) + (compressed ? " compressed" : " plain"));
    PartBuilder part;
    part.RawVersion(raw).Compressed(compressed);
    auto& section = part.Section(kRecordManager);
    section.Class("UGS::\xFF", Objects(1));
    section.Class("UGS::\xC3\x84", Objects(1));
    section.Class("UGS::\xFE", Objects(1));
    section.Class("UGS::POINT", Objects(1));
    // Names alike in length and in their last characters, and one whose first character past eight bytes is wide.
    section.Class("UGS::Alpha::SharedTailOfTheName", Objects(1));
    section.Class("UGS::Omega::SharedTailOfTheName", Objects(1));
    section.Class("UGS::LONGER_\xC3\x84NAME", Objects(1));
    auto l = LoadPart(part, kRecordManager);
    ASSERT_TRUE(l->ok);
    const auto& rm = l->section;
    EXPECT_EQ(rm.GetClassIndex("UGS::Alpha::SharedTailOfTheName"), 4);
    EXPECT_EQ(rm.GetClassIndex("UGS::Omega::SharedTailOfTheName"), 5);
    EXPECT_EQ(rm.GetClassIndex("UGS::Gamma::SharedTailOfTheName"), -1);
    EXPECT_EQ(rm.GetClassIndex(VORNString::FromUtf8("UGS::LONGER_\xC3\x84NAME")), 6);
    const VORNString replaced = VORNString::FromUtf8("UGS::\xFF");
    EXPECT_EQ(rm.GetClassIndex(replaced), 0) << "the first class of a name";
    EXPECT_EQ(rm.GetClassIndex(VORNString::FromUtf8("UGS::\xC3\x84")), 1);
    EXPECT_EQ(rm.GetClassIndex("UGS::POINT"), 3);
    EXPECT_EQ(rm.GetClassIndex("UGS::"), -1);
    EXPECT_EQ(rm.GetClassIndex(VORNString::FromUtf8("UGS::\xC3")), 0) << "other bytes, the same text";
    VORNString name;
    ASSERT_TRUE(rm.GetClassNameOfObject(2, name));
    EXPECT_EQ(name, replaced);
    EXPECT_TRUE(rm.IsObjectOfClass(0, replaced));
    EXPECT_FALSE(rm.IsObjectOfClass(2, replaced)) << "a name denotes its first class";
    ASSERT_NE(rm.ClassNameAt(1), nullptr);
    EXPECT_EQ(rm.ClassNameAt(1)->ToUtf8(), "UGS::\xC3\x84");
    EXPECT_EQ(rm.ClassNameAt(rm.GetClassCount()), nullptr);
    EXPECT_EQ(rm.ClassNameAt(-1), nullptr);
    ASSERT_EQ(rm.GetClassNames().size(), static_cast<std::size_t>(rm.GetClassCount()));
    EXPECT_EQ(rm.GetClassNames()[3], VORNString("UGS::POINT"));
    EXPECT_EQ(rm.GetClassNames()[2], replaced);
  }
}

TEST(SectionLoad, EarlyMetaTableReadsAsVersion25) {
  struct Case {
    int kind;
    const char* module;
    int version;
  };
  for (const Case& c : {Case{kRecordManager, "UGS::OM::Meta", 25}, Case{kOccurrence, "UGS::OM::Meta", 20},
                        Case{kRecordManager, "OM", 20}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.module);
    PartBuilder part;
    part.RawVersion(40);
    part.Section(c.kind).ModuleText(c.module).Class("UGS::CM_LIST", Objects(1));
    part.Section(c.kind).Class("POINT", Objects(1));
    auto l = LoadPart(part, c.kind);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.GetVersion(), c.version);
    EXPECT_EQ(l->section.GetClassIndex("POINT"), 1);
    // The class names of the version read: "UGS::CM_LIST" from index 25.
    EXPECT_EQ(l->section.IsOfKind(0, vornug::Kind::CmList), c.version == 25);
  }
}

TEST(SectionLoad, ClassTableTrailerAndOptionalAttributes) {
  struct Case {
    const char* name;
    int raw;
    std::vector<std::string> trailer;
    bool optAtt;
    std::vector<int> counts;
  };
  // Without a trailer the compact counts come right after the class table, and some read like one: 1 1 2 44 32 are
  // the bytes 02 02 03 2D 21, a record of length 2 whose text "-!" is no identifier; 1 1 0 is a record of length 0.
  const Case cases[] = {
      {"one identifier", 55, {"Abc_9"}, false, {1, 1, 0}},
      {"several: only the last characters count", 55, {"a-b1", "x.y_"}, false, {1, 1, 0}},
      {"none: counts that read as a record of length 0", 55, {}, false, {1, 1, 0}},
      {"none: counts that read as a text that is no identifier", 55, {}, false, {1, 1, 2, 44, 32}},
      {"early optional attributes", 51, {}, true, {1, 1, 0}},
      {"early, none", 51, {}, false, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PartBuilder part;
    part.RawVersion(c.raw).Compressed(true);
    auto& section = part.Section(kRecordManager);
    for (std::size_t k = 0; k < c.counts.size(); ++k) section.Class("UGS::C" + std::to_string(k), Objects(c.counts[k]));
    if (!c.trailer.empty()) section.Trailer(c.trailer);
    if (c.optAtt) section.OptAtt();
    auto l = LoadPart(part, kRecordManager);
    ASSERT_TRUE(l->ok);
    for (std::size_t k = 0; k < c.counts.size(); ++k) {
      EXPECT_EQ(l->section.GetNoOfObjectsOfClass(static_cast<int>(k)), c.counts[k]) << k;
    }
    const int total = static_cast<int>(l->section.GetObjectPositions().size());
    EXPECT_EQ(l->section.GetRmObjectId(total - 1), total);
  }
}

TEST(SectionLoad, AClassWithoutObjectsFirstKeepsTheCountsInPlace) {
  // The identifier-record count after the newer class table is 0 here; the first class count, also 0, follows it.
  for (bool compressed : {false, true}) {
    PartBuilder part;
    part.RawVersion(65).Compressed(compressed);
    auto& section = part.Section(kRecordManager);
    section.Class("UGS::ARC");
    section.Class("UGS::POINT", Objects(2));
    const auto l = LoadPart(part, kRecordManager, compressed);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->section.GetNoOfObjectsOfClass(l->section.GetClassIndex("UGS::ARC")), 0) << compressed;
    EXPECT_EQ(l->section.GetNoOfObjectsOfClass(l->section.GetClassIndex("UGS::POINT")), 2) << compressed;
  }
}

TEST(SectionLoad, SubObjectClassesHoldNoObjects) {
  // The tree: MethodicObject above StorableObject and SubObject; Attribute derives from SubObject and is listed after
  // it, B from Attribute, D from class 0. B's count is in the table, but sub-objects live inside their owners: only
  // A, C and D have positions, and the header counts those.
  auto build = [](int raw) {
    PartBuilder part;
    part.RawVersion(raw);
    auto& s = part.Section(kRecordManager);
    s.Class("UGS::A", Objects(1)).Parent("UGS::OM::StorableObject");
    s.Class("UGS::B").Parent("UGS::Attr::Attribute").Count(5);
    s.Class("UGS::C", Objects(2)).Parent("UGS::OM::StorableObject");
    s.Class("UGS::OM::MethodicObject").Parent("-");
    s.Class("UGS::OM::SubObject").Parent("UGS::OM::MethodicObject");
    s.Class("UGS::OM::StorableObject").Parent("UGS::OM::MethodicObject");
    s.Class("UGS::D", Objects(1)).Parent("UGS::A");
    s.Class("UGS::Attr::Attribute").Parent("UGS::OM::SubObject");
    return part;
  };
  const PartBuilder part = build(55);
  Bytes bytes = part.MainStream();
  PatchHeader(bytes, part.Places().sections.at(kRecordManager).dataStart, HeaderField::Objects, 4);
  auto l = LoadBytes(bytes, 35, kRecordManager);
  ASSERT_TRUE(l->ok);
  const auto& rm = l->section;
  EXPECT_EQ(rm.GetObjectCounts(), (std::vector<int>{1, 0, 2, 0, 0, 0, 1, 0}));
  ASSERT_EQ(rm.GetObjectPositions().size(), 4u);
  VORNString name;
  ASSERT_TRUE(rm.GetClassNameOfObject(3, name));
  EXPECT_EQ(name, VORNString("UGS::D"));
  EXPECT_EQ(rm.GetRmObjectId(3), 4) << "the ids after the positions are read in step";

  const VORNUgClassHierarchy& root = rm.GetClassHierarchy();
  EXPECT_EQ(root.classIndex, 3);
  ASSERT_EQ(root.children.size(), 2u);
  const auto& sub = root.children[0];
  EXPECT_EQ(sub.classIndex, 4);
  ASSERT_EQ(sub.children.size(), 1u);
  ASSERT_EQ(sub.children[0].children.size(), 1u) << "a node keeps the children listed after it";
  EXPECT_EQ(sub.children[0].children[0].classIndex, 1);
  const auto& storable = root.children[1];
  ASSERT_EQ(storable.children.size(), 2u);
  EXPECT_EQ(storable.children[0].classIndex, 0);
  ASSERT_EQ(storable.children[0].children.size(), 1u) << "class 0 is a parent like any other";
  EXPECT_EQ(storable.children[0].children[0].classIndex, 6);

  // When the counts as read add up to the header's total, they are kept.
  auto kept = LoadPart(part, kRecordManager);
  ASSERT_TRUE(kept->ok);
  EXPECT_EQ(kept->section.GetNoOfObjectsOfClass(1), 5);
  // Before version index 32 nothing is forced.
  auto early = LoadPart(build(51), kRecordManager);
  ASSERT_TRUE(early->ok);
  EXPECT_EQ(early->section.GetNoOfObjectsOfClass(1), 5);
}

// A record-manager section whose classes form one chain of `length` classes below the sub-object class.
PartBuilder ClassChain(int length) {
  PartBuilder part;
  part.RawVersion(55);
  auto& s = part.Section(kRecordManager);
  s.Class("UGS::OM::MethodicObject").Parent("-");
  s.Class("UGS::OM::SubObject").Parent("UGS::OM::MethodicObject");
  std::string parent = "UGS::OM::SubObject";
  for (int i = 0; i < length; ++i) {
    const std::string name = "UGS::Deep" + std::to_string(i);
    s.Class(name).Parent(parent);
    parent = name;
  }
  return part;
}

bool WarnedTreeCut() {
  const auto& warnings = VORNDiagnostics::Instance().Warnings();
  return std::any_of(warnings.begin(), warnings.end(),
                     [](const std::string& w) { return w.find("cut: too deep") != std::string::npos; });
}

TEST(SectionLoad, AClassTreeDeeperThanTheLimitIsCutWithAWarning) {
  // A chain of 300 classes below the sub-object class: the tree is cut below the limit, with a warning.
  VORNDiagnostics::Instance().Reset();
  auto l = LoadPart(ClassChain(300), kRecordManager);
  ASSERT_TRUE(l->ok);
  EXPECT_TRUE(WarnedTreeCut());
  const auto& rm = l->section;
  // Root at depth 0, the sub-object class at 1, Deep<i> at i + 2; the tree keeps depths up to 257.
  int depth = 0;
  for (const VORNUgClassHierarchy* node = &rm.GetClassHierarchy(); !node->children.empty();
       node = &node->children[0]) {
    ++depth;
  }
  EXPECT_EQ(depth, 257);
}

TEST(SectionLoad, AClassTreeIsTooDeepFromTheFirstClassBelowTheLimit) {
  // The chain's last class lies at its length plus one: at 256 the tree is whole, at 257 it is cut.
  for (const auto& [chain, cut] : {std::pair{255, false}, std::pair{256, true}}) {
    SCOPED_TRACE(chain);
    VORNDiagnostics::Instance().Reset();
    auto l = LoadPart(ClassChain(chain), kRecordManager);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(WarnedTreeCut(), cut);
  }
}

TEST(SectionLoad, ExternalReferences) {
  struct Case {
    int raw;
    bool compressed;
  };
  for (const Case& c : {Case{55, false}, Case{55, true}, Case{48, false}}) {
    SCOPED_TRACE(std::to_string(c.raw) + (c.compressed ? " compressed" : " plain"));
    PartBuilder part = ThreeClasses(c.raw, c.compressed);
    part.Section(kRecordManager)
        .External({.type = 5, .first = 1, .id = 300, .third = 3, .fourth = 4})
        .External({.type = 2, .second = 9, .first = 1, .id = 301, .third = 3, .fourth = 4})
        .External({.type = 1, .first = 1, .id = 70000, .third = 3, .fourth = 4});
    auto l = LoadPart(part, kRecordManager);
    ASSERT_TRUE(l->ok);
    auto& rm = l->section;
    EXPECT_EQ(rm.GetNoOfExternalReferences(), 3);
    EXPECT_EQ(rm.GetNoOfObjectLinks(), 8);
    const int firstLink = c.compressed ? 0 : 5;
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink), -1) << "not read yet";
    l->stream->SetCompressedFlag(c.compressed);
    l->stream->SetOffsetAt(17);
    rm.ReadExternalReferences();
    EXPECT_EQ(l->stream->GetOffset(), 17);
    ASSERT_EQ(rm.GetExternalReferences().size(), 3u);
    EXPECT_EQ(rm.GetExternalReferences()[2].id, 70000);
    EXPECT_EQ(rm.GetExternalReferences()[1].fourth, l->version >= 29 ? 4 : -1);
    // In a compressed section link 0 is the first reference; otherwise links go on after the objects.
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink), 300);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink + 2), 70000);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink + 3), -1);
    EXPECT_EQ(rm.GetExternalReferenceId(firstLink - 1), -1);
    EXPECT_TRUE(rm.HasExternalReferenceId(301));
    EXPECT_FALSE(rm.HasExternalReferenceId(302));
    VORNString name;
    EXPECT_FALSE(rm.GetClassNameOfObject(6, name)) << "external references have no class";
    EXPECT_FALSE(rm.IsOfKind(6, vornug::Kind::RmEntity));
  }
}

// Values of every width, among them forms that only the full decoder reads: a table of them reads back as written
// whether its references are decoded in place or, from the first that cannot be, through the cursor.
TEST(SectionLoad, ExternalReferencesOfEveryForm) {
  // The first values of each list take forms of up to three (Int) or four (unsigned) bytes; the last ones take
  // longer forms, and the references from the first of them on are read through the cursor.
  const std::int32_t ints[] = {-1, 0, 126, 127, 4095, 0xF1234, 0xFFFFF, 255, 4096, 70000, -97, 0x7FFFFFFF, -70000};
  const std::uint32_t ids[] = {0, 126, 200, 4095, 70000, 1u << 20, 0x0ABCDEF0, 0xFFFFFFFFu, 0xFFFFFFF0u};
  const auto pick = [](const auto& list, std::size_t k, std::size_t shortForms) {
    return list[k < 24 ? k % shortForms : k % std::size(list)];
  };
  for (const int raw : {55, 48}) {
    for (const bool compressed : {true, false}) {
      SCOPED_TRACE(std::to_string(raw) + (compressed ? " compressed" : " plain"));
      PartBuilder part = ThreeClasses(raw, compressed);
      std::vector<ExternalReference> written;
      for (std::size_t k = 0; k < 40; ++k) {
        written.push_back({.type = static_cast<std::uint8_t>(k % 3 == 0 ? 5 : 2),
                           .second = static_cast<std::uint8_t>(k),
                           .first = pick(ints, k, 8),
                           .id = pick(ids, k, 7),
                           .third = pick(ints, k + 3, 8),
                           .fourth = pick(ints, k + 7, 8)});
        part.Section(kRecordManager).External(written.back());
      }
      auto l = LoadPart(part, kRecordManager);
      ASSERT_TRUE(l->ok);
      l->stream->SetCompressedFlag(compressed);
      l->section.ReadExternalReferences();
      const auto& read = l->section.GetExternalReferences();
      ASSERT_EQ(read.size(), written.size());
      for (std::size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read[k].first, written[k].first);
        EXPECT_EQ(read[k].id, static_cast<int>(written[k].id));
        EXPECT_EQ(read[k].third, written[k].third);
        EXPECT_EQ(read[k].fourth, l->version >= 29 ? written[k].fourth : -1);
      }
    }
  }
}

// A compressed class table reads as the same table written plain: names of lengths whose Short takes either form,
// names cut at a zero byte, and parents near and far.
TEST(SectionLoad, CompressedClassTableReadsAsThePlainOne) {
  const auto tables = [](bool compressed) {
    PartBuilder part;
    part.RawVersion(55).Compressed(compressed);
    auto& section = part.Section(kRecordManager);
    std::vector<std::string> names;
    for (std::size_t c = 0; c < 60; ++c) {
      std::string& name = names.emplace_back("UGS::C" + std::to_string(c));
      if (c % 7 == 3) name.resize(120 + c, 'x');
      if (c == 11) name += std::string(1, '\0') + "tail";
      auto& spec = section.Class(name, c % 4 == 0 ? Objects(2) : std::vector<Record>{});
      if (c > 0 && c % 5 == 0) spec.Parent(names[c / 5]);
    }
    auto l = LoadPart(part, kRecordManager);
    EXPECT_TRUE(l->ok);
    std::ostringstream out;
    for (const VORNString& name : l->section.GetClassNames()) out << name.ToUtf8() << '\n';
    for (const std::int16_t parent : l->section.GetParentIndices()) out << parent << ' ';
    out << '\n' << l->section.GetObjectCount();
    return out.str();
  };
  const std::string plain = tables(false);
  EXPECT_NE(plain.find("UGS::C11\n"), std::string::npos);
  EXPECT_EQ(tables(true), plain);
}

TEST(SectionLoad, KindsResolvedOnLoad) {
  PartBuilder part;
  part.RawVersion(55);
  auto& s = part.Section(kCmod);
  s.Class("UGS::RM_entity", Objects(2));
  s.Class("UGS::CM_LIST", Objects(1));
  s.Class("UGS::COLOR_table", Objects(1));
  auto l = LoadPart(part, kCmod);
  ASSERT_TRUE(l->ok);
  const auto& cm = l->section;
  EXPECT_TRUE(cm.IsOfKind(0, vornug::Kind::RmEntity));
  EXPECT_TRUE(cm.IsOfKind(1, vornug::Kind::RmEntity));
  EXPECT_FALSE(cm.IsOfKind(2, vornug::Kind::RmEntity));
  EXPECT_TRUE(cm.IsOfKind(2, vornug::Kind::CmList));
  EXPECT_TRUE(cm.IsOfKind(3, vornug::Kind::ColorTable));
  EXPECT_FALSE(cm.IsOfKind(4, vornug::Kind::ColorTable));
  EXPECT_FALSE(cm.IsOfKind(-1, vornug::Kind::RmEntity));
  EXPECT_EQ(cm.ClassOfObject(3), 2);
  EXPECT_EQ(cm.ClassOfObject(4), -1);
  // Any of several kinds answers as the kinds asked one by one.
  const vornug::Kind listOrTable[] = {vornug::Kind::CmList, vornug::Kind::ColorTable};
  for (int n = -1; n <= 4; ++n) {
    EXPECT_EQ(cm.IsOfAnyKind(n, listOrTable),
              cm.IsOfKind(n, vornug::Kind::CmList) || cm.IsOfKind(n, vornug::Kind::ColorTable))
        << n;
  }
  EXPECT_TRUE(cm.IsOfAnyKind(3, listOrTable));
  EXPECT_FALSE(cm.IsOfAnyKind(0, listOrTable));
  EXPECT_FALSE(cm.IsOfAnyKind(2, {}));

  // A class that bears a name an earlier class bears is of the same kinds.
  PartBuilder again;
  again.RawVersion(55);
  auto& t = again.Section(kCmod);
  t.Class("UGS::RM_entity", Objects(1));
  t.Class("UGS::CM_LIST", Objects(1));
  t.Class("UGS::CM_LIST", Objects(1));
  auto m = LoadPart(again, kCmod);
  ASSERT_TRUE(m->ok);
  ASSERT_EQ(m->section.ClassOfObject(2), 2);
  EXPECT_TRUE(m->section.IsOfKind(2, vornug::Kind::CmList));
  EXPECT_FALSE(m->section.IsOfKind(2, vornug::Kind::RmEntity));
  EXPECT_TRUE(m->section.IsOfAnyKind(2, listOrTable));
  EXPECT_TRUE(m->section.IsOfKind(0, vornug::Kind::RmEntity));
}

// The class of a kind, kept by the section once asked, is the class its name finds: for every kind, at two versions
// asked in turn, and after the section is loaded again from another table.
TEST(SectionLoad, ClassOfKindAnswersAsItsNameDoes) {
  PartBuilder first;
  first.RawVersion(55);
  auto& a = first.Section(kCmod);
  a.Class("UGS::\xFF", Objects(1));
  a.Class("UGS::RM_entity", Objects(2));
  a.Class("UGS::CM_LIST", Objects(1));
  a.Class("UGS::CM_LIST", Objects(1));
  a.Class("UGS::COLOR_table", Objects(1));
  PartBuilder second;
  second.RawVersion(55);
  auto& b = second.Section(kCmod);
  b.Class("UGS::COLOR_table", Objects(1));
  b.Class("UGS::RM_entity", Objects(1));
  b.Class("UGS::RM_entity", Objects(1));
  auto l = LoadPart(first, kCmod);
  ASSERT_TRUE(l->ok);
  const auto expectAsNames = [](const VORNUgSectionInfo& section, int version) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(vornug::Kind::Count); ++k) {
      const auto kind = static_cast<vornug::Kind>(k);
      const VORNString& name = vornug::ClassNameOf(kind, version);
      EXPECT_EQ(section.ClassIndexOfKind(kind, version), name.IsEmpty() ? -1 : section.GetClassIndex(name))
          << k << " at " << version;
    }
  };
  for (const int version : {l->version, 20, l->version}) expectAsNames(l->section, version);
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::CmList, l->version), 2) << "the first class of a name";
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::None, l->version), -1);
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::Count, l->version), -1);

  const Bytes bytes = second.MainStream();
  VORNUgMemStream stream(bytes);
  VORNUgSectionDirectory directory;
  vornug::ReadSectionInfo(stream, second.versionIndex(), directory);
  ASSERT_TRUE(l->section.Load(&stream, directory, second.versionIndex(), kCmod, false));
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::ColorTable, second.versionIndex()), 0);
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::CmList, second.versionIndex()), -1);
  EXPECT_EQ(l->section.ClassIndexOfKind(vornug::Kind::RmEntity, second.versionIndex()), 1)
      << "the first class of a name in a table of ASCII names";
  expectAsNames(l->section, second.versionIndex());
}

// Sections whose class tables are the same bytes share one table, and with it the classes their kinds were found to
// be: each answer is the one the kind's name finds in a table read anew, whichever section asked first, at every
// version and drafting switch, from several threads at once, and for a table that differs from the kept one in one
// name.
TEST(SectionLoad, KeptClassesOfKindsAnswerAsTheirNamesDo) {
  const auto table = [](const char* last) {
    PartBuilder part;
    part.RawVersion(67);
    auto& s = part.Section(kCmod);
    s.Class("UGS::RM_entity", Objects(1));
    s.Class("DraftFCF", Objects(1));
    s.Class("UGS::CM_LIST", Objects(1));
    s.Class("UGS::Annot::FCF", Objects(1));
    s.Class(last, Objects(1));
    return part;
  };
  const PartBuilder first = table("UGS::COLOR_table");
  const PartBuilder other = table("UGS::RM_entity");
  ASSERT_GE(first.versionIndex(), 47) << "the drafting names need a version that gives them";
  const auto setSwitch = [](const char* value) {
    if (value) {
      setenv("VORNEnableNXDraftingPMI", value, 1);
    } else {
      unsetenv("VORNEnableNXDraftingPMI");
    }
    VORNUGVersionSpecific::Clear();
  };
  // The classes by kind at a version, as the section answers them and as the kinds' names find them.
  using Answers = std::vector<int>;
  const auto asked = [](const VORNUgSectionInfo& section, int version) {
    Answers answers;
    for (std::size_t k = 0; k < static_cast<std::size_t>(vornug::Kind::Count); ++k) {
      answers.push_back(section.ClassIndexOfKind(static_cast<vornug::Kind>(k), version));
    }
    return answers;
  };
  const auto byNames = [](const VORNUgSectionInfo& section, int version) {
    Answers answers;
    for (std::size_t k = 0; k < static_cast<std::size_t>(vornug::Kind::Count); ++k) {
      const VORNString& name = vornug::ClassNameOf(static_cast<vornug::Kind>(k), version);
      answers.push_back(name.IsEmpty() ? -1 : section.GetClassIndex(name));
    }
    return answers;
  };
  const auto fcf = static_cast<std::size_t>(vornug::Kind::DraftFCF);
  const int version = first.versionIndex();
  for (const char* drafting : {"0", "1", "0"}) {
    SCOPED_TRACE(drafting);
    setSwitch(drafting);
    for (const PartBuilder* part : {&first, &other, &first, &first}) {
      for (const int at : {version, 20}) {
        auto l = LoadPart(*part, kCmod);
        ASSERT_TRUE(l->ok);
        EXPECT_EQ(asked(l->section, at), byNames(l->section, at)) << at;
      }
    }
    auto m = LoadPart(other, kCmod);
    EXPECT_EQ(asked(m->section, version)[static_cast<std::size_t>(vornug::Kind::ColorTable)], -1);
    // The table read last, and the first the next switch finds kept.
    auto l = LoadPart(first, kCmod);
    EXPECT_EQ(asked(l->section, version)[fcf], drafting[0] == '1' ? 3 : 1);
    EXPECT_EQ(asked(l->section, version)[static_cast<std::size_t>(vornug::Kind::ColorTable)], 4);
  }

  // Threads that load the same table find its kinds together.
  setSwitch(nullptr);
  const Answers expected = byNames(LoadPart(first, kCmod)->section, version);
  std::vector<Answers> found(4);
  std::vector<std::thread> threads;
  for (Answers& answers : found) {
    threads.emplace_back([&] {
      auto l = LoadPart(first, kCmod);
      for (int round = 0; round < 3; ++round) answers = asked(l->section, version);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Answers& answers : found) EXPECT_EQ(answers, expected);
}

TEST(SectionLoad, AttributeValues) {
  const std::string longValue = "Long" + std::string(300, 'v');
  for (const auto& [raw, compressed] : {std::pair{57, false}, std::pair{58, false}, std::pair{58, true}}) {
    SCOPED_TRACE(std::to_string(raw) + (compressed ? " compressed" : " plain"));
    PartBuilder part;
    part.RawVersion(raw).Compressed(compressed);
    auto& s = part.Section(kOccurrence);
    s.Class("UGS::OCC_part", Objects(2))
        .Attributes({"Model", "Empty", longValue}, {"NX_Steel", "MaterialMissingAssignments", ""});
    s.Class("UGS::OCC_other", Objects(1));
    auto l = LoadPart(part, kOccurrence);
    ASSERT_TRUE(l->ok);
    // Values are read in the stream's mode, as the reader sets it for the section.
    l->stream->SetCompressedFlag(compressed);
    const auto& occ = l->section;
    const bool from38 = l->version >= 38;
    VORNString out;
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 1, 5, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString("Empty"));
    ASSERT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 2, 5, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString(longValue.c_str()));
    ASSERT_EQ(occ.GetAttributeValueFromIndex(1, 0, 6, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString(from38 ? "Steel" : "NX_Steel"));
    ASSERT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 2, 6, out).Code(), kVORNSuccess);
    EXPECT_EQ(out, VORNString(from38 ? "TRUE" : ""));
    out = "untouched";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_part", 3, 6, out).Code(), kVORNFailure) << "out of range";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_other", 0, 6, out).Code(), kVORNFailure) << "no table";
    EXPECT_EQ(occ.GetAttributeValueFromIndex("UGS::OCC_none", 0, 6, out).Code(), kVORNFailure);
    EXPECT_EQ(occ.GetAttributeValueFromIndex(7, 0, 6, out).Code(), kVORNFailure) << "no such object";
    EXPECT_EQ(out, VORNString("untouched"));
  }
}

// Every table a hostile count could inflate stays within what the stream holds, and every bound within it.
void ExpectBounded(const Loaded& l) {
  const auto& rm = l.section;
  const std::size_t length = l.bytes.size();
  EXPECT_LE(rm.GetObjectPositions().size(), length / 4);
  EXPECT_LE(static_cast<std::size_t>(rm.GetNoOfRmObjectIds()), length / 4);
  EXPECT_LE(static_cast<std::size_t>(rm.GetClassCount()), length);
  EXPECT_LE(rm.GetExternalReferences().size(), length);
  EXPECT_GE(rm.GetNoOfObjectLinks(), 0);
  for (int c = 0; c < rm.GetClassCount(); ++c) {
    int n = 0;
    long start = 0, end = 0;
    for (int i = 0; i < 64 && rm.GetObjectBounds(c, i, n, start, end); ++i) {
      EXPECT_GE(start, rm.GetDataStart());
      EXPECT_LE(end, static_cast<long>(length));
    }
  }
}

TEST(SectionLoad, HostileCountsAreBounded) {
  struct Case {
    const char* name;
    HeaderField field;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"class count", HeaderField::Classes, 0x7FFFFFFF},
      {"negative class count", HeaderField::Classes, 0xFFFFFFFB},
      {"header object count", HeaderField::Objects, 0x7FFFFFFF},
      {"negative object count", HeaderField::Objects, 0x80000000},
      {"external references", HeaderField::Externals, 0x7FFFFFFF},
  };
  for (bool compressed : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (compressed ? " compressed" : " plain"));
      PartBuilder part = ThreeClasses(55, compressed);
      part.Section(kRecordManager).External({.id = 300});
      Bytes bytes = part.MainStream();
      PatchHeader(bytes, part.Places().sections.at(kRecordManager).dataStart, c.field, c.value);
      auto l = LoadBytes(bytes, 35, kRecordManager);
      ASSERT_TRUE(l->ok);
      l->stream->SetCompressedFlag(compressed);
      l->section.ReadExternalReferences();
      ExpectBounded(*l);
    }
    SCOPED_TRACE(compressed ? "object and id counts, compressed" : "object and id counts, plain");
    PartBuilder part = ThreeClasses(55, compressed);
    part.Section(kRecordManager).Class("UGS::HUGE").Count(0xFFFFFFFF);
    VORNDiagnostics::Instance().Reset();
    auto huge = LoadPart(part, kRecordManager);
    ASSERT_TRUE(huge->ok);
    ExpectBounded(*huge);
    // The classes before keep their counts, the last has what room is left, and the warning gives the total the
    // file declares.
    const auto& rm = huge->section;
    EXPECT_EQ(rm.GetNoOfObjectsOfClass(rm.GetClassIndex("UGS::POINT")), 2);
    EXPECT_EQ(rm.GetNoOfObjectsOfClass(rm.GetClassIndex("UGS::LINE")), 3);
    const int left = rm.GetNoOfObjectsOfClass(rm.GetClassIndex("UGS::HUGE"));
    EXPECT_GT(left, 0);
    EXPECT_EQ(static_cast<int>(rm.GetObjectPositions().size()), 5 + left);
    const auto& warnings = VORNDiagnostics::Instance().Warnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
      return w.find(": 4294967300 objects, room for ") != std::string::npos;
    })) << (warnings.empty() ? "no warning" : warnings.front());
    VORNDiagnostics::Instance().Reset();

    // The id count is the plain Int right before the ids, which come right before the first object.
    Bytes bytes = ThreeClasses(55, compressed).MainStream();
    const long firstObject = ThreeClasses(55, compressed).Places().sections.at(kRecordManager).objectStarts[0];
    const auto at = static_cast<std::size_t>(firstObject - 4 * 5 - 4);
    bytes[at] = 0xFF, bytes[at + 1] = 0xFF, bytes[at + 2] = 0xFF, bytes[at + 3] = 0x3F;
    auto ids = LoadBytes(bytes, 35, kRecordManager);
    ASSERT_TRUE(ids->ok);
    EXPECT_GT(ids->section.GetNoOfRmObjectIds(), 5);
    ExpectBounded(*ids);
  }
}

TEST(SectionLoad, TruncatedSectionsNeverReadOutside) {
  PartBuilder part = ThreeClasses(55, true);
  part.Section(kRecordManager).External({.id = 300}).Trailer({"Abc"});
  const Bytes bytes = part.MainStream();
  const long dataStart = part.Places().sections.at(kRecordManager).dataStart;
  for (std::size_t cut = static_cast<std::size_t>(dataStart); cut < bytes.size(); ++cut) {
    auto l = LoadBytes(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)), 35, kRecordManager);
    l->stream->SetCompressedFlag(true);
    l->section.ReadExternalReferences();
    ExpectBounded(*l);
  }
}

// What a section's tables say and what its load warned, as text: two loads of one stream compare alike.
std::string TablesOf(const VORNUgSectionInfo& s) {
  std::ostringstream out;
  out << s.GetVersion() << ' ' << s.GetClassCount() << ' ' << s.GetObjectCount() << '\n';
  for (const VORNString& name : s.GetClassNames()) out << name.ToUtf8() << ' ' << s.GetClassIndex(name) << '\n';
  for (const int count : s.GetObjectCounts()) out << count << ' ';
  out << '\n';
  for (const long position : s.GetObjectPositions()) out << position << ' ';
  out << '\n';
  for (const auto parent : s.GetParentIndices()) out << parent << ' ';
  out << '\n';
  for (const int c : s.GetClassesWithoutObjects()) out << c << ' ';
  out << '\n';
  for (const std::string& warning : VORNDiagnostics::Instance().Warnings()) out << warning << '\n';
  return out.str();
}

std::string LoadedTables(const Bytes& bytes, int version = 35) {
  VORNDiagnostics::Instance().Reset();
  auto l = LoadBytes(bytes, version, kRecordManager);
  return TablesOf(l->section);
}

TEST(SectionLoad, AClassTableIsTakenFromAnotherFileOnlyWhenItsBytesAreTheSame) {
  // The same class count, one name other.
  const auto threeClasses = [](const char* second, std::vector<Record> lines,
                               std::vector<std::string> trailer = {"Abc"}) {
    PartBuilder part;
    part.RawVersion(55).Compressed(true);
    auto& section = part.Section(kRecordManager);
    section.Class("UGS::POINT", Objects(2));
    section.Class(second);
    section.Class("UGS::LINE", std::move(lines));
    section.Trailer(std::move(trailer));
    return part.MainStream();
  };
  const Bytes first = threeClasses("UGS::ARC", Objects(3));
  const Bytes other = threeClasses("UGS::CIRCLE", Objects(3));
  const Bytes moreObjects = threeClasses("UGS::ARC", Objects(5));
  const std::string firstTables = LoadedTables(first);
  const std::string otherTables = LoadedTables(other);
  EXPECT_NE(otherTables.find("UGS::CIRCLE 1\n"), std::string::npos) << otherTables;
  EXPECT_EQ(otherTables.find("UGS::ARC"), std::string::npos) << otherTables;
  EXPECT_EQ(LoadedTables(first), firstTables);
  const std::string more = LoadedTables(moreObjects);
  EXPECT_NE(more, firstTables);
  LoadedTables(other);
  EXPECT_EQ(LoadedTables(moreObjects), more);
  // At another version the same bytes are read anew.
  LoadedTables(first);
  EXPECT_TRUE(LoadedTables(first, 36).starts_with("36 "));

  // Every cut of a stream reads the same right after the whole stream, whose table a cut may share, as right after
  // another stream. The second stream's trailer ends at its first record, which names no identifier: its count asks
  // for more bytes than the table takes, and a cut that leaves fewer warns.
  const Bytes shortTrailer = threeClasses("UGS::ARC", Objects(3), std::vector<std::string>(12, "A"));
  for (const Bytes* whole : {&first, &shortTrailer}) {
    for (std::size_t cut = 0; cut < whole->size(); ++cut) {
      SCOPED_TRACE(cut);
      const Bytes part(whole->begin(), whole->begin() + static_cast<long>(cut));
      LoadedTables(*whole);
      const std::string afterItsWhole = LoadedTables(part);
      LoadedTables(other);
      EXPECT_EQ(afterItsWhole, LoadedTables(part));
    }
  }

  // A table whose tree is cut warns at each load.
  for (int load = 0; load < 2; ++load) {
    VORNDiagnostics::Instance().Reset();
    LoadPart(ClassChain(300), kRecordManager);
    EXPECT_TRUE(WarnedTreeCut()) << load;
  }
}

class DumpDirectory : public ::testing::Test {
 protected:
  void SetUp() override { VORNDumpFiles::SetDirectory(scratch_.Path()); }
  void TearDown() override {
    VORNDumpFiles::CloseShared();
    VORNDumpFiles::SetDirectory({});
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(scratch_.Path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch_.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  vornug::test::ScratchDirectory scratch_;
};

TEST_F(DumpDirectory, SectionDumpWritesOnlyIntoTheDirectory) {
  PartBuilder part;
  part.RawVersion(55);
  part.Section(kRecordManager)
      .External({.type = 1, .first = 1, .id = 300, .third = 3, .fourth = 4})
      .Class("UGS::A/../../evil", Objects(2));
  part.Section(kRecordManager).Class("UGS::Empty");
  auto l = LoadPart(part, kRecordManager);
  ASSERT_TRUE(l->ok);
  const VORNFilePath base(std::filesystem::path("/some/where/part.prt"));
  l->section.Dump(base);
  l->section.Dump(base);
  EXPECT_EQ(Names(), (std::vector<std::string>{"part_RM_HierarchyInfo-2.txt", "part_RM_HierarchyInfo.txt",
                                               "part_RM_sectioninfo-2.txt", "part_RM_sectioninfo.txt"}));
  const long first = l->places.sections.at(kRecordManager).objectStarts[0];
  const std::string info = Read("part_RM_sectioninfo.txt");
  EXPECT_NE(info.find("\nUGS::A/../../evil [0] \n[     0]  [ 0] (id: 1), Offset " + std::to_string(first)),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("\nUGS::Empty [1]\n--NILL--\n"), std::string::npos);
  EXPECT_NE(info.find(" \nExternal References---- \n Count:       1 StartOffset: "), std::string::npos);
  EXPECT_NE(info.find(" \n[       2]  [       0]       1     300       3       4"), std::string::npos) << info;
  EXPECT_EQ(info.find("ERROR"), std::string::npos);
  EXPECT_EQ(Read("part_RM_HierarchyInfo.txt"),
            "(0) \t3 UGS::OM::MethodicObject\n\t(1) \t2 UGS::OM::StorableObject\n\t\t(2) \t0 UGS::A/../../evil\n"
            "\t\t(2) \t1 UGS::Empty\n");

  // Without a directory nothing is written anywhere.
  VORNDumpFiles::SetDirectory({});
  const auto cwd = std::filesystem::current_path();
  l->section.Dump(VORNFilePath(std::filesystem::path("part.prt")));
  EXPECT_FALSE(std::filesystem::exists(cwd / "part_RM_sectioninfo.txt"));
  EXPECT_EQ(Names().size(), 4u);
}

}  // namespace
