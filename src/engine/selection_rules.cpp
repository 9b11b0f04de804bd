/*
 * Builds the section selection rules from three registered options and the caller's version and
 * component flag.
 */
#include "engine/selection_rules.h"

#include <string>

#include "platform/base/options.h"
#include "vornug/engine/options.h"

namespace vornug {

namespace {

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  // Both texts must end together: "Non" and "None1" fail here against "None" although their shared
  // letters match.
  return i == a.size() && b[i] == '\0';
}

}  // namespace

SelectionRules SelectionRulesFromOptions(int version, bool componentReader) {
  SelectionRules rules;
  rules.version = version;
  rules.visibleLayerOnly = VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly);
  rules.translateHidden = VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities);
  const std::string configuration = VORNOptionUtils::GetStringValue(VORNUgOption::_configName).ToUtf8();
  // A component reader takes all. Otherwise the configuration decides: "A1" gives true, "none" and
  // "NONE" give false.
  rules.takeAll = componentReader || (!configuration.empty() && !EqualsIgnoringCase(configuration, "None"));
  return rules;
}

}  // namespace vornug
