// The JSON writer against nlohmann's dump, which it must match byte for byte.
#include "json_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "part_report.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Dumped(const Json& value) {
  return ugread::JsonEscapeControls(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

template <typename T>
std::string Written(const T& value) {
  std::string text;
  ugread::JsonWriter(text).Value(value);
  return text;
}

TEST(JsonWriter, NumbersAsNlohmannWritesThem) {
  // Among them doubles whose shortest form differs from nlohmann's digits, and the edges of its fixed notation.
  const double doubles[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1e-4, 1e-5, 0.00012345, 123456789012345.0, 1e15, 1e16,
                            1.5e16, 383.63871851778117, 2.5177795440463832e+16, -1.9226166402761323e+15,
                            -2.5229237582082789e-228, 1e100, 1e-300, 5e-324, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(), 0.3333333333333333, 2.0 / 3.0, 1e21, 1e22};
  for (const double d : doubles) EXPECT_EQ(Written(d), Dumped(Json(d))) << d;
  for (const double d : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Written(d), "null");
    EXPECT_EQ(Dumped(Json(d)), "null");
  }
  for (const int i : {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(Written(i), Dumped(Json(i)));
  }
  EXPECT_EQ(Written(std::numeric_limits<std::size_t>::max()), Dumped(Json(std::numeric_limits<std::size_t>::max())));
  EXPECT_EQ(Written(true) + Written(false), "truefalse");
}

TEST(JsonWriter, HardDoublesAsNlohmannWritesThem) {
  using Limits = std::numeric_limits<double>;
  std::vector<double> doubles = {
      // Integers, about the end of the digits nlohmann writes in full, and past the exactly integral range.
      999999999999999.0, -999999999999999.0, 999999999999998.0, 1e15 - 0.5, 1e15 + 1, 4503599627370496.0,
      9007199254740992.0, 9007199254740993.0, 1e17, 123456789.0, -42.0, 65536.0,
      // About the ends of the fixed notation, nlohmann's and the usual ones.
      1e-4, 9.999999999999999e-5, 1e-5, 1e-7, 9.999999999999999e-8, 1e21, 9.999999999999999e20, 1e-21,
      // Subnormals, the smallest normal, the largest finite, and their negatives.
      Limits::denorm_min(), -Limits::denorm_min(), 2.225073858507201e-308, -2.2250738585072014e-308,
      Limits::min(), Limits::max(), Limits::lowest(), Limits::epsilon(), 1.0 + Limits::epsilon(), 0.1 + 0.2,
      // Floats widened, as colours are.
      static_cast<double>(0.254902F), static_cast<double>(0.3764706F), static_cast<double>(1.0F / 3.0F)};
  // Every power of two: from the second normal one on, the neighbour below lies closer than the one above.
  for (int exponent = Limits::min_exponent - Limits::digits; exponent < Limits::max_exponent; ++exponent) {
    doubles.push_back(std::ldexp(1.0, exponent));
  }
  // Each neighbour of the edges too.
  for (const double d : std::vector<double>(doubles)) {
    doubles.push_back(std::nextafter(d, Limits::infinity()));
    doubles.push_back(std::nextafter(d, -Limits::infinity()));
  }
  // Bits at random, integers at random, and short binary fractions, each written twice: values repeat in a report.
  std::mt19937_64 random(15);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) doubles.push_back(d);
    doubles.push_back(static_cast<double>(random() % 1000000000000000ULL) * (i % 2 ? 1 : -1));
    doubles.push_back(std::ldexp(static_cast<double>(random() >> 40), -static_cast<int>(random() % 30)));
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const double d : doubles) ASSERT_EQ(Written(d), Dumped(Json(d))) << std::hexfloat << d;
  }
}

TEST(JsonWriter, StringsEscapedOnceAsBefore) {
  std::string controls;
  for (char c = 0; c < 0x20; ++c) controls += c;
  const std::string texts[] = {
      "", "plain", "quote \" and \\ backslash / slash", controls, "a\x7f" "b",
      "\xc2\x85 next line, \xc2\x9f last C1, \xc2\xa0 no-break space", "\xe2\x80\xae bidi \xf0\x9f\x98\x80",
      // Invalid UTF-8: a lone tail, a cut sequence, overlong forms, a surrogate, past U+10FFFF, cut at the end.
      "a\x80z", "a\xc3z", "\xc0\x80", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5", "end\xe2\x82",
      "\xc2\x85\xff\x7f", "\xe2\x28\xa1"};
  for (const std::string& text : texts) EXPECT_EQ(Written(text), Dumped(Json(text))) << Dumped(Json(text));
  EXPECT_EQ(Written(std::string("\x7f\xc2\x85")), "\"\\u007f\\u0085\"");
}

