/*
 * Checks the splitting of text at a changeable set of separators, and the reading and writing of
 * plain decimal numbers. The tables and expected strings fix the edge cases: empty tokens,
 * malformed or oversized numbers, and widths or decimals out of range.
 */
#include "platform/base/text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  // The end is tested before each token, so a separator that closes the text leaves no empty token
  // after it: "a>" gives just "a".
  for (VORNTextTokens in(text, separators); !in.AtEnd();) out.emplace_back(in.Next());
  return out;
}

TEST(TextTokens, SplitAtAnySeparatorAndConsumeIt) {
  EXPECT_EQ(Tokens("<&70><+>A", "<>!"), (std::vector<std::string>{"", "&70", "", "+", "A"}));
  EXPECT_EQ(Tokens("a>", "<>"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Tokens("", "<>").empty());
  VORNTextTokens in("<$s>30'15\"", "<>");
  // The empty token before '<' is skipped and the '>' after "$s" consumed, so the new separators
  // set next apply from "30" onwards.
  EXPECT_EQ(in.NextNonEmpty(), "$s");
  in.SetSeparators("'");
  EXPECT_EQ(in.Next(), "30");
  in.SetSeparators("\"");
  EXPECT_EQ(in.Next(), "15");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.Next(), "");
  EXPECT_EQ(in.NextNonEmpty(), "");
}

TEST(NumberText, RecognisesDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool integer;
    bool real;
    double value;
  };
  const Case cases[] = {
      {"10", true, true, 10},       {"-3", true, true, -3},        {"+0.012", false, true, 0.012},
      {".005", false, true, 0.005}, {"12.", false, true, 12},      {"-0", true, true, 0},
      {"0.15", false, true, 0.15},  {"", false, false, 0},         {".", false, false, 0},
      {"+", false, false, 0},       {"1e5", false, false, 0},      {"inf", false, false, 0},
      {"nan", false, false, 0},     {"0x10", false, false, 0},     {"1.2.3", false, false, 0},
      {" 1", false, false, 0},      {"1 ", false, false, 0},       {"0,5", false, false, 0},
      {"99999999999", false, true, 99999999999.0},
  };
  for (const Case& c : cases) {
    // An integer must also fit an int: 99999999999 is too large and counts as a real only, as does
    // "12." for its point.
    int n = 0;
    double d = 0;
    EXPECT_EQ(VORNNumberText::IsInteger(c.text, &n), c.integer) << c.text;
    EXPECT_EQ(VORNNumberText::IsReal(c.text, &d), c.real) << c.text;
    if (c.real) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    }
  }
  // Hundreds of digits are still a finite number; more than a double holds is none.
  EXPECT_TRUE(VORNNumberText::IsReal(std::string(300, '9')));
  EXPECT_FALSE(VORNNumberText::IsReal(std::string(400, '9')));
}

TEST(NumberText, PrecisionAndFixedNotation) {
  // The result is one unit of the last decimal written: two decimals give 0.01, and a number
  // without decimals gives 0.
  EXPECT_DOUBLE_EQ(VORNNumberText::Precision("0.05"), 0.01);
  EXPECT_DOUBLE_EQ(VORNNumberText::Precision("+0.012"), 0.001);
  EXPECT_DOUBLE_EQ(VORNNumberText::Precision("12"), 0.0);
  EXPECT_EQ(VORNNumberText::Fixed(3.14159, 6, 2), "  3.14");
  // The tie at -2.5 goes to the even neighbour, -2, and not away from zero.
  EXPECT_EQ(VORNNumberText::Fixed(-2.5, 0, 0), "-2");
  // 1e300 has 301 digits before the point; with the point and 20 decimals that makes 322
  // characters.
  EXPECT_EQ(VORNNumberText::Fixed(1e300, 0, 20).size(), 322u);
  // A width of 1000 is held to 64 characters, and a negative number of decimals is accepted.
  EXPECT_EQ(VORNNumberText::Fixed(1.0, 1000, -5).size(), 64u);
}

}  // namespace
