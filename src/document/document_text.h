#pragma once

#include <string_view>

#include "platform/base/string.h"

namespace vornug {

// ASCII letters compared without case; any other character exactly.
inline bool EqualsIgnoringCase(const VORNString& a, std::string_view b) {
  const std::u16string& text = a.Utf16();
  if (text.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (lower(text[i]) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A name for a message: ASCII, with one "_" for every other character and for every control character.
inline VORNString AsciiName(const VORNString& text) {
  std::u16string out;
  for (const char16_t c : text.Utf16()) {
    if (c >= 0xDC00 && c <= 0xDFFF) continue;  // the second half of a surrogate pair: one character, one "_"
    out += (c >= 0x20 && c < 0x7F) ? c : u'_';
  }
  return VORNString(out);
}

// Document types as the header load names them.
inline bool IsPartType(const VORNString& t) { return EqualsIgnoringCase(t, "Part") || EqualsIgnoringCase(t, "Part+Drawing"); }
inline bool IsAssemblyType(const VORNString& t) {
  return EqualsIgnoringCase(t, "Assembly") || EqualsIgnoringCase(t, "Assembly+Drawing");
}
inline bool IsPartAssemblyType(const VORNString& t) {
  return EqualsIgnoringCase(t, "Part+Assembly") || EqualsIgnoringCase(t, "Part+Assembly+Drawing");
}

}  // namespace vornug
