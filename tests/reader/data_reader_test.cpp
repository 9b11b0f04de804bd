// The data reader on part files that the builder writes from the format: its verdicts, its lookups, the class walk,
// the entity map, its release, the document type and the parse drivers' gates.
#include "vornug/reader/data_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "file/section_info.h"
#include "platform/base/diagnostics.h"
#include "platform/base/dump_files.h"
#include "file/record_cursor.h"
#include "support/part_builder.h"
#include "vornug/engine/options.h"
#include "vornug/engine/system.h"
#include "file/mem_stream.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

// Sets an environment variable for the scope of a test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The engine keeps the dump switch as it last read it; an unset variable leaves it on.
void SwitchDumpsOff() {
  const ScopedVariable off("VORNUGEnableDump", "0");
  VORNUgSystem::Instance.IsDebugDumpEnabled();
  VORNDumpFiles::SetDirectory({});
}

class DataReaderTest : public testing::Test {
 public:
  void SetUp() override { VORNDiagnostics::Instance().Reset(); }

  std::filesystem::path Write(const PartBuilder& part, const std::string& name = "part.prt") {
    const auto path = dir_.Path() / name;
    part.WriteTo(path);
    return path;
  }
  static VORNUgDataReader Open(const std::filesystem::path& path) { return {VORNFilePath(path), false}; }

  test::ScratchDirectory dir_;  // the part files of a test
};

// A compressed raw-65 part (index 45) with two point objects, one line and an external reference.
PartBuilder PointsAndLine() {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  auto& rm = part.Section(test::kRecordManager);
  rm.Class("UGS::POINT", {Record().Int(11).Double(1.5), Record().Int(12).Double(2.5)});
  rm.Class(ClassNameOf(Kind::Line, 45).ToUtf8(), {Record().Int(13).Link(0)});
  rm.External(test::ExternalReference{});
  return part;
}

TEST_F(DataReaderTest, VerdictsOfConstruction) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(DataReaderTest&)> file;
    bool valid;
    int version;
  };
  const Case cases[] = {
      {"not a part", [](DataReaderTest& t) { return t.dir_.Write("text.prt", test::Bytes{'h', 'e', 'l', 'l', 'o'}); },
       false, -1},
      {"no such file", [](DataReaderTest& t) { return t.dir_.Path() / "missing.prt"; }, false, -1},
      {"a compressed part", [](DataReaderTest& t) { return t.Write(PointsAndLine()); }, true, 45},
      {"index 10 has no directory and stays valid without sections",
       [](DataReaderTest& t) { return t.Write(PartBuilder().RawVersion(20).WithoutRecordManager()); }, true, 10},
      {"unknown release", [](DataReaderTest& t) { return t.Write(PartBuilder().RawVersion(71)); }, false, -1},
      {"index 12 without its record-manager section",
       [](DataReaderTest& t) { return t.Write(PartBuilder().RawVersion(30).WithoutRecordManager()); }, false, 12},
  };
  for (const Case& c : cases) {
    const VORNUgDataReader reader = Open(c.file(*this));
    EXPECT_EQ(reader.IsValid(), c.valid) << c.name;
    EXPECT_EQ(reader.GetVersion(), c.version) << c.name;
    if (c.version == 10) {
      EXPECT_TRUE(reader.GetSectionInfoArray().empty()) << c.name;
    }
    if (!c.valid) {
      // Lookups of a reader that has nothing answer absence.
      EXPECT_EQ(reader.FindIndexInClassNameArray("UGS::POINT"), -1) << c.name;
      EXPECT_TRUE(reader.GetClassNameW(1).IsEmpty()) << c.name;
      EXPECT_EQ(reader.GetRmObjectId(0), -1) << c.name;
      EXPECT_FALSE(reader.IsValidObjectLink(0)) << c.name;
    }
  }
}

