#include "engine/selection_rules.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/base/options.h"
#include "vornug/engine/options.h"

TEST(ParasolidSelection, TheOptionsGiveTheRules) {
  const auto rules = [](bool component) { return vornug::SelectionRulesFromOptions(45, component); };
  EXPECT_FALSE(rules(false).visibleLayerOnly) << "unregistered options count as off";
  EXPECT_TRUE(rules(true).takeAll) << "a component takes every section on a layer";

  VORNUgOption::Initialize();
  EXPECT_TRUE(rules(false).visibleLayerOnly);
  EXPECT_FALSE(rules(false).translateHidden);
  EXPECT_FALSE(rules(false).takeAll);
  const std::pair<const char*, bool> configurations[] = {{"Default", true}, {"None", false}, {"nONE", false}, {"", false}};
  for (const auto& [name, takeAll] : configurations) {
    VORNUgOption::_configName->SetValue(VORNString(name));
    EXPECT_EQ(rules(false).takeAll, takeAll) << name;
  }
  VORNUgOption::_pTranslateHiddenEntities->SetValue(true);
  EXPECT_TRUE(rules(false).translateHidden);
  VORNUgOption::Finalize();
}
