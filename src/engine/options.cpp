/*
 * Defines the static slots of the reader's 44 options and registers them with the shared option
 * manager under a usage count. The table kOptions ties each slot to a name, a value type and a
 * default. Options() turns that table into the registry's form at the first call, and the same
 * object serves for adding and for removing. Initialize and Finalize have to be paired: the first
 * Initialize registers, the Finalize that brings the count back to zero removes, and calls in
 * between only move the count.
 */
#include "vornug/engine/options.h"

#include <iterator>
#include <vector>

#include "platform/base/option_names.h"

// Every slot from here to _pTranslate2DAsDrawing starts as a null pointer. A new slot also needs a
// row in kOptions, which holds the slot's address; without one, Initialize does not register it.
std::shared_ptr<VORNOption> VORNUgOption::TransferLayer;
std::shared_ptr<VORNOption> VORNUgOption::TransferAttribute;
// Starts true; SelectionRulesFromOptions copies its value into visibleLayerOnly.
std::shared_ptr<VORNOption> VORNUgOption::ReadVisibleLayerOnly;
std::shared_ptr<VORNOption> VORNUgOption::TranslateDimensionPrecisionMode;
std::shared_ptr<VORNOption> VORNUgOption::_pTranslateHiddenEntities;
std::shared_ptr<VORNOption> VORNUgOption::AddMultBodiesInSamePart;
std::shared_ptr<VORNOption> VORNUgOption::IsGenericSourceType;
std::shared_ptr<VORNOption> VORNUgOption::ReadDrawingData;
std::shared_ptr<VORNOption> VORNUgOption::ReadFreePoint;
std::shared_ptr<VORNOption> VORNUgOption::PreProcessGenericData;
std::shared_ptr<VORNOption> VORNUgOption::TranslateSuppressedEntities;
// Text, empty at first. SelectionRulesFromOptions sets takeAll for any text here other than the
// empty one and "None".
std::shared_ptr<VORNOption> VORNUgOption::_configName;
std::shared_ptr<VORNOption> VORNUgOption::AddTopNodeForFreeParts;
std::shared_ptr<VORNOption> VORNUgOption::AssemblyPathPref;
std::shared_ptr<VORNOption> VORNUgOption::_TranslateSheetBodies;
std::shared_ptr<VORNOption> VORNUgOption::TranslateWorkPlanes;
// An integer that starts at 0, whereas TranslateWorkPlanes is a bool that starts true; both are
// registered under bare names without the "/XUg/" prefix.
std::shared_ptr<VORNOption> VORNUgOption::_pTranslateDefaultWorkplanes;
std::shared_ptr<VORNOption> VORNUgOption::_pTransferAttributePID;
std::shared_ptr<VORNOption> VORNUgOption::_pTransferAttributePName;
std::shared_ptr<VORNOption> VORNUgOption::_SupportSurfaceSharing;
std::shared_ptr<VORNOption> VORNUgOption::TranslateEntityIDs;
std::shared_ptr<VORNOption> VORNUgOption::_enableMissingComponentsData;
std::shared_ptr<VORNOption> VORNUgOption::_usePIDAsLinkedEntity;
std::shared_ptr<VORNOption> VORNUgOption::_assemblySearchPath;
std::shared_ptr<VORNOption> VORNUgOption::_exportMfgAnglesInDegrees;
std::shared_ptr<VORNOption> VORNUgOption::_pVisuPMIProcessingMode;
std::shared_ptr<VORNOption> VORNUgOption::_pTranslate2DDrawingSheet;
std::shared_ptr<VORNOption> VORNUgOption::_pProcessForIntrospection;
std::shared_ptr<VORNOption> VORNUgOption::_pTranslateDocumentType;
std::shared_ptr<VORNOption> VORNUgOption::_pExposeDegeneracies;
std::shared_ptr<VORNOption> VORNUgOption::_pImportPreprocessSplitPropEdge;
std::shared_ptr<VORNOption> VORNUgOption::_pSplitAnalyticsXKarn;
std::shared_ptr<VORNOption> VORNUgOption::_pChkSeam;
std::shared_ptr<VORNOption> VORNUgOption::_pImportPreprocessSplitSplineCnt;
std::shared_ptr<VORNOption> VORNUgOption::_pChkImprintCrvInterSection;
std::shared_ptr<VORNOption> VORNUgOption::_pSplitinBothParams;
std::shared_ptr<VORNOption> VORNUgOption::_pExportSurfaceOffsetAsApproximate;
std::shared_ptr<VORNOption> VORNUgOption::_pPreprocessBodyPreProcessXKarn;
std::shared_ptr<VORNOption> VORNUgOption::_pPreprocessBodyPreProcessXTovelQ7;
std::shared_ptr<VORNOption> VORNUgOption::_pSubsetSpinCurve;
std::shared_ptr<VORNOption> VORNUgOption::_pAppToltoUGCurve;
std::shared_ptr<VORNOption> VORNUgOption::_pImportPartsMP;
std::shared_ptr<VORNOption> VORNUgOption::_pAllowDrawingAsDocumentType;
std::shared_ptr<VORNOption> VORNUgOption::_pTranslate2DAsDrawing;

