/*
 * Turns the markup of dimension and note texts into the characters to show. A text is cut at its
 * tags into pieces and then into a list of entries, in which line breaks and frame separators are
 * entries of their own; the list is then written out, with each "<" code replaced by its symbol.
 * Codes of one to three characters mostly go through a key character and a two-column font table,
 * while longer ones are matched whole or evaluated as expressions. The column chosen by the caller
 * passes through all these steps. A separate path strips the tags and keeps just the readable
 * text.
 */
#include "pmi/model/text_markup.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/text_scan.h"

// Fifteen tag letters, in upper and lower case. GetPlainText takes the second character as the
// kind of tag and cuts two characters off, so a prefix must be "<" and one letter.
VORNUgTextTagTable::VORNUgTextTagTable(const VORNString& text, const VORNUgFontInfo& font)
    : prefixes{"<D", "<I", "<U", "<A", "<F", "<H", "<L", "<N", "<B", "<Z", "<K", "<Y", "<C", "<Q", "<T",
               "<d", "<i", "<u", "<a", "<f", "<h", "<l", "<n", "<b", "<z", "<k", "<y", "<c", "<q", "<t"},
      text(text),
      font(font) {}

namespace vornug {
namespace {

using Text = std::u16string;
using TextView = std::u16string_view;

// One printable character and what it shows as in each of the two columns.
struct FontRow {
  char16_t character;
  char16_t column0;
  char16_t column1;
};

// The rows whose characters show as something else in one of the columns.
constexpr FontRow kSymbolRows[] = {
    {u' ', u'\uF055', u' '},       {u'!', u'!', u'\u23E4'},       {u'"', u'\u2330', u'\u222B'},
    {u'#', u'\u00B1', u'\u2283'},  {u'$', u'\u00B0', u'\u2228'},  {u'%', u'\u24C1', u'\u2227'},
    {u'&', u'&', u'\u2191'},       {u'\'', u'\'', u'\u2193'},     {u'(', u'(', u'\u2190'},
    {u')', u')', u'\u2192'},       {u'*', u'*', u'\u00D7'},       {u'+', u'\u25C6', u'\u221A'},
    {u'/', u'\u23E4', u'/'},       {u'0', u'\u2316', u'0'},       {u'1', u'\u23E4', u'1'},
    {u'2', u'\u23E5', u'2'},       {u'3', u'\u25EF', u'3'},       {u'4', u'\u232D', u'4'},
    {u'5', u'\u2312', u'5'},       {u'6', u'\u2313', u'6'},       {u'7', u'\u2220', u'7'},
    {u'8', u'\u27C2', u'8'},       {u'9', u'\u2225', u'9'},       {u'<', u'<', u'\u2264'},
    {u'=', u'=', u'\u2248'},       {u'>', u'>', u'\u2265'},       {u'C', u'C', u'\u23E5'},
    {u'D', u'D', u'\u00B0'},       {u'E', u'\u24C1', u'\u24BA'},  {u'F', u'\u24BB', u'F'},
    {u'M', u'\u24C2', u'M'},       {u'O', u'\u2300', u'O'},       {u'P', u'\u24C5', u'\u00B1'},
    {u'S', u'\u24C8', u'S'},       {u'T', u'\u24C9', u'T'},       {u'V', u'V', u'\u21FF'},
    {u'W', u'W', u'\u25A1'},       {u'X', u'X', u'\u2333'},       {u'Y', u'Y', u'\u2332'},
    {u'Z', u'Z', u'\u21A7'},       {u']', u']', u'\u23DC'},       {u'^', u'\u03A9', u'\u03A9'},
    {u'`', u'\u2332', u'\u03C9'},  {u'a', u'\u2220', u'\u2220'},  {u'b', u'\uF056', u'\u27C2'},
    {u'c', u'\u232F', u'\u23E5'},  {u'd', u'\u2313', u'\u2313'},  {u'e', u'\u25EF', u'\u25CB'},
    {u'f', u'\u2225', u'\u2225'},  {u'g', u'\u232D', u'\u232D'},  {u'h', u'\u2197', u'\u2197'},
    {u'i', u'\u232F', u'\u232F'},  {u'j', u'\u2316', u'\u2316'},  {u'k', u'\u2312', u'\u2312'},
    {u'l', u'\u27C2', u'\u24C1'},  {u'm', u'\u24C2', u'\u24C2'},  {u'n', u'\u2300', u'\u2300'},
    {u'o', u'\u25A1', u'\u25EF'},  {u'p', u'\u24C5', u'\u24C5'},  {u'q', u'\u2104', u'\u2104'},
    {u'r', u'\u233E', u'\u233E'},  {u's', u'\u00B0', u'\u2228'},  {u't', u'\u00B1', u'\u2330'},
    {u'u', u'\u24BB', u'u'},       {u'v', u'\u2334', u'\u24C9'},  {u'w', u'\u2335', u'\u24BB'},
    {u'x', u'\u21A7', u'\uF055'},  {u'y', u'\u2332', u'\u2335'},  {u'z', u'\u2333', u'\u2334'},
    {u'{', u'{', u'\u2332'},       {u'|', u'\u25C6', u'\u25C6'},  {u'}', u'}', u'.'},
    {u'~', u'\uF055', u'~'},       {u'\x7F', 0, 0},
};

// Covers 0x20 to 0x7F. Each character first stands for itself in both columns, then the listed
// rows replace their own entries. The index is the character minus 0x20: "n" is 0x6E, so it sits
// at 78 and shows the diameter sign in both columns.
constexpr std::array<std::array<char16_t, 2>, 96> MakeFontTable() {
  std::array<std::array<char16_t, 2>, 96> table{};
  for (int i = 0; i < 96; ++i) {
    const auto c = static_cast<char16_t>(0x20 + i);
    table[static_cast<std::size_t>(i)] = {c, c};
  }
  // A row whose character lay below 0x20 or above 0x7F would index outside the 96 entries.
  for (const FontRow& row : kSymbolRows) table[row.character - 0x20u] = {row.column0, row.column1};
  return table;
}

// A code of exactly three characters with the symbol it stands for; ShortCode compares all three.
struct NamedCode {
  char16_t code[3];
  char16_t symbol;
};

constexpr NamedCode kNamedCodes[] = {
    {{u'$', u'O', u'C'}, u'\uF116'}, {{u'&', u'F', u'T'}, u'\uF115'}, {{u'&', u'D', u'P'}, u'\u2206'},
    {{u'$', u'D', u'T'}, u'\u25B7'}, {{u'$', u'R', u'T'}, u'\u22B3'}, {{u'$', u'R', u'P'}, u'\u29A3'},
    {{u'&', u'L', u'P'}, u'\uF102'}, {{u'&', u'L', u'S'}, u'\uF103'}, {{u'&', u'L', u'C'}, u'\uF11C'},
    {{u'&', u'L', u'G'}, u'\uF11B'}, {{u'$', u'L', u'T'}, u'\u22B2'}, {{u'$', u'L', u'P'}, u'\u2220'},
    {{u'&', u'G', u'G'}, u'\uF104'}, {{u'&', u'G', u'X'}, u'\uF105'}, {{u'&', u'G', u'N'}, u'\uF106'},
    {{u'&', u'G', u'C'}, u'\uF11A'}, {{u'&', u'C', u'C'}, u'\uF107'}, {{u'&', u'C', u'A'}, u'\uF108'},
    {{u'&', u'C', u'V'}, u'\uF109'}, {{u'&', u'C', u'F'}, u'\uF101'}, {{u'&', u'S', u'X'}, u'\uF10A'},
    {{u'&', u'S', u'N'}, u'\uF10B'}, {{u'&', u'S', u'A'}, u'\uF10C'}, {{u'&', u'S', u'M'}, u'\uF10D'},
    {{u'&', u'S', u'D'}, u'\uF10E'}, {{u'&', u'S', u'R'}, u'\uF10F'}, {{u'&', u'S', u'Q'}, u'\uF11D'},
    {{u'#', u'S', u'F'}, u'\uF100'}, {{u'$', u'S', u'P'}, u'\u25CB'},
};

// The four texts that mark the start and the end of a frame.
constexpr TextView kFrameMarkers[] = {u"<&70>", u"<&90>", u"<c.5> <c><#LMETMGM><&70><", u"<&90><#RMETMGM><c.5> <c>"};

// These three entries are control marks in the list that ConvertDimensionTextMarkup builds, and
// ConvertTextLines recognises them by their value. A piece of user text that is just "|" is
// therefore treated as a separator too.
const VORNString kPipe("|");
const VORNString kLineFeed(std::u16string(1, u'\n'));
const VORNString kCarriageReturn(std::u16string(1, u'\r'));

// The whole piece must be the marker; text before a marker is the case of TrailingFrameMarker.
bool IsFrameMarker(TextView piece) {
  return std::find(std::begin(kFrameMarkers), std::end(kFrameMarkers), piece) != std::end(kFrameMarkers);
}

// The length of the frame marker that ends the piece after some text; 0 when there is none.
std::size_t TrailingFrameMarker(TextView piece) {
  // The piece must be longer than the marker, so a piece that is nothing but a marker gives 0. For
  // "4X <&70>" the result is 5, and the caller keeps "4X ".
  for (const TextView marker : kFrameMarkers) {
    if (piece.size() > marker.size() && piece.ends_with(marker)) return marker.size();
  }
  return 0;
}

// The text up to its first U+0000, U+0003 or carriage return.
Text UpToEnd(const Text& text) { return text.substr(0, text.find_first_of(std::u16string_view(u"\0\x03\r", 3))); }

// Maps each column number other than 1 to column 0, so the table is never indexed outside its two
// columns.
int Column(int column) { return column == 1 ? 1 : 0; }

// `d` is a key into the font table and not yet the character to show. Characters outside 0x20 to
// 0x7E have no key and are added as they are.
void AddDisplay(Text& out, char16_t d, int column) {
  if (d >= 0x20 && d <= 0x7E) {
    out += kGdtSymbolFontTable[d - 0x20u][static_cast<std::size_t>(Column(column))];
  } else {
    out += d;
  }
}

// Gives the key character for AddDisplay, not the final symbol: "#E" becomes "y", which the table
// turns into U+2332 in column 0. The results above 0x7E, such as the circled letters, pass through
// AddDisplay unchanged.
char16_t TwoCharacterCode(char16_t first, char16_t second) {
  if (first == u'#') {
    switch (second) {
      case u'E': return u'y';
      case u'F': return u'o';
      case u'h': return u'b';
      case u'A': return u'X';
      case u'D': return u'x';
      case u'C': return u'w';
      case u'B': return u'v';
      case u'G': return u'z';
      default: return second;
    }
  }
  // Past this point the first character matters for "s" and "2" alone; the other letters give the
  // same result after "$" and "&".
  const bool dollar = first == u'$';
  switch (second) {
    case u'S': return u'~';
    case u't': return u'#';
    case u's': return dollar ? u'$' : u'~';
    case u'u': return u'q';
    case u'U': return u'\u24CA';
    case u'E': return u'\u24BA';
    case u'I': return u'\u24BE';
    case u'2': return dollar ? u'\u2126' : u'\u23E5';
    case u'C': return kGdtSymbolCodePoints[24];
    case u'G': return kGdtSymbolCodePoints[25];
    case u'N': return kGdtSymbolCodePoints[26];
    case u'X': return kGdtSymbolCodePoints[27];
    case u'A': return kGdtSymbolCodePoints[28];
    case u'R': return kGdtSymbolCodePoints[29];
    // An unlisted second character becomes its own key, so the "#", "$" or "&" before it
    // disappears.
    default: return second;
  }
}

// An expression reference X<width>.<digits>@<name>: the expression's value, formatted.
Text ExpressionValue(const Text& code, const VORNHashMap<VORNString, double>& values) {
  // LongCode has made sure that the code starts with "X" and contains "@", so both substr calls
  // stay in range. "X8.3@len" gives width 8, 3 digits and the name "len".
  const std::size_t at = code.find(u'@');
  const std::string format = VORNString(code.substr(1, at - 1)).ToAscii();
  const std::size_t point = format.find('.');
  int width = 0;
  int digits = 0;
  // A width that is not an integer counts as 0. Without a "." the whole format is the width and
  // the digits stay 0.
  if (!VORNNumberText::IsInteger(std::string_view(format).substr(0, point), &width)) width = 0;
  if (point != std::string::npos && !VORNNumberText::IsInteger(std::string_view(format).substr(point + 1), &digits)) {
    digits = 0;
  }
  double value = 0.0;
  // A name that is not in the map shows as zero.
  if (const double* found = values.Lookup(VORNString(code.substr(at + 1)))) value = *found;
  return VORNString(VORNNumberText::Fixed(value, width, digits)).Utf16();
}

// Takes codes of four or more characters. Those it does not know come back unchanged and do not go
// through the font table.
Text LongCode(const Text& code, int column, const VORNHashMap<VORNString, double>& values) {
  if (code == u"B0.5" || code == u"B0.75") return u" ";
  // The same key "x" that TwoCharacterCode gives for "#D"; the next line does this with "o" for
  // "#F".
  if (code == u"#D!2") return Text(1, kGdtSymbolFontTable[u'x' - 0x20][static_cast<std::size_t>(Column(column))]);
  if (code == u"#F!2") return Text(1, kGdtSymbolFontTable[u'o' - 0x20][static_cast<std::size_t>(Column(column))]);
  if (code == u"&F/F") return u"\uF058";
  if (code == u"&S/C") return u"\uF059";
  if (code.front() == u'X' && code.find(u'@') != Text::npos) return ExpressionValue(code, values);
  return code;
}

// The characters that may begin a code of two or three characters.
bool IsCodeStart(char16_t c) { return c == u'#' || c == u'$' || c == u'&'; }

// Takes codes of one to three characters; ConvertTextControlCode sends the empty and the longer
// ones elsewhere.
Text ShortCode(const Text& code, int column, int versionIndex) {
  const std::size_t n = code.size();
  Text out;
  if (n == 1) {
    const char16_t c = code[0];
    // "J" borrows the key "k", and "O" and "o" borrow "n", whose entry is the diameter sign. Other
    // single characters are their own key.
    AddDisplay(out, c == u'J' ? u'k' : (c == u'O' || c == u'o') ? u'n' : c, column);
    return out;
  }
  // For two or three characters a recognised code is used up in one turn. A second turn starts
  // with `pos` at 1, where 1 + n - 1 reaches n, and so returns the code as it stands.
  for (std::size_t pos = 0; pos < n;) {
    const char16_t c = code[pos];
    // A walk that needs characters past the end of the code keeps the code as it stands.
    if (!IsCodeStart(c) || pos + n - 1 >= n) {
      return code;
    }
    const char16_t c2 = code[pos + 1];
    if (n == 2) {
      AddDisplay(out, TwoCharacterCode(c, c2), column);
      pos += 2;
      continue;
    }
    const char16_t c3 = code[pos + 2];
    // The middle "1" marks the characteristics numbered in the tens: "&10" looks up "0", which is
    // U+2316 in column 0.
    if (c2 == u'1') {
      switch (c3) {
        case u'1': AddDisplay(out, u'r', column); break;
        case u'3': AddDisplay(out, u'h', column); break;
        case u'9': AddDisplay(out, u'f', column); break;
        case u'5': AddDisplay(out, u'"', column); break;
        case u'0': AddDisplay(out, u'0', column); break;
        // Added directly and not through the table, since the symbol depends on the version index:
        // 30 has one of its own.
        case u'2': out += versionIndex == 30 ? u'\u23E4' : u'\u232F'; break;
        // Replaces the result as a whole, so a code such as "&14" shows this message.
        default: return u"GDT Type not found";
      }
      pos += 3;
      continue;
    }
    // Must stand before the search in the named codes. "$AD" is a symbol; other codes with "A" or
    // "a" in the middle are counts, so "&A4" becomes "4X".
    if (c2 == u'A' || c2 == u'a') {
      if (c == u'$' && c2 == u'A' && c3 == u'D') {
        out += kGdtSymbolCodePoints[34];
        pos += 3;
        continue;
      }
      return Text{c3, u'X'};
    }
    if (c2 == u'2' && c3 == u'0') {
      // "20" after the start character is a fixed symbol, the same in both columns.
      out += kGdtSymbolCodePoints[22];
      pos += 3;
      continue;
    }
    const auto named = std::find_if(std::begin(kNamedCodes), std::end(kNamedCodes), [&](const NamedCode& entry) {
      return entry.code[0] == c && entry.code[1] == c2 && entry.code[2] == c3;
    });
    if (named != std::end(kNamedCodes)) {
      out += named->symbol;
      pos += 3;
      continue;
    }
    // Nothing matched. This moves `pos` to 1, and the next turn returns the original code, so
    // "&QQ" stays "&QQ" and what was added to `out` here is not used.
    AddDisplay(out, c, column);
    pos += 1;
  }
  return out;
}

// Tags with these first letters leave no text. "X" is not among them, because expression
// references have to reach LongCode.
bool StartsWithLetterTag(TextView p) {
  return !p.empty() && TextView(u"ACDFGHIKLNUYZ").find(p.front()) != TextView::npos;
}

// The parts of a text entry that follow its "<" characters are codes, each up to the next "<".
void AddEntryWithCodes(Text& out, const Text& entry, int column, int versionIndex,
                       const VORNHashMap<VORNString, double>& values) {
  // The text before the first "<" is copied as it is, without the font table. With "4X<#D" the
  // "4X" is kept and "#D" is converted. The caller has already split at ">", so no code carries
  // one.
  std::size_t start = entry.find(u'<');
  out += entry.substr(0, start);
  while (start != Text::npos) {
    const std::size_t next = entry.find(u'<', start + 1);
    Text p = entry.substr(start + 1, next == Text::npos ? Text::npos : next - start - 1);
    start = next;
    if (StartsWithLetterTag(p)) continue;
    // One leading "%" is dropped, and the rest is converted as if it had not been there.
    if (!p.empty() && p.front() == u'%') p.erase(0, 1);
    if (!p.empty()) out += ConvertTextControlCode(VORNString(p), column, versionIndex, values).Utf16();
  }
}

}  // namespace

const std::array<std::array<char16_t, 2>, 96> kGdtSymbolFontTable = MakeFontTable();

// Other functions here pick entries by fixed numbers, among them 8, 19, 22, 24 to 29 and 34, and
// GetGdtSymbolString offers the index to callers. Entries must therefore not be reordered, and new
// ones belong at the end.
const std::array<char16_t, 57> kGdtSymbolCodePoints = {
    u'\uF055', u'\u23E4', u'\u23E5', u'\u25EF', u'\u232D', u'\u2312', u'\u2313', u'\u2220', u'\u27C2', u'\u2225',
    u'\u2316', u'\u233E', u'\u232F', u'\u2197', u'\u24C1', u'\u2330', u'\u2300', u'\u24C2', u'\u25C6', u'\u03BB',
    u'\u25B7', u'\uF116', u'\u2715', u'\u2206', u'\u24B8', u'\u24BC', u'\u24C3', u'\u24CD', u'\u24B6', u'\u24C7',
    u'\uF115', u'\u25CB', u'\u22B3', u'\u22B2', u'\u2248', u'\u2220', u'\u29A3', u'\uF102', u'\uF103', u'\uF11C',
    u'\uF11B', u'\uF104', u'\uF105', u'\uF106', u'\uF11A', u'\uF107', u'\uF108', u'\uF109', u'\uF10A', u'\uF10B',
    u'\uF10C', u'\uF10D', u'\uF10E', u'\uF10F', u'\uF11D', u'\uF101', u'\uF100',
};

// An index outside the table gives an empty string.
VORNString GetGdtSymbolString(int index) {
  if (index < 0 || index >= static_cast<int>(kGdtSymbolCodePoints.size())) return VORNString();
  return VORNString(Text(1, kGdtSymbolCodePoints[static_cast<std::size_t>(index)]));
}

// Empty pieces between separators are left out, but the tail after the last one is added even when
// empty: "a!!b!" gives "a", "b" and "". An empty text adds nothing. New pieces go after those
// already in `pieces`.
void SplitAtChar(const VORNString& text, char16_t separator, VORNDynamicArray<VORNString>& pieces) {
  const Text& s = text.Utf16();
  if (s.empty()) return;
  std::size_t start = 0;
  for (std::size_t found = s.find(separator); found != Text::npos; found = s.find(separator, start)) {
    if (found > start) pieces.emplace_back(s.substr(start, found - start));
    start = found + 1;
  }
  pieces.emplace_back(s.substr(start));
}

// Cuts the text at the tags that start with one of `prefixes`; a "<" that starts no such tag stays
// part of the text around it. For the prefix "<+", "A<+>B" gives "A" and "B", with "<+>" between
// them if `keepTags` is set.
void SplitAtTags(const VORNString& text, const std::vector<VORNString>& prefixes, VORNDynamicArray<VORNString>& pieces,
                 bool keepTags) {
  Text rest = text.Utf16();
  std::size_t position = rest.find(u'<');
  while (position != Text::npos) {
    const TextView from = TextView(rest).substr(position);
    const bool tag = std::any_of(prefixes.begin(), prefixes.end(),
                                 [&](const VORNString& prefix) { return from.starts_with(prefix.Utf16()); });
    if (!tag) {
      // Goes on from the next character, or the same "<" would be found for ever.
      position = rest.find(u'<', position + 1);
      continue;
    }
    const std::size_t close = rest.find(u'>', position + 1);
    // A tag that is never closed ends the scan: the rest stays text.
    if (close == Text::npos) break;
    if (position > 0) pieces.emplace_back(rest.substr(0, position));
    if (keepTags) pieces.emplace_back(rest.substr(position, close - position + 1));
    // Dropping everything up to the tag's end makes `position` count from there, so the test for 0
    // above means that two tags touch and have no text between them.
    rest.erase(0, close + 1);
    position = rest.find(u'<');
  }
  if (!rest.empty()) pieces.emplace_back(std::move(rest));
}

// Drops the tags and keeps the content of the "T" and "Q" ones: "<T+0.1!-0.1>" gives "+0.1-0.1"
// and "<Q1!2>" gives "1/2". Control codes in the remaining text are not converted.
VORNString GetPlainText(const VORNUgTextTagTable& table) {
  VORNDynamicArray<VORNString> pieces;
  SplitAtTags(table.text, table.prefixes, pieces, true);
  Text out;
  for (const VORNString& piece : pieces) {
    const auto prefix = std::find_if(table.prefixes.begin(), table.prefixes.end(),
                                     [&](const VORNString& p) { return piece.StartsWith(p); });
    // A piece that starts with none of the prefixes is ordinary text.
    if (prefix == table.prefixes.end()) {
      out += piece.Utf16();
      continue;
    }
    const char16_t kind = (*prefix)[1];
    const bool stacked = kind == u'T' || kind == u't';
    if (!stacked && kind != u'Q' && kind != u'q') continue;
    VORNDynamicArray<VORNString> halves;
    SplitAtChar(piece, u'!', halves);
    // The closing ">" goes; a tag the file never closed keeps its last character.
    auto withoutClose = [](Text half) {
      if (!half.empty() && half.back() == u'>') half.pop_back();
      return half;
    };
    // Without a "!" there is one half, and the tag gives its content alone: "<T5>" becomes "5".
    if (halves.size() < 2) {
      out += withoutClose(piece.Utf16().substr(2));
      continue;
    }
    out += halves[0].Utf16().substr(std::min<std::size_t>(2, halves[0].Length()));
    if (!stacked) out += u'/';
    out += withoutClose(halves[1].Utf16());
  }
  return VORNString(std::move(out));
}

// Returns 1 and sets `symbol` when the whole text is one of the known symbol forms; otherwise
// returns 0 and leaves `symbol` alone. "<c2><f5><lf1><l>5l" falls into the parts c2, f5, lf1, l
// and 5l, and gives U+03BB followed by "5".
int ConvertSymbolOnlyText(const VORNString& text, VORNString& symbol) {
  if (text == VORNString("<$PD>")) {
    symbol = GetGdtSymbolString(8);
    return 1;
  }
  if (!text.StartsWith("<c")) return 0;
  Text bare = text.Utf16();
  std::erase(bare, u'<');
  VORNDynamicArray<VORNString> parts;
  SplitAtChar(VORNString(bare), u'>', parts);
  // The tests below read parts 1 to 4, so fewer than five cannot match.
  if (parts.size() < 5) return 0;
  const VORNString& font = parts[1];
  if (font != VORNString("f5") && font != VORNString("f2")) return 0;
  // "lf1" goes with both fonts, "lf2" with "f5" alone.
  if (parts[2] != VORNString("lf1") && !(parts[2] == VORNString("lf2") && font != VORNString("f2"))) return 0;
  if (parts[3] != VORNString("l") || !parts[4].EndsWith("l")) return 0;
  symbol = GetGdtSymbolString(19) + VORNString(parts[4].Utf16().substr(0, 1));
  return 1;
}

// The length decides: four or more characters go to LongCode, one to three to ShortCode. The frame
// start "&70" has no character of its own and gives an empty string, just like an empty code.
VORNString ConvertTextControlCode(const VORNString& code, int column, int versionIndex,
                                  const VORNHashMap<VORNString, double>& expressionValues) {
  const Text& c = code.Utf16();
  if (c.size() >= 4) return VORNString(LongCode(c, column, expressionValues));
  if (c.empty() || c == u"&70") return VORNString();
  return VORNString(ShortCode(c, column, versionIndex));
}

// Writes the entries in order. A pipe becomes a frame separator only between other entries: as the
// last one, or in a list of up to two, it falls through to the plain text test below and is
// dropped there.
VORNString ConvertTextLines(const VORNDynamicArray<VORNString>& lines, int column, bool lineFeedMode, int versionIndex,
                            const VORNHashMap<VORNString, double>& expressionValues) {
  Text out;
  bool suppressSeparator = false;
  const std::size_t n = lines.size();
  for (std::size_t i = 0; i < n; ++i) {
    const VORNString& p = lines[i];
    if (n > 2 && p == kPipe && i + 1 != n) {
      // A pipe right after a line break would put a separator at the start of the new line, so one
      // pipe is left out. The flag stays set until that pipe comes.
      if (suppressSeparator) {
        suppressSeparator = false;
      } else {
        out += kFrameSeparator;
      }
      continue;
    }
    if (p == kCarriageReturn) {
      out += u'\r';
      suppressSeparator = true;
      continue;
    }
    if (p == kLineFeed) {
      out += u'\n';
      // In line feed mode the pipe after the break is kept.
      suppressSeparator = !lineFeedMode;
      continue;
    }
    // An entry without "<" holds no code and is copied without the font table.
    if (p.Find("<") == VORNString::npos) {
      if (p != kPipe) out += p.Utf16();
      continue;
    }
    AddEntryWithCodes(out, p.Utf16(), column, versionIndex, expressionValues);
  }
  return VORNString(std::move(out));
}

// Builds the entry list and hands it to ConvertTextLines. With column 0,
// "<&70><+><&10><+>0.1<+>A<+><&90>" gives the pieces "<&70>", "<&10>", "0.1", "A" and "<&90>". The
// first opens the frame, and a pipe then follows each of the next three. The last pipe ends the
// list and is dropped, leaving U+2316, 0.1 and A with two separators.
VORNString ConvertDimensionTextMarkup(VORNString text, int column, int versionIndex,
                                      const VORNHashMap<VORNString, double>& expressionValues, bool noSeparators) {
  Text s = UpToEnd(text.Utf16());
  const bool hasOpen = s.find(u'<') != Text::npos;
  // Texts of the form "<*...>", and texts with a ">" but no "<", are not markup and come back as
  // they are, cut at the end mark.
  if ((s.starts_with(u"<*") && s.ends_with(u">")) || (!hasOpen && s.find(u'>') != Text::npos)) {
    return VORNString(std::move(s));
  }
  const bool stacked = s.starts_with(u"<T");
  // The "<T" goes before the symbol test and the split, so both see the content alone. Its closing
  // ">" disappears when the pieces are split at ">".
  if (stacked) s.erase(0, 2);
  VORNString symbol;
  if (ConvertSymbolOnlyText(VORNString(s), symbol) == 1) return symbol;

  VORNDynamicArray<VORNString> pieces;
  if (stacked) {
    SplitAtChar(VORNString(s), u'!', pieces);
  } else {
    // The "<+>" tags divide the compartments and are dropped; the pipes added later take their
    // place.
    SplitAtTags(VORNString(s), {VORNString("<+")}, pieces, false);
  }

  VORNDynamicArray<VORNString> lines;
  bool frameSeen = false;
  bool separatorPending = false;
  bool firstLineBreak = false;
  // Adds the entries of one piece and, inside a frame, a pipe after it. `i` is the number of the
  // piece, needed to find the first half of a stacked text.
  auto addPiece = [&](const Text& piece, std::size_t i) {
    VORNDynamicArray<VORNString> parts;
    SplitAtChar(VORNString(piece), u'>', parts);
    for (const VORNString& part : parts) {
      const Text& q = part.Utf16();
      // The split at ">" leaves an empty tail after a closed tag, and the frame end shows nothing,
      // so both are skipped.
      if (q.empty() || q == u"<" || q == u"<&90" || q == u"<Z2.0") continue;
      if (q == u"<&60") {
        firstLineBreak = true;
        continue;
      }
      if (q == u"<&80") {
        // The entry before "&80" is normally the pipe that closed the last compartment; the line
        // feed takes its place.
        if (!lines.empty()) lines.pop_back();
        lines.push_back(kLineFeed);
        separatorPending = frameSeen;
        continue;
      }
      lines.push_back(part);
      // The "!" between the halves of a stacked text; a stacked text with one half has none.
      if (stacked && i == 0 && pieces.size() > 1) {
        lines.emplace_back("!");
        separatorPending = frameSeen;
      }
      // After "&60" the very first entry gets a line of its own, and what follows counts as part
      // of a frame.
      if (firstLineBreak && lines.size() == 1) {
        lines.push_back(kCarriageReturn);
        frameSeen = true;
        separatorPending = true;
      }
    }
    if (separatorPending && !noSeparators) {
      lines.push_back(kPipe);
      // Inside a frame the flag stays set, so the next piece gets its pipe too.
      separatorPending = frameSeen;
    }
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Text& piece = pieces[i].Utf16();
    // The marker adds no entry and just switches the separators on for the pieces after it.
    if (IsFrameMarker(piece)) {
      frameSeen = separatorPending = true;
      continue;
    }
    // Text before a frame marker ("4X <&70>") is text of its own, and the marker still opens the frame.
    if (const std::size_t marker = TrailingFrameMarker(piece); marker > 0) {
      // The text goes in before the flags are set, so that no separator follows it on account of
      // this marker.
      addPiece(piece.substr(0, piece.size() - marker), i);
      frameSeen = separatorPending = true;
      continue;
    }
    addPiece(piece, i);
  }
  return ConvertTextLines(lines, column, firstLineBreak, versionIndex, expressionValues);
}

bool StartsWithVTag(const VORNString& text) { return text.StartsWith("<V"); }

// Replaces the first "$s" after the "<V" by its symbol: "<V45$s>" in column 0 gives "45" and the
// degree sign. What follows the first ">" is then left out. A text without the tag, or with fewer
// than two characters in it, gives an empty string.
VORNString ConvertVTagText(const VORNString& text, int column, int versionIndex) {
  if (!StartsWithVTag(text)) return VORNString();
  const VORNString rest = text.Mid(2);
  VORNDynamicArray<VORNString> parts;
  SplitAtChar(rest, u'>', parts);
  if (parts.empty() || parts[0].Length() < 2) return VORNString();
  const Text& first = parts[0].Utf16();
  const std::size_t degree = first.find(u"$s");
  if (degree == Text::npos) return rest;
  return VORNString(first.substr(0, degree) +
                    ConvertTextControlCode("$s", column, versionIndex, VORNHashMap<VORNString, double>()).Utf16() +
                    first.substr(degree + 2));
}

}  // namespace vornug
