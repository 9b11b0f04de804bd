/*
 * Turns seconds into GMT text with integer arithmetic alone: whole days are split off first and
 * become the calendar date.
 */
#include "platform/base/date_time.h"

#include <cstdio>

namespace {

// The proleptic Gregorian date of a day count from 1970-01-01.
void CivilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day) {
  // Day 0 becomes 0000-03-01, so a leap day ends its year.
  z += 719468;
  // Subtracting 146096 makes the division round down for negative days, keeping doe within 0 to
  // 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, hence the added one.
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::string VORNDateTimeFormatter::FormatDateTimeToString(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Division truncates toward zero, so -1 second becomes day -1 with 86399 left: 1969-12-31
  // 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days, year, month, day);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d:%02d GMT", static_cast<long long>(year), month, day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buffer;
}
