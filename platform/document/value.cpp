#include "platform/document/value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/number_format.h"

VORNValue VORNValue::FromOption(const VORNOption::Value& value) {
  if (auto* b = std::get_if<bool>(&value)) return VORNValue(*b);
  if (auto* i = std::get_if<int>(&value)) return VORNValue(*i);
  return VORNValue(std::get<VORNString>(value));
}

bool VORNValue::GetBool(bool& out) const {
  if (auto* b = std::get_if<bool>(&value_)) return out = *b, true;
  if (auto* i = std::get_if<int>(&value_)) return out = *i != 0, true;
  if (auto* d = std::get_if<double>(&value_)) return out = *d != 0.0, true;
  if (auto* s = std::get_if<VORNString>(&value_)) {
    std::string text = s->ToUtf8();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "1" || text == "true" || text == "yes" || text == "on") return out = true, true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return out = false, true;
  }
  return false;
}

bool VORNValue::GetInt(int& out) const {
  if (auto* b = std::get_if<bool>(&value_)) return out = *b ? 1 : 0, true;
  if (auto* i = std::get_if<int>(&value_)) return out = *i, true;
  if (auto* d = std::get_if<double>(&value_)) {
    if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < std::numeric_limits<int>::min() ||
        *d > std::numeric_limits<int>::max()) {
      return false;
    }
    return out = static_cast<int>(*d), true;
  }
  if (auto* s = std::get_if<VORNString>(&value_)) {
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
  if (std::holds_alternative<double>(value_)) {
    int whole = 0;
    if (GetInt(whole)) return out = whole, true;
    VORNString text;
    GetString(text);
    return out = text, true;
  }
  return false;
}
