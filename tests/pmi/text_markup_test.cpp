/*
 * Checks how marked-up dimension text becomes display text, from a single control code through cut
 * lines to a whole text, together with the symbol tables and the separate way to plain text. The
 * helpers carry UTF-8 in and out and supply version 40 and an empty expression table, so a test
 * calls a converter directly when it needs other values. Results are compared with symbols typed
 * out here, so changing one cell of a symbol table can mean changing rows in several tests.
 */
#include "pmi/model/text_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace vornug {
namespace {

// Holds no names, so a test about expression references has to build a table of its own.
const VORNHashMap<VORNString, double> kNoExpressions;

std::string Markup(const std::string& text, bool noSeparators = false) {
  return ConvertDimensionTextMarkup(VORNString::FromUtf8(text), 0, 40, kNoExpressions, noSeparators).ToUtf8();
}

std::string Code(const std::string& code, int column = 0, int version = 40) {
  return ConvertTextControlCode(VORNString::FromUtf8(code), column, version, kNoExpressions).ToUtf8();
}

// Takes the text as already cut: a separator, carriage return or line feed is an entry of its own,
// and an opening bracket inside an entry starts a code.
std::string Lines(std::initializer_list<const char*> lines, bool lineFeedMode = false) {
  VORNDynamicArray<VORNString> entries;
  for (const char* line : lines) entries.emplace_back(line);
  return ConvertTextLines(entries, 0, lineFeedMode, 40, kNoExpressions).ToUtf8();
}

// The separator is fixed to "!". The pieces are copied to std::string so that gtest can compare
// them as one vector and print them on a mismatch.
std::vector<std::string> Split(const std::string& text) {
  VORNDynamicArray<VORNString> pieces;
  SplitAtChar(VORNString(text), u'!', pieces);
  std::vector<std::string> out;
  for (const VORNString& piece : pieces) out.push_back(piece.ToUtf8());
  return out;
}

// GetPlainText takes a tag table and not a string, so the text is wrapped in one with a default
// font.
std::string Plain(const std::string& text) { return GetPlainText(VORNUgTextTagTable(VORNString::FromUtf8(text), VORNUgFontInfo())).ToUtf8(); }

TEST(TextControlCode, CodesAndCharactersBecomeTheirSymbols) {
  struct Case {
    const char* code;
    const char* display;
  };
  // A code without a symbol comes back as its own text, as "&DX" and "B0.7" do, while the frame
  // opener "&70" gives an empty text. The frame end "&90" is still plain text at this level; the
  // Markup tests are where it disappears.
  const Case cases[] = {
      // Characters through the symbol font's first column.
      {"0", "⌖"}, {"1", "⏤"}, {"2", "⏥"}, {"3", "◯"}, {"4", "⌭"}, {"5", "⌒"}, {"6", "⌓"}, {"7", "∠"},
      {"8", "⟂"}, {"9", "∥"}, {"M", "Ⓜ"}, {"E", "Ⓛ"}, {"S", "Ⓢ"}, {"P", "Ⓟ"}, {"F", "Ⓕ"}, {"T", "Ⓣ"},
      {"A", "A"}, {"+", "◆"}, {"|", "◆"}, {"^", "Ω"}, {"`", "⌲"}, {"x", "↧"}, {"~", "\uF055"}, {" ", "\uF055"},
      {"O", "⌀"}, {"o", "⌀"}, {"n", "⌀"}, {"J", "⌒"}, {"$", "°"},
      // Two-character codes.
      {"$s", "°"}, {"$t", "±"}, {"&s", "\uF055"}, {"#B", "⌴"}, {"#C", "⌵"}, {"#D", "↧"}, {"#F", "□"},
      {"&2", "⏥"}, {"$2", "\u2126"}, {"&4", "⌭"}, {"&8", "⟂"}, {"$U", "Ⓤ"}, {"&C", "Ⓒ"}, {"&R", "Ⓡ"},
      // Three-character codes.
      {"&11", "⌾"}, {"&13", "↗"}, {"&19", "∥"}, {"&15", "⌰"}, {"&10", "⌖"}, {"&20", "✕"}, {"&17", "GDT Type not found"},
      {"$A5", "5X"}, {"#a5", "5X"}, {"$AD", "≈"}, {"#SF", "\uF100"}, {"$SP", "○"}, {"&DP", "∆"}, {"$OC", "\uF116"},
      {"&DX", "&DX"}, {"&90", "&90"}, {"&70", ""}, {"", ""},
      // Long codes.
      {"B0.75", " "}, {"B0.5", " "}, {"B0.7", "B0.7"}, {"%AB", "%AB"}, {"#D!2", "↧"}, {"#F!2", "□"},
      {"&F/F", "\uF058"}, {"&S/C", "\uF059"},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.code), c.display) << c.code;
  // The column selects another symbol set for the same character: in column 0 "!" stays "!" and
  // "P" is the circled letter, in column 1 they are the straightness and plus-minus signs.
  EXPECT_EQ(Code("!", 1), "⏤");
  EXPECT_EQ(Code("P", 1), "±");
}

