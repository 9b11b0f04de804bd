#pragma once

#include <variant>

#include "platform/base/export.h"
#include "platform/base/options.h"
#include "platform/base/string.h"

// A value the framework hands over: an option's value, a file-header entry. It may be empty; the typed reads say
// whether the value could be read as that type.
class VORN_PLATFORM_API VORNValue {
 public:
  enum Type { kEmpty = 0, kBool = 1, kInt = 2, kDouble = 3, kText = 4 };

  VORNValue() = default;
  VORNValue(bool value) : value_(value) {}            // NOLINT
  VORNValue(int value) : value_(value) {}             // NOLINT
  VORNValue(double value) : value_(value) {}          // NOLINT
  VORNValue(VORNString value) : value_(std::move(value)) {}  // NOLINT
  VORNValue(const char* utf8) : value_(VORNString(utf8)) {}  // NOLINT
  static VORNValue FromOption(const VORNOption::Value& value);

  Type GetType() const { return static_cast<Type>(value_.index()); }
  bool IsEmpty() const { return GetType() == kEmpty; }

  // A text reads as a bool when it is "1", "true", "yes", "on" or "0", "false", "no", "off" (any case), and as an
  // int when it is a whole decimal number; a path text therefore reads as no int at all.
  bool GetBool(bool& out) const;
  bool GetInt(int& out) const;
  bool GetString(VORNString& out) const;
  // The text the value holds, where it is kept; null when it holds another type.
  const VORNString* GetText() const { return std::get_if<VORNString>(&value_); }
  // The value as an option value; false for an empty value.
  bool GetOptionValue(VORNOption::Value& out) const;

  friend bool operator==(const VORNValue&, const VORNValue&) = default;

 private:
  std::variant<std::monostate, bool, int, double, VORNString> value_;
};