TEST_F(DataReaderTest, LookupsOnTheRecordManagerSection) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  ASSERT_TRUE(reader.IsValid());
  EXPECT_TRUE(reader.IsCompressedFile());
  reader.SwitchSection(VORNUgDataReader::kRecordManager);

  // Class 0 has a name, but never answers it here.
  EXPECT_EQ(reader.FindIndexInClassNameArray("UGS::POINT"), 0);
  EXPECT_TRUE(reader.GetClassNameW(0).IsEmpty());
  EXPECT_EQ(reader.GetClassNameW(1), ClassNameOf(Kind::Line, 45));
  EXPECT_FALSE(reader.IsValidClassId(0));

  VORNString name;
  EXPECT_TRUE(reader.ObjectOfClass(1, name));
  EXPECT_EQ(name, VORNString("UGS::POINT"));
  EXPECT_TRUE(reader.ObjectOfClass(2, name));
  EXPECT_EQ(name, ClassNameOf(Kind::Line, 45));
  // Object 3 is the external reference: a valid link, but of no class.
  EXPECT_TRUE(reader.IsValidObjectLink(3));
  EXPECT_FALSE(reader.IsValidObjectLinkForOMObjOnly(3));
  EXPECT_FALSE(reader.ObjectOfClass(3, name));
  EXPECT_FALSE(reader.IsValidObjectLink(4));
  EXPECT_TRUE(reader.IsObjectOfClass(1, "UGS::POINT"));
  EXPECT_FALSE(reader.IsObjectOfClass(2, "UGS::POINT"));

  EXPECT_EQ(reader.GetRmObjectId(2), 3);  // the builder's ids are object number + 1
  EXPECT_EQ(reader.GetRmObjectId(3), -1);
  EXPECT_EQ(reader.GetRmObjectId(-1), -1);
  EXPECT_EQ(reader.CountObjectsOfKind(Kind::Point), 2);
  // Class ids as object headers list them.
  const ObjectCatalog& catalog = reader.Catalog();
  EXPECT_FALSE(catalog.ClassIs(0, Kind::Point));  // class 0 is never a valid id
  EXPECT_TRUE(catalog.ClassIs(1, Kind::Line));
  EXPECT_FALSE(catalog.ClassIs(1, Kind::Point));
  EXPECT_FALSE(catalog.ClassIs(reader.GetSectionInfo(1)->GetClassCount(), Kind::Line));

  EXPECT_EQ(VORNUgDataReader::GetCompressedId(70, 100, 1), 107);
  EXPECT_EQ(VORNUgDataReader::GetCompressedId(70, 100, 2), 70);

  // Another kind leaves no current section.
  reader.SwitchSection(2);
  EXPECT_EQ(reader.GetCurrentSection(), nullptr);
  EXPECT_EQ(reader.FindIndexInClassNameArray("UGS::POINT"), -1);
}

TEST_F(DataReaderTest, ClassAnswersAreKeptByQuestionAndBySection) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  ASSERT_TRUE(reader.IsValid());
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  const ObjectCatalog& catalog = reader.Catalog();
  const auto classes = static_cast<std::size_t>(reader.GetSectionInfo(1)->GetClassCount());
  const auto all = [](std::span<const std::uint8_t> answers, std::uint8_t value) {
    return std::all_of(answers.begin(), answers.end(), [value](std::uint8_t a) { return a == value; });
  };

  // Each question has a run of its own, one answer a class.
  const std::span<std::uint8_t> areas = catalog.ClassAnswers(ClassQuestion::AreaCode);
  ASSERT_EQ(areas.size(), classes);
  std::fill(areas.begin(), areas.end(), 7);
  const std::span<std::uint8_t> last = catalog.ClassAnswers(ClassQuestion::AttributeClass);
  ASSERT_EQ(last.size(), classes);
  std::fill(last.begin(), last.end(), 3);
  EXPECT_EQ(catalog.ClassAnswers(ClassQuestion::AreaCode).data(), areas.data());
  EXPECT_TRUE(all(catalog.ClassAnswers(ClassQuestion::AreaCode), 7));

  // Away from the section and back, the answers are where they were left.
  reader.SwitchSection(2);
  EXPECT_TRUE(catalog.ClassAnswers(ClassQuestion::AreaCode).empty());
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  EXPECT_TRUE(all(catalog.ClassAnswers(ClassQuestion::AreaCode), 7));
  EXPECT_TRUE(all(catalog.ClassAnswers(ClassQuestion::AttributeClass), 3));
}

