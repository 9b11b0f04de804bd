#include "vornug/engine/options.h"

#include <gtest/gtest.h>

#include <set>
#include <variant>
#include <vector>

#include "platform/base/option_names.h"

namespace {

std::vector<std::shared_ptr<VORNOption>*> AllSlots() {
  using O = VORNUgOption;
  return {&O::TransferLayer,
          &O::TransferAttribute,
          &O::ReadVisibleLayerOnly,
          &O::TranslateDimensionPrecisionMode,
          &O::_pTranslateHiddenEntities,
          &O::AddMultBodiesInSamePart,
          &O::IsGenericSourceType,
          &O::ReadDrawingData,
          &O::ReadFreePoint,
          &O::PreProcessGenericData,
          &O::TranslateSuppressedEntities,
          &O::_configName,
          &O::AddTopNodeForFreeParts,
          &O::AssemblyPathPref,
          &O::_TranslateSheetBodies,
          &O::TranslateWorkPlanes,
          &O::_pTranslateDefaultWorkplanes,
          &O::_pTransferAttributePID,
          &O::_pTransferAttributePName,
          &O::_SupportSurfaceSharing,
          &O::TranslateEntityIDs,
          &O::_enableMissingComponentsData,
          &O::_usePIDAsLinkedEntity,
          &O::_assemblySearchPath,
          &O::_exportMfgAnglesInDegrees,
          &O::_pVisuPMIProcessingMode,
          &O::_pTranslate2DDrawingSheet,
          &O::_pProcessForIntrospection,
          &O::_pTranslateDocumentType,
          &O::_pExposeDegeneracies,
          &O::_pImportPreprocessSplitPropEdge,
          &O::_pSplitAnalyticsXKarn,
          &O::_pChkSeam,
          &O::_pImportPreprocessSplitSplineCnt,
          &O::_pChkImprintCrvInterSection,
          &O::_pSplitinBothParams,
          &O::_pExportSurfaceOffsetAsApproximate,
          &O::_pPreprocessBodyPreProcessXKarn,
          &O::_pPreprocessBodyPreProcessXTovelQ7,
          &O::_pSubsetSpinCurve,
          &O::_pAppToltoUGCurve,
          &O::_pImportPartsMP,
          &O::_pAllowDrawingAsDocumentType,
          &O::_pTranslate2DAsDrawing};
}

TEST(ReaderOptions, FirstInitializeRegistersEveryOptionWithItsDefault) {
  auto& registry = VORNInternalOptionManager::GetInstance();
  const std::size_t before = registry.Count();
  VORNUgOption::Initialize();

  std::set<VORNString> names;
  for (auto* slot : AllSlots()) {
    ASSERT_TRUE(*slot);
    names.insert((*slot)->GetName());
    EXPECT_EQ(registry.Find((*slot)->GetName()), *slot);
  }
  EXPECT_EQ(names.size(), 44u);
  EXPECT_EQ(registry.Count(), before + 44);

  struct Case {
    const std::shared_ptr<VORNOption>& slot;
    const char* name;
    VORNOption::Value value;
  };
  const Case cases[] = {
      {VORNUgOption::TransferLayer, VORNOptionName::XUg_TransferLayer, false},
      {VORNUgOption::TranslateDimensionPrecisionMode, VORNOptionName::XUg_TranslateDimensionPrecisionMode, 1},
      {VORNUgOption::_configName, VORNOptionName::XUg_ConfigName, VORNString()},
      {VORNUgOption::TranslateWorkPlanes, "TranslateWorkPlanes", true},
      {VORNUgOption::_pTranslateDefaultWorkplanes, "TranslateDefaultWorkplanes", 0},
      {VORNUgOption::TranslateEntityIDs, "/XUg/Export/TranslateEntityIDs", false},
      {VORNUgOption::_assemblySearchPath, "/XUg/AssemblySearchPath", VORNString()},
      {VORNUgOption::_pVisuPMIProcessingMode, "/XUg/VisuPMIProcessingMode", 1},
      {VORNUgOption::_pChkSeam, "/XUg_XGeneric/ChkSeam", true},
      {VORNUgOption::_pImportPartsMP, "/XUg/ImportPartsMP", true},
      {VORNUgOption::_pTranslate2DAsDrawing, "/XUg/Translate2DAsDrawing", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.slot) << c.name;
    EXPECT_EQ(c.slot->GetName(), VORNString(c.name));
    EXPECT_EQ(c.slot->GetValue(), c.value) << c.name;
  }

  VORNUgOption::Finalize();
  for (auto* slot : AllSlots()) EXPECT_FALSE(*slot);
  EXPECT_EQ(registry.Count(), before);
}

TEST(ReaderOptions, NestedUseKeepsWhatADocumentSet) {
  VORNUgOption::Initialize();
  VORNUgOption::_isPMIRep = true;
  VORNInternalOptionManager::GetInstance().SetValue("/XUg/AssemblySearchPath", VORNString("/parts"));

  VORNUgOption::Initialize();
  EXPECT_TRUE(VORNUgOption::_isPMIRep);
  EXPECT_EQ(VORNOptionUtils::GetStringValue(VORNUgOption::_assemblySearchPath), VORNString("/parts"));

  VORNUgOption::Finalize();
  ASSERT_TRUE(VORNUgOption::_assemblySearchPath);
  EXPECT_TRUE(VORNUgOption::_isPMIRep);

  VORNUgOption::Finalize();
  EXPECT_FALSE(VORNUgOption::_assemblySearchPath);
  EXPECT_FALSE(VORNUgOption::_isPMIRep);

  // A fresh start has the defaults again.
  VORNUgOption::Initialize();
  EXPECT_EQ(VORNOptionUtils::GetStringValue(VORNUgOption::_assemblySearchPath), VORNString());
  VORNUgOption::Finalize();
}

// The registry keeps a removed option aside for the next start, but never one that someone still holds.
TEST(ReaderOptions, EachStartGivesFreshDefaultsAndLeavesHeldOptionsAlone) {
  auto& registry = VORNInternalOptionManager::GetInstance();
  VORNUgOption::Initialize();
  VORNInternalOptionManager::GetInstance().SetValue("/XUg/AssemblySearchPath", VORNString("/parts"));
  registry.SetValue(VORNOptionName::XUg_ReadVisibleLayerOnly, false);
  const std::shared_ptr<VORNOption> held = VORNUgOption::TransferAttribute;
  held->SetValue(false);
  VORNUgOption::Finalize();
  EXPECT_FALSE(registry.Find(VORNOptionName::XUg_ReadVisibleLayerOnly));

  VORNUgOption::Initialize();
  EXPECT_EQ(VORNOptionUtils::GetStringValue(VORNUgOption::_assemblySearchPath), VORNString());
  EXPECT_TRUE(VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly));
  EXPECT_EQ(registry.Find(VORNOptionName::XUg_ReadVisibleLayerOnly), VORNUgOption::ReadVisibleLayerOnly);
  ASSERT_TRUE(VORNUgOption::TransferAttribute);
  EXPECT_NE(VORNUgOption::TransferAttribute, held);
  EXPECT_TRUE(VORNOptionUtils::GetBoolValue(VORNUgOption::TransferAttribute));
  EXPECT_FALSE(held->AsBool());
  VORNUgOption::Finalize();

