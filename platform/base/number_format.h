#pragma once

#include <string>
#include <string_view>

#include "platform/base/export.h"

// Numbers as text in the "C" locale, whatever the process locale is.
class VORN_PLATFORM_API VORNNumberFormat {
 public:
  static std::string Int(long long value);
  // Shortest text that reads back as the same double.
  static std::string Double(double value);
  static bool ParseInt(std::string_view text, int& value);
  static bool ParseDouble(std::string_view text, double& value);
};
