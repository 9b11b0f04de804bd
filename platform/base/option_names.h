/*
 * Holds the registry names as constants, so that code which registers an option and code which
 * looks it up spell it alike. A name is matched as a whole text, prefix and letter case included,
 * so changing a literal makes it name a different entry.
 */
#pragma once

// Names of the framework's option registry that several translators share.
struct VORNOptionName {
  static constexpr const char* XUg_TransferLayer = "/XUg/TransferLayer";
  // The text has a capital A where the constant has a small one; the text is what the registry
  // matches.
  static constexpr const char* XUg_Transferattribute = "/XUg/TransferAttribute";
  static constexpr const char* XUg_ReadVisibleLayerOnly = "/XUg/ReadVisibleLayerOnly";
  static constexpr const char* XUg_TranslateDimensionPrecisionMode = "/XUg/TranslateDimensionPrecisionMode";
  // No slash-led prefix here, and adding one would name another entry.
  static constexpr const char* TranslateHiddenEntities = "TranslateHiddenEntities";
  static constexpr const char* XUg_AddMultBodiesInSamePart = "/XUg/AddMultBodiesInSamePart";
  static constexpr const char* XUg_ReadDrawingData = "/XUg/ReadDrawingData";
  static constexpr const char* XUg_ReadFreePoint = "/XUg/ReadFreePoint";
  static constexpr const char* XUg_PreProcessGenericData = "/XUg/PreProcessGenericData";
  static constexpr const char* XUg_TranslateSuppressedEntities = "/XUg/TranslateSuppressedEntities";
  static constexpr const char* XUg_ConfigName = "/XUg/ConfigName";
  static constexpr const char* XUg_AssemblyPathPref = "/XUg/AssemblyPathPref";
  static constexpr const char* TranslateSheetBodies = "TranslateSheetBodies";
  static constexpr const char* EnableMissingComponentsData = "EnableMissingComponentsData";
  static constexpr const char* XUg_UsePIDAsLinkedEntity = "/XUg/UsePIDAsLinkedEntity";
  static constexpr const char* XGeneric_ChkImprintCrvInterSection = "/XGeneric/ChkImprintCrvInterSection";
  // The registry text is shorter than the constant's name.
  static constexpr const char* TranslateAttributePName = "PName";
  static constexpr const char* TranslatePartAsAssembly = "TranslatePartAsAssembly";
};
