// The report's JSON line, written field by field, against the same values built as nlohmann values and dumped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "part_report.h"

namespace {

using Json = nlohmann::ordered_json;

// Makes the expected text: no line breaks or indents, non-ASCII characters left as UTF-8, and
// invalid bytes replaced where dump would otherwise throw. Control characters are escaped
// afterwards over the whole text. Since Json keeps keys in the order of insertion, comparing with
// this text checks the order of the keys as well as their values.
std::string Dumped(const Json& value) {
  return ugread::JsonEscapeControls(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Fills nearly every kind of fact once and compares the whole line, so a moved key, a null in
// place of an empty list or a number spelled another way fails the test.
TEST(ReportJson, EveryPartOfALoadedPartAsTheLibraryDumpsIt) {
  ugread::PartReport report;
  report.file = "part.prt";
  // The values are given by position, in the order the fields are declared. The last two are both
  // bool, so swapping those fields would still compile and only the comparison would tell.
  report.header = ugread::HeaderFacts{"NX 12", 34, "MM", "Part", "someone", true, false};
  report.loaded = true;
  // Name and Parasolid file stay unset: the first is expected as an empty string, the second as
  // null. The kind of a body has no key in this JSON.
  ugread::BodyFact body;
  body.section = 9;
  body.id = 1550;
  body.layer = 1;
  body.color = std::array<double, 3>{0.5, 0.25, 1.0};
  body.material = ugread::MaterialFact{"Steel", 7830.5};
  // An absent colour is written as null, so each face has the same three keys whether it is
  // coloured or not.
  body.faces = {{1553, "", std::nullopt}, {1554, "top", std::array<double, 3>{1, 0, 0}}};
  // Names that need escapes, the extreme ids and a colour that is not a number.
  body.edges = {{-7, "say \"hi\"\n", std::array<double, 3>{0.3, 0.125, -2.5e-7}},
                {2147483647, "caf\xC3\xA9", std::nullopt},
                {-2147483647 - 1, "plain", std::array<double, 3>{std::nan(""), 1e300, -0.0}}};
  // The body is copied into the list, so anything set on it after this line would not reach the
  // report.
  report.bodies.push_back(body);
  // The part's own material has a name without a density: the object is still written, with null
  // for the density.
  report.material = ugread::MaterialFact{"Unknown", std::nullopt};
  report.properties = {{"Materials|Assigned", "FALSE"}};
  report.layerFilters = {{"ALL", true, {}}, {"SOLIDS", false, {1, 2}}};
  // With the history read and no feature added, "features" is expected as an empty array, not as
  // null.
  report.historyRead = true;
  // The list of pairs becomes one JSON object with the names as keys, so a quote inside a name has
  // to be escaped in the key.
  report.expressions = {{"p0", 12.5}, {"quote\"d", -1.0}};
  report.familyDirectory = "/parts";
  // A member without a name keeps its place in the array as null, so the positions of the others
  // do not shift.
  report.familyMembers = {std::string("m1"), std::nullopt};
  ugread::GeometryFacts geometry;
  geometry.planes = {{7, "XY", {0, 0, 0}, {0, 0, 1}}};
  geometry.axes = {{8, "", {0, 0, 0}, {1, 0, 0}}};
  // The second view shows the defaults: an empty rotation comes out as nine zeros, and an empty
  // camera id as null, not as "".
  geometry.views = {{"Top", "12", {1, 0, 0, 0, 1, 0, 0, 0, 1}, true, "40"}, {"Iso", "13", {}, false, ""}};
  // 11.0 and 8.5 are the same size in inches (11 x 0.0254 = 0.2794). They have no key in the JSON,
  // which gives the metres only.
  ugread::SheetFact sheet{"Sheet 1", 0.2794, 0.2159, 0.5, 11.0, 8.5, {{"Front@1", "14179", {0.08, 0.05, 0}, 8}}};
  geometry.sheets = {sheet, ugread::SheetFact{"Empty", 1, 2, 1, 1, 2, {}}};
  // Copied once complete. The points, curves, coordinate systems and cameras never filled above
  // are expected as empty arrays.
  report.geometry = geometry;
  report.warnings = {"a warning"};
  report.overruns = {{"UGS::A", 2}};
  // The hex escape ends before the "t", which is no hex digit, so the key holds a single control
  // byte that must be escaped in the output.
  report.assertions = {{"geometry/Some\x01thing", 1}};

  // Written with 0.0 because the library dumps an integer 0 as "0" and a double as "0.0", and the
  // texts are compared byte for byte.
  const Json point = Json::array({0.0, 0.0, 0.0});
  // Lists are spelled with Json::array where bare braces could be read as an object: the library
  // takes a brace list of pairs that each begin with a string for keys and values. "complete" is
  // taken from the report itself, so this test checks its place and spelling, not how it is worked
  // out. The NaN in the last edge colour becomes null inside its array, while -0.0 keeps its sign.
  const Json expected{
      {"file", "part.prt"},
      {"error", nullptr},
      {"complete", report.Complete()},
      {"header",
       {{"version", "NX 12"}, {"version_index", 34}, {"units", "MM"}, {"document_type", "Part"},
        {"author", "someone"}, {"compressed", true}, {"drawing_data", false}}},
      {"bodies", Json::array({Json{{"section", 9},
                                   {"id", 1550},
                                   {"name", ""},
                                   {"layer", 1},
                                   {"color", {0.5, 0.25, 1.0}},
                                   {"material", {{"name", "Steel"}, {"density", 7830.5}}},
                                   {"properties", Json::array()},
                                   {"faces", Json::array({Json{{"id", 1553}, {"name", ""}, {"color", nullptr}},
                                                          Json{{"id", 1554},
                                                               {"name", "top"},
                                                               {"color", {1.0, 0.0, 0.0}}}})},
                                   {"edges", Json::array({Json{{"id", -7},
                                                               {"name", "say \"hi\"\n"},
                                                               {"color", {0.3, 0.125, -2.5e-7}}},
                                                          Json{{"id", 2147483647},
                                                               {"name", "caf\xC3\xA9"},
                                                               {"color", nullptr}},
                                                          Json{{"id", -2147483647 - 1},
                                                               {"name", "plain"},
                                                               {"color", {std::nan(""), 1e300, -0.0}}}})},
                                   {"parasolid", nullptr}}})},
      {"material", {{"name", "Unknown"}, {"density", nullptr}}},
      {"properties", Json::array({Json{{"name", "Materials|Assigned"}, {"value", "FALSE"}}})},
      {"layer_filters", Json::array({Json{{"name", "ALL"}, {"all", true}, {"layers", Json::array()}},
                                     Json{{"name", "SOLIDS"}, {"all", false}, {"layers", {1, 2}}}})},
      {"assembly", nullptr},
      {"features", Json::array()},
      {"expressions", {{"p0", 12.5}, {"quote\"d", -1.0}}},
      {"family_table", {{"directory", "/parts"}, {"members", Json::array({"m1", nullptr})}}},
      {"wave_links", Json::array()},
      {"points", Json::array()},
      {"curves", Json::array()},
      {"coordinate_systems", Json::array()},
      {"planes", Json::array({Json{{"id", 7}, {"name", "XY"}, {"point", point}, {"normal", {0.0, 0.0, 1.0}}}})},
      {"axes", Json::array({Json{{"id", 8}, {"name", ""}, {"first", point}, {"second", {1.0, 0.0, 0.0}}}})},
      {"views", Json::array({Json{{"name", "Top"},
                                  {"id", "12"},
                                  {"rotation", {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}},
                                  {"active", true},
                                  {"camera", "40"}},
                             Json{{"name", "Iso"},
                                  {"id", "13"},
                                  {"rotation", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
                                  {"active", false},
                                  {"camera", nullptr}}})},
      {"cameras", Json::array()},
      {"sheets", Json::array({Json{{"name", "Sheet 1"},
                                   {"width", 0.2794},
                                   {"height", 0.2159},
                                   {"scale", 0.5},
                                   {"views", Json::array({Json{{"name", "Front@1"},
                                                               {"id", "14179"},
                                                               {"translation", {0.08, 0.05, 0.0}},
                                                               {"curves", 8}}})}},
                              Json{{"name", "Empty"}, {"width", 1.0}, {"height", 2.0}, {"scale", 1.0},
                                   {"views", Json::array()}}})},
      {"diagnostics",
       {{"warnings", Json::array({"a warning"})},
        {"losses", Json::array()},
        {"overruns", {{"UGS::A", 2}}},
        {"assertions", {{"geometry/Some\x01thing", 1}}}}}};
  EXPECT_EQ(ugread::ToJson(report), Dumped(expected));
}

// Fixes the order of a feature's keys: kind, name, faces, position, direction, sizes, threaded,
// then the number "type" and the texts. This is not the order in which FeatureFact takes them,
// where position, direction and threaded come last.
TEST(ReportJson, FeaturesWithEveryFieldAndWithKeysThatComeTwice) {
  ugread::PartReport report;
  report.file = "part.prt";
  report.loaded = true;
  report.historyRead = true;
  ugread::FeatureFact hole{"hole", "SIMPLE HOLE(3)", {5, 6}, {{"diameter", 0.01}, {"depth", std::nullopt}},
                           {{"tab\tnote", "x\"y"}}, {{"type", 2}}, std::array<double, 3>{1, 2, 3},
                           std::array<double, 3>{0, 0, -1}, true};
  // A key that comes again keeps its first place and takes its last value.
  ugread::FeatureFact boss{"boss", "dup", {}, {{"height", 1.0}, {"height", 2.0}, {"name", 3.0}}, {}, {},
                           std::nullopt, std::nullopt, std::nullopt};
  // The two features show two rules for what is absent: a size without a value is written as null,
  // as "depth" is, but a missing position, direction or threaded flag leaves no key at all.
  report.features = {hole, boss};
  // In the second object "height" appears once with 2.0, and the size called "name" replaces the
  // text "dup" with 3.0 while staying in second place.
  const Json expected = Json::array(
      {Json{{"kind", "hole"}, {"name", "SIMPLE HOLE(3)"}, {"faces", {5, 6}}, {"position", {1.0, 2.0, 3.0}},
            {"direction", {0.0, 0.0, -1.0}}, {"diameter", 0.01}, {"depth", nullptr}, {"threaded", true},
            {"type", 2}, {"tab\tnote", "x\"y"}},
       Json{{"kind", "boss"}, {"name", 3.0}, {"faces", Json::array()}, {"height", 2.0}}});
  const std::string text = ugread::ToJson(report);
  // Cuts the features array out of the line. It relies on "expressions" being the next key, and
  // the comma before that key is left outside the cut.
  const std::size_t begin = text.find("\"features\":");
  const std::size_t end = text.find(",\"expressions\":");
  // Without these checks a missing key would go unnoticed for a moment: npos + 11 wraps round to
  // 10, and some other piece of the text would be compared.
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // 11 is the length of "features": with its quotes and colon.
  EXPECT_EQ(text.substr(begin + 11, end - begin - 11), Dumped(expected));
}

// Keys are told distinct in place up to a few dozen; a longer list is told as well, a repeat at its end too.
TEST(ReportJson, FeaturesWithManyKeysDistinctOrNot) {
  // The first pass has 43 different keys, the 40 sizes after kind, name and faces; the second adds
  // one that repeats an earlier key.
  for (const bool repeated : {false, true}) {
    ugread::PartReport report;
    report.file = "part.prt";
    report.loaded = true;
    report.historyRead = true;
    ugread::FeatureFact feature{"thread", "many", {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    // The expected object grows alongside the feature. Assigning to a new key appends it, and
    // assigning to a known one changes the value without moving it.
    Json item{{"kind", "thread"}, {"name", "many"}, {"faces", Json::array()}};
    for (int i = 0; i < 40; ++i) {
      const std::string key = "size_" + std::to_string(i);
      feature.sizes.emplace_back(key, i);
      // Sizes are held as doubles, so the expected number must be one too: "size_3" reads 3.0, not
      // 3.
      item[key] = static_cast<double>(i);
    }
    // The repeat comes from another list than the first and changes the type: "size_0" keeps its
    // place ahead of "size_1" but now holds a string. Texts are written after the sizes, so it is
    // the last key met.
    if (repeated) {
      feature.texts.emplace_back("size_0", "again");
      item["size_0"] = "again";
    }
    report.features = {feature};
    const std::string text = ugread::ToJson(report);
    const std::size_t begin = text.find("\"features\":");
    const std::size_t end = text.find(",\"expressions\":");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.substr(begin + 11, end - begin - 11), Dumped(Json::array({item}))) << repeated;
  }
}

// With loaded left false, none of the keys for the part's content may appear, not even as null or
// empty. The diagnostics stay whole: two empty arrays and two empty objects.
TEST(ReportJson, ARefusedFileKeepsOnlyItsHeadAndDiagnostics) {
  ugread::PartReport report;
  report.file = "broken.prt";
  report.error = "not an NX part";
  const Json expected{{"file", "broken.prt"},
                      {"error", "not an NX part"},
                      {"complete", false},
                      {"header", nullptr},
                      {"diagnostics",
                       {{"warnings", Json::array()},
                        {"losses", Json::array()},
                        {"overruns", Json::object()},
                        {"assertions", Json::object()}}}};
  EXPECT_EQ(ugread::ToJson(report), Dumped(expected));
}

// WriteJson must replace what the string holds, not append to it, so that a caller can use one
// string for report after report.
TEST(ReportJson, AKeptTextTakesTheNextLineInPlaceOfTheLast) {
  ugread::PartReport first;
  first.file = "first.prt";
  // The 300 characters make the first line longer than the second, so any tail left over from it
  // would show in the comparison.
  first.warnings = {std::string(300, 'w')};
  ugread::PartReport second;
  // Texts longer than a key, one that needs no escape and one that does.
  second.file = "/parts/" + std::string(60, 'a') + ".prt";
  // The newline at the end forces an escape after a long run that needs none.
  second.error = std::string(50, 'e') + "\n";
  const Json expected{{"file", second.file},
                      {"error", *second.error},
                      {"complete", false},
                      {"header", nullptr},
                      {"diagnostics",
                       {{"warnings", Json::array()},
                        {"losses", Json::array()},
                        {"overruns", Json::object()},
                        {"assertions", Json::object()}}}};
  std::string text;
  ugread::WriteJson(first, text);
  ugread::WriteJson(second, text);
  // The text must equal the second line alone, with nothing of the first before or after it.
  EXPECT_EQ(text, Dumped(expected));
}

}  // namespace
