#include "platform/base/diagnostics.h"

VORNDiagnostics& VORNDiagnostics::Instance() {
  static VORNDiagnostics sink;
  return sink;
}

void VORNDiagnostics::Warning(const std::string& text) {
  // A damaged file can raise the same warning for every record; keep the report readable.
  constexpr std::size_t kMaxWarnings = 1000;
  if (warnings_.size() < kMaxWarnings) warnings_.push_back(text);
}

void VORNDiagnostics::Overrun(const std::string& className) { ++overruns_[className]; }

void VORNDiagnostics::Assertion(const std::string& source) { ++assertions_[source]; }

void VORNDiagnostics::Reset() {
  warnings_.clear();
  overruns_.clear();
  assertions_.clear();
}
