/*
 * Checks how layer bits become answers and filters: a layer's bit is looked up in a table of
 * words, and a category's words are turned into a list of layers. Hand-built tables test the
 * lookup alone. Hand-built object records then go through ReadEsBaseParameter, where a layer
 * parameter fills the table and a category adds a filter instead. The tables hold the words twice,
 * as an array and as a list, and the helper here fills both alike so that either form of the
 * lookup finds them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

#include "attributes/layers.h"
#include "object_fixture.h"
#include "platform/base/diagnostics.h"

namespace vornug {
namespace {

using test::Record;
using testing::Header;
using testing::ObjectFixture;

// The words of an int record area after the block's leading unsigned int: the flag, the count, the words.
Record& IntArea(Record& r, const std::vector<std::uint32_t>& words) {
  r.UInt(0).Char(1).UInt(static_cast<std::uint32_t>(words.size()));
  for (std::uint32_t w : words) r.UInt(w);
  return r;
}

// Layer l is bit l % 32 of word l / 32: 40 is bit 8 of word 1, and 256 is bit 0 of word 8. The
// count must be greater than l / 32 for the highest layer, as nothing checks the index.
std::vector<std::uint32_t> LayerWords(std::initializer_list<int> layers, int count = kLayerWords) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(count), 0);
  for (int l : layers) words[static_cast<std::size_t>(l / 32)] |= std::uint32_t{1} << (l % 32);
  return words;
}

AttributeTables TableOf(std::initializer_list<int> firstRun, std::initializer_list<int> secondRun = {}) {
  AttributeTables t;
  std::vector<std::uint32_t> words = LayerWords(firstRun);
  const std::vector<std::uint32_t> second = LayerWords(secondRun);
  // The second run lies right behind the first: its word i is word i + kLayerRun of the table, so
  // layer 5 in it sets bit 5 of word kLayerRun.
  for (int i = 0; i < kLayerRun; ++i) words[static_cast<std::size_t>(i + kLayerRun)] = second[static_cast<std::size_t>(i)];
  for (std::size_t i = 0; i < words.size(); ++i) {
    t.layerTable[i] = static_cast<int>(words[i]);
    t.layerList.push_back(static_cast<int>(words[i]));
  }
  return t;
}

TEST(LayerVisibility, ReadsTheBitOfTheLayerInTheFirstRun) {
  // 31 is the last bit of word 0, 32 the first of word 1 and 256 the first of word 8, so both
  // sides of a word edge and the end of the range are covered.
  const AttributeTables t = TableOf({1, 31, 32, 33, 256});
  struct Case {
    int layer;
    bool visible;
  };
  for (const Case c : {Case{1, true}, Case{2, false}, Case{31, true}, Case{32, true}, Case{33, true}, Case{34, false},
                       Case{255, false}, Case{256, true}}) {
    EXPECT_EQ(IsThisLayerVisible(t, 40, c.layer, false), c.visible) << c.layer;
    EXPECT_EQ(IsThisLayerVisible(t, 40, c.layer, true), c.visible) << c.layer;
  }
  // Without a table no layer is visible.
  EXPECT_FALSE(IsThisLayerVisible(AttributeTables{}, 40, 1, false));
  EXPECT_FALSE(IsThisLayerVisible(AttributeTables{}, 40, 1, true));
}

TEST(LayerVisibility, ALayerOutsideTheRangeIsReportedAndNotVisible) {
  AttributeTables t = TableOf({1});
  // With all bits set, a lookup inside the table would find the layer visible, so a false has to
  // come from the check of the range.
  t.layerTable.fill(-1);
  t.layerList.assign(51, -1);
  VORNDiagnostics::Instance().Reset();
  EXPECT_FALSE(IsThisLayerVisible(t, 40, 0, false));
  EXPECT_FALSE(IsThisLayerVisible(t, 40, 257, true));
  EXPECT_FALSE(IsThisLayerVisible(t, 40, -5, true));
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 3);
}

TEST(LayerVisibility, ASolidBodyIsAlsoVisibleThroughTheSecondRunFromVersion29) {
  const AttributeTables t = TableOf({}, {5});
  // The first run is empty, so the bit for layer 5 is found only in the second. The next three
  // lines change one thing each: the version, the solid body flag and the layer.
  EXPECT_TRUE(IsThisLayerVisible(t, 29, 5, true));
  EXPECT_FALSE(IsThisLayerVisible(t, 28, 5, true));
  EXPECT_FALSE(IsThisLayerVisible(t, 29, 5, false));
  EXPECT_FALSE(IsThisLayerVisible(t, 29, 6, true));
}

TEST(LayerCategories, BecomeFiltersOfTheirLayers) {
  // Bits 1 and 2 of word 0 are layers 1 and 2; bit 0 of word 8 is layer 8 * 32 = 256.
  EXPECT_EQ(CategoryLayers(std::vector<int>{0b110, 0, 0, 0, 0, 0, 0, 0, 1}), (std::vector<int>{1, 2, 256}));
  // Layer 0 is never a layer; a word the area does not hold holds no layer.
  EXPECT_EQ(CategoryLayers(std::vector<int>{1, 1}), (std::vector<int>{32}));
  EXPECT_TRUE(CategoryLayers({}).empty());
  // Every layer, with or without the bits that hold none; one layer short of all of them.
  std::vector<int> every(256);
  std::iota(every.begin(), every.end(), 1);
  std::vector<int> words(9, -1);
  EXPECT_EQ(CategoryLayers(words), every);
  // Only the bits that stand for a layer are left: bit 0 of word 0 goes, and word 8 keeps just bit
  // 0, for 256.
  words[0] = ~1;
  words[8] = 1;
  EXPECT_EQ(CategoryLayers(words), every);
  // Word 3, bit 5 is layer 3 * 32 + 5 = 101, found at index 100 because the list starts at 1.
  words[3] &= ~(1 << 5);
  every.erase(every.begin() + 3 * 32 + 5 - 1);
  EXPECT_EQ(CategoryLayers(words), every);
  // Eight words end with layer 255, so 256 drops out as well.
  words.resize(8);
  every.pop_back();
  EXPECT_EQ(CategoryLayers(words), every);

  AttributeTables t;
  AddLayerFilter(t, {}, "Nothing");
  AddLayerFilter(t, {256, 1}, "Ends");
  VORNDynamicArray<int> all;
  for (int l = 1; l <= 256; ++l) all.push_back(l);
  AddLayerFilter(t, all, "All");
  // The empty list made no filter. The layers of Ends come out sorted, and a list of all 256
  // becomes the type for all layers, with no list of its own.
  ASSERT_EQ(t.layerFilters.size(), 2u);
  EXPECT_EQ(t.layerFilters[0].GetName(), VORNString("Ends"));
  EXPECT_EQ(t.layerFilters[0].GetType(), VORNLayerFilterC::kListedLayers);
  EXPECT_EQ(t.layerFilters[0].GetCount(), 2);
  EXPECT_EQ(t.layerFilters[0].GetLayers(), (std::vector<int>{1, 256}));
  EXPECT_EQ(t.layerFilters[1].GetType(), VORNLayerFilterC::kAllLayers);
  EXPECT_EQ(t.layerFilters[1].GetCount(), 0);
  EXPECT_TRUE(t.layerFilters[1].GetLayers().empty());
}

// One record area that the walk reads before the layer words: its block, as the area class lays it out.
struct AreaCase {
  const char* name;
  Kind kind;
  std::function<void(Record&, int version)> block;
};

// Some blocks change with the version. Version 11 adds an Int, before the count in a double area
// but after it in a link area, and the link area has another from 24 to 47, so the layouts 24 and
// 48 lie on the edges of that range.
const AreaCase kAreas[] = {
    {"DoubleArea", Kind::DoubleRecordArea,
     [](Record& r, int v) {
       r.UInt(0).Char(1);
       if (v == 11) r.Int(0);
       r.UInt(2).Double(1.5).Double(-2);
     }},
    {"EmptyDoubleArea", Kind::DoubleRecordArea, [](Record& r, int) { r.UInt(0).Char(0); }},
    {"OneIntArea", Kind::OneIntRecordArea, [](Record& r, int) { r.UInt(0).UInt(77); }},
    {"OneLinkArea", Kind::OneLinkRecordArea, [](Record& r, int) { r.UInt(0).Link(0); }},
    {"LinkArea", Kind::LinkRecordArea,
     [](Record& r, int v) {
       r.UInt(0).Char(2);
       if (v >= 24 && v < 48) r.Int(0);
       r.UInt(2);
       if (v == 11) r.Int(0);
       r.Link(0).Link(-1);
     }},
    {"OneOneWayFlink", Kind::OneOneWayFlinkRa, [](Record& r, int) { r.UInt(0).Int(5); }},
    {"StringArea", Kind::StringRecordArea,
     [](Record& r, int) { r.UInt(0).Char(0).Int(0).Char(1).Int(3).Chars("abc"); }},
    {"OptDoubles", Kind::OmOptDoubleValues, [](Record& r, int) { r.Int(0).Char(0).UInt(2).Double(1).Double(2); }},
    {"FirstPointer", Kind::OmOptPointerValue, [](Record&, int) {}},
};

struct WalkCase {
  int version;
  bool compressed;
};

class LayerParameterWalk : public ::testing::TestWithParam<std::tuple<WalkCase, int>> {};

// The layer words are read after the area the case puts in front of them: an area read wrongly misplaces them.
TEST_P(LayerParameterWalk, ReadsTheLayerWordsBehindEveryArea) {
  const auto [layout, index] = GetParam();
  const AreaCase& area = kAreas[index];
  ObjectFixture f(layout.version, layout.compressed);
  Record r;
  // Blocks are read from the last id to the first, so the area of the case must be listed second
  // for its block to stand before the layer words.
  Header(r, {f.ClassId(Kind::IntRecordArea), f.ClassId(area.kind)});
  area.block(r, layout.version);
  // 300 % 256 is 44, one of the layers looked up below.
  IntArea(r, LayerWords({3, 40, 300 % 256}));
  f.Add(Kind::Layer_parameter, r);

  AttributeTables t;
  RecordCursor& in = f.At(0);
  ReadEsBaseParameter(in, t, Kind::Layer_parameter);
  EXPECT_TRUE(in.ended());
  EXPECT_FALSE(in.overran());
  ASSERT_EQ(t.layerList.size(), 51u) << area.name;
  EXPECT_TRUE(IsThisLayerVisible(t, layout.version, 3, false));
  EXPECT_TRUE(IsThisLayerVisible(t, layout.version, 40, true));
  EXPECT_TRUE(IsThisLayerVisible(t, layout.version, 44, false));
  EXPECT_FALSE(IsThisLayerVisible(t, layout.version, 4, false));
  EXPECT_TRUE(t.layerFilters.empty());
}

INSTANTIATE_TEST_SUITE_P(Areas, LayerParameterWalk,
                         ::testing::Combine(::testing::Values(WalkCase{11, false}, WalkCase{24, false},
                                                              WalkCase{30, true}, WalkCase{48, true}),
                                            ::testing::Range(0, static_cast<int>(std::size(kAreas)))),
                         [](const auto& info) {
                           const WalkCase w = std::get<0>(info.param);
                           return std::string(kAreas[std::get<1>(info.param)].name) + "_v" +
                                  std::to_string(w.version) + (w.compressed ? "_compressed" : "");
                         });

TEST(LayerParameter, NewerObjectsWithoutALayerAreaKeepTheTableAtTheirEnd) {
  for (const bool compressed : {false, true}) {
    for (const int version : {38, 39}) {
      ObjectFixture f(version, compressed);
      Record r;
      Header(r, {});
      // With no area listed, the table stands bare behind four Shorts, without flag or count.
      // Version 39 reads it; at 38 the same bytes leave the table empty.
      r.Short(1).Short(2).Short(3).Short(4);
      for (std::uint32_t w : LayerWords({7})) r.UInt(w);
      f.Add(Kind::Layer_parameter, r);
      AttributeTables t;
      ReadEsBaseParameter(f.At(0), t, Kind::Layer_parameter);
      EXPECT_EQ(IsThisLayerVisible(t, version, 7, false), version >= 39) << version;
      EXPECT_EQ(t.layerList.size(), version >= 39 ? 51u : 0u);
    }
  }
}

TEST(LayerCategory, MakesAFilterAndLeavesTheLayerTableAlone) {
  for (const bool compressed : {false, true}) {
    ObjectFixture f(40, compressed);
    Record r;
    Header(r, {f.ClassId(Kind::IntRecordArea)});
    IntArea(r, LayerWords({1, 256}));  // 51 words, as a layer parameter's
    f.Add(Kind::Layer_category, r);
    Record shortArea;
    Header(shortArea, {f.ClassId(Kind::IntRecordArea)});
    // One word is enough for a category: 0b1100 sets bits 2 and 3, layers 2 and 3. The object
    // after it lists no area and adds no filter.
    IntArea(shortArea, {0b1100});
    f.Add(Kind::Layer_category, shortArea);
    Record empty;
    Header(empty, {});
    f.Add(Kind::Layer_category, empty);

    AttributeTables t = TableOf({9});
    for (int n = 0; n < 3; ++n) ReadEsBaseParameter(f.At(n), t, Kind::Layer_category);
    ASSERT_EQ(t.layerFilters.size(), 2u);
    EXPECT_EQ(t.layerFilters[0].GetLayers(), (std::vector<int>{1, 256}));
    EXPECT_EQ(t.layerFilters[1].GetLayers(), (std::vector<int>{2, 3}));
    // The layer parameter's table stays as it was, for both rules.
    EXPECT_EQ(t.layerList.size(), 51u);
    EXPECT_TRUE(IsThisLayerVisible(t, 40, 9, true));
    EXPECT_FALSE(IsThisLayerVisible(t, 40, 1, true));
    EXPECT_FALSE(IsThisLayerVisible(t, 40, 256, false));
  }
}

TEST(LayerParameter, AnUnknownClassIsReportedAndTheWalkGoesOn) {
  ObjectFixture f(40, false);
  Record unknown;
  // Listed last, the unknown class is met first. It has no bytes in the record, so the walk must
  // report it once, take nothing and go on to the int area.
  Header(unknown, {f.ClassId(Kind::IntRecordArea), f.ClassId("UGS::NOT_AN_AREA")});
  IntArea(unknown, LayerWords({8}));
  f.Add(Kind::Layer_parameter, unknown);

  AttributeTables t;
  VORNDiagnostics::Instance().Reset();
  ReadEsBaseParameter(f.At(0), t, Kind::Layer_parameter);
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 1);
  EXPECT_TRUE(IsThisLayerVisible(t, 40, 8, false));
}

}  // namespace
}  // namespace vornug
