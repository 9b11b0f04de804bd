/*
 * Converts between UTF-8 bytes and the UTF-16 units in which VORNString keeps its text. Both
 * directions copy the leading ASCII run as it stands and decode only the rest, one code point at a
 * time. Malformed input never fails a conversion: U+FFFD takes its place.
 */
#include "platform/base/string.h"

#include <cstdint>
#include <cstring>

namespace {

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Twenty bits remain, ten for each surrogate: U+1F600 leaves 0xF600, which gives D83D and
    // DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

// The length of the leading run of ASCII bytes, looked at a word at a time.
std::size_t AsciiPrefix(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (std::uint64_t word = 0; i + sizeof word <= bytes.size(); i += sizeof word) {
    // memcpy reads the word at whatever alignment the text has.
    std::memcpy(&word, bytes.data() + i, sizeof word);
    // Some byte of this word is not ASCII; the byte loop below finds which.
    if ((word & kHighBits) != 0) break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool operator==(const VORNString& text, const char* utf8) {
  // A null pointer compares as the empty text.
  if (!utf8) return text.IsEmpty();
  const std::u16string& wide = text.text_;
  std::size_t i = 0;
  for (; utf8[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Past ASCII, one byte is no longer one character.
    if (c >= 0x80) return text == VORNString(utf8);
    if (i >= wide.size() || wide[i] != c) return false;
  }
  // The text may go on after `utf8` ends: "abc" against "ab" stops at 2 of 3 units.
  return i == wide.size();
}

VORNString::VORNString(const char* utf8) : VORNString(std::string_view(utf8 ? utf8 : "")) {}

VORNString::VORNString(std::string_view utf8) : text_(FromUtf8(utf8).text_) {}

VORNString VORNString::FromUtf8(std::string_view bytes) {
  // Most texts are ASCII: that prefix widens as it stands.
  std::size_t i = AsciiPrefix(bytes);
  const auto* ascii = reinterpret_cast<const unsigned char*>(bytes.data());
  std::u16string out(ascii, ascii + i);
  if (i == bytes.size()) return VORNString(std::move(out));
  // Enough for any input, as no sequence yields more units than it has bytes.
  out.reserve(bytes.size());
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      // A continuation byte without a lead, or a byte from F8 up, is replaced alone.
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= bytes.size() || (static_cast<unsigned char>(bytes[j]) & 0xC0) != 0x80) break;
      c = (c << 6) | (static_cast<unsigned char>(bytes[j]) & 0x3F);
    }
    if (j - i != static_cast<std::size_t>(extra) + 1 || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += kReplacement;
      // Skips the lead and the continuation bytes that were read, but not the byte that broke the
      // sequence: E2 82 41 gives one U+FFFD and then "A". Moving on by at least one byte keeps the
      // loop from standing still.
      i = j > i + 1 ? j : i + 1;
      continue;
    }
    AppendUtf16(out, c);
    i = j;
  }
  return VORNString(std::move(out));
}

std::string VORNString::ToUtf8() const {
  // Most texts are ASCII: that prefix narrows as it stands.
  std::size_t i = 0;
  while (i < text_.size() && text_[i] < 0x80) ++i;
  std::string out(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(i));
  if (i == text_.size()) return out;
  // A unit takes at most three bytes, and a surrogate pair four for its two units, so this is the
  // upper bound.
  out.reserve(text_.size() + (text_.size() - i) * 2);
  for (; i < text_.size(); ++i) {
    char32_t c = text_[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text_.size() && text_[i + 1] >= 0xDC00 && text_[i + 1] <= 0xDFFF) {
      // Undoes the split in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
      // U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text_[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form.
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string VORNString::ToAscii(char replacement) const {
  std::string out;
  out.reserve(text_.size());
  // Works by unit, so a character stored as a surrogate pair gives two replacements.
  for (char16_t c : text_) out += c < 0x80 ? static_cast<char>(c) : replacement;
  return out;
}

VORNString VORNString::Mid(std::size_t from, std::size_t count) const {
  // substr throws when `from` is past the end, so that case returns an empty text; a `count` that
  // reaches too far is cut at the end. Both count UTF-16 units, so a cut can split a surrogate
  // pair.
  if (from >= text_.size()) return {};
  return VORNString(text_.substr(from, count));
}
