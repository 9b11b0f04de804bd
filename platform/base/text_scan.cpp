#include "platform/base/text_scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string_view VORNTextTokens::Next() {
  if (AtEnd()) return {};
  const std::size_t end = text_.find_first_of(separators_, position_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  const std::string_view token = text_.substr(position_, stop - position_);
  position_ = end == std::string_view::npos ? text_.size() : end + 1;
  return token;
}

std::string_view VORNTextTokens::NextNonEmpty() {
  while (!AtEnd()) {
    if (const std::string_view token = Next(); !token.empty()) return token;
  }
  return {};
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its sign, when the rest has the shape of a number.
bool NumberShape(std::string_view text, bool allowPoint, bool& negative, std::string_view& unsigned_part) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && allowPoint && !point) {
      point = true;
    } else {
      return false;
    }
  }
  unsigned_part = text;
  return digit;
}

}  // namespace

bool VORNNumberText::IsInteger(std::string_view text, int* value) {
  bool negative = false;
  std::string_view digits;
  if (!NumberShape(text, false, negative, digits)) return false;
  long long parsed = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  if (negative) parsed = -parsed;
  if (parsed < -2147483648LL || parsed > 2147483647LL) return false;
  if (value) *value = static_cast<int>(parsed);
  return true;
}

bool VORNNumberText::IsReal(std::string_view text, double* value) {
  bool negative = false;
  std::string_view number;
  if (!NumberShape(text, true, negative, number)) return false;
  // from_chars takes neither a sign nor a point with no digit after it ("12.").
  std::string buffer(number);
  if (buffer.back() == '.') buffer.pop_back();
  double parsed = 0;
  auto [end, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), parsed, std::chars_format::fixed);
  if (ec != std::errc() || end != buffer.data() + buffer.size() || !std::isfinite(parsed)) return false;
  if (value) *value = negative ? -parsed : parsed;
  return true;
}

double VORNNumberText::RealOr0(std::string_view text) {
  double value = 0;
  return IsReal(text, &value) ? value : 0.0;
}

double VORNNumberText::Precision(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return 0.0;
  return std::pow(10.0, -static_cast<double>(text.size() - point - 1));
}

std::string VORNNumberText::Fixed(double value, int width, int digits) {
  if (!std::isfinite(value)) value = 0.0;
  digits = std::clamp(digits, 0, 20);
  width = std::clamp(width, 0, 64);
  // 309 digits before the point at most, 20 after, a sign and the point.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}
