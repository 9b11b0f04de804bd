#include "json_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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
constexpr auto kPlain = [] {
  std::array<bool, 256> table{};
  for (unsigned c = 0x20; c < 0x7F; ++c) table[c] = c != '"' && c != '\\';
  return table;
}();

bool Plain(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return kPlain[static_cast<unsigned char>(c)]; });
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

JsonWriter::JsonWriter(std::string& out) : out_(out), used_(out.size()) {}

JsonWriter::~JsonWriter() { Settle(); }

// Room is added a kilobyte at a time: the string's own growth keeps appends cheap, and what a resize fills with
// zeros is little more than the text then takes; most reports are a few kilobytes.
constexpr std::size_t kRoomStep = 1024;

void JsonWriter::Grow(std::size_t size) { out_.resize(used_ + std::max(size, kRoomStep)); }

void JsonWriter::Settle() { out_.resize(used_); }

void JsonWriter::Put(char c) {
  char* end = Room(1);
  *end++ = c;
  Advance(end);
}

JsonWriter& JsonWriter::Open(char opener, char closer) {
  char* end = Begin(Room(2));
  *end++ = opener;
  closers_ += closer;
  Advance(end);
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Object() { return Open('{', '}'); }

JsonWriter& JsonWriter::Array() { return Open('[', ']'); }

JsonWriter& JsonWriter::End() {
  if (closers_.empty()) return *this;
  const char closer = closers_.back();
  closers_.pop_back();
  Put(closer);
  needComma_ = true;
  return *this;
}

// Short plain texts, keys most of all, are put in place in one piece with their comma and quotes.
constexpr std::size_t kShortText = 48;

bool JsonWriter::PutPlain(std::string_view text, char after) {
  if (text.size() > kShortText) return false;
  char* end = Room(kShortText + 4);
  if (needComma_) *end++ = ',';
  *end++ = '"';
  for (const char c : text) {
    if (!kPlain[static_cast<unsigned char>(c)]) return false;
    *end++ = c;
  }
  *end++ = '"';
  if (after) *end++ = after;
  needComma_ = true;
  Advance(end);
  return true;
}

JsonWriter& JsonWriter::KeyText(std::string_view name) {
  if (!PutPlain(name, ':')) {
    String(name);
    Put(':');
  }
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  if (!PutPlain(text, 0)) String(text);
  return *this;
}

JsonWriter& JsonWriter::Value(bool value) { return value ? Literal("true") : Literal("false"); }

// Room for a comma and the longest integer.
constexpr std::size_t kIntegerRoom = 24;

JsonWriter& JsonWriter::Integer(long long value) {
  char* end = Begin(Room(kIntegerRoom));
  Advance(std::to_chars(end, end + kIntegerRoom - 1, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Unsigned(unsigned long long value) {
  char* end = Begin(Room(kIntegerRoom));
  Advance(std::to_chars(end, end + kIntegerRoom - 1, value).ptr);
  return *this;
}

namespace {

// Below this an integral double is written by nlohmann as its integer's digits and ".0"; from it on, with an exponent.
constexpr double kIntegralDigitsEnd = 1e15;

// The doubles written lately, by their bits: a report repeats its colours, scales and directions many times over.
struct WrittenDouble {
  std::uint64_t bits = 0;
  std::uint8_t length = 0;  // 0 while the entry is empty
  std::array<char, 31> text{};
};
constexpr std::size_t kWrittenBits = 9;
thread_local std::array<WrittenDouble, std::size_t{1} << kWrittenBits> written;

namespace dtoa = nlohmann::detail::dtoa_impl;

// Writes a finite double at `out` in nlohmann's digits and form: its shortest-digit search and formatting, fed with
// the boundaries and scaled products it computes, found here with a count of leading zeros and a 128-bit product in
// place of its bit-by-bit shifts and four-part multiplications. The end of what it wrote. Kept out of line: the
// integers and the texts kept from before are written without the registers it needs saved.
[[gnu::noinline]] char* PutShortest(char* out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (bits >> 63) *out++ = '-';
  bits &= ~(std::uint64_t{1} << 63);
  if (bits == 0) return std::copy_n("0.0", 3, out);

  // The value as f * 2^e, and the halfway points to its neighbours, m- and m+, at one exponent below.
  constexpr int kBias = 1075;
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
  const std::uint64_t biased = bits >> 52;
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const std::uint64_t f = biased == 0 ? fraction : fraction + kHiddenBit;
  const int e = biased == 0 ? 1 - kBias : static_cast<int>(biased) - kBias;
  const bool lowerCloser = fraction == 0 && biased > 1;

  const int shift = std::countl_zero(f);
  const dtoa::diyfp v(f << shift, e - shift);
  const std::uint64_t plus = 2 * f + 1;
  const int plusShift = std::countl_zero(plus);
  const dtoa::diyfp mPlus(plus << plusShift, e - 1 - plusShift);
  // m- lies below m+ and takes m+'s exponent with no bit lost.
  const dtoa::diyfp mMinus = lowerCloser ? dtoa::diyfp((4 * f - 1) << (plusShift - 1), mPlus.e)
                                         : dtoa::diyfp((2 * f - 1) << plusShift, mPlus.e);

  // Scaled by a cached power of ten; each product is the upper half of the 128-bit one, rounded half up.
  const dtoa::cached_power cached = dtoa::get_cached_power_for_binary_exponent(mPlus.e);
  const auto scaled = [&](const dtoa::diyfp& x) {
    const unsigned __int128 product = static_cast<unsigned __int128>(x.f) * cached.f + (std::uint64_t{1} << 63);
    return dtoa::diyfp(static_cast<std::uint64_t>(product >> 64), x.e + cached.e + 64);
  };
  const dtoa::diyfp w = scaled(v);
  const dtoa::diyfp wMinus = scaled(mMinus);
  const dtoa::diyfp wPlus = scaled(mPlus);

  int length = 0;
  int decimalExponent = -cached.k;
  dtoa::grisu2_digit_gen(out, length, decimalExponent, dtoa::diyfp(wMinus.f + 1, wMinus.e), w,
                         dtoa::diyfp(wPlus.f - 1, wPlus.e));
  constexpr int kMinExp = -4;
  constexpr int kMaxExp = std::numeric_limits<double>::digits10;
  return dtoa::format_buffer(out, length, decimalExponent, kMinExp, kMaxExp);
}

// The most characters nlohmann writes a double with, a negative subnormal's.
constexpr std::size_t kLongestDouble = 24;

// Writes a finite double as nlohmann writes it at `out`, which has room for 32 characters; the end of what it wrote.
char* PutDouble(char* out, double value) {
  // An integer of at most 15 digits lies within its own rounding interval with no shorter text in it: nlohmann's
  // digits are the integer's. Such a double comes back unchanged from its conversion to an integer.
  const double magnitude = std::fabs(value);
  if (magnitude < kIntegralDigitsEnd) {
    const auto whole = static_cast<std::int64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) {
      if (std::signbit(value)) *out++ = '-';
      out = std::to_chars(out, out + 16, whole).ptr;
      *out++ = '.';
      *out++ = '0';
      return out;
    }
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WrittenDouble& entry = written[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kWrittenBits)];
  if (entry.length == 0 || entry.bits != bits) {
    // nlohmann's own digits: the shortest form std::to_chars gives differs from them in about one double in a
    // thousand.
    char* end = PutShortest(entry.text.data(), value);
    entry.bits = bits;
    entry.length = static_cast<std::uint8_t>(end - entry.text.data());
  }
  // The text is put in one piece of its longest size; what lies past its end is room the next value writes over.
  std::memcpy(out, entry.text.data(), kLongestDouble);
  return out + entry.length;
}

}  // namespace

JsonWriter& JsonWriter::Value(double value) {
  if (!std::isfinite(value)) return Null();
  constexpr std::size_t kRoom = 40;
  char* end = Begin(Room(kRoom));
  Advance(PutDouble(end, value));
  return *this;
}

char* JsonWriter::PutNumber(char* at, double value) {
  if (std::isfinite(value)) return PutDouble(at, value);
  return std::copy_n("null", 4, at);
}

bool JsonWriter::IsPlainText(std::string_view text) { return Plain(text); }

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
      for (const auto& [name, element] : value.items()) KeyText(name).Value(element);
      return End();
    default:
      // Binary and discarded values: nlohmann's own text.
      Settle();
      if (needComma_) out_ += ',';
      needComma_ = true;
      out_ += JsonEscapeControls(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
      used_ = out_.size();
      return *this;
  }
}

JsonWriter& JsonWriter::Null() { return Literal("null"); }

void JsonWriter::String(std::string_view text) {
  if (Plain(text)) {
    char* end = Begin(Room(text.size() + 3));
    *end++ = '"';
    end = std::copy_n(text.data(), text.size(), end);
    *end++ = '"';
    Advance(end);
    return;
  }
  // Escaped texts are appended to the string itself, which is made exact first.
  Settle();
  if (needComma_) out_ += ',';
  needComma_ = true;
  const std::size_t start = out_.size();
  out_ += '"';
  if (AppendEscaped(text, out_)) {
    out_ += '"';
  } else {
    // Invalid UTF-8: nlohmann's replacement rules, left to nlohmann.
    out_.resize(start);
    out_ += JsonEscapeControls(nlohmann::ordered_json(std::string(text))
                                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  used_ = out_.size();
}

}  // namespace ugread