TEST_F(DataReaderTest, ObjectCountsAndPositionsOfTheRecordManagerSection) {
  const PartBuilder part = PointsAndLine();
  const auto places = part.Places().sections.at(test::kRecordManager);
  const VORNUgDataReader reader = Open(Write(part));
  ASSERT_TRUE(reader.IsValid());
  const VORNDynamicArray<int>& counts = reader.GetObjectArray();
  const VORNDynamicArray<long>& positions = reader.GetObjectNodePositionArray();
  // Every object of a class has a position, relative to the section's data, where the builder placed it.
  ASSERT_EQ(static_cast<std::size_t>(std::accumulate(counts.begin(), counts.end(), 0)), positions.size());
  ASSERT_LE(positions.size(), places.objectStarts.size());
  for (std::size_t n = 0; n < positions.size(); ++n) {
    EXPECT_EQ(reader.GetRecordMgrOffset() + positions[n], places.objectStarts[n]) << n;
  }
  // A reader without the section hands out empty arrays.
  const VORNUgDataReader empty = Open(Write(PartBuilder().RawVersion(20).WithoutRecordManager()));
  EXPECT_TRUE(empty.GetObjectArray().empty());
  EXPECT_TRUE(empty.GetObjectNodePositionArray().empty());
}

TEST_F(DataReaderTest, TheClassWalkGivesEachObjectItsBoundedCursor) {
  const PartBuilder part = PointsAndLine();
  const auto places = part.Places().sections.at(test::kRecordManager);
  VORNUgDataReader reader = Open(Write(part));
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  reader.GetStream()->SetCompressedFlag(true);

  struct Visit {
    int number;
    long start, end;
    int value;
    std::string className;
  };
  std::vector<Visit> visits;
  reader.ReadClass({"UGS::NOT_THERE", ClassNameOf(Kind::Line, 45), "UGS::POINT"}, [&](RecordCursor& in, int n) {
    const long start = in.offset();
    visits.push_back({n, start, in.end(), in.i32(), in.className().ToUtf8()});
    EXPECT_EQ(in.object(), n);
    EXPECT_EQ(in.version(), 45);
  });
  ASSERT_EQ(visits.size(), 3u);
  // Classes in the order asked for; a class the section lacks is passed over.
  EXPECT_EQ(visits[0].number, 2);
  EXPECT_EQ(visits[0].value, 13);
  EXPECT_EQ(visits[1].number, 0);
  EXPECT_EQ(visits[1].value, 11);
  EXPECT_EQ(visits[1].className, "UGS::POINT");
  EXPECT_EQ(visits[2].number, 1);
  for (const Visit& v : visits) {
    EXPECT_EQ(v.start, places.objectStarts[static_cast<std::size_t>(v.number)]);
    EXPECT_GT(v.end, v.start);
  }
  EXPECT_EQ(visits[1].end, places.objectStarts[1]);  // an object ends where the next begins
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());

  // A read past the object's end is reported by class, and the walk goes on.
  int walked = 0;
  reader.ReadClass(Kind::Point, [&](RecordCursor& in, int) {
    ++walked;
    in.skip(8 * Double);
  });
  EXPECT_EQ(walked, 2);
  EXPECT_EQ(VORNDiagnostics::Instance().Overruns().count("UGS::POINT"), 1u);

  // One cursor reads every object: what a reader leaves of it (a read past the end, a visit to another object, a walk
  // over links) does not reach the next object.
  std::vector<Visit> after;
  reader.ReadClass(Kind::Point, [&](RecordCursor& in, int n) {
    EXPECT_EQ(in.depth(), 0) << n;
    after.push_back({in.object(), in.offset(), in.end(), in.i32(), in.className().ToUtf8()});
    in.skip(8 * Double);
    const RecordCursor::Depth deeper(in);
    const RecordCursor::Visit other(in, 2, places.objectStarts[2], places.objectStarts[2] + 4);
  });
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t k = 0; k < after.size(); ++k) {
    EXPECT_EQ(after[k].number, visits[k + 1].number);
    EXPECT_EQ(after[k].start, visits[k + 1].start);
    EXPECT_EQ(after[k].end, visits[k + 1].end);
    EXPECT_EQ(after[k].value, visits[k + 1].value);
  }

  // A reader that lets the stream go ends the walk there.
  walked = 0;
  reader.ReadClass(Kind::Point, [&](RecordCursor&, int) {
    ++walked;
    reader.ReleaseStream();
  });
  EXPECT_EQ(walked, 1);
}

