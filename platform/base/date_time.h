#pragma once

#include <cstdint>
#include <string>

#include "platform/base/export.h"

// Instants as text, independent of the process locale and time zone.
class VORN_PLATFORM_API VORNDateTimeFormatter {
 public:
  // Seconds since 1970-01-01 00:00:00 GMT as "YYYY-MM-DD HH:MM:SS GMT".
  static std::string FormatDateTimeToString(std::int64_t secondsSinceEpoch);
};
