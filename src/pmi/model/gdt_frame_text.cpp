/*
 * Cuts the text of a feature control frame into tokens at "<", ">" and "!" and reads them in one
 * pass, with the state kept in a reader whose reference fields write straight into the caller's
 * outputs. Each "+" moves the pass to the next section, and from the third on it opens a datum
 * row, so the same letter can be a modifier, a datum or plain text depending on where it stands.
 * Some letters are held back until the token after them decides their meaning. A text with exactly
 * two "+" is first tried as a bare list of labels, and the pass runs only if that finds none.
 */
#include "pmi/model/gdt_frame_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/text_scan.h"

namespace vornug {
namespace {

using Z = ZoneModifier;

// `rest` is what follows the "&" and must match a whole entry. Numbers, "F" and "U" are not in
// this table; FrameReader::Token handles them before it calls here.
bool AmpersandModifier(std::string_view rest, std::vector<ZoneModifier>& out) {
  static constexpr std::pair<std::string_view, ZoneModifier> kCodes[] = {
      {"T", Z::kTangential}, {"S", Z::kStatistical}, {"C", Z::kAmpersandC}, {"G", Z::kAmpersandG},
      {"N", Z::kAmpersandN}, {"X", Z::kAmpersandX},  {"A", Z::kAmpersandA}, {"DP", Z::kDynamicProfile}};
  for (const auto& [token, code] : kCodes) {
    if (rest == token) {
      out.push_back(code);
      return true;
    }
  }
  return false;
}

// The tokens must match in full, so "CZ" is not read as "C" with something after it.
bool PlainModifier(std::string_view t, int segment, std::vector<ZoneModifier>& out) {
  static constexpr std::pair<std::string_view, ZoneModifier> kCodes[] = {
      {"CZ", Z::kCombinedZone}, {"CI", Z::kPlainCI},        {"CE", Z::kPlainCE},       {"GE", Z::kPlainGE},
      {"GI", Z::kPlainGI},      {"G", Z::kPlainG},          {"SZ", Z::kSeparateZone},  {"OZ", Z::kOrientationZone},
      {"VA", Z::kVariableArea}, {"$OC", Z::kOffsetCentre},  {"X", Z::kPlainX},         {"N", Z::kPlainN},
      {"V", Z::kPlainV},        {"T", Z::kPlainT},          {"Q", Z::kPlainQ}};
  // Inside the datum part "C" is refused, so that Token goes on and can take it as the label of
  // datum C.
  if (t == "C") {
    if (segment > 0) return false;
    out.push_back(Z::kPlainC);
    return true;
  }
  for (const auto& [token, code] : kCodes) {
    if (t == token) {
      out.push_back(code);
      return true;
    }
  }
  return false;
}

// One pass over the tokens of a frame text; the fields are the parser's outputs and its state.
struct FrameReader {
  double& value;
  int& characteristic;
  bool& labelsOnly;
  std::vector<ZoneModifier>& zoneModifiers;
  int& valueKind;
  VORNDynamicArray<VORNString>& labels;
  int& itemKind;
  VORNString& trailingText;
  std::vector<std::vector<int>>& datumRows;
  double& unequalZoneValue;
  double& projectedZoneHeight;
  int versionIndex;
  double& maxValue;

  // Number of "+" passed so far; a later row of a stacked frame starts at 3.
  int sectionCount = 0;
  // Number of "+" in the whole text, known before the pass starts and constant during it.
  int plusCount = 0;
  // 0 before the datum part, then the one-based number of the current row in `datumRows`.
  int segment = 0;
  bool frameOpen = false;
  bool frameClosed = false;
  bool textMode = false;
  // True while the token stands at the start of a compartment, where a letter may name a datum.
  bool afterPlus = false;
  // An "S" or "P" has been read and its meaning depends on the next token, which Run looks at.
  bool waitingS = false;
  bool waitingP = false;
  bool projectedSeen = false;
  bool projectedFilled = false;
  bool maxSeen = false;
  bool maxFilled = false;
  bool unequalSeen = false;
  bool unequalFilled = false;
  bool characteristicRead = false;
  bool valueRead = false;
  bool squareSeen = false;