TEST_F(DataReaderTest, StandardDataBeforeAndFromIndexThirty) {
  struct Case {
    int raw;
    Record record;
    std::int16_t colour, layer, status;
  };
  const Case cases[] = {
      {49, Record().Short(7).Short(3).Short(0x0104), 7, 3, 0x0104},
      // From index 30 the status word comes first, and its font byte is always 4.
      {50, Record().UInt(0x1FF).Short(7).Short(3), 7, 3, 0x04FF},
      {50, Record().UInt(0x2104).Short(-1).Short(255), -1, 255, 0x0404},
  };
  for (const Case& c : cases) {
    PartBuilder part;
    part.RawVersion(c.raw).Compressed(true).Section(test::kRecordManager).Class("UGS::POINT", {c.record, Record().Int(0)});
    VORNUgDataReader reader = Open(Write(part, "standard" + std::to_string(c.raw) + ".prt"));
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    reader.GetStream()->SetCompressedFlag(true);
    int calls = 0;
    reader.ReadClass({"UGS::POINT"}, [&](RecordCursor& in, int n) {
      if (n != 0) return;  // the second object only bounds the first
      ++calls;
      std::int16_t colour = 0, layer = 0, status = 0, unused = 99;
      EXPECT_TRUE(reader.ReadStandardData(colour, layer, status, unused));
      EXPECT_EQ(colour, c.colour) << c.raw;
      EXPECT_EQ(layer, c.layer) << c.raw;
      EXPECT_EQ(status, c.status) << c.raw;
      EXPECT_EQ(unused, 99);
      EXPECT_EQ(in.offset(), in.end()) << c.raw;
    });
    EXPECT_EQ(calls, 1) << c.raw;
  }
}

TEST_F(DataReaderTest, TheEntityMapKeepsTheFirstEntity) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  auto* first = new VORNUgDrawingEntity("UGS::POINT", VORNUG_ENTITY_POINT);
  reader.AddToPosUgEntityMap(1, first);
  reader.AddToPosUgEntityMap(1, new VORNUgDrawingEntity("UGS::POINT", VORNUG_ENTITY_POINT));
  VORNUgReadBaseEntityHandle out;
  ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(1, out));
  EXPECT_EQ(out.Get(), first);
  EXPECT_FALSE(reader.GetEntityHandlefromObjectMap(0, out));
  // Links reach it through the catalog as their own type only.
  const Link link(1, &reader.Catalog());
  EXPECT_EQ(link.as<VORNUgDrawingEntity>(), first);
  EXPECT_TRUE(link.is(Kind::Point));
  EXPECT_FALSE(Link(2, &reader.Catalog()).is(Kind::Point));
}

TEST_F(DataReaderTest, OneLinkRecordAreas) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  VORNUgReadBaseEntityHandle entity(new VORNUgDrawingEntity("UGS::Annot::Note", VORNUG_ENTITY_NOTE));
  EXPECT_EQ(reader.AddToOneLinkRecordArea(nullptr, 2), kVORNFailure);
  EXPECT_EQ(reader.AddToOneLinkRecordArea(entity, 9), kVORNSuccess);  // not a link of the section: nothing added
  EXPECT_TRUE(entity->GetUtilClasses().empty());
  EXPECT_EQ(reader.AddToOneLinkRecordArea(entity, 2), kVORNSuccess);
  ASSERT_EQ(entity->GetUtilClasses().size(), 1u);
  EXPECT_EQ(entity->GetUtilClasses()[0]->Name(), VORNString("UGS::RM_one_link_record_area"));

  int link = 0;
  EXPECT_EQ(reader.GetClassIdFromOneLink(entity, ClassNameOf(Kind::Line, 45), link), kVORNSuccess);
  EXPECT_EQ(link, 2);
  EXPECT_EQ(reader.GetClassIdFromOneLink(entity, "UGS::POINT", link), kVORNFailure);
  EXPECT_EQ(link, -1);
}

