/*
 * Runs walks over lists of attribute ids against hand-written blocks and checks which holders and
 * properties come out, where they land and whether the blocks are consumed exactly. Section
 * registers the attribute kinds and hands out their ids, AreaBytes collects the blocks, and
 * Reading joins the two into the cursor a walk reads from. Blocks are written in reverse of the id
 * list, because a walk begins with the last id. A sentinel Int behind them shows a field read too
 * many or too few. Holders land on the entity, part properties in the tables passed to the walk.
 */
#include "attributes/optional_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "attribute_fixture.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "platform/base/diagnostics.h"

namespace vornug {
namespace {

// Ids exist only once Add has returned them, so the id lists and the Shorts written inside blocks
// must come from the same Section that the cursor reads with.
struct Section : FakeSection {
  explicit Section(int version) : FakeSection(version) {
    pointer = Add(Kind::OmOptPointerValue);
    doubles = Add(Kind::OmOptDoubleValues);
    links = Add(Kind::LinkRecordArea);
    oneLink = Add(Kind::OneLinkRecordArea);
    filler = AddNamed("RECORD_X");
    occCount = Add(Kind::OCC_component_count);
    nullTitle = Add(Kind::Attr_LWNullTAttribute);
    string = Add(Kind::StringRecordArea);
    intArea = Add(Kind::IntRecordArea);
    // The kind of the linked object changes what a link does: a link to 7 turns the result of the
    // walk false, and a link to 8 reaches the builder as a matrix link.
    SetObjectKind(7, Kind::CS2_dim_constraint);
    SetObjectKind(8, Kind::Matrix);
  }
  short pointer, doubles, links, oneLink, filler, occCount, nullTitle, string, intArea;
};

// A user-property list with one null attribute titled "T".
void PropertyList(AreaBytes& b, const Section& s) {
  // The id list is nullTitle closed by -1. Behind it stands the block of that one attribute: its
  // Short, the byte 4, the length 1 and the letter T, which Describe shows as T:4=;. The Short
  // limits this helper to sections below version 32.
  b.i32(0).i16(s.nullTitle).i16(-1).i16(0).u8(4).u32(1).chars("T");  // a Short leading number before 32
}

struct Case {
  const char* name;
  int version;
  // A function and not a plain list, because the ids are unknown until the section for this case's
  // version has been built.
  std::function<std::vector<short>(const Section&)> ids;
  std::function<void(AreaBytes&, const Section&)> blocks;  // in walk order: the last id's block first
  std::string expected;  // holders, then "|" and the part's properties
  // The two rows that expect false still expect their holders, so a false result does not mean
  // that the walk stopped early.
  bool result = true;
};

// Flattens the results to one text, so their order is checked along with their content. Doubles
// are cut to int, so cases need whole numbers: 3.7 would also print as 3. A space follows each
// number, hence the gap before the bracket in (3 4 ).
std::string Outcome(const TestEntity& e, const AttributeTables& tables) {
  std::string out;
  for (const auto& h : e.UtilClasses()) {
    out += h->Name().ToUtf8() + "(";
    for (double d : h->GetDoubleArray()) out += std::to_string(static_cast<int>(d)) + " ";
    for (int i : h->GetIntArray()) out += std::to_string(i) + " ";
    out += h->GetString().ToUtf8() + ")";
  }
  // The bar is written even if nothing was attached, so a walk without results gives just the bar.
  out += "|";
  for (const auto& set : tables.partProperties) out += Describe(set->Properties());
  return out;
}

// What a pointer reads depends on its place. In the rows at version 30 a pointer after the string
// id takes two Ints, one right after another pointer takes nothing, and the first in the list
// opens a property list; at 28 none takes anything. In the three-link row the 3 is a count, and 4,
// 5 and 6 each get their own holder. Nothing is written for id 99, so the links block must start
// at the first byte.
const Case kCases[] = {
    {"pointer, X, pointer at 30: two Ints, then the list", 30,
     [](const Section& s) { return std::vector<short>{s.pointer, s.string, s.pointer}; },
     [](AreaBytes& b, const Section& s) {
       // Block of the last pointer; its two Ints are consumed and leave no trace in the expected
       // text.
       b.i32(0).i32(0);
       b.u32(0).u8(0).i32(0).u8(1).i32(2).chars("ab");
       // Block of the first pointer, whose list ends up behind the bar, with the part.
       PropertyList(b, s);
     },
     "UGS::RM_string_record_area(ab)|T:4=;"},
    {"adjacent pointers at 30: nothing, then the list", 30,
     [](const Section& s) { return std::vector<short>{s.pointer, s.pointer}; },
     [](AreaBytes& b, const Section& s) { PropertyList(b, s); }, "|T:4=;"},
    {"pointers at 28 read nothing", 28,
     [](const Section& s) { return std::vector<short>{s.pointer, s.string, s.pointer}; },
     [](AreaBytes& b, const Section&) { b.u32(0).u8(0).i32(0).u8(1).i32(2).chars("ab"); },
     "UGS::RM_string_record_area(ab)|"},
    {"optional doubles without values attach nothing", 30,
     [](const Section& s) { return std::vector<short>{s.doubles}; },
     [](AreaBytes& b, const Section&) { b.i32(0).u8(0).u32(0); }, "|"},
    {"optional doubles", 30, [](const Section& s) { return std::vector<short>{s.doubles}; },
     [](AreaBytes& b, const Section&) { b.i32(0).u8(0).u32(2).f64(3).f64(4); }, "UGS::RM_double_record_area(3 4 )|"},
    {"three links, three holders", 30, [](const Section& s) { return std::vector<short>{s.links}; },
     [](AreaBytes& b, const Section&) { b.u32(0).u8(1).u32(3).i32(4).i32(5).i32(6); },
     "UGS::RM_one_link_record_area(4 )UGS::RM_one_link_record_area(5 )UGS::RM_one_link_record_area(6 )|"},
    {"a link to a dimension constraint drops the record", 30,
     [](const Section& s) { return std::vector<short>{s.oneLink, s.links}; },
     [](AreaBytes& b, const Section&) { b.u32(0).u8(1).u32(1).i32(4).u32(0).i32(7); },
     "UGS::RM_one_link_record_area(4 )UGS::RM_one_link_record_area(7 )|", false},
    {"an id outside the table is counted and passed over", 30,
     [](const Section& s) { return std::vector<short>{s.links, 99}; },
     [](AreaBytes& b, const Section&) { b.u32(0).u8(1).u32(1).i32(4); }, "UGS::RM_one_link_record_area(4 )|",
     false},
};

TEST(OptionalValueWalk, ConsumesEveryBlockAndKeepsWhatLaterReadersNeed) {
  for (const Case& c : kCases) {
    Section section(c.version);
    AreaBytes bytes;
    c.blocks(bytes, section);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    AttributeTables tables;
    VORNUgReadBaseEntityHandle entity(new TestEntity(100));
    const bool result = ReadAttribIndexArrayData(r.in(), tables, c.ids(section), entity.Get());
    // The handle is typed to the base class; the cast holds because the entity was created as a
    // TestEntity above.
    EXPECT_EQ(Outcome(*static_cast<TestEntity*>(entity.Get()), tables), c.expected) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name;
  }
}

TEST(OptionalValueWalk, RecordsWalkedOneAfterAnotherEachGiveTheirHoldersToTheirOwnEntity) {
  Section section(30);
  // The reader's tables stay from record to record, as do the lists its walks fill.
  AttributeTables tables;
  const auto walk = [&](const std::vector<short>& ids, const AreaBytes& blocks, VORNUgReadBaseEntity* entity) {
    // A copy, because the sentinel is appended and the caller's blocks are const.
    AreaBytes bytes = blocks;
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    ReadAttribIndexArrayData(r.in(), tables, {ids.begin(), ids.end()}, entity);
    EXPECT_EQ(r.in().i32(), kSentinel);
  };
  VORNUgReadBaseEntityHandle first(new TestEntity(100));
  VORNUgReadBaseEntityHandle second(new TestEntity(100));
  AreaBytes links;
  // The count 2 with links 4 and 5 belongs to links, the last id; the single link 6 follows for
  // oneLink.
  links.u32(0).u8(1).u32(2).i32(4).i32(5).u32(0).i32(6);
  walk({section.oneLink, section.links}, links, first.Get());
  AreaBytes doubles;
  doubles.i32(0).u8(0).u32(1).f64(3);
  walk({section.doubles}, doubles, second.Get());
  // Both entities are checked only after the second walk, so links left in the shared tables would
  // show up on second, and a late change to first would show as well.
  EXPECT_EQ(Outcome(*static_cast<TestEntity*>(first.Get()), tables),
            "UGS::RM_one_link_record_area(4 )UGS::RM_one_link_record_area(5 )UGS::RM_one_link_record_area(6 )|");
  EXPECT_EQ(Outcome(*static_cast<TestEntity*>(second.Get()), tables), "UGS::RM_double_record_area(3 )|");
}

TEST(OptionalValueWalk, ARecordsOwnAttributesGoToItNotToThePart) {
  Section section(30);
  AreaBytes bytes;
  PropertyList(bytes, section);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  VORNUgReadBaseEntityHandle entity(new TestEntity(100));
  // Two adjacent pointers again read a single list, but here the set must go to the entity and
  // leave the part's properties empty.
  ReadAttribIndexArrayDataOfOwnAttributes(r.in(), tables, {section.pointer, section.pointer}, entity.Get());
  EXPECT_TRUE(tables.partProperties.empty());
  const auto& sets = static_cast<TestEntity*>(entity.Get())->sets;
  // ASSERT stops the test here, since sets[0] below needs the element to exist.
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(Describe(sets[0]->Properties()), "T:4=;");
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(OptionalValueWalk, AssociationWalkReadsNoPointerBlockBefore29) {
  for (int version : {28, 29}) {
    Section section(version);
    AreaBytes bytes;
    // At 28 the sentinel is the very first value, while at 29 the pointer has two Ints to consume
    // before it.
    if (version >= 29) bytes.i32(0).i32(0);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    AttributeTables tables;
    VORNUgReadBaseEntityHandle entity(new TestEntity(100));
    ReadAttribIndexArrayData2(r.in(), tables, {section.pointer}, entity.Get());
    EXPECT_EQ(r.in().i32(), kSentinel) << version;
  }
}

TEST(OptionalValueWalk, NestedPmiPointersOpenTheirOwnLists) {
  Section section(30);
  AreaBytes bytes;
  // The pointer names an occurrence class: that id alone is its list, and its block (one Int) follows.
  bytes.i32(0).i16(section.occCount).i32(5).i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  VORNUgReadBaseEntityHandle entity(new TestEntity(100));
  VORNDiagnostics::Instance().Reset();
  ReadAttribIndexArrayDataForPMI(r.in(), tables, {section.pointer}, entity.Get(), true);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(OptionalValueWalk, PointersNestedWithoutEndStopAtTheDepthLimit) {
  Section section(30);
  AreaBytes bytes;
  // Each list holds one more pointer, whose block is the next round of this loop, so the nesting
  // goes on as long as the data does.
  for (int i = 0; i < 200; ++i) bytes.i32(0).i16(section.pointer).i16(-1);
  Reading r(bytes, section);
  AttributeTables tables;
  VORNUgReadBaseEntityHandle entity(new TestEntity(100));
  // The diagnostics instance is shared, so counts from earlier reads must be cleared before the
  // one below is looked up.
  VORNDiagnostics::Instance().Reset();
  EXPECT_FALSE(ReadAttribIndexArrayDataForPMI(r.in(), tables, {section.pointer}, entity.Get(), true));
  EXPECT_GE(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 1);
  // The depth has to return to zero even when the walk gives up, or the cursor would keep counting
  // levels it has left.
  EXPECT_EQ(r.in().depth(), 0);
}

TEST(OptionalValueWalk, TheBuilderTakesDisplayAttributesAndTheMatrixLinkExceptInTheAssociationWalk) {
  for (const bool association : {false, true}) {
    Section section(30);
    AreaBytes bytes;
    bytes.u32(0).u8(1).u32(3).u32(4).u32(5).u32(6);  // the int area, walked first
    bytes.u32(0).i32(8);                              // a link to the matrix object
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    AttributeTables tables;
    VORNUgReadBaseEntityHandle entity(new TestEntity(100));
    VORNUgVisualPMIPtr owned(new VORNUgVisualPMIEntityBase(entity.Get()));
    // Bound before the move, after which owned can no longer be relied on to reach the builder.
    const VORNUgVisualPMIEntityBase& builder = *owned;
    entity->SetVisualPMI(std::move(owned));
    if (association) {
      ReadAttribIndexArrayData2(r.in(), tables, {section.oneLink, section.intArea}, entity.Get());
    } else {
      EXPECT_TRUE(ReadAttribIndexArrayData(r.in(), tables, {section.oneLink, section.intArea}, entity.Get()));
    }
    EXPECT_EQ(r.in().i32(), kSentinel) << association;
    const VORNDynamicArray<int> display = association ? VORNDynamicArray<int>{} : VORNDynamicArray<int>{4, 5, 6};
    EXPECT_EQ(builder.GetDisplayAttributes(), display) << association;
    // The single link to 8 fills both matrix links in the ordinary walk. The association walk
    // consumes the same bytes but leaves both at -1, meaning no link.
    EXPECT_EQ(builder.GetMatrixLink(), association ? -1 : 8);
    EXPECT_EQ(builder.GetAnnotationPlaneMatrixLink(), association ? -1 : 8);
  }
}

TEST(OptionalValueWalk, NoEntityReadsNothing) {
  Section section(30);
  AreaBytes bytes;
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  // The list asks for a links block that was never written, so the sentinel survives only if the
  // walk returns before it reads.
  EXPECT_FALSE(ReadAttribIndexArrayData(r.in(), tables, {section.links}, nullptr));
  EXPECT_EQ(r.in().i32(), kSentinel);
}

}  // namespace
}  // namespace vornug
