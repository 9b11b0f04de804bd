#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ugread {

// Writes one line of JSON text straight into a string, value after value, spelled as nlohmann's compact dump spells
// it (its shortest-form doubles, non-finite numbers as null, invalid UTF-8 replaced) with DEL and the C1 controls
// escaped too. A small value may be built as a nlohmann::ordered_json and written through `Value`; large lists are
// written field by field, which builds no document.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& Object();
  JsonWriter& Array();
  // Ends the innermost object or array.
  JsonWriter& End();
  JsonWriter& Key(std::string_view name);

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

  template <typename T>
  JsonWriter& Field(std::string_view name, const T& value) {
    Key(name);
    return Value(value);
  }

 private:
  void Separate();
  // Puts the comma a value needs before it into `piece`; the end of what was put.
  char* Begin(char* piece);
  JsonWriter& Integer(long long value);
  JsonWriter& Unsigned(unsigned long long value);
  void String(std::string_view text);

  std::string& out_;
  // What closes each open object or array, innermost last.
  std::string closers_;
  // A value or key written at this level already: the next one is preceded by a comma.
  bool needComma_ = false;
};

}  // namespace ugread
