/*
 * Checks the parser that takes a GD&T frame text apart into characteristic, tolerance value,
 * modifiers and datum labels. The <+> marks divide a full frame into compartments: first the
 * characteristic, then the value, then the datums. Parse calls the parser with its many output
 * arguments and returns them as a Frame of plain numbers and strings, so tests can compare them
 * directly. A table of real frames comes first, then special forms, malformed texts and the token
 * parser on its own.
 */
#include "pmi/model/gdt_frame_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornug {
namespace {

// The -1 defaults mark outputs that the parser did not write, since no frame tested here yields a
// negative number.
struct Frame {
  double value = -1;
  int characteristic = -1;
  bool labelsOnly = false;
  std::vector<int> modifiers;
  int valueKind = 0;
  std::string labels;  // joined with ","
  int itemKind = -1;
  std::string trailing;
  std::vector<std::vector<int>> rows;
  double unequal = -1;
  double projected = -1;
  double maximum = -1;
};

// Mode 0 reads a whole frame from its start; mode 1 reads a later row, whose text begins with the
// datum compartments.
Frame Parse(const std::string& text, int mode = 0, int version = 40) {
  Frame f;
  VORNString t = VORNString::FromUtf8(text);
  std::vector<ZoneModifier> modifiers;
  VORNDynamicArray<VORNString> labels;
  VORNString trailing;
  ParseGdtFrameText(t, f.value, f.characteristic, f.labelsOnly, modifiers, f.valueKind, labels, f.itemKind, trailing,
                    f.rows, f.unequal, f.projected, version, f.maximum, mode);
  // The enum values become ints so that the expected lists can be written as numbers.
  for (const ZoneModifier m : modifiers) f.modifiers.push_back(static_cast<int>(m));
  for (const VORNString& label : labels) f.labels += (f.labels.empty() ? "" : ",") + label.ToUtf8();
  f.trailing = trailing.ToUtf8();
  return f;
}

using Rows = std::vector<std::vector<int>>;

// The frames of the corpus's PMI files, read by hand: characteristic, value and its kind, modifiers, datum labels.
TEST(GdtFrameText, CorpusFrames) {
  struct Case {
    const char* text;
    int characteristic;
    double value;
    int valueKind;
    std::vector<int> modifiers;
    const char* labels;
    std::size_t rows;
  };
  // In the fifth row, <&10> gives characteristic 10, 0.10 the value, <M> modifier 2, and A, B and
  // C the labels. The row count is one more than the labels, because the <+> before <&90> opens a
  // last row that stays without a label. An <O> before the number sets value kind 1 and adds no
  // modifier.
  const Case cases[] = {
      {"<&70><+><&8><+>.15<+>A<+><&90>", 8, 0.15, 0, {}, "A", 2},
      {"<&70><+><&8><+>0.05<+>A<+><&90>", 8, 0.05, 0, {}, "A", 2},
      {"<&70><+><&8><+>.010<+>A<+>B<+><&90>", 8, 0.010, 0, {}, "A,B", 3},
      {"<&70><+><&10><+>0.05<+>A<+>B<+><&90>", 10, 0.05, 0, {}, "A,B", 3},
      {"<&70><+><&10><+>0.10<M><+>A<+>B<+>C<+><&90>", 10, 0.10, 0, {2}, "A,B,C", 4},
      {"<&70><+><&10><+><O>.002<+>A<+>B<+><&90>", 10, 0.002, 1, {}, "A,B", 3},
      {"<&70><+><&10><+><O>.005<E><+>A<+>B<+>C<+><&90>", 10, 0.005, 1, {1}, "A,B,C", 4},
      {"<&70><+><&10><+><O>.005<M><+>A<+>B<+>C<+><&90>", 10, 0.005, 1, {2}, "A,B,C", 4},
      {"<&70><+><&15><+><O>.002<+>A<+><&90>", 15, 0.002, 1, {}, "A", 2},
      {"<&70><+><&2><+>.005<+><&90>", 2, 0.005, 0, {}, "", 1},
      {"<&70><+><&4><+>.005<+>A<+><&90>", 4, 0.005, 0, {}, "A", 2},
      {"<&70><+><&6><+>.016<+>A<+>B<+>C<+><&90>", 6, 0.016, 0, {}, "A,B,C", 4},
      {"<&70><+><&7><+>.008<+>A<+><&90>", 7, 0.008, 0, {}, "A", 2},
      {"<&70><+><&8><+>.010<+>A<+><&90>", 8, 0.010, 0, {}, "A", 2},
      {"<&70><+><&10><+>0.10<+>A<+>B<+>C<+><&90>", 10, 0.10, 0, {}, "A,B,C", 4},
      {"<&70><+><&10><+>0.15<M><+>A<+>B<+>C<+><&90>", 10, 0.15, 0, {2}, "A,B,C", 4},
      {"<&70><+><&10><+><O>.008<+>A<+>B<+><&90>", 10, 0.008, 1, {}, "A,B", 3},
      {"<&70><+><&10><+><O>.008<+>A<+>B<+>C<+><&90>", 10, 0.008, 1, {}, "A,B,C", 4},
      {"<&70><+><&15><+>.002<+>A<+><&90>", 15, 0.002, 0, {}, "A", 2},
      {"<&70><+><&2><+>.05<+><&90>", 2, 0.05, 0, {}, "", 1},
      {"<&70><+><&2><+>0.05<+><&90>", 2, 0.05, 0, {}, "", 1},
      {"<&70><+><&4><+>.005<+><&90>", 4, 0.005, 0, {}, "", 1},
      {"<&70><+><&6><+>.006<+>A<+>B<+><&90>", 6, 0.006, 0, {}, "A,B", 3},
      {"<&70><+><&6><+>.010<+>A<+>B<+><&90>", 6, 0.010, 0, {}, "A,B", 3},
      {"<&70><+><&6><+>.016<+><&90>", 6, 0.016, 0, {}, "", 1},
  };
  for (const Case& c : cases) {
    const Frame f = Parse(c.text);
    EXPECT_EQ(f.characteristic, c.characteristic) << c.text;
    EXPECT_DOUBLE_EQ(f.value, c.value) << c.text;
    EXPECT_EQ(f.valueKind, c.valueKind) << c.text;
    EXPECT_EQ(f.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(f.labels, c.labels) << c.text;
    EXPECT_EQ(f.rows.size(), c.rows) << c.text;
    EXPECT_EQ(f.itemKind, 0) << c.text;
    EXPECT_FALSE(f.labelsOnly) << c.text;
  }
}

TEST(GdtFrameText, TwoMarkFramesHoldOnlyLabels) {
  // The length is given because the text ends in a zero byte, at which a plain C string would
  // stop. 17 characters of frame and two control bytes make 19, and neither byte may end up in the
  // label.
  const Frame a = Parse(std::string("<&70><+>A<+><&90>\x03\0", 19));
  EXPECT_TRUE(a.labelsOnly);
  EXPECT_EQ(a.labels, "A");
  EXPECT_EQ(a.value, -1);
  EXPECT_EQ(a.characteristic, -1);
  // A label may hold spaces and digits; it is not split or read as a value.
  EXPECT_EQ(Parse("<&70><+>4X SR<+><&90>").labels, "4X SR");
  EXPECT_EQ(Parse("<&70><+>B<+><&90>").labels, "B");
  EXPECT_EQ(Parse("<&70><+>C<+><&90>").labels, "C");
}

TEST(GdtFrameText, TextBeforeTheFrameIsTrailingText) {
  // Text in front of the frame goes to trailing with its space kept, and the frame itself parses
  // as it would alone.
  const Frame f = Parse("4X <&70><+><&10><+>0.15<M><+>A<+>B<+>C<+><&90>");
  EXPECT_EQ(f.trailing, "4X ");
  EXPECT_EQ(f.characteristic, 10);
  EXPECT_DOUBLE_EQ(f.value, 0.15);
  EXPECT_EQ(f.labels, "A,B,C");
}

TEST(GdtFrameText, ValueKindsAndModifiers) {
  // <S> directly before <O> changes the value kind to 2 and is no modifier. Alone, as in the next
  // frame, it is modifier 3.
  const Frame spherical = Parse("<&70><+><&10><+><S><O>0.2<+>A<+>B<+><&90>");
  EXPECT_EQ(spherical.valueKind, 2);
  EXPECT_TRUE(spherical.modifiers.empty());
  const Frame rfs = Parse("<&70><+><&10><+><S>0.2<+>A<+>B<+><&90>");
  EXPECT_EQ(rfs.modifiers, std::vector<int>{3});
  EXPECT_DOUBLE_EQ(rfs.value, 0.2);
  // The number after <P> goes to projected, so it must not overwrite the 0.2 already read as the
  // value.
  const Frame projected = Parse("<&70><+><&10><+>0.2<P>12<+>A<+>B<+><&90>");
  EXPECT_EQ(projected.modifiers, std::vector<int>{16});
  EXPECT_DOUBLE_EQ(projected.projected, 12);
  EXPECT_DOUBLE_EQ(projected.value, 0.2);
  // <P> followed by <F> gives the single code 31, not 16 and a second code.
  EXPECT_EQ(Parse("<&70><+><&10><+>0.2<P><F><+>A<+>B<+><&90>").modifiers, (std::vector<int>{31}));
  EXPECT_EQ(Parse("<&70><+><&10><+>0.2<&F><CZ><C><+>A<+>B<+><&90>").modifiers, (std::vector<int>{4, 7, 22}));
  EXPECT_EQ(Parse("<&70><+><&10><+><#F>0.2<+>A<+>B<+><&90>").valueKind, 3);
  const Frame unequal = Parse("<&70><+><&6><+>0.2<UZ>0.1<+>A<+>B<+><&90>");
  EXPECT_EQ(unequal.modifiers, std::vector<int>{8});
  EXPECT_DOUBLE_EQ(unequal.unequal, 0.1);
  EXPECT_DOUBLE_EQ(unequal.value, 0.2);
  // <MAX> takes up a compartment of its own after the value but opens no datum row: two labels and
  // the closing mark still make 3 rows.
  const Frame maximum = Parse("<&70><+><&10><+>0.2<+><MAX>0.5<+>A<+>B<+><&90>");
  EXPECT_EQ(maximum.modifiers, std::vector<int>{17});
  EXPECT_DOUBLE_EQ(maximum.maximum, 0.5);
  EXPECT_EQ(maximum.labels, "A,B");
  EXPECT_EQ(maximum.rows.size(), 3u);
}

TEST(GdtFrameText, DatumRowsCollectTheirModifiers) {
  // Once the datums have begun, a modifier belongs to its row and not to the frame's own list.
  // Each row starts with a 0, so A<M> becomes {0, 2}; the last {0} comes from the closing mark.
  const Frame f = Parse("<&70><+><&10><+>0.2<+>A<M><+>B<S><+>C<E><+><&90>");
  EXPECT_EQ(f.labels, "A,B,C");
  EXPECT_EQ(f.rows, (Rows{{0, 2}, {0, 3}, {0, 1}, {0}}));
  EXPECT_TRUE(f.modifiers.empty());
  // A "C" inside the datum part is a label.
  EXPECT_EQ(Parse("<&70><+><&10><+>0.2<+>C<+><&90>").labels, "C");
  // A modified row without a label gets a blank one.
  EXPECT_EQ(Parse("<&70><+><&10><+>0.2<+><&F><+><&90>").labels, " ");
}

TEST(GdtFrameText, DatumsNamedMPOrSKeepTheirLabels) {
  // Only the bracketed form is a modifier. In P<S> the bare P is the label and <S> adds 3 to its
  // row, while a bare S is again a label.
  const Frame f = Parse("<&70><+><&10><+>0.2<+>M<+>P<S><+>S<+><&90>");
  EXPECT_EQ(f.labels, "M,P,S");
  EXPECT_EQ(f.rows, (Rows{{0}, {0, 3}, {0}, {0}}));
  EXPECT_TRUE(f.modifiers.empty());
}

TEST(GdtFrameText, DecimalCommaOnlyInTheValueSection) {
  // The value stands after the second <+>, and there the comma counts as a decimal point.
  EXPECT_DOUBLE_EQ(Parse("<&70><+><&10><+>0,15<+>A<+>B<+><&90>").value, 0.15);
  // Before the second "+" the comma is text.
  EXPECT_EQ(Parse("<&70><+>0,15<&10><+>A<+>B<+><&90>").value, -1);
}

TEST(GdtFrameText, LaterRowsOpenDatumCompartments) {
  // Two marks open two rows. There is no closing mark here, hence 2 and not 3.
  const Frame f = Parse("<+>A<+>B", 1);
  EXPECT_EQ(f.labels, "A,B");
  EXPECT_EQ(f.rows.size(), 2u);
  EXPECT_EQ(f.itemKind, 0);
}

TEST(GdtFrameText, HostileTextsEnd) {
  // Unclosed brackets, empty tokens, repeated marks and tokens that lack their number must all let
  // the parser come to an end.
  for (const char* text : {"", "<", "+++++", "<&>", "<&&&>", "<Z>", "<Znan>", "<UZ>", "<MAX><MAX><MAX>", "<+><-A-><-B->",
                           "<S>", "<P>", "<#F>", "\x01\x7f", "<&70><+><&10><+>inf<+>A<+><&90>"}) {
    const Frame f = Parse(text);
    // The bound catches a parser that goes on opening rows without using up text; five marks in a
    // row are the most in this list.
    EXPECT_LE(f.rows.size(), 8u) << text;
    EXPECT_NE(f.value, std::numeric_limits<double>::infinity()) << text;
  }
}

TEST(ZoneModifierToken, PlainAndAmpersandForms) {
  std::vector<ZoneModifier> codes;
  // Tokens come without their angle brackets. The last argument tells whether the ampersand form
  // is expected: &DP passes with true, while DP without the ampersand is refused.
  EXPECT_TRUE(ParseZoneModifierToken("&DP", 0, codes, true));
  EXPECT_TRUE(ParseZoneModifierToken("GI", 0, codes, false));
  EXPECT_TRUE(ParseZoneModifierToken("$OC", 0, codes, false));
  // With 1 as the second argument C is refused, although <C> in the value compartment above yields
  // code 22.
  EXPECT_FALSE(ParseZoneModifierToken("C", 1, codes, false));
  EXPECT_FALSE(ParseZoneModifierToken("&Q", 0, codes, true));
  EXPECT_FALSE(ParseZoneModifierToken("DP", 0, codes, true));
  // Refused tokens must add nothing, so exactly the three accepted codes remain, in call order.
  EXPECT_EQ(codes, (std::vector<ZoneModifier>{ZoneModifier::kDynamicProfile, ZoneModifier::kPlainGI,
                                              ZoneModifier::kOffsetCentre}));
}

}  // namespace
}  // namespace vornug
