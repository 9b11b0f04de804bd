#include "file/record_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "file/tagged_skip.h"
#include "platform/base/diagnostics.h"

namespace vornug {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Objects 0..9 are records, 10..11 external references; even objects are colour tables.
class FakeCatalog : public ObjectCatalog {
 public:
  int ObjectCount() const override { return 10; }
  int LinkCount() const override { return 12; }
  bool IsOfKind(int n, Kind kind) const override { return kind == Kind::ColorTable && n % 2 == 0; }
  VORNReferenceCount* EntityAt(int n) const override { return n == 4 ? entity.get() : nullptr; }
  std::unique_ptr<VORNReferenceCount> entity = std::make_unique<VORNReferenceCount>();
};

std::unique_ptr<VORNUgMemStream> Stream(Bytes bytes, bool compressed) {
  auto s = std::make_unique<VORNUgMemStream>(std::move(bytes));
  s->SetCompressedFlag(compressed);
  return s;
}

TEST(RecordCursor, SkippedFieldsKeepTheirWidthsInBothModes) {
  // Int, Short, Double, Char, then a kept Int 7.
  auto plain = Stream({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 7, 0, 0, 0}, false);
  RecordCursor a(*plain, 30);
  a.skip(Int, Short, Double, Char);
  EXPECT_EQ(a.i32(), 7);

  auto packed = Stream({0x02, 0x03, 0x01, 9, 0x08}, true);
  RecordCursor b(*packed, 30);
  b.skip(Int, Short, Double, Char);
  EXPECT_EQ(b.i32(), 7);
}

TEST(RecordCursor, RunsOfEveryTypeAreSkippedByTheirWidths) {
  // Two of each type, then a kept Int 7.
  auto plain = Stream({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // Char, Long, Float
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                    // Short, Int
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // UInt, Double
                       7, 0, 0, 0},
                      false);
  RecordCursor a(*plain, 30);
  a.skip(2 * Char, 2 * Long, 2 * Float, 2 * Short, 2 * Int, 2 * UInt, 2 * Double);
  EXPECT_EQ(a.i32(), 7);

  auto packed = Stream({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // Char, Long, Float
                        0x81, 0x02, 0x03, 0xE0, 1, 2, 3, 4, 0x02,            // Short, Int
                        0x05, 0xFF, 1, 2, 3, 4, 0x01, 0x30, 0x18, 0, 0, 0, 0, 0, 0,  // UInt, Double
                        0x08},
                       true);
  RecordCursor b(*packed, 30);
  b.skip(2 * Char, 2 * Long, 2 * Float, 2 * Short, 2 * Int, 2 * UInt, 2 * Double);
  EXPECT_EQ(b.i32(), 7);

  // A run longer than the stream stops at its end; no count, or a negative one, skips nothing.
  for (const bool compressed : {false, true}) {
    auto s = Stream({1, 2, 3, 4, 5, 6}, compressed);
    RecordCursor in(*s, 30);
    in.skip(FieldRun(Char, 0), FieldRun(Int, -3));
    EXPECT_EQ(in.offset(), 0) << compressed;
    in.skip(1'000'000'000 * Double);
    EXPECT_TRUE(in.exhausted()) << compressed;
    EXPECT_EQ(in.offset(), 6) << compressed;
  }
}

TEST(RecordCursor, TaggedSkipsLandWhereFieldByFieldSkipsDo) {
  // Every compressed form of a Short, a UInt, an Int and a Double, and tags that the widths do not cover (which the
  // reads decode themselves), each in front of a kept Int 7 and room for the longest forms.
  struct Case {
    Bytes fields;
    bool winRead;
  };
  const Case cases[] = {
      {{0x05, 0x81, 0x02, 0x03, 0x8F, 0xFF, 0x04, 0x02}, true},        // Shorts and a UInt of one and two bytes
      {{0x05, 0x01, 0x03, 0x01, 0xA1, 0x02, 0x03, 0x02}, true},        // a three-byte UInt
      {{0x05, 0x01, 0x03, 0x01, 0xC0, 0x40, 0x00, 0x00, 0x02}, true},  // a four-byte UInt
      {{0x05, 0x01, 0x03, 0x01, 0xC0, 0x40, 0x00, 0x00, 0x02}, false},
      {{0x05, 0x01, 0x03, 0x01, 0x90, 0x40, 0x00, 0x00, 0x02}, true},  // a UInt form of its own
      {{0xC1, 0x01, 0x03, 0x01, 0x02, 0x02}, true},                     // a Short form of its own
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0xFE}, true},                     // Ints of one byte
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0x83, 0x01}, true},               // and of two
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0xF0, 0x01}, true},
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0xA2, 0x01, 0x02}, true},         // and of three
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0xA2, 0x01, 0x02}, false},
      {{0x05, 0x01, 0x03, 0x01, 0x02, 0xE0, 1, 2, 3, 4}, true},         // an Int form of its own
  };
  const Bytes padding(9 * 8, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (const bool padded : {true, false}) {
      Bytes bytes = cases[i].fields;
      bytes.push_back(0x08);
      if (padded) bytes.insert(bytes.end(), padding.begin(), padding.end());
      auto one = Stream(bytes, true);
      auto all = Stream(bytes, true);
      one->SetWinReadFlag(cases[i].winRead);
      all->SetWinReadFlag(cases[i].winRead);
      RecordCursor a(*one, 35);
      RecordCursor b(*all, 35);
      a.skip(Short, 3 * Short, UInt, from(36)(Double), before(36)(Int));
      SkipTagged(b, Short, 3 * Short, UInt, from(36)(Double), before(36)(Int));
      EXPECT_EQ(b.offset(), a.offset()) << i << " " << padded;
      EXPECT_EQ(b.i32(), a.i32()) << i << " " << padded;
    }
  }

  // Doubles of one, eight and four bytes, then one of a form of their own; and a plain stream, which has fixed
  // widths.
  const Bytes doubles[] = {
      {0x81, 0x30, 0x18, 0, 0, 0, 0, 0, 0, 0x02, 0x44, 1, 2, 3, 9, 0x08},
      {0x81, 0x30, 0x18, 0, 0, 0, 0, 0, 0, 0x44, 1, 2, 3, 0x12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x08},
  };
  for (const Bytes& fields : doubles) {
    for (const bool compressed : {true, false}) {
      Bytes bytes = fields;
      bytes.insert(bytes.end(), padding.begin(), padding.end());
      auto one = Stream(bytes, compressed);
      auto all = Stream(bytes, compressed);
      RecordCursor a(*one, 36);
      RecordCursor b(*all, 36);
      a.skip(3 * Double, Double, Char);
      SkipTagged(b, 3 * Double, Double, Char);
      EXPECT_EQ(b.offset(), a.offset()) << fields.size() << " " << compressed;
    }
  }

  // Runs longer than the stream, or none at all.
  auto s = Stream({1, 2, 3, 4, 5, 6}, true);
  RecordCursor in(*s, 30);
  SkipTagged(in, FieldRun(Short, 0), FieldRun(Int, -3));
  EXPECT_EQ(in.offset(), 0);
  SkipTagged(in, 1'000'000'000 * Double, 2'000'000'000 * Int);
  EXPECT_EQ(in.offset(), 6);
}