  // A name registered again after its removal takes the type of its new default.
  std::shared_ptr<VORNOption> slot;
  VORNInternalOptionManager::AddOrSetOption(slot, "/Test/Reused", 3);
  registry.DoRemoveOption(slot);
  VORNInternalOptionManager::AddOrSetOption(slot, "/Test/Reused", VORNString("text"));
  EXPECT_EQ(slot->GetValue(), VORNOption::Value(VORNString("text")));
  registry.DoRemoveOption(slot);
  EXPECT_FALSE(registry.Find("/Test/Reused"));
}

TEST(ReaderOptions, UnmatchedFinalizeDoesNotUnbalanceTheCount) {
  VORNUgOption::Finalize();
  VORNUgOption::Finalize();
  EXPECT_FALSE(VORNUgOption::TransferLayer);

  // Two starts still need two stops.
  VORNUgOption::Initialize();
  VORNUgOption::Initialize();
  VORNUgOption::Finalize();
  EXPECT_TRUE(VORNUgOption::TransferLayer);
  VORNUgOption::Finalize();
  EXPECT_FALSE(VORNUgOption::TransferLayer);
}

// The registry looks for each name first where the one before it was found; names that come in another order, or
// removals by a slot the registry no longer holds, are answered as a lookup by name answers them.
TEST(ReaderOptions, RegistryAnswersNamesInAnyOrder) {
  auto& registry = VORNInternalOptionManager::GetInstance();
  const std::size_t before = registry.Count();
  std::shared_ptr<VORNOption> a, b, c;
  VORNInternalOptionManager::AddOrSetOption(a, "/Test/A", 1);
  VORNInternalOptionManager::AddOrSetOption(b, "/Test/B", 2);
  VORNInternalOptionManager::AddOrSetOption(c, "/Test/C", 3);
  const std::shared_ptr<VORNOption> heldB = b;
  registry.DoRemoveOption(c);
  registry.DoRemoveOption(a);
  registry.DoRemoveOption(b);
  EXPECT_EQ(registry.Count(), before);

  // Again in another order: B is still held, so it is made anew, and the held one removes nothing.
  VORNInternalOptionManager::AddOrSetOption(c, "/Test/C", 30);
  VORNInternalOptionManager::AddOrSetOption(b, "/Test/B", 20);
  VORNInternalOptionManager::AddOrSetOption(a, "/Test/A", 10);
  EXPECT_NE(b, heldB);
  for (const auto& [slot, value] : {std::pair{&a, 10}, {&b, 20}, {&c, 30}}) {
    ASSERT_TRUE(*slot);
    EXPECT_EQ(registry.Find((*slot)->GetName()), *slot);
    EXPECT_EQ((*slot)->AsInt(), value);
  }
  std::shared_ptr<VORNOption> stale = heldB;
  registry.DoRemoveOption(stale);
  EXPECT_FALSE(stale);
  EXPECT_EQ(registry.Find("/Test/B"), b);
  EXPECT_EQ(registry.Count(), before + 3);
  for (auto* slot : {&b, &a, &c}) registry.DoRemoveOption(*slot);
  EXPECT_EQ(registry.Count(), before);
  EXPECT_FALSE(registry.Find("/Test/A"));
}

