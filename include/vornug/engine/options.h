#pragma once

#include <memory>

#include "platform/base/options.h"
#include "vornug/export.h"

// The reader options in the framework's registry, one slot per option. A slot is empty before the first engine start
// and after the last stop; each reader of an option then uses a fallback of its own.
class VORNUG_API VORNUgOption {
 public:
  VORNUgOption() = delete;

  // Counted: only the first call registers the options (with their defaults) and clears the PMI request flag, so a
  // nested start leaves what a document has set alone.
  static void Initialize();
  // Counted: only the call that matches the first Initialize removes the options and clears the PMI request flag; a
  // call without a matching Initialize does nothing.
  static void Finalize();

  static std::shared_ptr<VORNOption> TransferLayer;
  static std::shared_ptr<VORNOption> TransferAttribute;
  static std::shared_ptr<VORNOption> ReadVisibleLayerOnly;
  static std::shared_ptr<VORNOption> TranslateDimensionPrecisionMode;
  static std::shared_ptr<VORNOption> _pTranslateHiddenEntities;
  static std::shared_ptr<VORNOption> AddMultBodiesInSamePart;
  static std::shared_ptr<VORNOption> IsGenericSourceType;
  static std::shared_ptr<VORNOption> ReadDrawingData;
  static std::shared_ptr<VORNOption> ReadFreePoint;
  static std::shared_ptr<VORNOption> PreProcessGenericData;
  static std::shared_ptr<VORNOption> TranslateSuppressedEntities;
  static std::shared_ptr<VORNOption> _configName;
  static std::shared_ptr<VORNOption> AddTopNodeForFreeParts;
  static std::shared_ptr<VORNOption> AssemblyPathPref;
  static std::shared_ptr<VORNOption> _TranslateSheetBodies;
  static std::shared_ptr<VORNOption> TranslateWorkPlanes;
  static std::shared_ptr<VORNOption> _pTranslateDefaultWorkplanes;
  static std::shared_ptr<VORNOption> _pTransferAttributePID;
  static std::shared_ptr<VORNOption> _pTransferAttributePName;
  static std::shared_ptr<VORNOption> _SupportSurfaceSharing;
  static std::shared_ptr<VORNOption> TranslateEntityIDs;
  static std::shared_ptr<VORNOption> _enableMissingComponentsData;
  static std::shared_ptr<VORNOption> _usePIDAsLinkedEntity;
  static std::shared_ptr<VORNOption> _assemblySearchPath;
  static std::shared_ptr<VORNOption> _exportMfgAnglesInDegrees;
  static std::shared_ptr<VORNOption> _pVisuPMIProcessingMode;
  static std::shared_ptr<VORNOption> _pTranslate2DDrawingSheet;
  static std::shared_ptr<VORNOption> _pProcessForIntrospection;
  static std::shared_ptr<VORNOption> _pTranslateDocumentType;
  static std::shared_ptr<VORNOption> _pExposeDegeneracies;
  static std::shared_ptr<VORNOption> _pImportPreprocessSplitPropEdge;
  static std::shared_ptr<VORNOption> _pSplitAnalyticsXKarn;
  static std::shared_ptr<VORNOption> _pChkSeam;
  static std::shared_ptr<VORNOption> _pImportPreprocessSplitSplineCnt;
  static std::shared_ptr<VORNOption> _pChkImprintCrvInterSection;
  static std::shared_ptr<VORNOption> _pSplitinBothParams;
  static std::shared_ptr<VORNOption> _pExportSurfaceOffsetAsApproximate;
  static std::shared_ptr<VORNOption> _pPreprocessBodyPreProcessXKarn;
  static std::shared_ptr<VORNOption> _pPreprocessBodyPreProcessXTovelQ7;
  static std::shared_ptr<VORNOption> _pSubsetSpinCurve;
  static std::shared_ptr<VORNOption> _pAppToltoUGCurve;
  static std::shared_ptr<VORNOption> _pImportPartsMP;
  static std::shared_ptr<VORNOption> _pAllowDrawingAsDocumentType;
  static std::shared_ptr<VORNOption> _pTranslate2DAsDrawing;

  // Set while the translation asks for the PMI or visualization representation: the PMI records are read then.
  static bool _isPMIRep;

 private:
  static int _usageCount;
};
