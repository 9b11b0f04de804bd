#pragma once

#include "platform/base/export.h"
#include "platform/base/string.h"

// Environment switches. Each read returns whether the variable was set and parsed; the value is untouched otherwise.
class VORN_PLATFORM_API VORNEnvironment {
 public:
  // "1", "true", "yes", "on" are true; "0", "false", "no", "off" and the empty text are false (any case).
  static bool GetVariable(const char* name, bool& value);
  static bool GetVariable(const char* name, int& value);
  static bool GetVariable(const char* name, VORNString& value);
  // True only for a variable that is set and reads as true.
  static bool IsSet(const char* name);
};
