/*
 * Reads one stored variant as a bool, int, text or option value. Each read tries the stored types
 * in turn, returns false when none converts, and in that case leaves the caller's output
 * untouched. Option values come in through FromOption and go back out through GetOptionValue,
 * which leans on the int and text reads for doubles.
 */
#include "platform/document/value.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/number_format.h"

namespace {

// Whether the text is the word, a lower-case ASCII one, in any case; compared in place.
bool IsWord(const std::u16string& text, std::string_view word) {
  // The length must match too, so "YES" matches "yes" but " yes" does not; nothing is trimmed.
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] - u'A' + u'a') : text[i];
    if (c != static_cast<char16_t>(word[i])) return false;
  }
  return true;
}

}  // namespace

VORNValue VORNValue::FromOption(const VORNOption::Value& value) {
  if (auto* b = std::get_if<bool>(&value)) return VORNValue(*b);
  if (auto* i = std::get_if<int>(&value)) return VORNValue(*i);
  return VORNValue(std::get<VORNString>(value));
}

bool VORNValue::GetBool(bool& out) const {
  // The comma operator stores the value first and then returns true; the other reads use the same
  // form.
  if (auto* b = std::get_if<bool>(&value_)) return out = *b, true;
  if (auto* i = std::get_if<int>(&value_)) return out = *i != 0, true;
  if (auto* d = std::get_if<double>(&value_)) return out = *d != 0.0, true;
  if (auto* s = std::get_if<VORNString>(&value_)) {
    const std::u16string& text = s->Utf16();
    for (const std::string_view word : {"1", "true", "yes", "on"}) {
      if (IsWord(text, word)) return out = true, true;
    }
    for (const std::string_view word : {"0", "false", "no", "off"}) {
      if (IsWord(text, word)) return out = false, true;
    }
  }
  return false;
}

bool VORNValue::GetInt(int& out) const {
  if (auto* b = std::get_if<bool>(&value_)) return out = *b ? 1 : 0, true;
  if (auto* i = std::get_if<int>(&value_)) return out = *i, true;
  if (auto* d = std::get_if<double>(&value_)) {
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 3.0 reads as 3, while 3.5, 3e9 and NaN are refused.
    if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < std::numeric_limits<int>::min() ||
        *d > std::numeric_limits<int>::max()) {
      return false;
    }
    return out = static_cast<int>(*d), true;
  }
  if (auto* s = std::get_if<VORNString>(&value_)) {
    // Parsed into a local so that a failed parse cannot disturb the output.
    int parsed = 0;
    if (!VORNNumberFormat::ParseInt(s->ToUtf8(), parsed)) return false;
    return out = parsed, true;
  }
  return false;
}

bool VORNValue::GetString(VORNString& out) const {
  if (auto* s = std::get_if<VORNString>(&value_)) return out = *s, true;
  if (auto* i = std::get_if<int>(&value_)) return out = VORNString(VORNNumberFormat::Int(*i)), true;
  if (auto* b = std::get_if<bool>(&value_)) return out = VORNString(*b ? "1" : "0"), true;
  if (auto* d = std::get_if<double>(&value_)) return out = VORNString(VORNNumberFormat::Double(*d)), true;
  return false;
}

bool VORNValue::GetOptionValue(VORNOption::Value& out) const {
  if (auto* b = std::get_if<bool>(&value_)) return out = *b, true;
  if (auto* i = std::get_if<int>(&value_)) return out = *i, true;
  if (auto* s = std::get_if<VORNString>(&value_)) return out = *s, true;
  // A double goes out as an int when it is whole and in range, otherwise as its text: 2.0 becomes
  // the int 2, 2.5 a string. GetString cannot fail for a double, so its result is not tested.
  if (std::holds_alternative<double>(value_)) {
    int whole = 0;
    if (GetInt(whole)) return out = whole, true;
    VORNString text;
    GetString(text);
    return out = text, true;
  }
  return false;
}
