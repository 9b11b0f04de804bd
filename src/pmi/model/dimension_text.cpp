/*
 * Turns the markup text of a dimension's tolerance or value into numbers, limits, a unit mark and
 * a display kind. Both entry points first normalise the caller's text in place, then parse a
 * narrow copy that the token views point into. Tolerances go to an angular or a linear reader by
 * dimension kind. For values, prefixes are tried first: some take the numbers from the arguments,
 * stacked text goes through the tolerance entry point, and the rest is scanned token by token.
 * Several outputs are written only when the text supplies them, so callers must set defaults
 * beforehand.
 */
#include "pmi/model/dimension_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text_scan.h"

namespace vornug {
namespace {

using View = std::string_view;

// The text with U+0003 made U+0000 and decimal commas made points, and its 8-bit form up to the first U+0000.
std::string Normalise(VORNString& text) {
  // The caller's string is changed too, so "1,5" comes back as "1.5". A second pass over the same
  // text changes nothing more.
  std::u16string s = text.Utf16();
  std::replace(s.begin(), s.end(), u'\x03', u'\0');
  std::replace(s.begin(), s.end(), u',', u'.');
  text = VORNString(s);
  std::string ascii = text.ToAscii();
  // When there is no null, find gives npos, the largest size, and min keeps the full length.
  ascii.resize(std::min(ascii.size(), ascii.find('\0')));
  return ascii;
}

bool Holds(View text, View what) { return text.find(what) != View::npos; }

// The pieces between any of the separators, empty ones left out.
std::vector<View> Pieces(View text, View separators) {
  // The pieces are views into text, so its buffer must outlive the result. Callers rely on the
  // missing empties when they call front() on a piece.
  std::vector<View> out;
  for (VORNTextTokens in(text, separators); !in.AtEnd();) {
    if (const View piece = in.Next(); !piece.empty()) out.push_back(piece);
  }
  return out;
}

// An integer first, then a real.
bool AnyNumber(View text, double& value) {
  if (int n = 0; VORNNumberText::IsInteger(text, &n)) {
    value = n;
    return true;
  }
  return VORNNumberText::IsReal(text, &value);
}

// "1!2" as numerator and denominator; false without both or with a zero denominator.
bool Fraction(View text, double& numerator, double& denominator) {
  const std::vector<View> parts = Pieces(text, "!");
  double n = 0;
  double d = 0;
  // Parts after the second are ignored. The outputs are assigned only after every test has passed,
  // so a failed call keeps the caller's values.
  if (parts.size() < 2 || !AnyNumber(parts[0], n) || !AnyNumber(parts[1], d) || d == 0.0) return false;
  numerator = n;
  denominator = d;
  return true;
}

// One tolerance line: value is in decimal degrees, and symmetric records that the plus-minus token
// was seen.
struct AngleLine {
  double value = 0.0;
  bool symmetric = false;
};

// Walks one line as degrees, then minutes, then seconds, changing the separators as it goes so
// that each number ends at its own mark. A number before the degree mark is only held in last; the
// mark moves it into value.
AngleLine ReadAngleLine(View line, int& unitMark) {
  AngleLine out;
  double last = 0.0;
  bool afterDegree = false;
  bool afterMinutes = false;
  VORNTextTokens in(line, "<>!");
  View separators = "<>!";
  auto setSeparators = [&](View s) {
    separators = s;
    in.SetSeparators(s);
  };
  while (!in.AtEnd()) {
    const View t = in.Next();
    if (t.empty()) continue;
    double d = 0;
    if (t == "$t") {
      out.symmetric = true;
    } else if (t == "$s") {
      unitMark = kDegreeMark;
      out.value = last;
      afterDegree = true;
      setSeparators("'");
    } else if (t.ends_with('\'') || t.ends_with('"')) {
      int index = 0;
      // Handles minutes and seconds in one token: 15'30" adds 15/60 + 30/3600, about 0.2583
      // degrees.
      for (VORNTextTokens pieces(t, "'\""); !pieces.AtEnd(); ++index) {
        if (VORNNumberText::IsReal(pieces.Next(), &d)) {
          last = d;
          if (index == 0) out.value += d / 60.0;
          if (index == 1) out.value += d / 3600.0;
        }
      }
    } else if (VORNNumberText::IsReal(t, &d)) {
      last = d;
      if (afterDegree && !afterMinutes) {
        out.value += d / 60.0;
        afterMinutes = true;
        setSeparators("\"");
      } else if (afterDegree) {
        out.value += d / 3600.0;
      }
    } else {
      // An unrecognised token moves the expected unit on by one step, first to minutes and then to
      // seconds, where it stays.
      afterDegree = true;
      if (separators == "'") {
        afterMinutes = true;
        setSeparators("\"");
      } else if (separators != "\"") {
        setSeparators("'");
      }
    }
  }
  return out;
}

void AngularTolerance(View text, double upperIn, double lowerIn, double& upper, double& lower, int& unitMark) {
  // With "<V" in the text the numbers come from the arguments, and the text decides which limits
  // to set. A limit without a matching pattern keeps the caller's value, and lowerIn is used with
  // the sign it came with.
  if (Holds(text, "<V")) {
    if (text.starts_with("<$t><V")) {
      upper = upperIn;
      lower = -upperIn;
    } else if (text.starts_with("<T+<V")) {
      upper = upperIn;
    } else if (text.starts_with("<T 0")) {
      upper = 0.0;
    }
    if (Holds(text, "!-<V")) {
      lower = lowerIn;
    } else if (Holds(text, "! 0<")) {
      lower = 0.0;
    }
    if (Holds(text, "$s")) unitMark = kDegreeMark;
    return;
  }
  double first = 0.0;
  double second = 0.0;
  bool symmetric = false;
  bool firstLine = true;
  for (View line : Pieces(text, "!")) {
    if (line.starts_with("<T")) {
      // Drops the prefix so that the "T" doesn't stick to the number, and starts again at the
      // upper limit.
      line.remove_prefix(2);
      firstLine = true;
    }
    const AngleLine read = ReadAngleLine(line, unitMark);
    symmetric = symmetric || read.symmetric;
    (firstLine ? first : second) = read.value;
    firstLine = false;
  }
  upper = first;
  // A plus-minus mark on any line overrides the second value: a first reading of 0.5 gives 0.5 and
  // -0.5.
  lower = symmetric ? -upper : second;
}

// Reads the tokens in order and carries state between them: whole is the integer part awaiting a
// fraction, upperNext says which limit the next fraction fills, and the two sign flags apply to
// fractions only.
void LinearTolerance(View text, double& upper, double& lower, int& unitMark, double& precision) {
  double whole = 0.0;
  bool upperNext = true;
  bool upperPositive = true;
  bool lowerPositive = true;
  bool symmetric = false;
  for (const View t : Pieces(text, "<>")) {
    double d = 0;
    if (t == "&70" || t == "&90" || t == "+") continue;
    if (t == "$t") {
      symmetric = true;
    } else if (t == "\"") {
      // Inch mark and line break in one token: it can also bring the minus sign and the whole part
      // of the lower limit.
      unitMark = kInchMark;
    } else if (Holds(t, "\"!")) {
      for (const View piece : Pieces(t, "!")) {
        if (piece == "\"") {
          unitMark = kInchMark;
        } else if (piece == "-") {
          lowerPositive = false;
        } else if (AnyNumber(piece, d)) {
          whole = d;
        }
      }
    } else if (t.front() == 'T') {
      std::string rest(t.substr(1));
      std::erase_if(rest, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
      // Both limits in one token: "T+0.5!-0.25" gives 0.5 and -0.25. A piece that isn't a number
      // sets its limit to 0, and the last numeric piece decides the precision.
      if (rest.size() > 1 && rest.find('!', 1) != std::string::npos) {
        bool firstPiece = true;
        for (const View piece : Pieces(rest, "<!>")) {
          double number = 0.0;
          if (int n = 0; VORNNumberText::IsInteger(piece, &n)) {
            number = n;
            precision = 0.0;
          } else if (VORNNumberText::IsReal(piece, &number)) {
            precision = VORNNumberText::Precision(piece);
          }
          (firstPiece ? upper : lower) = number;
          firstPiece = false;
        }
      } else if (rest == "+") {
        upperPositive = true;
      } else if (rest == "-") {
        upperPositive = false;
      } else if (VORNNumberText::IsReal(rest, &d)) {
        whole = d;
      }
    } else if (t.front() == 'V' || t.front() == 'R') {
      double numerator = 0;
      double denominator = 0;
      if (Fraction(t.substr(1), numerator, denominator)) {
        // Whole 3 with "V1!2" gives (2*3 + 1)/2 = 3.5.
        const double f = (denominator * whole + numerator) / denominator;
        if (upperNext) {
          upper = upperPositive ? f : -f;
          upperNext = false;
          // Cleared so that the lower fraction doesn't inherit the upper one's whole part.
          whole = 0.0;
        } else {
          lower = lowerPositive ? f : -f;
        }
      }
    } else if (VORNNumberText::IsReal(t, &d)) {
      // A plain number goes to lower first; the symmetric step at the end moves it. For "<$t>0.1",
      // lower becomes 0.1, then upper 0.1 and lower -0.1.
      lower = d;
      precision = VORNNumberText::Precision(t);
    }
  }
  if (symmetric) {
    if (upperNext) upper = lower;
    lower = -upper;
  }
}

// "30<$s>15'30"" and "30<$s>-35<$s>": the angle after the degree mark.
void AngleAfterDegree(VORNTextTokens& in, double& value, double& firstLimit, double& secondLimit) {
  // The hyphen is a separator here, so the 35 of "-35" is read as a positive second angle, not a
  // negative one.
  in.SetSeparators("=<>- ");
  const View t2 = in.NextNonEmpty();
  double second = 0.0;
  double d = 0;
  if (VORNNumberText::IsReal(t2, &d)) {
    second = d;
  } else if (!t2.empty()) {
    double minutes = 0.0;
    double seconds = 0.0;
    for (const View piece : Pieces(t2, "'")) {
      if (piece.ends_with('"')) {
        std::string bare(piece);
        std::erase_if(bare, [](char c) { return c == '"' || c == '\\'; });
        seconds = VORNNumberText::RealOr0(bare);
      } else if (VORNNumberText::IsReal(piece, &d)) {
        minutes = d;
      }
    }
    // For 15'30" after 30 degrees this gives 30 + 0.25 + 0.00833, about 30.2583.
    value += minutes / 60.0 + seconds / 3600.0;
  }
  // Two non-zero angles form a range: 30 and 35 become the limits, and value is reset to 0.
  if (value != 0.0 && second != 0.0) {
    firstLimit = value;
    secondLimit = second;
    value = 0.0;
  }
}

}  // namespace

// Only the angular reader uses upperIn and lowerIn, and only the linear one can write precision.
void ParseDimensionToleranceText(VORNString& text, double upperIn, double lowerIn, int dimensionKind, double& upper,
                                 double& lower, int& unitMark, double& precision) {
  const std::string ascii = Normalise(text);
  if (dimensionKind == kAngularDimension) {
    AngularTolerance(ascii, upperIn, lowerIn, upper, lower, unitMark);
  } else {
    LinearTolerance(ascii, upper, lower, unitMark, precision);
  }
}

void ParseDimensionValueText(VORNString& text, double nominal, double upperTolerance, double lowerTolerance,
                             int dimensionKind, double& value, double& firstLimit, double& secondLimit,
                             int& displayKind, int& unitMark) {
  const std::string ascii = Normalise(text);
  const View s = ascii;
  // Must be tested before the plain "<T" prefix, which would match it as well. Nominal 10 with
  // tolerances 0.2 and -0.1 gives secondLimit 10.2 and firstLimit 9.9.
  if (s.starts_with("<T<V")) {
    value = 0.0;
    secondLimit = nominal + upperTolerance;
    firstLimit = nominal + lowerTolerance;
    if (Holds(s, "$s")) unitMark = kDegreeMark;
    return;
  }
  if (s.starts_with("<T")) {
    double a = 0.0;
    double b = 0.0;
    double precision = 0.0;
    // The parser's upper result, from the first line, becomes firstLimit, and value isn't written.
    // Normalising text again is harmless to s, which views the local copy.
    ParseDimensionToleranceText(text, 0.0, 0.0, dimensionKind, a, b, unitMark, precision);
    displayKind = kStackedDisplay;
    firstLimit = a;
    secondLimit = b;
    return;
  }
  if (s.starts_with("<V")) {
    value = nominal;
    if (Holds(s, "$s")) unitMark = kDegreeMark;
    return;
  }
  if (s.empty()) {
    value = nominal;
    return;
  }

  double numerator = 1.0;
  double denominator = 1.0;
  bool fractionRead = false;
  bool valueRead = false;
  bool parenOpen = false;
  std::vector<View> textTokens;
  VORNTextTokens in(s, "=<>");
  while (!in.AtEnd()) {
    const View t = in.Next();
    if (t.empty()) continue;
    double d = 0;
    if (t == "(") {
      // An opening parenthesis counts only before a plain number, a closing one only after it; the
      // latter marks a reference dimension.
      if (!valueRead) parenOpen = true;
    } else if (t == ")") {
      if (valueRead) displayKind = kReferenceDisplay;
    } else if (t == "''") {
      unitMark = kInchMark;
    } else if (t == "$s") {
      unitMark = kDegreeMark;
      // The helper consumes the rest of the text, so nothing after the loop applies. Inside
      // parentheses the scan goes on instead, so that the closing one can still be seen.
      if (dimensionKind == kAngularDimension && !parenOpen) {
        AngleAfterDegree(in, value, firstLimit, secondLimit);
        return;
      }
    } else if (t.front() == 'R' || t.front() == 'V') {
      if (Fraction(t.substr(1), numerator, denominator)) fractionRead = true;
    } else if (const std::size_t inch = t.find('"'); inch != View::npos) {
      unitMark = kInchMark;
      // A lone inch mark sets only the unit; 2.5" also sets the value.
      if (t.size() > 1 && VORNNumberText::IsReal(t.substr(0, inch), &d)) value = d;
    } else if (const std::size_t foot = t.find('\''); foot != View::npos) {
      unitMark = kInchMark;
      if (t.size() > 1) {
        // Feet are turned into inches: 5'-3 gives 12*5 = 60, then 63 with the inches.
        value = 12.0 * VORNNumberText::RealOr0(t.substr(0, foot));
        // "5'-3": the inches stand two characters after the foot mark.
        if (foot + 2 < t.size() && VORNNumberText::IsReal(t.substr(foot + 2), &d)) value += d;
      }
    } else if (VORNNumberText::IsReal(t, &d)) {
      value = d;
      valueRead = true;
    } else {
      textTokens.push_back(t);
    }
  }
  // Leftover text may be a range: "10-20" gives limits 10 and 20 and leaves value alone. If
  // several tokens qualify, the last wins.
  for (const View token : textTokens) {
    const std::vector<View> pieces = Pieces(token, " -");
    double first = 0;
    double second = 0;
    if (pieces.size() >= 2 && VORNNumberText::IsReal(pieces[0], &first) && VORNNumberText::IsReal(pieces[1], &second)) {
      firstLimit = first;
      secondLimit = second;
    }
  }
  // Applied after the scan, when the whole part is known: "2<V1!2>" gives (2*2 + 1)/2 = 2.5.
  if (fractionRead) value = (denominator * value + numerator) / denominator;
}

}  // namespace vornug
