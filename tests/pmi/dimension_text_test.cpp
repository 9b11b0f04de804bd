/*
 * Feeds short annotation texts to the dimension parsers and compares the numbers that come back.
 * ParseTolerance and ParseValue wrap the two parser calls: each presets the outputs, converts the
 * text from UTF-8, passes the outputs by reference and returns them as one struct. The tests then
 * go through linear texts, angular texts, pairs of limits, conversion to metres and malformed
 * input. Nothing is shared between tests, so each call stands alone.
 */
#include "pmi/model/dimension_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vornug {
namespace {

// Preset in the outputs before a parser runs, so an expected kUnset means that the parser wrote
// nothing there. It has to stay finite, since the hostile-text test demands finite numbers even
// where nothing was parsed.
constexpr double kUnset = -99.0;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kInchesPerMetre = 1.0 / 0.0254;

struct Tolerance {
  double upper = kUnset;
  double lower = kUnset;
  int unitMark = 0;
  double precision = kUnset;
};

// upperIn and lowerIn are the numbers that a <V> inside the text refers to; they matter only for
// texts with such a reference. Kind 0 stands for the linear case.
Tolerance ParseTolerance(const std::string& text, int kind = 0, double upperIn = 0, double lowerIn = 0) {
  Tolerance t;
  VORNString s = VORNString::FromUtf8(text);
  ParseDimensionToleranceText(s, upperIn, lowerIn, kind, t.upper, t.lower, t.unitMark, t.precision);
  return t;
}

struct Value {
  double value = kUnset;
  double first = kUnset;
  double second = kUnset;
  int display = 0;
  int unitMark = 0;
};

// The defaults are chosen to be told apart: a result of 7 shows that the nominal was used, while
// 6.75 and 7.5 show 7 - 0.25 and 7 + 0.5.
Value ParseValue(const std::string& text, int kind = 0, double nominal = 7, double upper = 0.5, double lower = -0.25) {
  Value v;
  VORNString s = VORNString::FromUtf8(text);
  ParseDimensionValueText(s, nominal, upper, lower, kind, v.value, v.first, v.second, v.display, v.unitMark);
  return v;
}

TEST(DimensionToleranceText, LinearTexts) {
  struct Case {
    const char* text;
    double upper;
    double lower;
    double precision;
  };
  // For most decimal texts the precision is the step of the last written digit, trailing zeros
  // included: .010 gives 0.001, not 0.01. When the lower part is a bare 0, the expected precision
  // is 0. In the fraction rows 1 and 1!2 add up to 1.5, the minus applies to the fraction, and the
  // lower side stays unset.
  const Case cases[] = {
      {"<T+0.1!-0.2>", 0.1, -0.2, 0.1},
      {"<$t>0.05", 0.05, -0.05, 0.01},
      // The corpus's tolerance texts.
      {"<$t>.010", 0.010, -0.010, 0.001},
      {"<$t>.015", 0.015, -0.015, 0.001},
      {"<$t>0,05", 0.05, -0.05, 0.01},
      {"<$t>0,1", 0.1, -0.1, 0.1},
      {"<$t>0,15", 0.15, -0.15, 0.01},
      {"<$t>0,2", 0.2, -0.2, 0.1},
      {"<T+0,01!-0>", 0.01, 0.0, 0.0},
      {"<T+0,012!-0>", 0.012, 0.0, 0.0},
      {"<T+0,1! 0>", 0.1, 0.0, 0.0},
      {"<T+0,1!-0>", 0.1, 0.0, 0.0},
      {"<T+0,15!-0>", 0.15, 0.0, 0.0},
      // A whole number and a fraction.
      {"<T1><V1!2>", 1.5, kUnset, kUnset},
      {"<T-><V1!4>", -0.25, kUnset, kUnset},
  };
  for (const Case& c : cases) {
    const Tolerance t = ParseTolerance(c.text);
    EXPECT_DOUBLE_EQ(t.upper, c.upper) << c.text;
    EXPECT_DOUBLE_EQ(t.lower, c.lower) << c.text;
    EXPECT_DOUBLE_EQ(t.precision, c.precision) << c.text;
  }
  EXPECT_EQ(ParseTolerance("<\">").unitMark, 1);
  // A zero denominator gives no fraction.
  EXPECT_DOUBLE_EQ(ParseTolerance("<T1><V1!0>").upper, kUnset);
  // A whole number has no decimal step.
  EXPECT_DOUBLE_EQ(ParseTolerance("<$t>2").precision, 0.0);
}

TEST(DimensionToleranceText, AngularTexts) {
  // Minutes are divided by 60, so 30' becomes 0.5. A missing second part gives a lower value of 0
  // here, not an unset one.
  const Tolerance minutes = ParseTolerance("<T<$s>30'", kAngularDimension);
  EXPECT_DOUBLE_EQ(minutes.upper, 0.5);
  EXPECT_DOUBLE_EQ(minutes.lower, 0.0);
  EXPECT_EQ(minutes.unitMark, 2);
  // The parts are 1 + 30/60 and 15/60; without a sign the second one stays positive.
  const Tolerance two = ParseTolerance("<T1<$s>30'!<$s>15'", kAngularDimension);
  EXPECT_DOUBLE_EQ(two.upper, 1.5);
  EXPECT_DOUBLE_EQ(two.lower, 0.25);
  // A symmetric text with a reference takes the upper input and mirrors it, so the -0.2 passed in
  // has no effect.
  const Tolerance symmetric = ParseTolerance("<$t><V$s>", kAngularDimension, 0.5, -0.2);
  EXPECT_DOUBLE_EQ(symmetric.upper, 0.5);
  EXPECT_DOUBLE_EQ(symmetric.lower, -0.5);
  EXPECT_EQ(symmetric.unitMark, 2);
  // Each <V> takes the input of its own side. The lower input already carries its sign, and the
  // minus in the text does not turn it into +0.2.
  const Tolerance references = ParseTolerance("<T+<V>!-<V>>", kAngularDimension, 0.5, -0.2);
  EXPECT_DOUBLE_EQ(references.upper, 0.5);
  EXPECT_DOUBLE_EQ(references.lower, -0.2);
}

TEST(DimensionValueText, Values) {
  const Value reference = ParseValue("<(>25<)>");
  EXPECT_DOUBLE_EQ(reference.value, 25);
  EXPECT_EQ(reference.display, 2);
  // The parentheses alone set display 2, even when they are empty and follow the number.
  EXPECT_EQ(ParseValue("25<(><)>").display, 2);
  // Both an empty text and a bare reference fall back to the nominal.
  EXPECT_DOUBLE_EQ(ParseValue("").value, 7);
  EXPECT_DOUBLE_EQ(ParseValue("<V>").value, 7);
  EXPECT_DOUBLE_EQ(ParseValue("13.5").value, 13.5);
  EXPECT_DOUBLE_EQ(ParseValue("1,5").value, 1.5);
  EXPECT_DOUBLE_EQ(ParseValue("+0.012").value, 0.012);
  EXPECT_DOUBLE_EQ(ParseValue(".005").value, 0.005);
  EXPECT_DOUBLE_EQ(ParseValue("3<V1!2>").value, 3.5);
  EXPECT_DOUBLE_EQ(ParseValue("3<V1!0>").value, 3);
  // The foot mark makes the hyphen a separator between feet and inches and not between two limits:
  // 5 * 12 + 3 = 63.
  const Value feet = ParseValue("5'-3");
  EXPECT_DOUBLE_EQ(feet.value, 63);
  EXPECT_EQ(feet.unitMark, 1);
  EXPECT_DOUBLE_EQ(ParseValue("5'").value, 60);
  EXPECT_DOUBLE_EQ(ParseValue("2.5\"").value, 2.5);
  // General number conversions accept several of these spellings, and 1e400 overflows a double.
  // The result must be unset, without a fall back to the nominal 7.
  for (const char* number : {"nan", "inf", "-inf", "0x10", "1e400"}) {
    const Value v = ParseValue(number);
    EXPECT_DOUBLE_EQ(v.value, kUnset) << number;
    EXPECT_DOUBLE_EQ(v.first, kUnset) << number;
  }
}

TEST(DimensionValueText, Limits) {
  const Value a = ParseValue("10.5-12.5");
  EXPECT_DOUBLE_EQ(a.first, 10.5);
  EXPECT_DOUBLE_EQ(a.second, 12.5);
  const Value corpus = ParseValue(".123 - .133");
  EXPECT_DOUBLE_EQ(corpus.first, 0.123);
  EXPECT_DOUBLE_EQ(corpus.second, 0.133);
  // One number alone is no pair of limits.
  EXPECT_DOUBLE_EQ(ParseValue("10.5 -").first, kUnset);
  // A stacked tolerance in a value text is stored in its written order, so first holds the upper
  // number. In the referenced case below first holds the smaller limit.
  const Value stacked = ParseValue("<T+0,012!-0>");
  EXPECT_EQ(stacked.display, 3);
  EXPECT_DOUBLE_EQ(stacked.first, 0.012);
  EXPECT_DOUBLE_EQ(stacked.second, 0.0);
  const Value referenced = ParseValue("<T<V>$s", kAngularDimension);
  EXPECT_DOUBLE_EQ(referenced.value, 0.0);
  EXPECT_DOUBLE_EQ(referenced.first, 6.75);
  EXPECT_DOUBLE_EQ(referenced.second, 7.5);
  EXPECT_EQ(referenced.unitMark, 2);
}

TEST(DimensionValueText, Angles) {
  const Value seconds = ParseValue("30<$s>15'30\"", kAngularDimension);
  EXPECT_DOUBLE_EQ(seconds.value, 30.0 + 15.0 / 60 + 30.0 / 3600);
  EXPECT_EQ(seconds.unitMark, 2);
  // The degree mark ends the first number, so the hyphen opens a second limit and 35 stays
  // positive. For an angular pair the value becomes 0.
  const Value pair = ParseValue("30<$s>-35<$s>", kAngularDimension);
  EXPECT_DOUBLE_EQ(pair.value, 0.0);
  EXPECT_DOUBLE_EQ(pair.first, 30);
  EXPECT_DOUBLE_EQ(pair.second, 35);
  const Value corpus = ParseValue("45<$s>", kAngularDimension);
  EXPECT_DOUBLE_EQ(corpus.value, 45);
  EXPECT_EQ(corpus.unitMark, 2);
  // In parentheses the degree mark ends nothing.
  const Value reference = ParseValue("<(>30<$s><)>", kAngularDimension);
  EXPECT_DOUBLE_EQ(reference.value, 30);
  EXPECT_EQ(reference.display, 2);
}

// File units to metres, as the model divides them by the part's length factor.
TEST(DimensionValueText, InMetres) {
  // 0.123 inch is 0.123 * 0.0254 = 0.0031242 metres. The comparison allows a small difference
  // because the divisor is itself a rounded reciprocal.
  EXPECT_NEAR(ParseValue(".123 - .133").first / kInchesPerMetre, 0.0031242, 1e-12);
  EXPECT_NEAR(ParseValue(".123 - .133").second / kInchesPerMetre, 0.0033782, 1e-12);
  EXPECT_NEAR(ParseTolerance("<$t>.015").upper / kInchesPerMetre, 0.000381, 1e-12);
  EXPECT_NEAR(ParseValue("5'-3").value / kInchesPerMetre, 1.6002, 1e-12);
  EXPECT_NEAR(ParseValue("13.5").value / kMillimetresPerMetre, 0.0135, 1e-15);
  EXPECT_NEAR(ParseTolerance("<T+0,012!-0>").upper / kMillimetresPerMetre, 0.000012, 1e-15);
}

TEST(DimensionText, HostileTextsStayFinite) {
  for (const char* text : {"<T", "<T!", "<T!!!!", "<V1!0>", "V1!0", "<T<V", "'", "''", "\"", "\"!", "<$s>", "$s'\"",
                           "\x01\x7f", "1e999", "<T+nan!-inf>", "<X999999999.9@A>"}) {
    // Each text runs as linear and as angular, because the quote and degree marks are read
    // differently in the two kinds.
    for (const int kind : {0, kAngularDimension}) {
      const Tolerance t = ParseTolerance(text, kind);
      const Value v = ParseValue(text, kind);
      for (const double d : {t.upper, t.lower, t.precision, v.value, v.first, v.second}) {
        EXPECT_TRUE(std::isfinite(d)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace vornug
