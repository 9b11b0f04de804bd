#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/string.h"

// Where warnings, overruns and failed assertions go. Nothing here ever aborts: a failed assertion on file content is
// counted, and the read goes on. The host resets the sink before each file and reports what it holds.
class VORN_PLATFORM_API VORNDiagnostics {
 public:
  static VORNDiagnostics& Instance();

  void Warning(const std::string& text);
  // Something of the part that was in the file and is not in the result (a section that could not be loaded, a body
  // whose data could not be read), in words that say what is missing.
  void Loss(const std::string& text);
  // A record read past its own end, by class name.
  void Overrun(const std::string& className);
  // Any other failed assertion, by source.
  void Assertion(const std::string& source);
  void Reset();

  const std::vector<std::string>& Warnings() const { return warnings_; }
  const std::vector<std::string>& Losses() const { return losses_; }
  const std::map<std::string, int>& Overruns() const { return overruns_; }
  const std::map<std::string, int>& Assertions() const { return assertions_; }

 private:
  std::vector<std::string> warnings_;
  std::vector<std::string> losses_;
  std::map<std::string, int> overruns_;
  std::map<std::string, int> assertions_;
};

// The framework's assertion entry points, as the reader calls them.
class VORN_PLATFORM_API Gk_ErrMgr {
 public:
  // Never asks to abort.
  static bool checkAbort() { return false; }
  static void doAssert(const char* source) { VORNDiagnostics::Instance().Assertion(source ? source : ""); }
};

// The framework's warning event.
class VORN_PLATFORM_API VORNWarningEvent {
 public:
  static void Fire(const VORNString& text) { VORNDiagnostics::Instance().Warning(text.ToUtf8()); }
};
