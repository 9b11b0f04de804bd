/*
 * Reads process environment variables as switches, integers or text. Each overload fetches the raw
 * text through one lookup that accepts a null name, and assigns the result only once the text has
 * parsed; IsSet builds on the bool overload.
 */
#include "platform/base/environment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

const char* Raw(const char* name) { return name ? std::getenv(name) : nullptr; }

}  // namespace

bool VORNEnvironment::GetVariable(const char* name, bool& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::string text(raw);
  // The parameter is an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "1" || text == "true" || text == "yes" || text == "on") {
    value = true;
    return true;
  }
  if (text.empty() || text == "0" || text == "false" || text == "no" || text == "off") {
    value = false;
    return true;
  }
  return false;
}

bool VORNEnvironment::GetVariable(const char* name, int& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::string_view text(raw);
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be a number within int range: "12x", " 12", "+12" and "" are refused.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool VORNEnvironment::GetVariable(const char* name, VORNString& value) {
  const char* raw = Raw(name);
  if (!raw) return false;
  value = VORNString::FromUtf8(raw);
  return true;
}

bool VORNEnvironment::IsSet(const char* name) {
  bool on = false;
  return GetVariable(name, on) && on;
}