  // While this holds, the next number belongs to the unequal zone and not to the tolerance value.
  bool UnequalWaiting() const { return unequalSeen && !unequalFilled; }

  // The code goes to the frame's modifiers before the datum part, to the current datum row inside it.
  void AddCode(ZoneModifier code) {
    if (segment <= 0) {
      zoneModifiers.push_back(code);
    } else if (static_cast<std::size_t>(segment) <= datumRows.size()) {
      datumRows[static_cast<std::size_t>(segment) - 1].push_back(static_cast<int>(code));
    }
  }
  // Does nothing outside the datum part, unlike AddCode, which falls back to the frame's
  // modifiers.
  void AddRowCode(int code) {
    if (segment > 0 && static_cast<std::size_t>(segment) <= datumRows.size()) {
      datumRows[static_cast<std::size_t>(segment) - 1].push_back(code);
    }
  }

  // With four or more "+", a label counts only after the third one; before that it is trailing
  // text.
  void DatumLabel(std::string_view t) {
    itemKind = 2;
    if (textMode) {
      trailingText = VORNString(t);
    } else if (plusCount < 4) {
      labels.emplace_back(t);
    } else if (sectionCount < 3) {
      trailingText = VORNString(t);
    } else {
      labels.emplace_back(t);
    }
  }

  // The order of the tests decides who gets the number: an unequal zone first, then a projected
  // height, then a maximum, and last the tolerance value. Each of the first three takes one
  // number, so in 0.1, "P", 10 the value is 0.1 and the height is 10.
  void Number(double d, bool real) {
    if (UnequalWaiting()) {
      unequalZoneValue = d;
      unequalFilled = true;
      return;
    }
    if (real && projectedSeen && !projectedFilled) {
      projectedZoneHeight = d;
      projectedFilled = true;
    } else if (real && maxSeen && !maxFilled) {
      maxValue = d;
      maxFilled = true;
    } else {
      value = d;
      labelsOnly = false;
      itemKind = 1;
      valueRead = true;
    }
  }

  // Up to three "+", the text becomes a label if the frame is open or the version index is below
  // 31, and is dropped otherwise. `itemKind` becomes 2 even then.
  void Text(std::string_view t) {
    itemKind = 2;
    if (plusCount > 3) {
      if (sectionCount > 2 && !frameClosed) {
        labels.emplace_back(t);
      } else {
        trailingText = VORNString(t);
      }
    } else if (frameOpen || versionIndex < 31) {
      labels.emplace_back(t);
    }
  }