TEST_F(DataReaderTest, ReleaseKeepsTheTablesAndCanRunAgain) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  reader.SwitchSection(VORNUgDataReader::kEss);
  reader.ReleaseUnusedMemory();
  reader.ReleaseUnusedMemory();
  EXPECT_EQ(reader.GetStream(), nullptr);
  EXPECT_EQ(reader.GetSectionInfo(VORNUgDataReader::kEss), nullptr);
  EXPECT_EQ(reader.GetCurrentSection(), nullptr);  // it was the released ESS section
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  EXPECT_EQ(reader.FindIndexInClassNameArray("UGS::POINT"), 0);
  EXPECT_EQ(reader.GetRmObjectId(1), 2);
  int walked = 0;
  reader.ReadClass({"UGS::POINT"}, [&](RecordCursor&, int) { ++walked; });
  EXPECT_EQ(walked, 0);  // no stream to read
  reader.ReleaseFinalMemory();
  reader.ReleaseFinalMemory();
  EXPECT_EQ(reader.GetSectionInfo(VORNUgDataReader::kRecordManager), nullptr);
  EXPECT_EQ(reader.FindIndexInClassNameArray("UGS::POINT"), -1);
}

TEST_F(DataReaderTest, GenericHeadersKeepTheirWholeLength) {
  VORNUgDataReader reader;
  const std::uint8_t* buffer = nullptr;
  int length = 0;
  EXPECT_FALSE(reader.GetGenericHeader(buffer, length));
  EXPECT_FALSE(reader.SetGenericHeader(nullptr, 10));
  const std::vector<std::uint8_t> text(40000, '*');
  ASSERT_TRUE(reader.SetGenericHeader(text.data(), static_cast<int>(text.size())));
  ASSERT_TRUE(reader.GetGenericHeader(buffer, length));
  EXPECT_EQ(length, 40000);
  EXPECT_EQ(buffer[39999], '*');
}

// What makes a part an assembly: instance records in its occurrence section, not the class name's text.
TEST_F(DataReaderTest, DocumentTypeComesFromInstanceRecords) {
  const std::string instance = ClassNameOf(Kind::OccInstance, 45).ToUtf8();
  struct Case {
    const char* name;
    std::function<void(PartBuilder&)> build;
    const char* type;
  };
  const Case cases[] = {
      {"a part", [](PartBuilder&) {}, "Part"},
      {"instances and no geometry",
       [&](PartBuilder& p) { p.Section(test::kOccurrence).Class(instance, {Record().Int(1), Record().Int(2)}); },
       "Assembly"},
      {"instances and geometry of its own",
       [&](PartBuilder& p) {
         p.Section(test::kRecordManager).Class(ClassNameOf(Kind::Line, 45).ToUtf8(), {Record().Int(1)});
         p.Section(test::kOccurrence).Class(instance, {Record().Int(1)});
       },
       "Part+Assembly"},
      {"the class name as text, without instances",
       [&](PartBuilder& p) {
         p.Section(test::kRecordManager).Class("UGS::POINT", {Record().Text(instance)});
         p.Section(test::kOccurrence).Class(instance, {});
       },
       "Part"},
  };
  for (const Case& c : cases) {
    PartBuilder part;
    part.RawVersion(65).Compressed(true);
    part.Section(test::kRecordManager);
    c.build(part);
    VORNUgDataReader reader = Open(Write(part, std::string(c.name) + ".prt"));
    ASSERT_TRUE(reader.IsValid()) << c.name;
    VORNString type;
    EXPECT_EQ(reader.GetDocumentType(type), kVORNSuccess) << c.name;
    EXPECT_EQ(type, VORNString(c.type)) << c.name;
    EXPECT_EQ(reader.ParseForAll().GetCode(), UgPrtError::kSuccess) << c.name;
    EXPECT_EQ(reader.IsAssembly(), std::string(c.type) != "Part") << c.name;
  }
}

