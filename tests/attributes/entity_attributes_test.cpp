/*
 * Sends hand-made bytes through the readers of an object's value blocks and checks both what they
 * deliver and where they stop. A test registers classes with a fake section, writes the blocks in
 * the order the reader takes them, from the last listed class id to the first, and mostly ends the
 * bytes with a sentinel. Finding the sentinel next shows that no byte was left over and none was
 * taken too many. Results land in the attribute tables, the entity, the links, the name and the
 * view. Some tests keep one set of tables over several records to show that nothing carries over.
 */
#include "attributes/entity_attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "attribute_fixture.h"
#include "attributes/record_head.h"
#include "platform/base/diagnostics.h"
#include "vornug/attributes/versioning_service.h"

namespace vornug {
namespace {

constexpr int kObject = 100;

// A section whose class table holds the classes the tests list in their records. The ids are
// whatever Add hands out, so tests write them through these fields; a fixed number such as 90
// serves only as an id outside the table.
struct Section : FakeSection {
  explicit Section(int version) : FakeSection(version) {
    pointer = Add(Kind::OmOptPointerValue);
    stringAttr = Add(Kind::Attr_LWStringTAttribute);
    intAttr = Add(Kind::Attr_LWIntTAttribute);
    nullAttr = Add(Kind::Attr_LWNullTAttribute);
    oneComplex = Add(Kind::OneComplexRecordArea);
    namrec = Add(Kind::NAMREC);
    attdis = Add(Kind::ATTDIS);
    attrbi = Add(Kind::ATTRBI);
    intArea = Add(Kind::IntRecordArea);
    oneInt = Add(Kind::OneIntRecordArea);
    occCount = Add(Kind::OCC_component_count);
    doubleArea = Add(Kind::DoubleRecordArea);
    oneLink = Add(Kind::OneLinkRecordArea);
    links = Add(Kind::LinkRecordArea);
  }
  short pointer, stringAttr, intAttr, nullAttr, oneComplex, namrec, attdis, attrbi, intArea, oneInt, occCount, doubleArea,
      oneLink, links;
};

// What one walk leaves behind. The name and the view start with values that no test writes into
// its blocks, "before" and -3, so an untouched one can be told from one that was read.
struct Walked {
  AttributeTables tables;
  VORNUgReadBaseEntityHandle entity;
  VORNDynamicArray<int> links;
  VORNString name = "before";
  int view = -3;
  // Valid only after a walk with an entity: without one the handle is empty and there is nothing
  // to refer to. The cast holds because the handle is given nothing but TestEntity objects here.
  TestEntity& e() { return *static_cast<TestEntity*>(entity.Get()); }
};

// Walks the ids over the blocks for object kObject of the kind, and checks that exactly the blocks were read.
Walked Walk(Section& section, Kind objectKind, const std::vector<short>& ids, const AreaBytes& blocks, bool withEntity,
            bool forTransformationsAndSolids = true, int pointerCount = 0) {
  section.SetObjectKind(kObject, objectKind);
  AreaBytes bytes = blocks;
  bytes.i32(kSentinel);
  Reading r(bytes, section, kObject);
  Walked w;
  if (withEntity) w.entity = VORNUgReadBaseEntityHandle(new TestEntity(kObject));
  ReadUgEntityAttribute(r.in(), w.tables, {ids.begin(), ids.end()}, kObject, w.links, w.name, w.view,
                        forTransformationsAndSolids, w.entity.Get(), pointerCount);
  EXPECT_EQ(r.in().i32(), kSentinel) << "the blocks were not read exactly";
  return w;
}

TEST(EntityAttributes, APartAttributeObjectFilesItsPropertiesWithThePart) {
  for (int version : {24, 30}) {
    Section section(version);
    AreaBytes blocks;
    // The integer attribute stands second in the id list, so its block comes first; the set keeps
    // the order of reading, Count before Maker.
    Text(blocks.i16(0), "Count").u32(3);
    Text(Text(blocks.i16(0), "Maker"), "ACME");
    Walked w = Walk(section, Kind::ESPartAtribute, {section.stringAttr, section.intAttr}, blocks, false);
    ASSERT_EQ(w.tables.partProperties.size(), 1u) << version;
    EXPECT_EQ(Describe(w.tables.partProperties[0]->Properties()), "Count:52=3;Maker:51=ACME;");
  }
}

TEST(EntityAttributes, SetsAreFiledByTheClassOfTheObject) {
  struct Case {
    int version;
    Kind kind;
    int part, instance, entity;
  };
  // Version and class both count: an instance files its set with the object properties at 25 but
  // nowhere at 24, and a solid body gives it to the entity at 30 but not at 20. Walk still finds
  // the sentinel where all three counts are 0, so a set that is dropped has its block read all the
  // same.
  const Case cases[] = {
      {25, Kind::OccInstance, 0, 1, 0}, {24, Kind::OccInstance, 0, 0, 0}, {25, Kind::OccPartOccurence, 0, 0, 1},
      {30, Kind::Solidbody, 0, 0, 1},   {20, Kind::Solidbody, 0, 0, 0},   {30, Kind::Line, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Section section(c.version);
    AreaBytes blocks;
    Text(blocks.i16(0), "Flag");
    Walked w = Walk(section, c.kind, {section.nullAttr}, blocks, true);
    EXPECT_EQ(static_cast<int>(w.tables.partProperties.size()), c.part) << c.version;
    EXPECT_EQ(static_cast<int>(w.tables.objectProperties.Count()), c.instance) << c.version;
    EXPECT_EQ(static_cast<int>(w.e().sets.size()), c.entity) << c.version;
  }
}

TEST(EntityAttributes, AOneComplexAreaGivesNameAndViewOnlyWhenItHasThem) {
  Section section(30);
  {
    AreaBytes blocks;
    // A name flag of 0 has no length or characters behind it, but the closing Int is still there.
    blocks.u32(0).i16(section.namrec).u8(0).i32(0);
    Walked w = Walk(section, Kind::Line, {section.oneComplex}, blocks, false);
    EXPECT_EQ(w.name, VORNString("before"));
  }
  {
    AreaBytes blocks;
    blocks.u32(0).i16(section.namrec).u8(1).i32(3).chars("Rib").i32(0);
    blocks.u32(0).i16(section.attdis).doubles(3).i32(0).i32(0);
    Walked w = Walk(section, Kind::Line, {section.oneComplex, section.oneComplex}, blocks, false);
    EXPECT_EQ(w.name, VORNString("Rib"));
    EXPECT_EQ(w.view, -3) << "a view of 0 leaves the caller's";
  }
  {
    // A view, then an area of another code, whose property goes to the entity.
    AreaBytes blocks;
    blocks.u32(0).i16(section.attdis).doubles(3).u32(7).i32(0);
    // An integer attribute: a kind byte, the title, the value and an Int.
    blocks.u32(0).i16(section.attrbi).u8(0).text("Count").i32(5).i32(0);
    // The object must be a solid body here: at version 30 a line does not hand its properties to
    // the entity.
    Walked w = Walk(section, Kind::Solidbody, {section.oneComplex, section.oneComplex}, blocks, true);
    EXPECT_EQ(w.view, 7);
    EXPECT_EQ(w.name, VORNString("before"));
    ASSERT_EQ(w.e().sets.size(), 1u);
    EXPECT_EQ(Describe(w.e().sets[0]->Properties()), "Count:52=5;");
  }
}

TEST(EntityAttributes, AnIntAreaStartsWithAPlainInt) {
  Section section(30);
  AreaBytes blocks(true);
  // 0x90 starts a three-byte Int; the unsigned form would take two bytes.
  blocks.u8(0x90).u8(0).u8(1).u8(0);
  Walked w = Walk(section, Kind::Line, {section.intArea}, blocks, false);
}

TEST(EntityAttributes, AOneIntAreaGoesToTheEntityWhenThereIsOne) {
  Section section(30);
  AreaBytes blocks;
  blocks.u32(0).u32(42);
  // With no entity the value has nowhere to go, but its block must still be read to the end, which
  // Walk checks.
  Walked without = Walk(section, Kind::Line, {section.oneInt}, blocks, false);
  Walked with = Walk(section, Kind::Line, {section.oneInt}, blocks, true);
  EXPECT_EQ(with.e().GetOneIntRecord(), 42);
}

TEST(EntityAttributes, TheSecondPlainPointerIsFollowedByAPropertyListFrom29) {
  for (int version : {28, 29}) {
    Section section(version);
    AreaBytes blocks;
    // From 29 one of the two pointers brings an Int, a list of class ids closed by -1 and then the
    // block of the listed class, here a null attribute titled T. At 28 there are no bytes at all,
    // so both pointers must read nothing.
    if (version >= 29) blocks.i32(0).i16(section.nullAttr).i16(-1).i16(0).u8(4).u32(1).chars("T");
    Walked w = Walk(section, Kind::Line, {section.pointer, section.pointer}, blocks, true, false);
    EXPECT_EQ(w.e().sets.size(), version >= 29 ? 1u : 0u) << version;
  }
}

TEST(EntityAttributes, ADoubleAreaBecomesOneHolder) {
  Section section(30);
  AreaBytes blocks;
  blocks.u32(0).u8(1).u32(2).f64(1.5).f64(2.5);
  Walked w = Walk(section, Kind::Line, {section.doubleArea}, blocks, true);
  ASSERT_EQ(w.e().UtilClasses().size(), 1u);
  EXPECT_EQ(w.e().UtilClasses()[0]->GetDoubleArray(), (std::vector<double>{1.5, 2.5}));
}

TEST(EntityAttributes, RecordsWalkedOneAfterAnotherEachGiveTheirOwnLinksAndHolders) {
  Section section(30);
  section.SetObjectKind(kObject, Kind::Matrix);
  // The reader's tables stay from record to record, as do the lists its walks fill.
  AttributeTables tables;
  // The links come in by value and go back as the result, so a call shows what was in the list
  // before as well as what the walk added, and no call changes another's list.
  const auto walk = [&](const std::vector<short>& ids, const AreaBytes& blocks, VORNUgReadBaseEntity* entity,
                        VORNDynamicArray<int> links) {
    AreaBytes bytes = blocks;
    bytes.i32(kSentinel);
    Reading r(bytes, section, kObject);
    VORNString name;
    int view = 0;
    ReadUgEntityAttribute(r.in(), tables, {ids.begin(), ids.end()}, kObject, links, name, view, true, entity,
                          static_cast<int>(std::count(ids.begin(), ids.end(), section.pointer)));
    EXPECT_EQ(r.in().i32(), kSentinel) << "the blocks were not read exactly";
    return links;
  };
  const auto doubles = [](const TestEntity& e) {
    std::vector<std::vector<double>> out;
    for (const auto& holder : e.UtilClasses()) out.push_back(holder->GetDoubleArray());
    return out;
  };
  VORNUgReadBaseEntityHandle first(new TestEntity(kObject));
  VORNUgReadBaseEntityHandle second(new TestEntity(kObject));
  {
    // A link area and a one-link area, read in that order; a double area, then a pointer that lists another.
    AreaBytes blocks;
    blocks.u32(0).u8(1).u32(2).i32(4).i32(5);
    blocks.u32(0).u32(12);
    blocks.u32(0).u8(1).u32(1).f64(1.5);
    blocks.i32(0).i16(section.doubleArea).i16(-1).u32(0).u8(1).u32(1).f64(2.5);
    // The ids are walked from the back: links gives 4 and 5, oneLink 12, doubleArea 1.5, and last
    // the pointer its own list, whose double area holds 2.5.
    EXPECT_EQ(walk({section.pointer, section.doubleArea, section.oneLink, section.links}, blocks, first.Get(), {}),
              (std::vector<int>{4, 5, 12}));
  }
  {
    // Without an entity the holder is dropped, not left for the next record.
    AreaBytes blocks;
    blocks.u32(0).u8(1).u32(1).f64(7);
    EXPECT_TRUE(walk({section.doubleArea}, blocks, nullptr, {}).empty());
  }
  {
    // The caller's links stand first.
    AreaBytes blocks;
    blocks.u32(0).u8(1).u32(1).i32(6);
    blocks.u32(0).u8(1).u32(1).f64(3.5);
    EXPECT_EQ(walk({section.doubleArea, section.links}, blocks, second.Get(), {1}), (std::vector<int>{1, 6}));
  }
  // Compared only after all three walks: a 7 in either entity, or a 3.5 in the first, would mean
  // that a holder outlived its record.
  EXPECT_EQ(doubles(*static_cast<TestEntity*>(first.Get())), (std::vector<std::vector<double>>{{1.5}, {2.5}}));
  EXPECT_EQ(doubles(*static_cast<TestEntity*>(second.Get())), (std::vector<std::vector<double>>{{3.5}}));
}

// Optional pointers of transformations and solids: the prefix of further class ids that the pointer opens.
TEST(OptionalPointerPrefix, ATransformationListsUpToAnEndOrOneOccurrenceClass) {
  Section section(30);
  {
    AreaBytes blocks;
    // Reading on after the occurrence class would take bytes of the 5 for another class id.
    blocks.i32(0).i16(section.occCount).i32(5);  // no end marker after an occurrence class; its block is one Int
    Walk(section, Kind::Matrix, {section.pointer}, blocks, false);
  }
  {
    AreaBytes blocks;
    blocks.i32(0).i16(-1);
    Walk(section, Kind::Matrix, {section.pointer}, blocks, false);
  }
  {
    AreaBytes blocks;
    blocks.i32(0).i16(section.doubleArea).i16(-1).u32(0).u8(1).u32(1).f64(4);
    Walked w = Walk(section, Kind::Matrix, {section.pointer}, blocks, true);
    EXPECT_EQ(w.e().UtilClasses().size(), 1u);
  }
}

TEST(OptionalPointerPrefix, ASolidKeepsValidIdsUpToTheEnd) {
  Section section(30);
  AreaBytes blocks;
  blocks.i32(0).i16(section.doubleArea).i16(-1).u32(0).u8(1).u32(1).f64(4);
  Walked w = Walk(section, Kind::Solidbody, {section.pointer}, blocks, true, true, 1);
  EXPECT_EQ(w.e().UtilClasses().size(), 1u);
}

TEST(OptionalPointerPrefix, ASolidWithAnInvalidIdStepsBackAndReadsAnInt) {
  struct Case {
    Kind kind;
    int index, count;
    bool shortAndUInt;
  };
  // A user symbol with a collected id among the later pointers reads a Short and a compact unsigned int instead.
  const Case cases[] = {{Kind::Solidbody, 1, 1, false}, {Kind::PMI_UserSymbol, 2, 2, true},
                        {Kind::PMI_UserSymbol, 1, 2, false}, {Kind::Arc, 2, 2, false}};
  // The 4 bytes of the two ids are taken twice: first as class ids up to 90, which is not in the
  // table, then, after the step back, as an Int, so the sentinel follows directly. Only the user
  // symbol at the second of its two pointers needs more: the Short takes the first id's 2 bytes
  // and the unsigned int then ends 2 bytes further on.
  for (const auto& c : cases) {
    Section section(30);
    section.SetObjectKind(kObject, c.kind);
    AreaBytes bytes;
    // The pointer's Int, then a prefix of a valid id and one outside the table (4 bytes, the width of an Int).
    bytes.i32(0).i16(section.doubleArea).i16(90);
    if (c.shortAndUInt) bytes.i16(0);  // the unsigned int takes the second id's 2 bytes and 2 more
    bytes.i32(kSentinel);
    Reading r(bytes, section, kObject);
    AttributeTables tables;
    VORNDynamicArray<int> links;
    VORNString name;
    int view = 0;
    ReadOmOptPointerForTransformationsAndSolids(r.in(), tables, kObject, links, name, view, c.count, c.index, nullptr);
    EXPECT_EQ(r.in().i32(), kSentinel) << c.index << "/" << c.count;
  }
}

TEST(EntityAttributes, AWalkThatDropsTheNameStepsOverNameRecordsAlike) {
  struct Case {
    const char* what;
    // Writes what follows the class code: the flag, then after a flag of 1 the length and the
    // characters, then the closing Int unless the length is negative.
    std::function<void(AreaBytes&)> record;
    const char* name;
  };
  const Case cases[] = {
      {"a name", [](AreaBytes& b) { b.u8(1).i32(3).chars("Rib").i32(0); }, "Rib"},
      {"no name", [](AreaBytes& b) { b.u8(0).i32(0); }, ""},
      // A negative length ends the record: no Int follows it.
      {"a negative length", [](AreaBytes& b) { b.u8(1).i32(-2); }, ""},
  };
  for (const Case& c : cases) {
    // Both passes get the same bytes, so dropping the name must end at the same place as keeping
    // it; only the name that comes back may differ.
    for (bool wanted : {true, false}) {
      Section section(30);
      section.SetObjectKind(kObject, Kind::Line);
      AreaBytes bytes;
      bytes.u32(0).i16(section.namrec);
      c.record(bytes);
      bytes.i32(kSentinel);
      Reading r(bytes, section, kObject);
      AttributeTables tables;
      BlockWalkSetup setup;
      setup.position = kObject;
      setup.forTransformationsAndSolids = true;
      setup.nameWanted = wanted;
      const RecordHead found = ReadRecordBlocks(r.in(), tables, {section.oneComplex}, setup);
      EXPECT_EQ(r.in().i32(), kSentinel) << c.what << (wanted ? "" : ", name dropped");
      EXPECT_EQ(found.name, VORNString(wanted ? c.name : "")) << c.what;
    }
  }
}

TEST(OptionalPointerPrefix, EachObjectListsByTheRuleOfItsOwnClassWhenAnswersAreKept) {
  // The same pointer bytes but for their end: a solid steps back over a list with an id outside the table and reads
  // an Int; a point collects up to -1, reports the id and reads the area's block.
  constexpr int kSolid = 100;
  constexpr int kPoint = 101;
  // Both orders are run, since a kept answer can only mislead the reads that come after it.
  for (bool solidFirst : {true, false}) {
    Section section(30);
    section.Add(Kind::Solidbody);
    section.Add(Kind::Point);
    section.SetObjectKind(kSolid, Kind::Solidbody);
    section.SetObjectKind(kPoint, Kind::Point);
    section.KeepAnswers();
    // The first kind comes again after the other, and of the reader's state only the section lives
    // through all three reads, so an answer kept for the wrong class shows up. A point that went
    // by the solid's rule would take the two ids as an Int and stop 7 bytes before the sentinel: 2
    // for the -1, 4 for the unsigned int and 1 for the flag.
    for (int object : solidFirst ? std::vector{kSolid, kPoint, kSolid} : std::vector{kPoint, kSolid, kPoint}) {
      AreaBytes bytes;
      bytes.i32(0).i16(section.doubleArea).i16(90);
      if (object == kPoint) bytes.i16(-1).u32(0).u8(0);
      bytes.i32(kSentinel);
      Reading r(bytes, section, object);
      AttributeTables tables;
      VORNDynamicArray<int> links;
      VORNString name;
      int view = 0;
      ReadOmOptPointerForTransformationsAndSolids(r.in(), tables, object, links, name, view, 1, 1, nullptr);
      EXPECT_EQ(r.in().i32(), kSentinel) << "object " << object << (solidFirst ? ", solid first" : ", point first");
    }
  }
}

TEST(OptionalPointerPrefix, AnOpenPointerListEndsWithItsRecord) {
  Section section(30);
  section.SetObjectKind(kObject, Kind::Solidbody);
  // Shared by both records: whatever the first one leaves in the tables is there when the second
  // is read.
  AttributeTables tables;
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  {
    // The first of three pointers opens a list and the record ends before the last.
    AreaBytes bytes;
    bytes.i32(0).i16(section.doubleArea).i16(-1).u32(0).u8(0);
    Reading r(bytes, section, kObject);
    // The ids hold one pointer while the count says 3, so the walk ends with the list still open.
    ReadUgEntityAttribute(r.in(), tables, {section.pointer}, kObject, links, name, view, true, nullptr, 3);
  }
  // The next record's last pointer, with no list open, ends on its -1 and leaves the Short after it.
  AreaBytes bytes;
  bytes.i32(0).i16(-1).i32(0).i16(-1).i16(-1).i32(kSentinel);
  Reading r(bytes, section, kObject);
  ReadUgEntityAttribute(r.in(), tables, {section.pointer, section.pointer}, kObject, links, name, view, true, nullptr,
                        2);
  // Had the first record's list still counted as open, the last pointer would have taken this
  // Short too, and the read here would start inside the sentinel.
  EXPECT_EQ(r.in().i16(), -1);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(OptionalPointerPrefix, ALongListWithANestedPointerIsReadWhole) {
  Section section(30);
  // Forty ids, the 36th a pointer that lists one more: lists this long outgrow the walk's inline room.
  std::vector<short> listed(40, section.oneInt);
  listed[35] = section.pointer;
  AreaBytes blocks;
  blocks.i32(0);
  for (short id : listed) blocks.i16(id);
  blocks.i16(-1);
  int value = 0;
  // Blocks go down from index 39, so those of 39 to 36 hold 1 to 4, the nested one behind the
  // pointer at 35 holds 5, and the first id's holds 40.
  for (int i = 39; i >= 0; --i) {
    if (i == 35) {
      blocks.i32(0).i16(section.oneInt).i16(-1).u32(0).u32(++value);
    } else {
      blocks.u32(0).u32(++value);
    }
  }
  Walked w = Walk(section, Kind::Matrix, {section.pointer}, blocks, true, true, 1);
  EXPECT_EQ(value, 40);
  EXPECT_EQ(w.e().GetOneIntRecord(), 40) << "the first id's block is read last";
}

TEST(EntityAttributes, AShortHeadListingMoreIdsThanItKeepsInlineWalksThemAll) {
  Section section(30);
  AreaBytes bytes;
  // The short head: a Short that comes back as the revision, a second Short and an unsigned int,
  // then the class ids up to -1.
  bytes.i16(5).i16(0).u32(0);
  for (int i = 0; i < 40; ++i) bytes.i16(section.oneInt);
  bytes.i16(-1);
  // The blocks stand from the last id to the first: the first id's block holds 40.
  for (int value = 1; value <= 40; ++value) bytes.u32(0).u32(value);
  bytes.i32(kSentinel);
  section.SetObjectKind(kObject, Kind::Matrix);
  Reading r(bytes, section, kObject);
  Walked w;
  w.entity = VORNUgReadBaseEntityHandle(new TestEntity(kObject));
  short revision = -7;
  ReadIndexArrayAndUgEntityAttribute(r.in(), w.tables, kObject, w.links, w.name, w.view, revision, false,
                                     w.entity.Get());
  EXPECT_EQ(revision, 5);
  EXPECT_EQ(w.e().GetOneIntRecord(), 40);
  EXPECT_EQ(r.in().i32(), kSentinel) << "the blocks were not read exactly";
}

TEST(OptionalPointerPrefix, PointersThatNestWithoutEndStopAtTheDepthLimit) {
  Section section(30);
  AreaBytes blocks;
  // One round is a pointer's Int and a list that holds only another pointer, so each round sits
  // one level deeper than the one before. The bytes would allow 200 levels; there is no sentinel,
  // because the walk gives up partway.
  for (int i = 0; i < 200; ++i) blocks.i32(0).i16(section.pointer).i16(-1);
  section.SetObjectKind(kObject, Kind::Matrix);
  Reading r(blocks, section, kObject);
  AttributeTables tables;
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  VORNDiagnostics::Instance().Reset();
  ReadUgEntityAttribute(r.in(), tables, {section.pointer}, kObject, links, name, view, true, nullptr, 1);
  EXPECT_GE(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 1);
  // Stopping at the limit must still close the levels that were entered, or a later walk with this
  // cursor would start closer to the limit.
  EXPECT_EQ(r.in().depth(), 0);
}

TEST(StepOverRecords, TheVersioningServiceReadsItsLayout) {
  struct Case {
    const char* name;
    std::function<void(AreaBytes&, short native, short other)> write;
  };
  const Case cases[] = {
      {"native version first",
       [](AreaBytes& b, short native, short) {
         // Behind the 4 stands a class id. If it is the native version, a body of 13 bytes follows
         // and then an end that includes the Ints 5 and 6. If not, a second id comes and decides:
         // the native version brings the same body, another class only a shorter end.
         b.i16(1).i16(2).i16(3).f64(1).i16(4).i16(native);
         b.i16(1).u8(1).u8(2).u8(3).i16(1).i16(2).i16(3).u8(1).u8(2);
         b.i16(1).i16(2).u8(0).u8(0).i32(5).i32(6).i32(0);
       }},
      {"another class first, then the native version",
       [](AreaBytes& b, short native, short other) {
         b.i16(1).i16(2).i16(3).f64(1).i16(4).i16(other).i16(native);
         b.i16(1).u8(1).u8(2).u8(3).i16(1).i16(2).i16(3).u8(1).u8(2);
         b.i16(1).i16(2).u8(0).u8(2).i32(5).i32(6).i32(-4);
       }},
      {"no native version",
       [](AreaBytes& b, short, short other) {
         b.i16(1).i16(2).i16(3).f64(1).i16(4).i16(other).i16(other);
         b.i16(1).i16(2).u8(0).u8(0).i32(0);
       }},
  };
  for (const auto& c : cases) {
    FakeSection section(36);
    const short native = section.Add(Kind::SystemNativeVersion);
    const short other = section.AddNamed("OTHER");
    AreaBytes bytes;
    c.write(bytes, native, other);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    // The constructor does the reading, so the object itself is not looked at; what counts is
    // where it leaves the cursor.
    VORNUGS_Modl_NXParasolidVersioningServiceHandle service(new VORNUGS_Modl_NXParasolidVersioningService(r.in()));
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name;
  }
}

TEST(StepOverRecords, ATwoWayLinkAreaIsOneInt) {
  FakeSection section(30);
  AreaBytes bytes;
  bytes.i32(123456).i32(kSentinel);
  Reading r(bytes, section);
  VORNUGRM_one_two_way_flink_raHandle area(new VORNUGRM_one_two_way_flink_ra(r.in()));
  EXPECT_EQ(r.in().i32(), kSentinel);
}

}  // namespace
}  // namespace vornug