TEST(TextControlCode, StraightnessCodeDependsOnTheVersion) {
  // The two versions lie on either side of the change: "&12" is straightness at 30 and symmetry at
  // 31.
  EXPECT_EQ(Code("&12", 0, 30), "⏤");
  EXPECT_EQ(Code("&12", 0, 31), "⌯");
}

TEST(TextControlCode, ShortCodesNeverReadPastTheirEnd) {
  // Codes built from the prefix characters themselves match no symbol. Three characters then come
  // back whole, while two give just the second, so "#&" becomes "&".
  EXPECT_EQ(Code("&&&"), "&&&");
  EXPECT_EQ(Code("$$$"), "$$$");
  EXPECT_EQ(Code("$$s"), "$$s");
  EXPECT_EQ(Code("#&"), "&");
  EXPECT_EQ(Code("&&"), "&");
  EXPECT_EQ(Code("&"), "&");
}

TEST(TextControlCode, ExpressionReferencesAreFormattedAndBounded) {
  VORNHashMap<VORNString, double> values;
  values.Set("PI", 3.14159);
  // Width 6 with 2 decimals: "3.14" has four characters and gets two leading spaces. A name the
  // table lacks is formatted the same way as the value 0.
  EXPECT_EQ(ConvertTextControlCode("X6.2@PI", 0, 40, values).ToUtf8(), "  3.14");
  EXPECT_EQ(ConvertTextControlCode("X6.2@OTHER", 0, 40, values).ToUtf8(), "  0.00");
  // The width is read from the text, so it is capped: a request for 999999999 characters gives 64.
  EXPECT_EQ(ConvertTextControlCode("X999999999.9@A", 0, 40, values).Length(), 64u);
  // At most 20 digits after the point.
  EXPECT_EQ(ConvertTextControlCode("X2.999999@PI", 0, 40, values).Length(), 22u);
}

