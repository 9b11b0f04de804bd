#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/export.h"

// Text of the framework: UTF-16 inside, UTF-8 at every boundary.
class VORN_PLATFORM_API VORNString {
 public:
  static constexpr std::size_t npos = std::u16string::npos;

  VORNString() = default;
  VORNString(const char* utf8);  // NOLINT: literals are the common source
  VORNString(std::string_view utf8);
  explicit VORNString(std::u16string text) : text_(std::move(text)) {}

  // Bytes that are not valid UTF-8 become U+FFFD, so the result is always valid text.
  static VORNString FromUtf8(std::string_view bytes);

  std::string ToUtf8() const;
  // One byte per character; every character outside ASCII becomes `replacement`.
  std::string ToAscii(char replacement = '_') const;
  const std::u16string& Utf16() const { return text_; }

  std::size_t Length() const { return text_.size(); }
  bool IsEmpty() const { return text_.empty(); }
  char16_t operator[](std::size_t i) const { return text_[i]; }

  bool StartsWith(const VORNString& prefix) const { return text_.starts_with(prefix.text_); }
  bool EndsWith(const VORNString& suffix) const { return text_.ends_with(suffix.text_); }
  std::size_t Find(const VORNString& what, std::size_t from = 0) const { return text_.find(what.text_, from); }
  std::size_t FindLast(char16_t c) const { return text_.rfind(c); }
  VORNString Mid(std::size_t from, std::size_t count = npos) const;
  VORNString Left(std::size_t count) const { return Mid(0, count); }

  VORNString& operator+=(const VORNString& other) {
    text_ += other.text_;
    return *this;
  }
  VORNString& operator+=(char16_t c) {
    text_ += c;
    return *this;
  }
  friend VORNString operator+(VORNString a, const VORNString& b) { return a += b; }
  // Lengths first: the standard comparison of char16_t strings steps through a shared prefix ("UGS::", "NX") before
  // it looks at the lengths.
  friend bool operator==(const VORNString& a, const VORNString& b) {
    return a.text_.size() == b.text_.size() &&
           std::char_traits<char16_t>::compare(a.text_.data(), b.text_.data(), a.text_.size()) == 0;
  }
  // The same answer as comparing with VORNString(utf8), without building it: a null pointer is the empty text.
  friend VORN_PLATFORM_API bool operator==(const VORNString& text, const char* utf8);
  friend std::strong_ordering operator<=>(const VORNString& a, const VORNString& b) { return a.text_ <=> b.text_; }

 private:
  std::u16string text_;
};

template <>
struct std::hash<VORNString> {
  std::size_t operator()(const VORNString& s) const noexcept { return std::hash<std::u16string>{}(s.Utf16()); }
};
