#include "json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "part_report.h"

namespace ugread {
namespace {

// The length of the well-formed UTF-8 sequence that starts at `i`, or 0 when it is not one.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0U; };
  auto tail = [&](std::size_t k) { return byte(k) >= 0x80 && byte(k) <= 0xBF; };
  const unsigned lead = byte(i);
  const unsigned second = byte(i + 1);
  if (lead >= 0xC2 && lead <= 0xDF) return tail(i + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const bool ok = lead == 0xE0 ? second >= 0xA0 && second <= 0xBF : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                                                                  : tail(i + 1);
    return ok && tail(i + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const bool ok = lead == 0xF0 ? second >= 0x90 && second <= 0xBF : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                                                                  : tail(i + 1);
    return ok && tail(i + 2) && tail(i + 3) ? 4 : 0;
  }
  return 0;
}

// The escape nlohmann writes for an ASCII byte, or null when the byte stands as it is; DEL is escaped as the
// controls are.
const char* EscapeOf(unsigned char c) {
  static const auto kTable = [] {
    std::array<std::array<char, 7>, 0x80> table{};
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned c = 0; c < 0x20; ++c) table[c] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF], 0};
    table[0x7F] = {'\\', 'u', '0', '0', '7', 'f', 0};
    table['\b'] = {'\\', 'b', 0};
    table['\t'] = {'\\', 't', 0};
    table['\n'] = {'\\', 'n', 0};
    table['\f'] = {'\\', 'f', 0};
    table['\r'] = {'\\', 'r', 0};
    table['"'] = {'\\', '"', 0};
    table['\\'] = {'\\', '\\', 0};
    return table;
  }();
  return c < 0x80 && kTable[c][0] != 0 ? kTable[c].data() : nullptr;
}

// Printable ASCII but the quote and the backslash: the bytes a string may hold that are written as they are.
bool Plain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\') return false;
  }
  return true;
}

// The escape of a C1 control, U+0080 to U+009F, whose second byte is given.
std::array<char, 7> C1Escape(unsigned char second) {
  static constexpr char kHex[] = "0123456789abcdef";
  return {'\\', 'u', '0', '0', kHex[second >> 4], kHex[second & 0xF], 0};
}

// Appends the text with every character escaped that nlohmann escapes, and DEL and the C1 controls; false, with
// part of the text appended, when the text is not UTF-8.
bool AppendEscaped(std::string_view text, std::string& out) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : SequenceAt(text, i);
    if (length == 0) return false;
    const bool c1 = c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    const char* escape = c1 ? nullptr : EscapeOf(c);
    if (c1 || escape) {
      out.append(text.data() + run, i - run);
      out += c1 ? C1Escape(static_cast<unsigned char>(text[i + 1])).data() : escape;
      run = i + length;
    }
    i += length;
  }
  out.append(text.data() + run, text.size() - run);
  return true;
}

}  // namespace

void JsonWriter::Separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

char* JsonWriter::Begin(char* piece) {
  if (needComma_) *piece++ = ',';
  needComma_ = true;
  return piece;
}

JsonWriter& JsonWriter::Object() {
  Separate();
  out_ += '{';
  closers_ += '}';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Array() {
  Separate();
  out_ += '[';
  closers_ += ']';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::End() {
  if (closers_.empty()) return *this;
  out_ += closers_.back();
  closers_.pop_back();
  needComma_ = true;
  return *this;
}

// Short plain texts, keys most of all, go out in one piece with their comma and quotes.
constexpr std::size_t kShortText = 48;

JsonWriter& JsonWriter::Key(std::string_view name) {
  if (name.size() <= kShortText && Plain(name)) {
    char piece[kShortText + 4];
    char* end = Begin(piece);
    *end++ = '"';
    end = std::copy(name.begin(), name.end(), end);
    *end++ = '"';
    *end++ = ':';
    out_.append(piece, end);
  } else {
    Separate();
    String(name);
    out_ += ':';
  }
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  if (text.size() <= kShortText && Plain(text)) {
    char piece[kShortText + 3];
    char* end = Begin(piece);
    *end++ = '"';
    end = std::copy(text.begin(), text.end(), end);
    *end++ = '"';
    out_.append(piece, end);
    return *this;
  }
  Separate();
  String(text);
  return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
  out_ += needComma_ ? (value ? ",true" : ",false") : (value ? "true" : "false");
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Integer(long long value) {
  char piece[32];
  char* end = Begin(piece);
  out_.append(piece, std::to_chars(end, piece + sizeof piece, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Unsigned(unsigned long long value) {
  char piece[32];
  char* end = Begin(piece);
  out_.append(piece, std::to_chars(end, piece + sizeof piece, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Value(double value) {
  if (!std::isfinite(value)) return Null();
  // nlohmann's own digits: the shortest form std::to_chars gives differs from them in about one double in a
  // thousand.
  char piece[72];
  char* end = Begin(piece);
  out_.append(piece, nlohmann::detail::to_chars(end, piece + sizeof piece, value));
  return *this;
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::null: return Null();
    case Type::boolean: return Value(value.get<bool>());
    case Type::number_integer: return Integer(value.get<long long>());
    case Type::number_unsigned: return Unsigned(value.get<unsigned long long>());
    case Type::number_float: return Value(value.get<double>());
    case Type::string: return Value(value.get_ref<const std::string&>());
    case Type::array:
      Array();
      for (const auto& element : value) Value(element);
      return End();
    case Type::object:
      Object();
      for (const auto& [name, element] : value.items()) Key(name).Value(element);
      return End();
    default:
      // Binary and discarded values: nlohmann's own text.
      Separate();
      out_ += JsonEscapeControls(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
      return *this;
  }
}

JsonWriter& JsonWriter::Null() {
  out_ += needComma_ ? ",null" : "null";
  needComma_ = true;
  return *this;
}

void JsonWriter::String(std::string_view text) {
  const std::size_t start = out_.size();
  out_ += '"';
  if (Plain(text)) {
    out_.append(text);
  } else if (!AppendEscaped(text, out_)) {
    // Invalid UTF-8: nlohmann's replacement rules, left to nlohmann.
    out_.resize(start);
    out_ += JsonEscapeControls(nlohmann::ordered_json(std::string(text))
                                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return;
  }
  out_ += '"';
}

}  // namespace ugread
