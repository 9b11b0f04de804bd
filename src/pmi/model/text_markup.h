#pragma once

// NX annotation markup (tags in angle brackets, control codes, expression references) made into display text with
// GD&T symbols.

#include <array>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/pmi/model/font_info.h"

// One annotation text with its font, and the 30 tag prefixes that `GetPlainText` looks for.
class VORNUgTextTagTable {
 public:
  VORNUgTextTagTable(const VORNString& text, const VORNUgFontInfo& font);

  std::vector<VORNString> prefixes;
  VORNString text;
  VORNUgFontInfo font;
};

namespace vornug {

// The display character of each markup character U+0020 to U+007F in the two columns of the symbol font.
extern const std::array<std::array<char16_t, 2>, 96> kGdtSymbolFontTable;
// GD&T and markup symbols; 1 to 17 are the characteristic numbers, 18 the frame-cell separator.
extern const std::array<char16_t, 57> kGdtSymbolCodePoints;
inline constexpr char16_t kFrameSeparator = u'\u25C6';

// The text of one symbol, index 0 to 56; empty for any other index.
VORNString GetGdtSymbolString(int index);

// The main entry: display text of an annotation text. `column` selects the symbol-font column (0 in this program);
// with `noSeparators` no frame-cell separators are added. The text ends at its first U+0000, U+0003 or carriage
// return: that is how the files end their texts.
VORNString ConvertDimensionTextMarkup(VORNString text, int column, int versionIndex,
                                      const VORNHashMap<VORNString, double>& expressionValues, bool noSeparators);
// The display text of one control code or character.
VORNString ConvertTextControlCode(const VORNString& code, int column, int versionIndex,
                                  const VORNHashMap<VORNString, double>& expressionValues);
VORNString ConvertTextLines(const VORNDynamicArray<VORNString>& lines, int column, bool lineFeedMode, int versionIndex,
                            const VORNHashMap<VORNString, double>& expressionValues);
// 1 and the symbol when the whole text stands for one symbol; 0, `symbol` untouched, otherwise.
int ConvertSymbolOnlyText(const VORNString& text, VORNString& symbol);
// The text without its markup tags; stacked and quotient tags keep their two halves.
VORNString GetPlainText(const VORNUgTextTagTable& table);
bool StartsWithVTag(const VORNString& text);
VORNString ConvertVTagText(const VORNString& text, int column, int versionIndex);

// Append to `pieces`.
void SplitAtChar(const VORNString& text, char16_t separator, VORNDynamicArray<VORNString>& pieces);
void SplitAtTags(const VORNString& text, const std::vector<VORNString>& prefixes, VORNDynamicArray<VORNString>& pieces,
                 bool keepTags);

}  // namespace vornug