TEST(RecordCursor, VersionGatesDecideWhatIsSkipped) {
  const Bytes bytes = {0x02, 0x02, 0x08};
  for (int version : {25, 26, 30}) {
    auto s = Stream(bytes, true);
    RecordCursor in(*s, version);
    in.skip(from(26)(Int), before(30)(Int));
    // 25: one Int skipped (before 30); 26: two; 30: one (from 26).
    const int expected = version == 26 ? 7 : 1;
    EXPECT_EQ(in.i32(), expected) << version;
  }
}

TEST(RecordCursor, LinksAreRelativeCheckedAndTyped) {
  FakeCatalog catalog;
  auto s = Stream({0x42, 0x00, 0x80, 0x0B, 0x80, 0x20}, true);
  RecordCursor in(*s, 30, &catalog, 2);
  const Link four = in.link();  // one byte: 0x42 - 1 - 63 + 2
  EXPECT_EQ(four.index(), 4);
  EXPECT_TRUE(four.is(Kind::ColorTable));
  EXPECT_NE(four.as<VORNReferenceCount>(), nullptr);
  EXPECT_FALSE(in.link().valid());  // -1
  const Link external = in.link();
  EXPECT_TRUE(external.isExternal());
  EXPECT_FALSE(external.is(Kind::ColorTable));
  EXPECT_FALSE(in.link().valid());  // beyond the links of the section
  EXPECT_FALSE(in.link().valid());  // past the end
}

TEST(RecordCursor, CountsNeverExceedTheBytesLeft) {
  VORNDiagnostics::Instance().Reset();
  auto s = Stream({0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}, false);
  RecordCursor in(*s, 30, nullptr, 5, -1, "UGS::ARC");
  EXPECT_EQ(in.count(2), 2);
  ASSERT_EQ(VORNDiagnostics::Instance().Warnings().size(), 1u);
  EXPECT_NE(VORNDiagnostics::Instance().Warnings()[0].find("class UGS::ARC"), std::string::npos);
  auto n = Stream({0xF6, 0xFF, 0xFF, 0xFF}, false);
  RecordCursor negative(*n, 30);
  EXPECT_EQ(negative.count(), 0);
}