TEST_F(DataReaderTest, TheParseEndsOnTheRecordManagerSectionReadingPlain) {
  VORNUgDataReader reader = Open(Write(PointsAndLine()));
  EXPECT_FALSE(reader.IsFileInfoRead());
  reader.ReadFileInfoData();
  EXPECT_TRUE(reader.IsFileInfoRead());
  EXPECT_EQ(reader.ParseForFree().GetCode(), UgPrtError::kSuccess);
  // The part has no ESS or CMOD section; the parse goes on, and says so.
  const auto& warnings = VORNDiagnostics::Instance().Warnings();
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "the ESS section could not be loaded: none of its records is read"), warnings.end());
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "the CMOD section could not be loaded: no feature or body reference of the part is read"),
            warnings.end());
  EXPECT_EQ(reader.GetCurrentSection(), reader.GetSectionInfo(VORNUgDataReader::kRecordManager));
  EXPECT_FALSE(reader.GetStream()->IsCompressed());
  EXPECT_EQ(reader.ParseAllEntities(), kVORNSuccess);
}

// PMI of the newest release is read only while the latest-version switch is on.
TEST_F(DataReaderTest, PmiOfTheNewestReleaseNeedsTheSwitch) {
  const bool pmiRequested = VORNUgOption::_isPMIRep;
  VORNUgOption::_isPMIRep = true;
  std::filesystem::path path;
  {
    const ScopedVariable latest("VORNEnableLatestVersion", "1");
    path = Write(PartBuilder().RawVersion(70).Compressed(true));
  }
  for (const char* setting : {"0", "1"}) {
    VORNDiagnostics::Instance().Reset();
    const ScopedVariable construction("VORNEnableLatestVersion", "1");
    VORNUgDataReader reader = Open(path);
    ASSERT_EQ(reader.GetVersion(), 50);
    const ScopedVariable parse("VORNEnableLatestVersion", setting);
    reader.ParseForFree();
    const auto& warnings = VORNDiagnostics::Instance().Warnings();
    const bool warned = std::find(warnings.begin(), warnings.end(), "PMI is not supported.") != warnings.end();
    EXPECT_EQ(warned, std::string(setting) == "0") << setting;
  }
  VORNUgOption::_isPMIRep = pmiRequested;
}

// Dumps are written only while the switch is on, only into the named directory, and leave the reader as it was.
TEST_F(DataReaderTest, DumpsFollowTheSwitch) {
  const test::ScratchDirectory dumps;
  VORNDumpFiles::SetDirectory(dumps.Path());
  const auto path = Write(PointsAndLine());
  for (const char* setting : {"0", "1"}) {
    const ScopedVariable dump("VORNUGEnableDump", setting);
    VORNUgDataReader reader = Open(path);
    reader.ParseForFree();
    EXPECT_EQ(reader.GetCurrentSection(), reader.GetSectionInfo(VORNUgDataReader::kRecordManager)) << setting;
    EXPECT_FALSE(reader.GetStream()->IsCompressed()) << setting;
    const bool written = !std::filesystem::is_empty(dumps.Path());
    EXPECT_EQ(written, std::string(setting) == "1") << setting;
  }
  // Nothing beside the part file.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().extension(), ".prt") << entry.path();
  }
  SwitchDumpsOff();
}

