#include "platform/base/diagnostics.h"

#include <algorithm>

VORNDiagnostics& VORNDiagnostics::Instance() {
  static VORNDiagnostics sink;
  return sink;
}

void VORNDiagnostics::Warning(const std::string& text) {
  // A damaged file can raise the same warning for every record; keep the report readable.
  constexpr std::size_t kMaxWarnings = 1000;
  if (warnings_.size() < kMaxWarnings) warnings_.push_back(text);
}

void VORNDiagnostics::Loss(const std::string& text) {
  // A section that is loaded again is lost once.
  constexpr std::size_t kMaxLosses = 1000;
  if (losses_.size() < kMaxLosses && std::find(losses_.begin(), losses_.end(), text) == losses_.end()) {
    losses_.push_back(text);
  }
}

void VORNDiagnostics::Overrun(const std::string& className) { ++overruns_[className]; }

void VORNDiagnostics::Assertion(const std::string& source) { ++assertions_[source]; }

void VORNDiagnostics::Reset() {
  warnings_.clear();
  losses_.clear();
  overruns_.clear();
  assertions_.clear();
}