  // Returns whether `afterPlus` survives the token.
  bool Token(std::string_view t) {
    const std::string_view rest = t.find('&') == std::string_view::npos ? std::string_view() : t.substr(t.find('&') + 1);
    // The frame marks have to be tested before the general "&" branch, which would read 70 or 90
    // as a characteristic.
    if (t == "&70" || t == "&60") {
      frameOpen = true;
    } else if (t == "&90") {
      frameClosed = true;
    } else if (t == "&80") {
      textMode = true;
    } else if (t == "+") {
      ++sectionCount;
      // The first two "+" lead to the tolerance, so the third opens datum row 1. The leading 0
      // makes a row without modifiers have size 1, which the end of ParseGdtFrameText relies on.
      if (sectionCount > 2) {
        ++segment;
        datumRows.push_back({0});
      }
      afterPlus = true;
      return true;
    } else if (afterPlus && segment > 0 && (t == "M" || t == "P" || t == "S")) {
      // Directly after the "+" that opens a datum compartment these letters name the datum.
      DatumLabel(t);
    } else if (t == "P") {
      projectedSeen = true;
      if (segment == 0) {
        waitingP = true;
      } else {
        AddRowCode(5);
      }
    } else if (t == "E") {
      if (afterPlus) {
        DatumLabel(t);
      } else {
        AddCode(Z::kLmc);
      }
    } else if (t == "M") {
      AddCode(Z::kMmc);
      if (afterPlus) {
        itemKind = 2;
        if (textMode) {
          trailingText = VORNString(t);
        } else if (plusCount < 4) {
          labels.emplace_back(t);
        }
      }
    } else if (t == "S") {
      // Before the datum part "S" may be the start of "S", "O" for a spherical diameter, so the
      // decision waits for the next token.
      if (segment == 0) {
        waitingS = true;
      } else {
        AddRowCode(3);
      }
    } else if (t == "O") {
      if (textMode) {
        trailingText += "DIA ";
      } else {
        valueKind = 1;
      }
    } else if (textMode) {
      trailingText += VORNString(t);
    } else if (t.front() == 'Z') {
      // front() needs a token with at least one character; empty ones are dropped before the pass
      // starts.
      double d = 0;
      if (VORNNumberText::IsReal(t.substr(1), &d)) {
        value = d;
        characteristic = 101;
      }
      itemKind = 0;
    } else if (t.find('&') != std::string_view::npos) {
      int code = 0;
      if (VORNNumberText::IsInteger(rest, &code)) {
        characteristic = code;
        labelsOnly = false;
        characteristicRead = true;
      } else if (rest == "F") {
        AddCode(Z::kFreeState);
      } else if (rest == "U") {
        unequalSeen = true;
        zoneModifiers.push_back(Z::kUnequalBilateral);
      } else if (!AmpersandModifier(rest, zoneModifiers)) {
        trailingText += VORNString(rest);
      }
    } else if (t.starts_with("UZ")) {
      // "UZ0.2" carries its value in the token. If the rest is not a number, the next number fills
      // the value through UnequalWaiting.
      unequalSeen = true;
      zoneModifiers.push_back(Z::kUnequalZone);
      double d = 0;
      if (VORNNumberText::IsReal(t.substr(2), &d) && !unequalFilled) {
        unequalZoneValue = d;
        unequalFilled = true;
      }
      // Returning the flag as it came lets a datum letter after this token still count as directly
      // after the "+".
      return afterPlus;
    } else if (t.front() == 'B' && VORNNumberText::IsReal(t.substr(1))) {
      return afterPlus;
    } else if (PlainModifier(t, segment, zoneModifiers)) {
      return afterPlus;
    } else if (t == "MAX") {
      // The "+" before "MAX" has opened a datum row that is none. The row is taken back, so the
      // next "+" opens the same row number again.
      maxSeen = true;
      zoneModifiers.push_back(Z::kMaximum);
      if (segment > 0) {
        if (!datumRows.empty()) datumRows.pop_back();
        --segment;
      }
      return afterPlus;
    } else if (segment > 0 && t.front() == '-') {
      // In the datum part a leading "-" joins a further datum to the one before: "-B" becomes a
      // label and gets a row of its own. This stands before the number test, so "-1" is a label
      // here too.
      if (sectionCount > 2 && !frameClosed) {
        labels.emplace_back(t);
        ++segment;
        if (datumRows.size() < static_cast<std::size_t>(segment)) datumRows.push_back({0});
      }
      return afterPlus;
    } else if (double d = 0; VORNNumberText::IsReal(t, &d)) {
      // Integers are reals to the number recogniser.
      Number(d, true);
    } else {
      Text(t);
    }
    return false;
  }