TEST(RecordCursor, VisitsRestoreThePositionAndEndsAreKnown) {
  auto s = Stream({1, 2, 3, 4, 5, 6, 7, 8}, true);
  RecordCursor in(*s, 30, nullptr, 0, 4);
  in.u8();
  {
    RecordCursor::Visit visit(in, 3, 6, 8);
    EXPECT_EQ(in.object(), 3);
    EXPECT_EQ(in.u8(), 7);
    EXPECT_EQ(in.left(), 1);
  }
  EXPECT_EQ(in.object(), 0);
  EXPECT_EQ(in.offset(), 1);
  in.skip(4 * Char);
  EXPECT_TRUE(in.overran());
  EXPECT_TRUE(in.ended());
  EXPECT_FALSE(in.exhausted());
  in.skip(10 * Char);
  EXPECT_TRUE(in.exhausted());
  EXPECT_EQ(in.i32(), -1);  // a compact Int past the end reads as the zero tag
}

TEST(RecordCursor, DepthGuardsBoundWalks) {
  auto s = Stream({}, false);
  RecordCursor in(*s, 30);
  std::vector<std::unique_ptr<RecordCursor::Depth>> guards;
  for (int i = 0; i < RecordCursor::kMaxDepth; ++i) {
    guards.push_back(std::make_unique<RecordCursor::Depth>(in));
    EXPECT_FALSE(guards.back()->tooDeep());
  }
  RecordCursor::Depth deeper(in);
  EXPECT_TRUE(deeper.tooDeep());
  guards.clear();
  EXPECT_EQ(in.depth(), 1);
}

// A catalog whose class table can change, as a reader's does when it makes another section current; it counts the
// questions asked of it.
class ChangingCatalog : public ObjectCatalog {
 public:
  int ObjectCount() const override { return 0; }
  int LinkCount() const override { return 0; }
  bool IsOfKind(int, Kind) const override { return false; }
  VORNReferenceCount* EntityAt(int) const override { return nullptr; }
  int ClassCount() const override {
    ++asked;
    return classes;
  }
  std::span<std::uint8_t> ClassAnswers(ClassQuestion) const override {
    ++asked;
    return answers;
  }
  void Change(int count, std::span<std::uint8_t> kept) {
    classes = count;
    answers = kept;
    NextGeneration();
  }

  int classes = 0;
  std::span<std::uint8_t> answers;
  mutable int asked = 0;
};

TEST(RecordCursor, KeptAnswersAreAskedOnceUntilTheCatalogChanges) {
  std::vector<std::uint8_t> first(3);
  std::vector<std::uint8_t> second(5);
  ChangingCatalog catalog;
  catalog.Change(3, first);
  auto s = Stream({0, 0, 0, 0}, true);
  CatalogAnswers kept(catalog);
  RecordCursor a(*s, 30, &catalog);
  a.keepAnswersIn(&kept);
  RecordCursor b(*s, 30, &catalog);
  b.keepAnswersIn(&kept);
  // Every cursor that keeps them, and every copy of one, finds what the first one asked.
  EXPECT_EQ(a.classCount(), 3);
  EXPECT_EQ(b.classCount(), 3);
  EXPECT_EQ(a.classAnswers(ClassQuestion::AreaCode).data(), first.data());
  EXPECT_EQ(RecordCursor(b).classAnswers(ClassQuestion::AreaCode).data(), first.data());
  EXPECT_EQ(catalog.asked, 2);

  // Once the catalog answers otherwise, they are asked again, and the new answers kept.
  catalog.Change(5, second);
  EXPECT_EQ(b.classCount(), 5);
  EXPECT_EQ(a.classAnswers(ClassQuestion::AreaCode).data(), second.data());
  EXPECT_EQ(a.classAnswers(ClassQuestion::AreaCode).size(), 5u);
  EXPECT_EQ(a.classCount(), 5);
  EXPECT_EQ(catalog.asked, 4);

  // A cursor that keeps none asks the catalog each time.
  RecordCursor alone(*s, 30, &catalog);
  EXPECT_EQ(alone.classCount(), 5);
  EXPECT_EQ(alone.classCount(), 5);
  EXPECT_EQ(catalog.asked, 6);
  RecordCursor none(*s, 30);
  EXPECT_EQ(none.classCount(), 0);
  EXPECT_TRUE(none.classAnswers(ClassQuestion::AreaCode).empty());
}

}  // namespace
}  // namespace vornug
