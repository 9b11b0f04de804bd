// The summary a person reads, on reports built by hand: each case gives a block of lines that must stand in the
// summary as written, one after the other, and lines that must not stand in it at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "part_report.h"

namespace {

using ugread::BodyFact;
using ugread::PartReport;

// The starting point of each case: a part read without loss, with a header and no content. Left
// unchanged, its summary must say "read whole".
PartReport ReadPart() {
  PartReport report;
  report.file = "bracket.prt";
  // Designated initialisers must follow the order in which the fields are declared; a field not
  // named here keeps its default.
  report.header = ugread::HeaderFacts{.version = "NX 12.0", .versionIndex = 40, .units = "MM",
                                      .documentType = "Part", .author = "andre", .compressed = false};
  report.loaded = true;
  return report;
}

// The faces and edges are only resized, not filled, because the summary prints nothing of them but
// their number.
BodyFact Body(int section, std::string kind, std::string name, int layer, std::size_t faces, std::size_t edges) {
  BodyFact body;
  body.section = section;
  body.kind = std::move(kind);
  body.name = std::move(name);
  body.layer = layer;
  body.faces.resize(faces);
  body.edges.resize(edges);
  return body;
}

// fill changes a fresh report from ReadPart. block is matched as one run of whole lines, absent as
// pieces of text anywhere in the summary.
struct SummaryCase {
  const char* name;
  std::function<void(PartReport&)> fill;
  std::vector<std::string> block;
  std::vector<std::string> absent;
};

// The newline after the last line matters too: it makes the match fail if the summary has more
// text at the end of that line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Summary, LayoutOfEachPart) {
  const SummaryCase cases[] = {
      {"bodies by quoted name, kind where known, section and layer",
       [](PartReport& r) {
         // The second body has neither kind nor name: the kind is left out and the name reads "(no
         // name)". Counts are printed with a fixed plural, hence "1 faces".
         r.bodies = {Body(3, "solid", "Housing, upper", 1, 6, 12), Body(5, "", "", 41, 1, 4),
                     Body(7, "sheet", "Skin", 2, 2, 5)};
         // Only a body with a file path gets the "kept in" ending.
         r.bodies[2].parasolid = "out/1_7.x_b";
       },
       {"  body         \"Housing, upper\" solid, section 3, layer 1, 6 faces, 12 edges",
        "  body         (no name), section 5, layer 41, 1 faces, 4 edges",
        "  body         \"Skin\" sheet, section 7, layer 2, 2 faces, 5 edges, kept in out/1_7.x_b"},
       {}},
      {"properties one per line under their heading, control characters made visible",
       [](PartReport& r) { r.properties = {{"Translation Date", "2021-05-04"}, {"Note", "two\nlines"}}; },
       {"  properties   2", "    Translation Date = 2021-05-04", "    Note = two?lines"},
       {}},
      {"layer categories quoted, so a comma inside a name is not a separator",
       [](PartReport& r) { r.layerFilters = {{"ALL", true, {}}, {"DATUMS, OLD", false, {61, 62}}}; },
       {"  layers       2: \"ALL\", \"DATUMS, OLD\""},
       {}},
      {"a whole read says so",
       [](PartReport&) {},
       {"  read         whole"},
       {"  lost", "with loss", "  refused"}},
      {"each loss on its own line, then read with loss",
       [](PartReport& r) {
         // The "with loss" line must follow directly after the last loss, and the line for a whole
         // read must be gone.
         r.losses = {"section 14 lies past the end of the part stream", "the body of section 9"};
       },
       {"  lost         section 14 lies past the end of the part stream", "  lost         the body of section 9",
        "  read         with loss"},
       {"  read         whole"}},
      {"a refused file says why and has no read line",
       [](PartReport& r) {
         // Drops everything ReadPart set, the header above all, since the case requires that no
         // version line is printed.
         r = PartReport{};
         r.file = "fifo.prt";
         r.error = "not a regular file: a FIFO";
       },
       {"fifo.prt", "  refused      not a regular file: a FIFO"},
       {"  read ", "  version"}},
  };
  for (const SummaryCase& c : cases) {
    // Built anew for each case, so that nothing filled in by one reaches the next.
    PartReport report = ReadPart();
    c.fill(report);
    // A newline is put in front of the summary below so that a block can also match at its very
    // start, as the refused file's block does with the file name.
    const std::string summary = ugread::ToSummary(report);
    // The block starts a line and ends one.
    EXPECT_NE(("\n" + summary).find("\n" + Joined(c.block)), std::string::npos) << c.name << "\n" << summary;
    // A short piece covers several lines at once: "  read " rules out both the whole and the lossy
    // form.
    for (const std::string& text : c.absent) EXPECT_EQ(summary.find(text), std::string::npos) << c.name << ": " << text;
  }
}

// Each control a terminal would act on is one '?', whatever stands around it; the rest of the text is kept as it is,
// broken or partial UTF-8 sequences among it.
TEST(Summary, TerminalSafeText) {
  // The pairs sit on the edges of the replaced ranges. U+0080 and U+009F each become one "?"
  // though they take two bytes, while U+00A0 stays. U+061C is replaced and U+061D kept. The marks
  // U+200E, U+200F, U+202A, U+202E, U+2066 and U+2069 give six "?", while their neighbours U+200D,
  // U+202F, U+2065 and U+206A pass through. Of an escape sequence only the ESC byte changes, so
  // "[0m" remains as text.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"\x01", "?"},
      {"a\tb\nc\x7f", "a?b?c?"},
      {"\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"},
      {"end \xc2", "end \xc2"},
      {"\xd8\x9c\xd8\x9d", "?\xd8\x9d"},
      {"x\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9y", "x??????y"},
      {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      {"cut \xe2\x80", "cut \xe2\x80"},
      {"caf\xc3\xa9\x1b[0m", "caf\xc3\xa9?[0m"},
  };
  for (const auto& [text, safe] : cases) EXPECT_EQ(ugread::TerminalSafe(text), safe) << text;
}

}  // namespace
