#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ugread {

// A key spelled in the code: checked while compiling to be short printable ASCII that needs no escape, and kept
// spelled as the writer puts it, in quotes and with its colon, in a piece of fixed size that is put whole.
class JsonKey {
 public:
  static constexpr std::size_t kLongest = 48;
  // The quotes and colon, and room to spare so that the piece is a whole number of words.
  static constexpr std::size_t kSpelledSize = 56;

  template <std::size_t N>
  consteval JsonKey(const char (&name)[N]) : size_(N - 1 + 3) {
    static_assert(N - 1 <= kLongest, "a key spelled in the code is short");
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (name[i] < 0x20 || name[i] > 0x7E || name[i] == '"' || name[i] == '\\') throw "a key needs no escape";
    }
    if (name[N - 1] != 0) throw "a key is a literal";
    spelled_[0] = '"';
    for (std::size_t i = 0; i + 1 < N; ++i) spelled_[i + 1] = name[i];
    spelled_[N] = '"';
    spelled_[N + 1] = ':';
  }
  // The key in quotes with its colon, followed by filler up to `kSpelledSize`.
  constexpr const char* Spelled() const { return spelled_.data(); }
  constexpr std::size_t SpelledLength() const { return size_; }

 private:
  std::array<char, kSpelledSize> spelled_{};
  std::size_t size_;
};

// Writes one line of JSON text straight into a string, value after value, spelled as nlohmann's compact dump spells
// it (its shortest-form doubles, non-finite numbers as null, invalid UTF-8 replaced) with DEL and the C1 controls
// escaped too. A small value may be built as a nlohmann::ordered_json and written through `Value`; large lists are
// written field by field, which builds no document. The string holds exactly the text written whenever no object
// or array is open; while one is, it may run on past the text, room the next values are written into.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& Object();
  JsonWriter& Array();
  // Ends the innermost object or array.
  JsonWriter& End();
  JsonWriter& Key(const JsonKey& name) {
    char* end = Begin(Room(JsonKey::kSpelledSize + 1));
    std::memcpy(end, name.Spelled(), JsonKey::kSpelledSize);
    Advance(end + name.SpelledLength());
    needComma_ = false;
    return *this;
  }
  // A key that comes from the data, escaped as it needs.
  JsonWriter& KeyText(std::string_view name);

  JsonWriter& Value(std::string_view text);
  JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
  JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  JsonWriter& Value(bool value);
  JsonWriter& Value(int value) { return Integer(value); }
  JsonWriter& Value(long value) { return Integer(value); }
  JsonWriter& Value(long long value) { return Integer(value); }
  JsonWriter& Value(unsigned value) { return Unsigned(value); }
  JsonWriter& Value(unsigned long value) { return Unsigned(value); }
  JsonWriter& Value(unsigned long long value) { return Unsigned(value); }
  JsonWriter& Value(double value);
  JsonWriter& Value(const nlohmann::ordered_json& value);
  JsonWriter& Null();

  template <typename T>
  JsonWriter& Value(const std::optional<T>& value) {
    return value ? Value(*value) : Null();
  }
  template <typename T>
  JsonWriter& Value(const std::vector<T>& values) {
    Array();
    for (const T& v : values) Value(v);
    return End();
  }
  template <typename T, std::size_t N>
  JsonWriter& Value(const std::array<T, N>& values) {
    Array();
    for (const T& v : values) Value(v);
    return End();
  }
  // Points, directions and matrices: the list is spelled in one piece.
  template <std::size_t N>
  JsonWriter& Value(const std::array<double, N>& values) {
    char* at = ValueRoom(2 + N * (kNumberRoom + 1));
    *at++ = '[';
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) *at++ = ',';
      at = PutNumber(at, values[i]);
    }
    *at++ = ']';
    return Placed(at);
  }

  // For a value the caller spells itself, in one piece: room for `size` bytes after the comma the value needs, which
  // is put. What the caller writes there counts once `Placed` is told its end.
  char* ValueRoom(std::size_t size) { return Begin(Room(size + 1)); }
  JsonWriter& Placed(const char* end) {
    Advance(end);
    return *this;
  }
  // Write at `at` as `Value` would, without a comma, and give the end: an integer needs room for 20 characters, a
  // double for 32.
  static char* PutInteger(char* at, long long value) { return std::to_chars(at, at + kIntegerDigits, value).ptr; }
  static char* PutNumber(char* at, double value);
  // Whether `Value` writes the text between its quotes as it stands.
  static bool IsPlain(std::string_view text) { return text.empty() || IsPlainText(text); }

  template <typename T>
  JsonWriter& Field(const JsonKey& name, const T& value) {
    Key(name);
    return Value(value);
  }
  template <typename T>
  JsonWriter& FieldText(std::string_view name, const T& value) {
    KeyText(name);
    return Value(value);
  }

 private:
  // The most characters an integer is spelled with.
  static constexpr std::size_t kIntegerDigits = 20;
  // The room `PutNumber` writes a double in.
  static constexpr std::size_t kNumberRoom = 32;
  static bool IsPlainText(std::string_view text);
  // At least `size` bytes past the text to write into; what is written there counts once `Advance` is told its end.
  char* Room(std::size_t size) {
    if (out_.size() - used_ < size) Grow(size);
    return out_.data() + used_;
  }
  void Advance(const char* end) {
    used_ = static_cast<std::size_t>(end - out_.data());
    if (closers_.empty()) Settle();
  }
  void Grow(std::size_t size);
  // Cuts the string back to the text.
  void Settle();
  // Puts the comma a value needs before it at `piece`; the end of what was put.
  char* Begin(char* piece) {
    if (needComma_) *piece++ = ',';
    needComma_ = true;
    return piece;
  }
  void Put(char c);
  JsonWriter& Open(char opener, char closer);
  // Puts a short text that needs no escape with its comma and quotes, and `after` unless it is 0; false, with nothing
  // put, for any other text.
  bool PutPlain(std::string_view text, char after);
  // A value written as it stands, after its comma.
  template <std::size_t N>
  JsonWriter& Literal(const char (&text)[N]) {
    char* end = Begin(Room(N));
    Advance(std::copy_n(text, N - 1, end));
    return *this;
  }
  JsonWriter& Integer(long long value);
  JsonWriter& Unsigned(unsigned long long value);
  void String(std::string_view text);

  std::string& out_;
  // The length of the text written; the string may be longer while an object or array is open.
  std::size_t used_;
  // What closes each open object or array, innermost last.
  std::string closers_;
  // A value or key written at this level already: the next one is preceded by a comma.
  bool needComma_ = false;
};

}  // namespace ugread