// A plain flag, not a registered option. The first Initialize and the last Finalize set it back to
// false; a nested Initialize leaves it as it is.
bool VORNUgOption::_isPMIRep = false;
// Number of Initialize calls not yet matched by a Finalize; the options are registered while it is
// above zero.
int VORNUgOption::_usageCount = 0;

namespace {

// Decides what the int default of a row becomes: 1 turns into true for Bool and stays 1 for Int.
enum class Type { Bool, Int, Text };

// One registered option. Text options all start empty; a bool default is 0 or 1.
struct OptionRow {
  // The address of the static pointer, not a copy of it, so that the row can be a compile-time
  // constant and still lead to the slot at run time.
  std::shared_ptr<VORNOption>* slot;
  const char* name;
  Type type;
  int byDefault;
};

// In registration order.
constexpr OptionRow kOptions[] = {
    {&VORNUgOption::TransferLayer, VORNOptionName::XUg_TransferLayer, Type::Bool, 0},
    {&VORNUgOption::TransferAttribute, VORNOptionName::XUg_Transferattribute, Type::Bool, 1},
    {&VORNUgOption::ReadVisibleLayerOnly, VORNOptionName::XUg_ReadVisibleLayerOnly, Type::Bool, 1},
    {&VORNUgOption::TranslateDimensionPrecisionMode, VORNOptionName::XUg_TranslateDimensionPrecisionMode, Type::Int, 1},
    {&VORNUgOption::_pTranslateHiddenEntities, VORNOptionName::TranslateHiddenEntities, Type::Bool, 0},
    {&VORNUgOption::AddMultBodiesInSamePart, VORNOptionName::XUg_AddMultBodiesInSamePart, Type::Bool, 1},
    {&VORNUgOption::IsGenericSourceType, "/XUg/IsGenericSourceType", Type::Bool, 0},
    {&VORNUgOption::ReadDrawingData, VORNOptionName::XUg_ReadDrawingData, Type::Bool, 1},
    {&VORNUgOption::ReadFreePoint, VORNOptionName::XUg_ReadFreePoint, Type::Bool, 1},
    {&VORNUgOption::PreProcessGenericData, VORNOptionName::XUg_PreProcessGenericData, Type::Bool, 0},
    {&VORNUgOption::TranslateSuppressedEntities, VORNOptionName::XUg_TranslateSuppressedEntities, Type::Bool, 0},
    {&VORNUgOption::_configName, VORNOptionName::XUg_ConfigName, Type::Text, 0},
    {&VORNUgOption::AddTopNodeForFreeParts, "/XUg/AddTopNodeForFreeParts", Type::Bool, 0},
    {&VORNUgOption::AssemblyPathPref, VORNOptionName::XUg_AssemblyPathPref, Type::Int, 0},
    {&VORNUgOption::_TranslateSheetBodies, VORNOptionName::TranslateSheetBodies, Type::Bool, 1},
    {&VORNUgOption::TranslateWorkPlanes, "TranslateWorkPlanes", Type::Bool, 1},
    {&VORNUgOption::_pTranslateDefaultWorkplanes, "TranslateDefaultWorkplanes", Type::Int, 0},
    {&VORNUgOption::_pTransferAttributePID, "/XUg/PID", Type::Int, 0},
    {&VORNUgOption::_pTransferAttributePName, "/XUg/PName", Type::Int, 0},
    {&VORNUgOption::_SupportSurfaceSharing, "/XUg_XGeneric/SupportSurfaceSharing", Type::Bool, 0},
    {&VORNUgOption::TranslateEntityIDs, "/XUg/Export/TranslateEntityIDs", Type::Bool, 0},
    {&VORNUgOption::_enableMissingComponentsData, VORNOptionName::EnableMissingComponentsData, Type::Bool, 0},
    {&VORNUgOption::_usePIDAsLinkedEntity, VORNOptionName::XUg_UsePIDAsLinkedEntity, Type::Bool, 0},
    {&VORNUgOption::_assemblySearchPath, "/XUg/AssemblySearchPath", Type::Text, 0},
    {&VORNUgOption::_exportMfgAnglesInDegrees, "/XUg/Export/ManufacturingAnglesInDegrees", Type::Bool, 0},
    {&VORNUgOption::_pVisuPMIProcessingMode, "/XUg/VisuPMIProcessingMode", Type::Int, 1},
    {&VORNUgOption::_pTranslate2DDrawingSheet, "/XUg/Translate2DDrawingSheet", Type::Bool, 0},
    {&VORNUgOption::_pProcessForIntrospection, "ProcessForIntrospection", Type::Int, 0},
    {&VORNUgOption::_pTranslateDocumentType, "TranslateDocumentType", Type::Bool, 0},
    {&VORNUgOption::_pExposeDegeneracies, "/XUg_XGeneric/ExposeDegeneracies", Type::Bool, 0},
    {&VORNUgOption::_pImportPreprocessSplitPropEdge, "/XUg_XGeneric/Import/Preprocess/Split/PropEdge", Type::Bool, 0},
    {&VORNUgOption::_pSplitAnalyticsXKarn, "/XUg_XGeneric/SplitAnalytics/XKarn", Type::Bool, 0},
    {&VORNUgOption::_pChkSeam, "/XUg_XGeneric/ChkSeam", Type::Bool, 1},
    {&VORNUgOption::_pImportPreprocessSplitSplineCnt, "/XUg_XGeneric/Import/Preprocess/Split/SplineCnt", Type::Bool, 1},
    {&VORNUgOption::_pChkImprintCrvInterSection, VORNOptionName::XGeneric_ChkImprintCrvInterSection, Type::Bool, 0},
    {&VORNUgOption::_pSplitinBothParams, "/XUg_XGeneric/SplitinBothParams", Type::Bool, 0},
    {&VORNUgOption::_pExportSurfaceOffsetAsApproximate, "/XUg_XGeneric/Export/Surface/OffsetAsApproximate", Type::Bool, 0},
    {&VORNUgOption::_pPreprocessBodyPreProcessXKarn, "/XUg_XGeneric/PreprocessBodyPreProcess/XKarn", Type::Bool, 0},
    {&VORNUgOption::_pPreprocessBodyPreProcessXTovelQ7, "/XUg_XGeneric/PreprocessBodyPreProcess_XTovelQ7", Type::Bool, 0},
    {&VORNUgOption::_pSubsetSpinCurve, "/XUg_XGeneric/SubsetSpinCurve", Type::Bool, 0},
    {&VORNUgOption::_pAppToltoUGCurve, "/XUg_XGeneric/AppToltoUGCurve", Type::Bool, 0},
    {&VORNUgOption::_pImportPartsMP, "/XUg/ImportPartsMP", Type::Bool, 1},
    {&VORNUgOption::_pAllowDrawingAsDocumentType, "AllowDrawingAsDocumentType", Type::Int, 0},
    {&VORNUgOption::_pTranslate2DAsDrawing, "/XUg/Translate2DAsDrawing", Type::Int, 0},
};
// Ties the table to the 44 slots defined above: adding or dropping a row stops the build until the
// number is changed too. It checks the count alone, not that each slot has its row.
static_assert(std::size(kOptions) == 44);

// The rows as the registry takes them, made once per process.
VORNInternalOptionManager::Table& Options() {
  // A function-local static is built at the first call, and only once even if several threads call
  // together. Later calls return the same object, so Finalize hands the registry the very table
  // that Initialize did.
  static VORNInternalOptionManager::Table table = [] {
    std::vector<VORNInternalOptionManager::Table::Row> rows;
    rows.reserve(std::size(kOptions));
    for (const OptionRow& row : kOptions) {
      VORNOption::Value byDefault;
      switch (row.type) {
        case Type::Bool:
          // The comparison yields a bool, so a bool is assigned; the bare int, as in the next
          // case, would hand over an integer.
          byDefault = row.byDefault != 0;
          break;
        case Type::Int:
          byDefault = row.byDefault;
          break;
        case Type::Text:
          byDefault = VORNString();
          break;
      }
      rows.push_back({row.slot, VORNString(row.name), std::move(byDefault)});
    }
    return VORNInternalOptionManager::Table(std::move(rows));
  }();
  return table;
}

}  // namespace

void VORNUgOption::Initialize() {
  // The test sees the count before the increment: 0 goes on to register and leaves 1, while 1
  // returns and leaves 2. A nested call therefore does not set the options again.
  if (_usageCount++ > 0) return;
  VORNInternalOptionManager::GetInstance().AddOrSetOptions(Options());
  _isPMIRep = false;
}

void VORNUgOption::Finalize() {
  // A Finalize without an open Initialize does nothing, so the count stays at 0 and the next
  // Initialize registers as usual.
  if (_usageCount <= 0) return;
  // After two Initialize calls, the first Finalize goes from 2 to 1 and stops here; the second
  // goes from 1 to 0 and removes the options.
  if (--_usageCount > 0) return;
  _isPMIRep = false;
  VORNInternalOptionManager::GetInstance().DoRemoveOptions(Options());
}
