#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "attributes/color_table.h"
#include "object_fixture.h"

namespace vornug {
namespace {

using test::Record;
using testing::Header;
using testing::ObjectFixture;

struct Entry {
  double red, green, blue;
  const char* name;  // null: the name flag is 0
};

// The colour list of an older file: header, an Int, a Char, the count, then each entry with its leading Int (which
// the first entry has only at version index 11), a Short, the components and the name.
Record ColorList(int version, std::initializer_list<Entry> entries) {
  Record r;
  Header(r, {});
  r.Int(0).Char(0).Int(static_cast<std::int32_t>(entries.size()));
  int i = 0;
  for (const Entry& e : entries) {
    if (i > 0 || version == 11) r.Int(1000 + i);
    r.Short(7).Double(e.red).Double(e.green).Double(e.blue);
    if (e.name) {
      r.Char(1).Text(e.name);
    } else {
      r.Char(0);
    }
    ++i;
  }
  return r;
}

struct ColorCase {
  int version;
  bool compressed;
};

class OldColorTable : public ::testing::TestWithParam<ColorCase> {};

// Entry 0 is never entered; the entries after it keep their number, components and name.
TEST_P(OldColorTable, EntersEveryColourButTheFirst) {
  const ColorCase c = GetParam();
  ObjectFixture f(c.version, c.compressed);
  f.Add(Kind::RmEntity, ColorList(c.version, {{0, 0, 0, "Background"}, {1, 0.5, 0, nullptr}, {0, 0, 1, "Blue"}}));

  AttributeTables t;
  RecordCursor& in = f.At(0);
  ReadRmEntity(in, t);
  EXPECT_TRUE(in.ended());
  EXPECT_FALSE(in.overran());

  EXPECT_EQ(t.colors.Count(), 2u);
  EXPECT_EQ(GetRGBFromColorTable(t, 0), nullptr);
  const double* orange = GetRGBFromColorTable(t, 1);
  ASSERT_NE(orange, nullptr);
  EXPECT_EQ(orange[0], 1);
  EXPECT_EQ(orange[1], 0.5);
  EXPECT_EQ(orange[2], 0);
  const double* blue = GetRGBFromColorTable(t, 2);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue[2], 1);
  VORNString name = "x";
  t.colors.Colour(1)->GetName(name);
  EXPECT_EQ(name, VORNString(""));
  t.colors.Colour(2)->GetName(name);
  EXPECT_EQ(name, VORNString("Blue"));
  EXPECT_EQ(t.colors.Colour(2)->GetId(), 2);
  EXPECT_EQ(GetRGBFromColorTable(t, 3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OldColorTable,
                         ::testing::Values(ColorCase{11, false}, ColorCase{12, false}, ColorCase{19, true},
                                           ColorCase{20, false}, ColorCase{25, true}, ColorCase{31, false}),
                         [](const ::testing::TestParamInfo<ColorCase>& info) {
                           return "v" + std::to_string(info.param.version) +
                                  (info.param.compressed ? "_compressed" : "_plain");
                         });

TEST(OldColorTableFault, ACountBeyondTheObjectEndsWithTheStream) {
  ObjectFixture f(20, false);
  Record r;
  Header(r, {});
  r.Int(0).Char(0).Int(1 << 30).Short(0).Double(1).Double(1).Double(1).Char(0);
  f.Add(Kind::RmEntity, r);
  AttributeTables t;
  ReadRmEntity(f.At(0), t);
  EXPECT_EQ(t.colors.Count(), 0u);
}

// Parts read one after another mostly carry the same list, whose colours may be entered again as they were read:
// every list still gives its own colours, whatever was read before it.
TEST(OldColorTable, ListsReadOneAfterAnotherEachGiveTheirOwnColours) {
  struct List {
    const char* what;
    int version;
    bool compressed;
    double blue;
    const char* name;
    bool kept = false;  // the table already holds colour 2, named "Kept"
  };
  const List lists[] = {
      {"first", 20, false, 1, "Blue"},
      {"the same again", 20, false, 1, "Blue"},
      {"the same into a table that holds a colour", 20, false, 1, "Blue", true},
      {"another name", 20, false, 1, "Bleu"},
      {"another component", 20, false, 0.5, "Bleu"},
      {"another version", 11, false, 0.5, "Bleu"},
      {"compressed", 25, true, 0.5, "Bleu"},
      {"compressed again", 25, true, 0.5, "Bleu"},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.what);
    ObjectFixture f(l.version, l.compressed);
    f.Add(Kind::RmEntity, ColorList(l.version, {{0, 0, 0, "Background"}, {1, 0.5, 0, nullptr}, {0, 0, l.blue, l.name}}));
    AttributeTables t;
    if (l.kept) t.colors.Add(2, "Kept", 0, 0, 0);
    RecordCursor& in = f.At(0);
    ReadRmEntity(in, t);
    EXPECT_TRUE(in.ended());
    EXPECT_FALSE(in.overran());
    ASSERT_EQ(t.colors.Count(), 2u);
    EXPECT_EQ(GetRGBFromColorTable(t, 1)[1], 0.5);
    EXPECT_EQ(GetRGBFromColorTable(t, 2)[2], l.kept ? 0 : l.blue);
    VORNString name;
    t.colors.Colour(2)->GetName(name);
    EXPECT_EQ(name, VORNString(l.kept ? "Kept" : l.name));
  }
}

TEST(ColorTable, TheFirstEntryForANumberStays) {
  AttributeTables t;
  t.colors.Add(4, "First", 1, 0, 0);
  ObjectFixture f(20, false);
  f.Add(Kind::RmEntity, ColorList(20, {{0, 0, 0, nullptr}, {0, 1, 0, nullptr}, {0, 0, 0, nullptr},
                                       {0, 0, 0, nullptr}, {0, 1, 1, "Second"}}));
  ReadRmEntity(f.At(0), t);
  ASSERT_NE(GetRGBFromColorTable(t, 4), nullptr);
  EXPECT_EQ(GetRGBFromColorTable(t, 4)[0], 1);
  EXPECT_EQ(GetRGBFromColorTable(t, 1)[1], 1);
}

// Numbers entered out of order still find their own colour, and a number entered twice keeps its first.
TEST(ColorTable, NumbersInAnyOrderFindTheirOwnColour) {
  ColourTable table;
  struct Entry {
    int number;
    const char* name;
    double red;
    bool entered;
  };
  const Entry entries[] = {{5, "five", 0.5, true},  {2, "two", 0.2, true},  {9, "nine", 0.9, true},
                           {2, "again", 1, false},  {7, "seven", 0.7, true}, {1, "one", 0.1, true},
                           {9, "again", 1, false}, {-4, "minus", 0.4, true}};
  for (const Entry& e : entries) EXPECT_EQ(table.Add(e.number, e.name, e.red, 0, 1), e.entered) << e.number;
  EXPECT_EQ(table.Count(), 6u);
  for (const Entry& e : entries) {
    if (!e.entered) continue;
    ASSERT_NE(table.Rgb(e.number), nullptr) << e.number;
    EXPECT_EQ(table.Rgb(e.number)[0], e.red) << e.number;
    const VORNUgColorHandle colour = table.Colour(e.number);
    ASSERT_TRUE(colour.IsValid());
    VORNString name;
    colour->GetName(name);
    EXPECT_EQ(name, VORNString(e.name));
    EXPECT_EQ(colour->GetId(), e.number);
  }
  for (int missing : {0, 3, 6, 8, 10, -1, 1 << 30, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(table.Rgb(missing), nullptr) << missing;
    EXPECT_FALSE(table.Contains(missing)) << missing;
    EXPECT_FALSE(table.Colour(missing).IsValid()) << missing;
  }
}

// Numbers from 1 without gaps, as files give them, and then one past a gap.
TEST(ColorTable, DenseNumbersAndAGapFindTheirOwnColour) {
  ColourTable table;
  for (int n = 1; n <= 4; ++n) table.Add(n, "dense", n / 10.0, 0, 0);
  table.Add(6, "after the gap", 0.6, 0, 0);
  for (int n : {1, 2, 3, 4, 6}) {
    ASSERT_NE(table.Rgb(n), nullptr) << n;
    EXPECT_EQ(table.Rgb(n)[0], n / 10.0) << n;
  }
  for (int missing : {0, 5, 7, -1}) EXPECT_EQ(table.Rgb(missing), nullptr) << missing;
}

}  // namespace
}  // namespace vornug