// On a real file: the author is the same whether the pass runs first or after a dump has moved the stream.
TEST(DataReaderCorpus, TheAuthorDoesNotDependOnTheDumpSwitch) {
  const std::filesystem::path path = std::filesystem::path(VORNUG_SHARED_DIR) / "corpus" / "exercises" / "new1.prt";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no corpus at " << path;
  VORNUgDataReader plain(VORNFilePath(path), false);
  plain.ReadFileInfoData();
  ASSERT_FALSE(plain.GetAuthorName().IsEmpty());

  const test::ScratchDirectory dumps;
  VORNDumpFiles::SetDirectory(dumps.Path());
  {
    const ScopedVariable dump("VORNUGEnableDump", "1");
    VORNUgDataReader dumped(VORNFilePath(path), true);
    dumped.GetStream()->SetOffsetAt(dumped.GetStream()->GetLength() / 2);
    dumped.ParseForFree();  // dumps the section, then runs the file-information pass
    EXPECT_EQ(dumped.GetAuthorName(), plain.GetAuthorName());
    EXPECT_EQ(dumped.GetVersionString(), plain.GetVersionString());
  }
  SwitchDumpsOff();
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// The first generic header text of the part is kept whole, also when it is longer than a 16-bit signed length holds.
TEST_F(DataReaderTest, TheFirstGenericHeaderIsKept) {
  const std::string longText = "**ABC" + std::string(40000, 'x') + "**END_OF_HEADER**";
  struct Case {
    const char* name;
    std::vector<std::string> headers;  // one generic section per text
    int code;
    std::string kept;
  };
  const Case cases[] = {
      {"none", {}, UgPrtError::kNoGenericHeader, ""},
      {"the first of two", {"**ABC**one**END_OF_HEADER**", "**ABC**two**END_OF_HEADER**"}, UgPrtError::kSuccess,
       "**ABC**one**END_OF_HEADER**"},
      {"a long one", {longText}, UgPrtError::kSuccess, longText},
  };
  for (const Case& c : cases) {
    PartBuilder part;
    part.RawVersion(65).Section(test::kRecordManager);
    int id = 7;
    for (const std::string& text : c.headers) {
      test::GenericSection section;
      section.id = id++;
      section.parasolid = test::Bytes(64, 'p');
      section.headerText = text;
      part.Generic(section);
    }
    VORNUgDataReader reader = Open(Write(part, std::string(c.name) + ".prt"));
    ASSERT_TRUE(reader.IsValid()) << c.name;
    EXPECT_EQ(reader.ParseForGenericParts().GetCode(), c.code) << c.name;
    const std::uint8_t* buffer = nullptr;
    int length = 0;
    ASSERT_EQ(reader.GetGenericHeader(buffer, length), !c.kept.empty()) << c.name;
    if (!c.kept.empty()) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length)), c.kept) << c.name;
    }
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// An early file whose class table is written the newer way reads as version index 25 once the colour table has
// been read, and every later gate sees 25.
TEST_F(DataReaderTest, AMetaClassTableRaisesTheIndexTo25) {
  for (const bool meta : {false, true}) {
    PartBuilder part;
    part.RawVersion(44).Section(test::kRecordManager).Class("POINT", {Record().Int(1)});
    if (meta) part.Section(test::kRecordManager).ModuleText("UGS::OM::Meta");
    VORNUgDataReader reader = Open(Write(part, meta ? "meta.prt" : "plain.prt"));
    ASSERT_TRUE(reader.IsValid()) << meta;
    EXPECT_EQ(reader.GetVersion(), 24) << meta;
    reader.ReadFileInfoData();
    EXPECT_EQ(reader.GetVersion(), meta ? 25 : 24) << meta;
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A record entity that reads its attribute block and then one field of its own.
class HeaderedEntity : public VORNUgReadBaseEntity {
 public:
  explicit HeaderedEntity(int position) : VORNUgReadBaseEntity(position, VORNUG_ENTITY_DEFAULT) {}
  void Dump() const override {}
  VORNResult Read(VORNUgDataReader& reader, RecordCursor& in) {
    const VORNResult result = RestoreCommon(reader, in);
    field = in.i32();
    return result;
  }
  VORNResult ReadAtStream(VORNUgDataReader& reader) { return RestoreCommon(reader); }
  int field = 0;
};

// The attribute block of a record without attributes: the header's words and an empty id list, then the record's
// own fields.
TEST_F(DataReaderTest, TheCommonBlockEndsWhereTheRecordsOwnFieldsBegin) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true).Section(test::kRecordManager).Class("UGS::POINT", {
      Record().Short(0).Short(0).UInt(0).Short(-1).Int(4242),
      Record().Short(0).Short(0).UInt(0).Short(-1).Int(77)});
  VORNUgDataReader reader = Open(Write(part));
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  reader.GetStream()->SetCompressedFlag(true);
  std::vector<int> fields;
  reader.ReadClass({"UGS::POINT"}, [&](RecordCursor& in, int n) {
    HeaderedEntity entity(n);
    EXPECT_EQ(entity.Read(reader, in), kVORNSuccess);
    fields.push_back(entity.field);
  });
  EXPECT_EQ(fields, (std::vector<int>{4242, 77}));
  // The same from the stream position alone.
  reader.ReadClass({"UGS::POINT"}, [&](RecordCursor& in, int n) {
    HeaderedEntity entity(n);
    EXPECT_EQ(entity.ReadAtStream(reader), kVORNSuccess);
    EXPECT_EQ(in.i32(), n == 0 ? 4242 : 77);
  });
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
}

}  // namespace
}  // namespace vornug
