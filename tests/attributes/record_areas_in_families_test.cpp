// The attribute record areas that the colour-table and layer-category records carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Parts read one after another mostly carry the same colour table, in areas whose class id differs from part to
// part; its colours may be taken as they were read before. Every table still gives its own colours, whatever was
// read before it.
TEST(ColourTableAreas, TablesReadOneAfterAnotherEachGiveTheirOwnColours) {
  struct Table {
    const char* what;
    int version = 40;
    bool compressed = false;
    int classesBefore = 0;  // classes ahead of the colour definition's, which move its id
    double red = 0.5;
    const char* spelled = "Red";  // colour 1's name
    const char* listed = "Blue";  // colour 2's name, at index 4 of the first list from version index 34 on
    bool listHolds = true;        // the lists hold colour 2's name, whose trailing Int the bytes hold either way
    bool kept = false;            // the table already holds colour 2, named "Kept"
  };
  const Table tables[] = {
      {"first"},
      {"the same again"},
      {"the same into a table that holds a colour", 40, false, 0, 0.5, "Red", "Blue", true, true},
      {"the same again", 40},
      {"another class id", 40, false, 3},
      {"another component", 40, false, 3, 0.25},
      {"another spelled name", 40, false, 3, 0.25, "Rouge"},
      {"another listed name", 40, false, 3, 0.25, "Rouge", "Bleu"},
      {"a listed name the lists do not hold", 40, false, 3, 0.25, "Rouge", "Bleu", false},
      {"another listed name again", 40, false, 3, 0.25, "Rouge", "Bleu"},
      {"names spelled before listed names", 33, false, 3, 0.25, "Rouge", "Bleu"},
      {"names spelled again", 33, false, 3, 0.25, "Rouge", "Bleu"},
      {"compressed", 40, true, 3, 0.25, "Rouge", "Bleu"},
      {"compressed again", 40, true, 1, 0.25, "Rouge", "Bleu"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    FakeSection section(t.version);
    for (int i = 0; i < t.classesBefore; ++i) section.AddNamed("UNUSED");
    const short complex = section.Add(Kind::ComplexRecordArea);
    const short clrdef = section.Add(Kind::CLRDEF);
    const bool listing = t.version >= 34;
    if (listing && t.listHolds) section.SetValue(100, 4, 5, VORNString(t.listed));
    AreaBytes bytes(t.compressed);
    bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
    bytes.u32(0).u8(0).i32(4);
    bytes.i16(clrdef).f64(1).f64(1).f64(1).u8(4).text("Background").i32(0);
    bytes.i16(clrdef).f64(t.red).f64(0).f64(0).u8(4).text(t.spelled).i32(0);
    if (listing) {
      bytes.i16(clrdef).f64(0).f64(0).f64(1).u8(5).i32(4).i32(0);
    } else {
      bytes.i16(clrdef).f64(0).f64(0).f64(1).u8(5).text(t.listed).i32(0);
    }
    bytes.i16(clrdef).f64(0).f64(1).f64(0).u8(4).text("Green").i32(0);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    AttributeTables colours;
    if (t.kept) colours.colors.Add(2, "Kept", 0, 0, 0);
    ReadRmEntity(r.in(), colours);
    VORNString name;
    ASSERT_TRUE(colours.colors.Contains(1));
    EXPECT_EQ(colours.colors.Rgb(1)[0], t.red);
    colours.colors.Colour(1)->GetName(name);
    EXPECT_EQ(name, VORNString(t.spelled));
    if (!t.listHolds) {
      // Colour 2 names nothing and has no trailing Int: the Int it has is taken for the next area's id, which no
      // code bears, and ends the run.
      EXPECT_EQ(colours.colors.Count(), 1u);
      continue;
    }
    ASSERT_EQ(colours.colors.Count(), 3u);
    EXPECT_EQ(colours.colors.Rgb(2)[2], t.kept ? 0 : 1);
    colours.colors.Colour(2)->GetName(name);
    EXPECT_EQ(name, VORNString(t.kept ? "Kept" : t.listed));
    EXPECT_EQ(colours.colors.Rgb(3)[1], 1);
    colours.colors.Colour(3)->GetName(name);
    EXPECT_EQ(name, VORNString("Green"));
    EXPECT_EQ(r.in().i32(), kSentinel);
  }
}

// Listed names are taken from the class's value lists, which lie apart from the table: a table whose areas repeat
// those of a table read before still names its colours from its own lists, also where the same bytes of the lists
// are read otherwise at another version, and where lists read before were cut by the stream's end.
TEST(ColourTableAreas, TablesWithListedNamesTakeThemFromTheirOwnLists) {
  struct Table {
    const char* what;
    int version = 40;
    bool compressed = false;
    const char* first = "Blue";      // at index 1 of the first list: colour 1's name
    const char* second = "NX_Blau";  // at index 0 of the second list: colour 2's name, read without "NX_" from 38
    std::size_t cut = 0;             // the stream ends this many bytes before the lists' end
  };
  const Table tables[] = {
      {"first"},
      {"the same again"},
      {"another name in the first list", 40, false, "Azul"},
      {"that name again", 40, false, "Azul"},
      {"another name in the second list", 40, false, "Azul", "NX_Bleu"},
      {"the same lists below the version that drops the prefix", 36, false, "Azul", "NX_Bleu"},
      {"the same lists again below it", 37, false, "Azul", "NX_Bleu"},
      {"the same lists from it on again", 39, false, "Azul", "NX_Bleu"},
      {"compressed", 40, true, "Azul", "NX_Bleu"},
      {"compressed again", 40, true, "Azul", "NX_Bleu"},
      {"lists cut inside colour 2's name", 40, false, "Cyan", "NX_Bleu", 2},
      {"the same lists whole", 40, false, "Cyan", "NX_Bleu"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    FakeSection section(t.version);
    const short complex = section.Add(Kind::ComplexRecordArea);
    const short clrdef = section.Add(Kind::CLRDEF);
    AreaBytes bytes(t.compressed);
    bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
    bytes.u32(0).u8(0).i32(4);
    bytes.i16(clrdef).f64(1).f64(1).f64(1).u8(4).text("Background").i32(0);
    bytes.i16(clrdef).f64(0).f64(0).f64(1).u8(5).i32(1).i32(0);
    bytes.i16(clrdef).f64(0).f64(1).f64(0).u8(6).i32(0).i32(0);
    bytes.i16(clrdef).f64(1).f64(0).f64(0).u8(4).text("Red").i32(0);
    bytes.i32(kSentinel);
    const long start = static_cast<long>(bytes.size());
    bytes.i32(2).i32(1).text("Grey").text(t.first).text(t.second);
    // The catalog gives what its lists read as: the second without its prefix from version index 38, a value cut
    // by the stream's end as far as it goes.
    std::string second = t.second;
    if (t.version >= kUnprefixedValuesVersion && second.starts_with("NX_")) second.erase(0, 3);
    second.resize(second.size() - t.cut);
    section.SetValue(100, 0, 5, VORNString("Grey"));
    section.SetValue(100, 1, 5, VORNString(t.first));
    section.SetValue(100, 0, 6, VORNString::FromUtf8(second));
    section.SetValuesStart(start);
    // More of the section follows the lists, unless the stream ends inside them.
    std::vector<std::uint8_t> file = bytes.bytes();
    if (t.cut > 0) {
      file.resize(file.size() - t.cut);
    } else {
      file = bytes.i32(kSentinel).bytes();
    }
    VORNUgMemStream stream(file);
    stream.SetCompressedFlag(t.compressed);
    RecordCursor in(stream, t.version, &section, 100, start);
    AttributeTables colours;
    ReadRmEntity(in, colours);
    ASSERT_EQ(colours.colors.Count(), 3u);
    const std::pair<int, std::string> named[] = {{1, t.first}, {2, second}, {3, "Red"}};
    for (const auto& [number, text] : named) {
      VORNString name;
      colours.colors.Colour(number)->GetName(name);
      EXPECT_EQ(name, VORNString::FromUtf8(text)) << number;
    }
    EXPECT_EQ(colours.colors.Rgb(2)[1], 1);
    EXPECT_EQ(in.i32(), kSentinel);
  }
}

// A table read again, right after itself, gives the colours it gave the first time: also where its run of colour
// definitions is broken by another code, by a definition too long to be taken as read before, or ends on another
// code; and a table that begins as the one before it and goes on otherwise gives its own colours.
TEST(ColourTableAreas, ATableReadAgainGivesWhatItGaveFirst) {
  // One area: a colour definition (a name, or none), or a name record when `other`.
  struct Area {
    const char* name = "";
    double red = 0;
    bool other = false;
  };
  const std::string longName(300, 'x');
  struct Table {
    const char* what;
    std::vector<Area> areas;
  };
  const Table tables[] = {
      {"another code among the colours", {{"Background"}, {"Red", 1}, {"", 0, true}, {"Blue", 0.5}, {"Grey", 0.25}}},
      {"a long definition among the colours", {{"Background"}, {"Red", 1}, {longName.c_str(), 0.75}, {"Blue", 0.5}}},
      {"the same start, then other colours", {{"Background"}, {"Red", 1}, {"Green", 0.2}, {"Blue", 0.4}}},
      {"a definition that names nothing", {{"Background"}, {"", 1}, {"Blue", 0.5}}},
      {"another code last", {{"Background"}, {"Red", 1}, {"Blue", 0.5}, {"", 0, true}}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    FakeSection section(40);
    const short complex = section.Add(Kind::ComplexRecordArea);
    const short clrdef = section.Add(Kind::CLRDEF);
    const short namrec = section.Add(Kind::NAMREC);
    AreaBytes bytes;
    bytes.i16(0).i16(0).u32(0).i16(complex).i16(-1);
    bytes.u32(0).u8(0).i32(static_cast<std::int32_t>(t.areas.size()));
    for (const Area& a : t.areas) {
      if (a.other) {
        bytes.i16(namrec).u8(1).i32(3).chars("Rib").i32(0);
      } else if (*a.name == 0) {
        bytes.i16(clrdef).f64(a.red).f64(0).f64(0).u8(4).i32(0);
      } else {
        bytes.i16(clrdef).f64(a.red).f64(0).f64(0).u8(4).text(a.name).i32(0);
      }
    }
    bytes.i32(kSentinel);
    for (int read = 0; read < 3; ++read) {
      SCOPED_TRACE(read);
      Reading r(bytes, section);
      AttributeTables colours;
      ReadRmEntity(r.in(), colours);
      std::size_t named = 0;
      for (std::size_t i = 1; i < t.areas.size(); ++i) {
        const Area& a = t.areas[i];
        const int number = static_cast<int>(i);
        if (a.other || *a.name == 0) {
          EXPECT_FALSE(colours.colors.Contains(number)) << number;
          continue;
        }
        ++named;
        ASSERT_TRUE(colours.colors.Contains(number)) << number;
        EXPECT_EQ(colours.colors.Rgb(number)[0], a.red) << number;
        VORNString name;
        colours.colors.Colour(number)->GetName(name);
        EXPECT_EQ(name, VORNString(a.name)) << number;
      }
      EXPECT_EQ(colours.colors.Count(), named);
      EXPECT_EQ(r.in().i32(), kSentinel);
    }
  }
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
