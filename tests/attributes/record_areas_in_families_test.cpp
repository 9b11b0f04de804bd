// The attribute record areas that the colour-table and layer-category records carry.
#include <gtest/gtest.h>

#include "attribute_fixture.h"
#include "attributes/color_table.h"
#include "attributes/layers.h"

namespace vornug {
namespace {

TEST(ColourTableAreas, NewerTablesEnterTheColoursOfTheirComplexArea) {
  FakeSection section(40);
  const short complex = section.Add(Kind::ComplexRecordArea);
  const short clrdef = section.Add(Kind::CLRDEF);
  AreaBytes bytes;
  bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);  // the short header
  bytes.u32(0).u8(0).i32(3);
  for (const char* name : {"Background", "Red", "Green"}) {
    bytes.i16(clrdef).f64(0.5).f64(0.25).f64(0).u8(4).text(name).i32(0);
  }
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadRmEntity(r.in(), tables);
  EXPECT_EQ(GetRGBFromColorTable(tables, 0), nullptr);
  ASSERT_NE(GetRGBFromColorTable(tables, 2), nullptr);
  EXPECT_EQ(GetRGBFromColorTable(tables, 2)[0], 0.5);
  VORNString name;
  tables.colors.Colour(1)->GetName(name);
  EXPECT_EQ(name, VORNString("Red"));
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(ColourTableAreas, AreasOfOtherCodesAmongTheColoursKeepTheListInStep) {
  FakeSection section(40);
  const short complex = section.Add(Kind::ComplexRecordArea);
  const short clrdef = section.Add(Kind::CLRDEF);
  const short namrec = section.Add(Kind::NAMREC);
  AreaBytes bytes;
  bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
  bytes.u32(0).u8(0).i32(5);
  bytes.i16(clrdef).f64(1).f64(1).f64(1).u8(4).text("Background").i32(0);
  bytes.i16(namrec).u8(1).i32(3).chars("Rib").i32(0);
  // A definition without a name has no trailing Int and enters nothing.
  bytes.i16(clrdef).f64(0).f64(1).f64(0).u8(4).i32(0);
  bytes.i16(namrec).u8(0).i32(0);
  bytes.i16(clrdef).f64(0).f64(0).f64(1).u8(4).text("Blue").i32(0);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadRmEntity(r.in(), tables);
  EXPECT_EQ(tables.colors.Count(), 1u);
  ASSERT_NE(GetRGBFromColorTable(tables, 4), nullptr);
  EXPECT_EQ(GetRGBFromColorTable(tables, 4)[2], 1);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

// Names are kept as the file's bytes: an indexed name from the class's values, a name outside ASCII and one the
// value lists do not hold all come back as the text they read as.
TEST(ColourTableAreas, NamesComeBackAsTheTextTheyReadAs) {
  FakeSection section(40);
  const short complex = section.Add(Kind::ComplexRecordArea);
  const short clrdef = section.Add(Kind::CLRDEF);
  section.SetValue(100, 3, 5, VORNString(u"R\u00f6tlich"));
  AreaBytes bytes;
  bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
  bytes.u32(0).u8(0).i32(4);
  bytes.i16(clrdef).f64(1).f64(1).f64(1).u8(4).text("Background").i32(0);
  bytes.i16(clrdef).f64(0.5).f64(0).f64(0).u8(5).i32(3).i32(0);
  // An index the lists do not hold names nothing: no trailing Int, no colour.
  bytes.i16(clrdef).f64(0).f64(0.5).f64(0).u8(5).i32(9);
  bytes.i16(clrdef).f64(0).f64(0).f64(0.5).u8(4).text("Gr\xc3\xbcn \xff").i32(0);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadRmEntity(r.in(), tables);
  EXPECT_EQ(tables.colors.Count(), 2u);
  EXPECT_FALSE(tables.colors.Contains(2));
  VORNString name;
  tables.colors.Colour(1)->GetName(name);
  EXPECT_EQ(name, VORNString(u"R\u00f6tlich"));
  tables.colors.Colour(3)->GetName(name);
  EXPECT_EQ(name, VORNString::FromUtf8("Gr\xc3\xbcn \xff"));
  EXPECT_EQ(tables.colors.Rgb(3)[2], 0.5);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

// The definitions of one table share its class's value lists: each kind names its colours from its own list, and an
// index outside that list names nothing.
TEST(ColourTableAreas, IndexedNamesComeFromTheListOfTheirKind) {
  FakeSection section(40);
  const short complex = section.Add(Kind::ComplexRecordArea);
  const short clrdef = section.Add(Kind::CLRDEF);
  section.SetValue(100, 0, 5, VORNString("Background"));
  section.SetValue(100, 1, 5, VORNString("Red"));
  section.SetValue(100, 1, 6, VORNString("Rot"));
  section.SetValue(100, 2, 6, VORNString("Gelb"));
  AreaBytes bytes;
  bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
  bytes.u32(0).u8(0).i32(6);
  bytes.i16(clrdef).f64(0).f64(0).f64(0).u8(5).i32(0).i32(0);
  bytes.i16(clrdef).f64(1).f64(0).f64(0).u8(5).i32(1).i32(0);
  bytes.i16(clrdef).f64(0).f64(1).f64(0).u8(6).i32(2).i32(0);
  bytes.i16(clrdef).f64(0).f64(0).f64(1).u8(6).i32(-1);
  bytes.i16(clrdef).f64(0.5).f64(0).f64(0).u8(5).i32(2);
  bytes.i16(clrdef).f64(0).f64(0.5).f64(0).u8(6).i32(1).i32(0);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadRmEntity(r.in(), tables);
  EXPECT_EQ(tables.colors.Count(), 3u);
  const std::pair<int, const char*> named[] = {{1, "Red"}, {2, "Gelb"}, {5, "Rot"}};
  for (const auto& [number, text] : named) {
    ASSERT_TRUE(tables.colors.Colour(number).IsValid()) << number;
    VORNString name;
    tables.colors.Colour(number)->GetName(name);
    EXPECT_EQ(name, VORNString(text)) << number;
  }
  EXPECT_EQ(tables.colors.Rgb(2)[1], 1);
  EXPECT_FALSE(tables.colors.Contains(3));
  EXPECT_FALSE(tables.colors.Contains(4));
  EXPECT_EQ(r.in().i32(), kSentinel);
}

TEST(ColourTable, AColourEnteredOutOfOrderKeepsItsOwnNameAndTheFirstEntryStays) {
  ColourTable table;
  EXPECT_TRUE(table.Add(5, "Five", 0.5, 0, 0));
  EXPECT_TRUE(table.Add(2, "Two", 0.2, 0, 0));
  EXPECT_TRUE(table.Add(9, "", 0.9, 0, 0));
  EXPECT_FALSE(table.Add(5, "Again", 1, 1, 1));
  const std::pair<int, const char*> expected[] = {{2, "Two"}, {5, "Five"}, {9, ""}};
  for (const auto& [number, text] : expected) {
    VORNString name;
    ASSERT_TRUE(table.Colour(number).IsValid()) << number;
    table.Colour(number)->GetName(name);
    EXPECT_EQ(name, VORNString(text)) << number;
    EXPECT_EQ(table.Rgb(number)[0], number / 10.0) << number;
  }
  EXPECT_FALSE(table.Colour(3).IsValid());
}

TEST(LayerCategoryAreas, ACategoryIsNamedByItsOneComplexArea) {
  FakeSection section(30);
  // From version index 25 a main list whose first byte is 1 or 3 would open a value block: no record uses ids 1 to 4.
  for (int i = 1; i <= 4; ++i) section.AddNamed("UNUSED");
  const short oneComplex = section.Add(Kind::OneComplexRecordArea);
  const short namrec = section.Add(Kind::NAMREC);
  const short ints = section.Add(Kind::IntRecordArea);
  AreaBytes bytes;
  bytes.i16(0).i16(0).u32(0).i16(ints).i16(oneComplex).i16(-1);  // the full header, walked from the last id
  bytes.u32(0).i16(namrec).u8(1).i32(6).chars("Sketch").i32(0);
  bytes.u32(0).u8(1).u32(51).u32(0x6);  // layers 1 and 2
  for (int i = 1; i < 51; ++i) bytes.u32(0);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  ReadEsBaseParameter(r.in(), tables, Kind::Layer_category);
  ASSERT_EQ(tables.layerFilters.size(), 1u);
  EXPECT_EQ(tables.layerFilters[0].GetName(), VORNString("Sketch"));
  EXPECT_EQ(r.in().i32(), kSentinel);
}

}  // namespace
}  // namespace vornug