// A table's starts and stops answer as the same rows registered and removed one by one: a name someone else has
// registered is shared, each start has the defaults, and a slot that no longer holds its row's option removes nothing.
TEST(ReaderOptions, ATableAnswersAsItsRowsOneByOne) {
  auto& registry = VORNInternalOptionManager::GetInstance();
  const std::size_t before = registry.Count();
  std::shared_ptr<VORNOption> number, text, other;
  VORNInternalOptionManager::AddOrSetOption(other, "/Test/TableText", VORNString("theirs"));
  VORNInternalOptionManager::Table table({{&number, "/Test/TableNumber", 1}, {&text, "/Test/TableText", VORNString()}});

  registry.AddOrSetOptions(table);
  ASSERT_TRUE(number && text);
  EXPECT_EQ(number->AsInt(), 1);
  EXPECT_EQ(text, other);
  EXPECT_EQ(registry.Count(), before + 2);
  number->SetValue(5);
  registry.DoRemoveOptions(table);
  EXPECT_FALSE(number || text);
  EXPECT_FALSE(registry.Find("/Test/TableNumber"));
  EXPECT_FALSE(registry.Find("/Test/TableText"));

  registry.AddOrSetOptions(table);
  EXPECT_EQ(number->AsInt(), 1);
  ASSERT_TRUE(text);
  EXPECT_NE(text, other);
  EXPECT_EQ(text->AsString(), VORNString());
  EXPECT_EQ(other->AsString(), VORNString("theirs"));
  const std::shared_ptr<VORNOption> registered = number;
  number = std::make_shared<VORNOption>("/Test/TableNumber", 9);
  registry.DoRemoveOptions(table);
  EXPECT_FALSE(number);
  EXPECT_EQ(registry.Find("/Test/TableNumber"), registered);
  EXPECT_FALSE(registry.Find("/Test/TableText"));

  std::shared_ptr<VORNOption> leftover = registered;
  registry.DoRemoveOption(leftover);
  EXPECT_EQ(registry.Count(), before);
}

}  // namespace
