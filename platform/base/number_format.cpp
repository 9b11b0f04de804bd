/*
 * Converts through std::to_chars and std::from_chars; the parsers accept a text only when all of
 * it is one number.
 */
#include "platform/base/number_format.h"

#include <charconv>
#include <cmath>

std::string VORNNumberFormat::Int(long long value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string VORNNumberFormat::Double(double value) {
  // Non-finite values get fixed spellings, which ParseDouble reads back.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so `end` alone marks the length.
  return std::string(buffer, end);
}

bool VORNNumberFormat::ParseInt(std::string_view text, int& value) {
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // "12x" stops at the x and fails, as do an empty text and one out of range; `value` then keeps
  // what it held.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool VORNNumberFormat::ParseDouble(std::string_view text, double& value) {
  double parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}