  void Run(const std::vector<std::string_view>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      std::string t(tokens[i]);
      // A decimal comma is accepted only in the tolerance section, "0,1" becoming "0.1". Elsewhere
      // a comma may belong to a label and stays.
      if (t.find(',') != std::string::npos && sectionCount == 2 && characteristicRead &&
          (!valueRead || UnequalWaiting())) {
        std::replace(t.begin(), t.end(), ',', '.');
      }
      if (waitingS) {
        waitingS = false;
        // "S" then "O" is a spherical diameter. The "O" is skipped here, because Token would set
        // the kind back to 1.
        if (t == "O") {
          valueKind = 2;
          if (++i >= tokens.size()) break;
          t = tokens[i];
        } else {
          zoneModifiers.push_back(Z::kRfs);
        }
      }
      if (t == "#F" && !squareSeen) {
        squareSeen = true;
        valueKind = 3;
        // Steps over the token that follows the first "#F" without reading it.
        ++i;
        afterPlus = false;
        continue;
      }
      if (waitingP) {
        waitingP = false;
        // A number after "P" is its height, and Token stores it right below. For another token
        // `projectedSeen` is cleared, so that a later number is not taken as a height.
        if (VORNNumberText::IsReal(t)) {
          zoneModifiers.push_back(Z::kProjectedZone);
          projectedSeen = true;
        } else {
          zoneModifiers.push_back(Z::kPlainP);
          projectedSeen = false;
        }
      }
      afterPlus = Token(t);
    }
  }
};

}  // namespace

bool ParseZoneModifierToken(const VORNString& token, int segment, std::vector<ZoneModifier>& zoneModifiers,
                            bool ampersandForm) {
  const std::string t = token.ToAscii();
  if (ampersandForm) {
    // In this form a token without "&" gives false, and so does "&F", which the table does not
    // hold.
    const std::size_t amp = t.find('&');
    return amp != std::string::npos && AmpersandModifier(std::string_view(t).substr(amp + 1), zoneModifiers);
  }
  return PlainModifier(t, segment, zoneModifiers);
}

void ParseGdtFrameText(VORNString& text, double& value, int& characteristic, bool& labelsOnly,
                       std::vector<ZoneModifier>& zoneModifiers, int& valueKind, VORNDynamicArray<VORNString>& labels,
                       int& itemKind, VORNString& trailingText, std::vector<std::vector<int>>& datumRows,
                       double& unequalZoneValue, double& projectedZoneHeight, int versionIndex, double& maxValue,
                       int mode) {
  // Only the datum rows are cleared. Zone modifiers and labels are appended to what the caller
  // passes in.
  datumRows.clear();
  std::u16string replaced = text.Utf16();
  std::replace(replaced.begin(), replaced.end(), u'\x03', u'\0');
  text = VORNString(replaced);
  std::string ascii = text.ToAscii();
  ascii.resize(std::min(ascii.size(), ascii.find('\0')));

  // The values follow the order of the fields in FrameReader; moving a field there means moving it
  // here.
  FrameReader reader{value,     characteristic, labelsOnly,        zoneModifiers,      valueKind,
                     labels,    itemKind,       trailingText,      datumRows,          unequalZoneValue,
                     projectedZoneHeight, versionIndex, maxValue};
  reader.sectionCount = mode == 1 ? 3 : 0;
  reader.frameOpen = mode == 1 || mode == 2;
  reader.plusCount = reader.sectionCount + static_cast<int>(std::count(ascii.begin(), ascii.end(), '+'));

  std::vector<std::string_view> tokens;
  // The tokens are views into `ascii`, which must stay alive and unchanged until the pass is over.
  for (VORNTextTokens in(ascii, "<>!"); !in.AtEnd();) {
    if (const std::string_view t = in.Next(); !t.empty()) tokens.push_back(t);
  }

  bool labelsTaken = false;
  // "<&70><+>A<+>B<&90>" gives the labels A and B here. Reading stops at "&60", and the pass below
  // is then skipped.
  if (reader.plusCount == 2) {
    for (const std::string_view t : tokens) {
      if (t == "&60") break;
      if (t == "&70" || t == "&90" || t == "+") continue;
      labels.emplace_back(t);
      labelsOnly = true;
      labelsTaken = true;
    }
  }
  if (!labelsTaken) reader.Run(tokens);

  if (reader.frameOpen || reader.frameClosed) itemKind = 0;
  const bool modifiedRow = std::any_of(datumRows.begin(), datumRows.end(), [](const auto& row) { return row.size() > 1; });
  // Modifiers without a datum letter, such as the row 0, 2, still need a label to stand beside, so
  // a blank one is added.
  if (labels.empty() && modifiedRow) labels.emplace_back(" ");
}

}  // namespace vornug