TEST(JsonWriter, StructureAndEmbeddedValues) {
  std::string text;
  ugread::JsonWriter out(text);
  out.Object().Field("a", 1).Key("empty").Array().End().Key("none").Object().End();
  out.Field("a key as long as one spelled in the code may be:", 4);
  out.FieldText(std::string("tab\tkey \xc3\xa9"), 2).KeyText(std::string(60, 'k')).Value(3);
  out.Field("list", std::vector<std::vector<std::array<double, 3>>>{{{1, 2, 3}}, {}});
  out.Field("maybe", std::optional<double>()).Field("some", std::optional<std::string>("x"));
  out.Field("small", Json{{"k\x7f", {1, "v"}}, {"n", nullptr}}).Key("last").Array().Value(0.5).Null().End();
  out.End();
  const Json expected{{"a", 1},
                      {"empty", Json::array()},
                      {"none", Json::object()},
                      {"a key as long as one spelled in the code may be:", 4},
                      {"tab\tkey \xc3\xa9", 2},
                      {std::string(60, 'k'), 3},
                      {"list", Json::array({Json::array({Json::array({1.0, 2.0, 3.0})}), Json::array()})},
                      {"maybe", nullptr},
                      {"some", "x"},
                      {"small", Json{{"k\x7f", {1, "v"}}, {"n", nullptr}}},
                      {"last", Json::array({0.5, nullptr})}};
  EXPECT_EQ(text, Dumped(expected));
}

TEST(JsonWriter, TextOverManyPagesIsExactAfterEachValue) {
  // Short and long, plain, escaped and invalid texts, keys among them, over more than a few pages of output.
  const std::string texts[] = {"", "id", std::string(48, 'k'), std::string(49, 'l'), "tab\there", "\xc3\xa9t\xc3\xa9",
                               "cut \xe2\x82", std::string(5000, 'x') + "\"", "\x7f"};
  Json list = Json::array();
  for (int i = 0; i < 600; ++i) {
    const std::string& text = texts[static_cast<std::size_t>(i) % std::size(texts)];
    list.push_back(Json{{text, i}, {"value", text}, {"number", i * 0.1}, {"none", nullptr}, {"flag", i % 2 == 0}});
  }
  std::string text = "already here ";
  {
    ugread::JsonWriter out(text);
    out.Value(list);
    EXPECT_EQ(text, "already here " + Dumped(list));
    out.Value(7);
    EXPECT_EQ(text, "already here " + Dumped(list) + ",7");
    out.Array().Value(texts[7]);
    out.Value(texts[1]);
  }
  // A writer left with an open array still leaves only what it wrote.
  EXPECT_EQ(text, "already here " + Dumped(list) + ",7,[" + Dumped(Json(texts[7])) + ",\"id\"");
}

// A list of doubles is spelled in one piece: alone, as a field, in a list, with non-finite values among its own, the
// longest doubles and the room they need taken at the end of a page, and at the top of the text with nothing open.
TEST(JsonWriter, DoubleListsInOnePiece) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::array<double, 3> point{-2.2250738585072014e-308, 0.1, -0.0};
  const std::array<double, 9> matrix{1.0, -1e-300, std::nan(""), -inf, 5e-324, 1e15, -4.9406564584124654e-324,
                                     123456.789, 0.0};
  Json list = Json::array();
  std::string text;
  {
    ugread::JsonWriter out(text);
    out.Array();
    for (int i = 0; i < 300; ++i) {
      out.Object().Field("p", point).Field("m", matrix).Field("none", std::optional<std::array<double, 3>>()).End();
      out.Value(std::array<double, 1>{i * 0.37});
      list.push_back(Json{{"p", point}, {"m", matrix}, {"none", nullptr}});
      list.push_back(Json::array({i * 0.37}));
    }
    out.End();
    out.Value(point);
  }
  EXPECT_EQ(text, Dumped(list) + "," + Dumped(Json(point)));
}

}  // namespace
