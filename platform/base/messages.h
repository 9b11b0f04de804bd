#pragma once

#include <functional>
#include <string>

#include "platform/base/export.h"

// The framework's error and information printers. Messages never go to standard output: the host installs a sink
// (standard error, with the file's name); without one they are dropped.
class VORN_PLATFORM_API VORNMessages {
 public:
  enum class Level { kInformation, kError };
  using Sink = std::function<void(Level, const std::string&)>;

  static void SetSink(Sink sink);
  static void Error(const std::string& text);
  static void Information(const std::string& text);
};
