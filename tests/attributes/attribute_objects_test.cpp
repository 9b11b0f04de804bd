/*
 * Checks how one attribute object is decoded into a property, and how a list of such objects
 * becomes a property set. A test lays out bytes by hand with AreaBytes, declares the classes in a
 * FakeSection, and runs the reader through a Reading cursor. The property is then compared as text
 * through Describe. Where a sentinel follows the bytes under test, reading it back intact shows
 * that the reader stopped exactly where the next data begins. Diagnostics are shared by the whole
 * process, so a test that counts assertions resets them first.
 */
#include "attributes/attribute_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "attribute_fixture.h"
#include "platform/base/diagnostics.h"

namespace vornug {
namespace {

// One object layout and the property it must give. The version chooses both the class name in the
// fake section and the width of the leading number.
struct Case {
  const char* name;
  int version;
  Kind kind;
  std::function<void(AreaBytes&)> fields;  // after the leading number
  // The Describe text, as in "Cat|Count:52=12;": category and bar if there is one, title, type
  // number, value. Empty means that no valid property may come back, though the bytes must still
  // be consumed.
  std::string expected;
};

// Date months are stored from zero, so the bytes 0 and 5 give "1/5". In heavy classes the extra
// Ints come before the category; the number of Ints differs by type, and one too many or too few
// would shift the category text and the sentinel.
const Case kCases[] = {
    {"string", 32, Kind::Attr_LWStringTAttribute, [](AreaBytes& b) { Text(Text(b, "Maker"), "ACME"); },
     "Maker:51=ACME;"},
    {"string with a category", 32, Kind::Attr_LWStringCAttribute,
     [](AreaBytes& b) { Text(Text(Text(b, "Maker"), "ACME"), "Shop"); }, "Shop|Maker:51=ACME;"},
    {"string whose value text fails before 34", 33, Kind::Attr_LWStringTAttribute,
     [](AreaBytes& b) { Text(b, "Maker").u8(2).u8(3); }, ""},
    {"string by value index from 34", 34, Kind::Attr_LWStringTAttribute,
     [](AreaBytes& b) { Text(b, "Maker").u8(5).i32(2); }, "Maker:51=Indexed;"},
    {"integer", 32, Kind::Attr_LWIntTAttribute, [](AreaBytes& b) { Text(b, "Count").u32(12); }, "Count:52=12;"},
    {"heavy integer with a category", 32, Kind::Attr_HWIntCAttribute,
     [](AreaBytes& b) { Text(b, "Count").u32(12).i32(0).i32(0); Text(b, "Cat"); }, "Cat|Count:52=12;"},
    {"double", 32, Kind::Attr_LWDoubleTAttribute, [](AreaBytes& b) { Text(b, "Mass").f64(2.5).i32(0); },
     "Mass:50=2.5;"},
    {"heavy double with a category", 32, Kind::Attr_HWDoubleCAttribute,
     [](AreaBytes& b) { Text(b, "Mass").f64(2.5).i32(0).i32(0).i32(0); Text(b, "Cat"); }, "Cat|Mass:50=2.5;"},
    {"null with a category", 32, Kind::Attr_LWNullCAttribute, [](AreaBytes& b) { Text(Text(b, "Flag"), "Cat"); },
     "Cat|Flag:4=;"},
    {"bool 7 is true", 32, Kind::Attr_LWBoolTAttribute, [](AreaBytes& b) { Text(b, "On").u8(7); }, "On:53=True;"},
    {"date", 32, Kind::Attr_LWDateTAttribute,
     [](AreaBytes& b) { Text(b, "Made").i16(2019).u8(0).u8(5).u8(7).u8(3).u8(9); }, "Made:54=1/5/2019 7:3:9 GMT;"},
    {"heavy date has one Int before its category", 32, Kind::Attr_HWDateCAttribute,
     [](AreaBytes& b) { Text(b, "Made").i16(2019).u8(0).u8(5).u8(7).u8(3).u8(9).i32(0); Text(b, "Cat"); },
     "Cat|Made:54=1/5/2019 7:3:9 GMT;"},
    {"heavy string with a category", 32, Kind::Attr_HWStringCAttribute,
     [](AreaBytes& b) { Text(Text(b, "Maker"), "ACME").i32(0).i32(0); Text(b, "Cat"); }, "Cat|Maker:51=ACME;"},
    {"int with a linked title gives nothing", 32, Kind::Attr_LWIntDAttribute, [](AreaBytes& b) { b.i32(1).i32(2); },
     ""},
    {"a short leading number before 32", 31, Kind::Attr_LWIntTAttribute, [](AreaBytes& b) { Text(b, "N").u32(1); },
     "N:52=1;"},
};

TEST(AttributeObjects, EachClassReadsItsFieldsAndYieldsItsProperty) {
  for (const Case& c : kCases) {
    FakeSection section(c.version);
    // This entry answers the case that stores kind 5 and index 2 instead of characters; object 100
    // is the default object of Reading, so the lookup matches.
    section.SetValue(100, 2, 5, "Indexed");
    const short id = section.Add(c.kind);
    AreaBytes bytes;
    // The leading number is a two-byte Short up to version 31 and a four-byte number from 32 on.
    // Writing the wrong width would misalign every field that the case adds.
    if (c.version < 32) {
      bytes.i16(0);
    } else {
      bytes.u32(0);
    }
    c.fields(bytes);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    const VORNUgPropertyHandle p = ReadUgAttrProperty(r.in(), 100, id, c.version);
    EXPECT_EQ(p.IsValid() ? Describe({p}) : std::string(), c.expected) << c.name;
    // Checked for cases without a property too: a reader that gives up early would leave the
    // cursor short of the next object.
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name;
  }
}

// The kept answers are sized by the class count when a question is first asked, so all classes,
// the unknown one included, have to be added before the first read.
TEST(AttributeObjects, ASectionKeepsHowEachClassIsReadAndReadsItsObjectsAlike) {
  // The classes of one version side by side, each object read twice: the second time by the kept answer.
  FakeSection section(32);
  section.KeepAnswers();
  section.SetValue(100, 2, 5, "Indexed");
  std::vector<std::pair<const Case*, short>> classes;
  for (const Case& c : kCases) {
    if (c.version == 32) classes.emplace_back(&c, section.Add(c.kind));
  }
  const short unknown = section.AddNamed("UGS::Attr::Attribute");
  AreaBytes bytes;
  for (int round = 0; round < 2; ++round) {
    // u32 returns the same AreaBytes, so the leading number is written before the case adds its
    // fields.
    for (const auto& [c, id] : classes) c->fields(bytes.u32(0));
    // The unknown class contributes its leading number alone, since that is all the reader takes
    // from such an object.
    bytes.u32(0);
  }
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  VORNDiagnostics::Instance().Reset();
  for (int round = 0; round < 2; ++round) {
    for (const auto& [c, id] : classes) {
      const VORNUgPropertyHandle p = ReadUgAttrProperty(r.in(), 100, id, 32);
      EXPECT_EQ(p.IsValid() ? Describe({p}) : std::string(), c->expected) << c->name << " in round " << round;
    }
    EXPECT_FALSE(ReadUgAttrProperty(r.in(), 100, unknown, 32).IsValid());
  }
  // One count per round: an answer kept from the first round must not silence the assertion in the
  // second.
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgReadUtil"), 2);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

// The year is written low byte first: 0x07E5 is 2021. The month byte 10 counts from zero and so
// prints as 11.
TEST(AttributeObjects, ADatesYearIsTwoPlainBytesAlsoInACompressedSection) {
  for (const bool compressed : {false, true}) {
    FakeSection section(32);
    const short id = section.Add(Kind::Attr_LWDateTAttribute);
    AreaBytes bytes(compressed);
    bytes.u32(0);
    // 2021 as the file stores it: E5 07, which as a compact Short would read 25863.
    Text(bytes, "Translation Date").u8(0xE5).u8(0x07).u8(10).u8(3).u8(14).u8(30).u8(0).i32(kSentinel);
    Reading r(bytes, section);
    const VORNUgPropertyHandle p = ReadUgAttrProperty(r.in(), 100, id, 32);
    ASSERT_TRUE(p.IsValid());
    EXPECT_EQ(Describe({p}), "Translation Date:54=11/3/2021 14:30:0 GMT;") << compressed;
    EXPECT_EQ(r.in().i32(), kSentinel) << compressed;
  }
}

// The title is given as an object number, here 5, whose bytes lie after the sentinel. The reader
// has to jump there, join the two texts as "A|B", and return for the value.
TEST(AttributeObjects, ALinkedTitleJoinsTheLinkedObjectsTwoTexts) {
  for (int version : {32, 33}) {
    FakeSection section(version);
    const short id = section.Add(Kind::Attr_LWStringDAttribute);
    AreaBytes bytes;
    bytes.u32(0).i32(5);
    Text(bytes, "value").i32(kSentinel);
    // Object 5 starts here, at 22 in this plain section: 4 for the leading number, 4 for the link,
    // 10 for the text "value" and 4 for the sentinel.
    const long linked = static_cast<long>(bytes.size());
    bytes.i32(0);
    Text(bytes, "A");
    // At version 33 two further bytes stand between the texts; without skipping them the second
    // text would be read from the wrong place.
    if (version >= 33) bytes.u8(9).u8(9);
    Text(bytes, "B");
    // The end is the current size, so the bounds must be set after the last byte of the linked
    // object is written.
    section.SetBounds(5, linked, static_cast<long>(bytes.size()));
    Reading r(bytes, section);
    const VORNUgPropertyHandle p = ReadUgAttrProperty(r.in(), 100, id, version);
    ASSERT_TRUE(p.IsValid());
    EXPECT_EQ(Describe({p}), "A|B:51=value;") << version;
    EXPECT_EQ(r.in().i32(), kSentinel) << "the visit comes back";
  }
  FakeSection section(33);
  AreaBytes none;
  Reading r(none, section);
  VORNString title;
  // A link of -1 names no object. The title falls back to a fixed word, and the stream is empty,
  // so nothing can come from it.
  ReadUgAttrTitleFromLink(title, -1, r.in(), 33);
  EXPECT_EQ(title, VORNString("TITLE"));
}

TEST(AttributeObjects, AnUnknownClassIsCountedAndYieldsNothing) {
  FakeSection section(32);
  const short id = section.AddNamed("UGS::Attr::Attribute");
  AreaBytes bytes;
  bytes.u32(0).i32(kSentinel);
  VORNDiagnostics::Instance().Reset();
  Reading r(bytes, section);
  EXPECT_FALSE(ReadUgAttrProperty(r.in(), 100, id, 32).IsValid());
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgReadUtil"), 1);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(UserPropertiesFromAttributes, ReadsTheListBackwardsAndFilesTheSet) {
  FakeSection section(32);
  for (int i = 1; i < 12; ++i) section.AddNamed("FILLER");
  const short title = section.Add(Kind::Attr_LWNullTAttribute);  // 12
  const short count = section.Add(Kind::Attr_LWIntTAttribute);   // 13
  AreaBytes bytes;
  bytes.i32(0).i16(title).i16(count).i16(-1);
  // The id list runs title, count, -1, yet the bytes of the count object come first, because the
  // reader takes the ids from last to first. A forward reading would apply the null class to the
  // integer's bytes.
  Text(bytes.u32(0), "Count").u32(3);
  Text(bytes.u32(0), "Flag").i32(kSentinel);

  AttributeTables tables;
  {
    Reading r(bytes, section);
    ReadUserPropertiesFromAttributes(r.in(), 100, tables, 32, nullptr);
    ASSERT_EQ(tables.partProperties.size(), 1u);
    EXPECT_EQ(Describe(tables.partProperties[0]->Properties()), "Count:52=3;Flag:4=;");
    EXPECT_EQ(r.in().i32(), kSentinel);
  }
  {
    Reading r(bytes, section);
    VORNUgReadBaseEntityHandle owner(new TestEntity(100));
    // With an owner the set goes to that entity, so the part's list, shared with the block above,
    // stays at one.
    ReadUserPropertiesFromAttributes(r.in(), 100, tables, 32, owner.Get());
    EXPECT_EQ(static_cast<TestEntity*>(owner.Get())->sets.size(), 1u);
    EXPECT_EQ(tables.partProperties.size(), 1u);
  }
  {
    Reading r(bytes, section);
    ReadUserPropertiesFromAttributes(r.in(), 100, tables, 28, nullptr);
    EXPECT_EQ(r.in().offset(), 0) << "nothing before 29";
  }
}

TEST(UserPropertiesFromAttributes, AnInvalidIdRewindsAndReadsOneInt) {
  FakeSection section(32);
  const short title = section.Add(Kind::Attr_LWNullTAttribute);
  AreaBytes bytes;
  bytes.i32(0).i16(title).i16(0).i16(-1).i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadUserPropertiesFromAttributes(r.in(), 100, tables, 32, nullptr);
  EXPECT_TRUE(tables.partProperties.empty());
  // Offset 8 is the opening Int (4 bytes) plus one Int read again from the start of the id list.
  // Id 0 is invalid because class ids start at 1.
  EXPECT_EQ(r.in().offset(), 8);
}

}  // namespace
}  // namespace vornug
