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