TEST(SymbolFont, EveryCellOfBothColumns) {
  // The display characters of U+0020 to U+007E, in order.
  const std::u16string_view column0 =
      u"\uF055!⌰±°Ⓛ&'()*◆,-.⏤⌖⏤⏥◯⌭⌒⌓∠⟂∥:;<=>?@ABCDⓁⒻGHIJKLⓂN⌀ⓅQRⓈⓉUVWXYZ[\\]Ω_⌲∠\uF056⌯⌓◯∥⌭↗⌯⌖⌒⟂Ⓜ⌀□Ⓟ℄⌾°±Ⓕ⌴⌵↧⌲⌳{◆}\uF055";
  const std::u16string_view column1 =
      u" ⏤∫⊃∨∧↑↓←→×√,-./0123456789:;≤≈≥?@AB⏥°ⒺFGHIJKLMNO±QRSTU⇿□⌳⌲↧[\\⏜Ω_ω∠⟂⏥⌓○∥⌭↗⌯⌖⌒ⓁⓂ⌀◯Ⓟ℄⌾∨⌰uⓉⒻ\uF055⌵⌴⌲◆.~";
  // The loop indexes both literals without a bounds check, so a wrong length has to stop the test
  // here. The count is 0x7E - 0x20 + 1 = 95, and each symbol takes one UTF-16 unit.
  ASSERT_EQ(column0.size(), 95u);
  ASSERT_EQ(column1.size(), 95u);
  for (std::size_t i = 0; i < 95; ++i) {
    // Addition binds tighter than the stream operator, so the label is the character's own code: i
    // = 33 prints U+41.
    EXPECT_EQ(kGdtSymbolFontTable[i][0], column0[i]) << "U+" << std::hex << 0x20 + i;
    EXPECT_EQ(kGdtSymbolFontTable[i][1], column1[i]) << "U+" << std::hex << 0x20 + i;
  }
  // One more row follows the 95 characters, and its first column holds zero.
  EXPECT_EQ(kGdtSymbolFontTable[95][0], u'\0');
  const std::u16string_view symbols =
      u"\uF055⏤⏥◯⌭⌒⌓∠⟂∥⌖⌾⌯↗Ⓛ⌰⌀Ⓜ◆λ▷\uF116✕∆ⒸⒼⓃⓍⒶⓇ\uF115○⊳⊲≈∠⦣\uF102\uF103\uF11C\uF11B\uF104\uF105\uF106\uF11A"
      u"\uF107\uF108\uF109\uF10A\uF10B\uF10C\uF10D\uF10E\uF10F\uF11D\uF101\uF100";
  // Equal sizes are required first, since the loop runs over the literal and indexes the table
  // with the same number.
  ASSERT_EQ(symbols.size(), kGdtSymbolCodePoints.size());
  for (std::size_t i = 0; i < symbols.size(); ++i) EXPECT_EQ(kGdtSymbolCodePoints[i], symbols[i]) << i;
}

TEST(SymbolStrings, IndexTheGdtCodePoints) {
  EXPECT_EQ(GetGdtSymbolString(0).ToUtf8(), "\uF055");
  EXPECT_EQ(GetGdtSymbolString(1).ToUtf8(), "⏤");
  EXPECT_EQ(GetGdtSymbolString(17).ToUtf8(), "Ⓜ");
  EXPECT_EQ(GetGdtSymbolString(18).ToUtf8(), "◆");
  EXPECT_EQ(GetGdtSymbolString(34).ToUtf8(), "≈");
  EXPECT_EQ(GetGdtSymbolString(56).ToUtf8(), "\uF100");
  // The table has 57 entries, 0 to 56. The first index past it and a negative one both give an
  // empty string.
  EXPECT_TRUE(GetGdtSymbolString(57).IsEmpty());
  EXPECT_TRUE(GetGdtSymbolString(-1).IsEmpty());
}

