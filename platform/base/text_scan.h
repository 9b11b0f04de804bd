#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/export.h"

// Splits an 8-bit text into tokens at any character of a separator set, which may change between tokens. Each call
// of `Next` consumes one token and the separator that ends it; two separators in a row give an empty token.
class VORN_PLATFORM_API VORNTextTokens {
 public:
  VORNTextTokens(std::string_view text, std::string_view separators) : text_(text), separators_(separators) {}

  // The text up to the next separator (all that is left when there is none); empty at the end.
  std::string_view Next();
  // The next token that is not empty; empty at the end.
  std::string_view NextNonEmpty();
  // Every character of the text has been consumed.
  bool AtEnd() const { return position_ >= text_.size(); }
  void SetSeparators(std::string_view separators) { separators_ = separators; }

 private:
  std::string_view text_;
  std::string separators_;
  std::size_t position_ = 0;
};

// Numbers written in texts, in the "C" locale: an optional sign, decimal digits and at most one ".", with a digit on
// at least one side of it ("+0.012", ".005", "12."). No exponent, no hexadecimal, no infinity or NaN: a recognised
// number is always finite.
class VORN_PLATFORM_API VORNNumberText {
 public:
  // Digits with an optional sign, in the range of int.
  static bool IsInteger(std::string_view text, int* value = nullptr);
  // Any number of the form above; integers are reals too.
  static bool IsReal(std::string_view text, double* value = nullptr);
  // The value of a real, else 0.
  static double RealOr0(std::string_view text);
  // The step of the last digit: 10 to the power -(digits after "."); 0 for a number without ".".
  static double Precision(std::string_view text);
  // The value in fixed notation with `digits` digits after the point (0 to 20), padded on the left with spaces to
  // `width` characters (at most 64). NaN and infinities, which no text gives, are written as 0.
  static std::string Fixed(double value, int width, int digits);
};