TEST(SplitAtChar, KeepsOnlyTheLastEmptyPiece) {
  // Empty pieces at the start or between separators are dropped, so a piece's position does not
  // tell how many separators came before it: here "b" is piece 1 after two of them.
  EXPECT_EQ(Split("a!!b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Split("a!"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Split("!a"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Split("ab"), (std::vector<std::string>{"ab"}));
  // Empty input gives no piece at all, so a caller must not read the first piece unchecked.
  EXPECT_TRUE(Split("").empty());
}

TEST(PlainText, DropsTagsAndKeepsStackedHalves) {
  EXPECT_EQ(Plain("<T+0.1!-0.2>"), "+0.1-0.2");
  // A Q tag puts "/" where its "!" stood, while a T tag simply joins its halves.
  EXPECT_EQ(Plain("<Q1!2>"), "1/2");
  EXPECT_EQ(Plain("x<F2>y<C1.5>z"), "xyz");
  // F and C tags vanish, but a WID reference stays with its brackets. Markup, in contrast, strips
  // the brackets from such a reference.
  EXPECT_EQ(Plain("<F2><WID32*0@SCALE><F>"), "<WID32*0@SCALE>");
  // A stacked tag without "!" keeps its one half; a tag never closed stays text.
  EXPECT_EQ(Plain("<T0.1>"), "0.1");
  EXPECT_EQ(Plain("a<Dxyz"), "a<Dxyz");
  // An unclosed T tag still loses its opening, unlike the unclosed D tag above.
  EXPECT_EQ(Plain("<Tabc"), "abc");
}

TEST(TextLines, SeparatorsFollowTheFrameRules) {
  // A separator that follows a carriage return is dropped, as are one that stands alone and one
  // that ends the text; between two texts it becomes the diamond.
  EXPECT_EQ(Lines({"a", "\r", "|", "b"}), "a\rb");
  EXPECT_EQ(Lines({"|"}), "");
  EXPECT_EQ(Lines({"a", "|", "b"}), "a◆b");
  EXPECT_EQ(Lines({"a", "|", "b", "|"}), "a◆b");
  EXPECT_EQ(Lines({"A<&90"}), "A&90");
  // The same entries in both modes: the separator after a line feed survives only when line feed
  // mode is on.
  EXPECT_EQ(Lines({"a", "\n", "|", "b"}, false), "a\nb");
  EXPECT_EQ(Lines({"a", "\n", "|", "b"}, true), "a\n◆b");
}

TEST(TextLines, EachCodeRunsToTheNextOpeningBracket) {
  EXPECT_EQ(Lines({"x<$s<$t"}), "x°±");
  EXPECT_EQ(Lines({"a<C1.5<$s"}), "a°");
  EXPECT_EQ(Lines({"<%$s"}), "°");
}

TEST(Markup, LeavesLiteralTextsAlone) {
  EXPECT_EQ(Markup("<*x>"), "<*x>");
  EXPECT_EQ(Markup("abc>"), "abc>");
  EXPECT_EQ(Markup("plain"), "plain");
}

TEST(Markup, FrameMarkersOpenSeparatedCells) {
  // The plus tag before the frame and the one right after its opener leave nothing; the one
  // between Q and R becomes the diamond. With noSeparators set, as in the next case, the inner
  // ones vanish too.
  EXPECT_EQ(Markup("P<+1><&70><+2>Q<+3>R"), "PQ◆R");
  EXPECT_EQ(Markup("<&70><+><&10><+>0.1<+>A<+><&90>", true), "⌖0.1A");
}

TEST(Markup, TextEndsAtItsTerminator) {
  // The files end their texts with U+0003 or a carriage return, then U+0000.
  EXPECT_EQ(Markup(std::string("<&70><+>A<+>B<+><&90>\x03\0", 24)), "A◆B");
  EXPECT_EQ(Markup(std::string("<&70><+>A<+>B<+><&90>\r\0", 24)), "A◆B");
  // What follows the zero is ignored, although it lies within the given length.
  EXPECT_EQ(Markup(std::string("5\0junk", 6)), "5");
}

TEST(Markup, StackedTexts) {
  // Markup keeps the "!" between the halves, where GetPlainText drops it for the same text.
  EXPECT_EQ(Markup("<T+0.1!-0.2>"), "+0.1!-0.2");
  EXPECT_EQ(Markup("<T0.1>"), "0.1");
}

TEST(Markup, SymbolOnlyTexts) {
  EXPECT_EQ(Markup("<$PD>"), "⟂");
  EXPECT_EQ(Markup("<c><f5><lf1><l>A<l>"), "λA");
  // Filled beforehand so that a write on the refused path would show; the result 0 goes with an
  // untouched string.
  VORNString symbol("unchanged");
  EXPECT_EQ(ConvertSymbolOnlyText("<c><f2><lf2><l>A<l>", symbol), 0);
  EXPECT_EQ(symbol.ToUtf8(), "unchanged");
}

TEST(Markup, VTags) {
  EXPECT_TRUE(StartsWithVTag("<V30$s>"));
  EXPECT_FALSE(StartsWithVTag("30<V"));
  EXPECT_EQ(ConvertVTagText("<V30$s>", 0, 40).ToUtf8(), "30°");
  EXPECT_EQ(ConvertVTagText("<V12>", 0, 40).ToUtf8(), "12>");
  EXPECT_EQ(ConvertVTagText("<V1>", 0, 40).ToUtf8(), "");
  // Text without a V tag gives an empty result and not the text itself, so a caller that wants to
  // keep it has to ask StartsWithVTag first.
  EXPECT_EQ(ConvertVTagText("12", 0, 40).ToUtf8(), "");
}

// The distinct marked-up texts of the corpus's PMI files (frames, tolerances, angles, callouts, tags), as display text
// worked out by hand from the markup rules.
TEST(Markup, CorpusTexts) {
  struct Case {
    const char* text;
    const char* display;
  };
  // How a frame comes out, on the first row: "&70" gives nothing and neither does the plus tag
  // after it, "&8" gives the perpendicularity sign, the next two plus tags become diamonds, and
  // the last one goes with the closing "&90".
  const Case cases[] = {
      {"<&70><+><&8><+>.15<+>A<+><&90>", "⟂◆.15◆A"},
      {"<&70><+><&8><+>0.05<+>A<+><&90>", "⟂◆0.05◆A"},
      {"<&70><+><&8><+>.010<+>A<+><&90>", "⟂◆.010◆A"},
      {"<&70><+><&8><+>.010<+>A<+>B<+><&90>", "⟂◆.010◆A◆B"},
      {"<&70><+><&10><+>0.05<+>A<+>B<+><&90>", "⌖◆0.05◆A◆B"},
      {"<&70><+><&10><+>0.10<+>A<+>B<+>C<+><&90>", "⌖◆0.10◆A◆B◆C"},
      {"<&70><+><&10><+>0.10<M><+>A<+>B<+>C<+><&90>", "⌖◆0.10Ⓜ◆A◆B◆C"},
      {"<&70><+><&10><+>0.15<M><+>A<+>B<+>C<+><&90>", "⌖◆0.15Ⓜ◆A◆B◆C"},
      {"4X <&70><+><&10><+>0.15<M><+>A<+>B<+>C<+><&90>", "4X ⌖◆0.15Ⓜ◆A◆B◆C"},
      {"<&70><+><&10><+><O>.002<+>A<+>B<+><&90>", "⌖◆⌀.002◆A◆B"},
      {"<&70><+><&10><+><O>.005<E><+>A<+>B<+>C<+><&90>", "⌖◆⌀.005Ⓛ◆A◆B◆C"},
      {"<&70><+><&10><+><O>.005<M><+>A<+>B<+>C<+><&90>", "⌖◆⌀.005Ⓜ◆A◆B◆C"},
      {"<&70><+><&10><+><O>.008<+>A<+>B<+><&90>", "⌖◆⌀.008◆A◆B"},
      {"<&70><+><&10><+><O>.008<+>A<+>B<+>C<+><&90>", "⌖◆⌀.008◆A◆B◆C"},
      {"<&70><+><&15><+>.002<+>A<+><&90>", "⌰◆.002◆A"},
      {"<&70><+><&15><+><O>.002<+>A<+><&90>", "⌰◆⌀.002◆A"},
      {"<&70><+><&2><+>.005<+><&90>", "⏥◆.005"},
      {"<&70><+><&2><+>.05<+><&90>", "⏥◆.05"},
      {"<&70><+><&2><+>0.05<+><&90>", "⏥◆0.05"},
      {"<&70><+><&4><+>.005<+><&90>", "⌭◆.005"},
      {"<&70><+><&4><+>.005<+>A<+><&90>", "⌭◆.005◆A"},
      {"<&70><+><&6><+>.006<+>A<+>B<+><&90>", "⌓◆.006◆A◆B"},
      {"<&70><+><&6><+>.010<+>A<+>B<+><&90>", "⌓◆.010◆A◆B"},
      {"<&70><+><&6><+>.016<+><&90>", "⌓◆.016"},
      {"<&70><+><&6><+>.016<+>A<+>B<+>C<+><&90>", "⌓◆.016◆A◆B◆C"},
      {"<&70><+><&7><+>.008<+>A<+><&90>", "∠◆.008◆A"},
      {"<&70><+>4X SR<+><&90>", "4X SR"},
      {"<&70><+>A<+><&90>", "A"},
      {"<&70><+>B<+><&90>", "B"},
      {"<&70><+>C<+><&90>", "C"},
      {"<&3>", "◯"},
      {"<$t>.010", "±.010"},
      {"<$t>.015", "±.015"},
      {"<$t>0,05", "±0,05"},
      {"<$t>0,1", "±0,1"},
      {"<$t>0,15", "±0,15"},
      {"<$t>0,2", "±0,2"},
      {"<T+0,01!-0>", "+0,01!-0"},
      {"<T+0,012!-0>", "+0,012!-0"},
      {"<T+0,1! 0>", "+0,1! 0"},
      {"<T+0,1!-0>", "+0,1!-0"},
      {"<T+0,15!-0>", "+0,15!-0"},
      {"30<$s>", "30°"},
      {"35<$s>", "35°"},
      {"45<$s>", "45°"},
      {"50<$s>", "50°"},
      {"<$AD>131", "≈131"},
      {"<$AD>17,6", "≈17,6"},
      {"<$AD>6,4", "≈6,4"},
      {"<#B><O>.245 - .255 <#D>.100 <$t>.010", "⌴⌀.245 - .255 ↧.100 ±.010"},
      {"<#B><O>.245 - .255 <#D>.125<$t>.010", "⌴⌀.245 - .255 ↧.125±.010"},
      {"<#D>.250<$t> .010", "↧.250± .010"},
      {"<#B><o> ", "⌴⌀ "},
      {"<#C><o>", "⌵⌀"},
      {"CSINK<o> ", "CSINK⌀ "},
      {"CBORE<o> ", "CBORE⌀ "},
      {"Tap Drill:<o> ", "Tap Drill:⌀ "},
      {"<#a2>", "2X"},
      {"<#a5>", "5X"},
      {"<O>", "⌀"},
      {"<WID3*0@DESC>", "WID3*0@DESC"},
      {"<C1.500><F2><F><C>", ""},
      {"<C2>MECHANICAL", "MECHANICAL"},
      {"VIEW <C1.750>D-D", "VIEW D-D"},
  };
  for (const Case& c : cases) EXPECT_EQ(Markup(c.text), c.display) << c.text;
}

// Texts a damaged or hostile file may hold end, in bounded time and size.
TEST(Markup, HostileTextsEndBounded) {
  const std::string hostile[] = {"<+",   "<+<+<+<+", "<T",    "<Q",           "<T!",    "<X999999999.9@A>",
                                 "&&&",  "<&&&>",    "V1!0",  "nan",          "<&70",   "<&70><&90><&80><&60>",
                                 "<+>>", "<<<<>>>>", "<$",    "\x01\x1f\x7f", "\u0085", "a\u202Eb<$s>",
                                 "<c>",  "<c><f5>",  "<V",    "<X@>",         "<X.@>",  "<X-5.-3@A>"};
  for (const std::string& text : hostile) {
    const std::string out = Markup(text);
    // Sizes are in bytes. A separator grows to the three bytes of a diamond, hence the factor, and
    // one expression reference may give 64 characters whatever its own length, hence the constant.
    EXPECT_LE(out.size(), 4 * text.size() + 64) << text;
    const std::string plain = Plain(text);
    // Plain text removes characters or swaps "!" for "/", so it cannot grow.
    EXPECT_LE(plain.size(), text.size()) << text;
  }
}

TEST(FontInfo, DefaultsAreTheRecordDefaults) {
  const VORNUgFontInfo font;
  EXPECT_EQ(font.fontName.ToUtf8(), "Courier");
  EXPECT_FLOAT_EQ(font.height, 3.5F);
  EXPECT_FLOAT_EQ(font.textBlockWidth, -1.0F);
  EXPECT_EQ(font.colour, (VORNDynamicArray<double>{0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace vornug
