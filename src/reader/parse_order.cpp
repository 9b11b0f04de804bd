// The order in which a part is read. The file-information pass runs once per reader, right after it is built; the
// parse then decides whether the part is an assembly, runs the record families in a fixed, version-gated order, and
// reads the occurrence section of an assembly. The stream reads compact while the families run and plain at the end
// of each pass; the section loaders keep the mode they find.

#include <string>

#include "file/class_names.h"
#include "file/identity.h"
#include "engine/selection_rules.h"
#include "file/parasolid_sections.h"
#include "file/section_info.h"
#include "platform/base/diagnostics.h"
#include "platform/base/environment.h"
#include "platform/base/options.h"
#include "file/record_cursor.h"
#include "reader/record_families.h"
#include "vornug/engine/options.h"
#include "vornug/engine/system.h"
#include "file/mem_stream.h"
#include "vornug/reader/data_reader.h"

using namespace vornug;

namespace {

// Environment switches are read anew at each parse; absent means false.
bool Switch(const char* name) {
  bool value = false;
  VORNEnvironment::GetVariable(name, value);
  return value;
}

bool DumpsOn() { return VORNUgSystem::Instance.IsDebugDumpEnabled(); }

// An option that is not registered counts as false, 0 or empty.
bool BoolOption(const std::shared_ptr<VORNOption>& option) { return option && VORNOptionUtils::GetBoolValue(option); }
int IntOption(const std::shared_ptr<VORNOption>& option) { return option ? VORNOptionUtils::GetIntValue(option) : 0; }
VORNString TextOption(const std::shared_ptr<VORNOption>& option) {
  return option ? VORNOptionUtils::GetStringValue(option) : VORNString();
}

// A pass whose result the parse does not act on still says when it failed.
void ReportPass(const char* what) { VORNDiagnostics::Instance().Warning(std::string(what)); }

}  // namespace

// The whole parse of a part.
UgPrtError VORNUgDataReader::ParseForAll() {
  // An assembly holds instance records in its occurrence section; a text search of the stream would take any stray
  // class name for one.
  assembly_ = CountOccurrenceInstances() > 0;
  ParseForFree();
  if (!assembly_) return UgPrtError::kSuccess;
  if (ReadAssemblyInformation()) return UgPrtError::kSuccess;
  ReportPass("the assembly information could not be read");
  return UgPrtError::kParseFailed;
}

// The fixed sequence of record families.
UgPrtError VORNUgDataReader::ParseForFree() {
  SwitchSection(kRecordManager);
  if (GetVersion() == 10) {
    if (!ExtractV10GenericData()) ReportPass("the Parasolid data of a version-10 part could not be extracted");
    return UgPrtError::kSuccess;
  }
  InitializeMaterialPropertiesMap(*this);
  if (DumpsOn()) DumpCurrentSection();
  ReadFileInfoData();
  SetCompactMode(compressed_);

  ReadPropTableEntityPropTable(*this);
  ReadPHYSMaterial(*this);
  ProcessDocumentMaterialProperties(*this);
  DumpKFSectionInfo();
  SetCompactMode(compressed_);

  // Any configuration name counts, "None" too.
  if (componentReader_ || !TextOption(VORNUgOption::_configName).IsEmpty()) {
    ReadES_base_reference_sets(*this);
    ReadASSY_reference_design(*this);
    ReadASSY_reference_design_model(*this);
    ReadES_base_reference_set_contents(*this);
  }

  ReadSolidAttributes(*this);
  if (GetVersion() >= 25) ReadES_Facet_JT_Bodies(*this);
  ReadFaceAttributes(*this);

  if (ReadESSSection().IsFailure()) ReportPass("the ESS section could not be loaded");
  if (ReadCMSection().IsFailure()) ReportPass("the CMOD section could not be loaded");

  const int defaultWorkplanes = IntOption(VORNUgOption::_pTranslateDefaultWorkplanes);
  if ((defaultWorkplanes >= 1 && defaultWorkplanes <= 3) || BoolOption(VORNUgOption::TranslateWorkPlanes)) {
    ReadDPlanes(*this);
    MakeFinalArrayOfWorkplanes(*this);
  }
  if (GetVersion() >= 34) ReadDAxis(*this);
  ReadMatrixEntities(*this);
  FixWiresReferenceSetLinks(*this);
  FixNameAttribute(*this);

  const bool latest = Switch("VORNEnableLatestVersion");
  const bool pmiRequested = VORNUgOption::_isPMIRep;
  const bool pmiSupported = GetVersion() <= 49 || latest;
  if (!pmiRequested && pmiSupported) ReadModelViews(*this);

  if (Switch("VORNEnableNXDrawings") || BoolOption(VORNUgOption::_pTranslate2DAsDrawing)) {
    if (!freeCurvesRead_) {
      ProcessFreeCurves(*this);
      freeCurvesRead_ = true;
    }
    SetCompactMode(compressed_);
    ReadDrawingSheets(*this);
    ReadDrawingWireframeBodies(*this);
    ReadDrawingModelBodies(*this);
  }

  if (GetVersion() > 11) {
    ReadRMExternalRef(*this);
    ReadEdgeAttributes(*this);
    if (pmiRequested && pmiSupported) {
      ReadAllDimensions(*this);
      ReadAnn_GDTs(*this);
      if (GetVersion() >= 21) {
        ReadAnnotCalloutDimObjText(*this);
        ReadAnnotTextParagraph(*this);
        ReadAnnotTextLine(*this);
        ReadAnnotCalloutDimObjTextElem(*this);
        ReadAnnotDimObjText(*this);
        ReadAnnotSimpleText(*this);
        ReadAnnotTextElement(*this);
        ReadScrewSizeParam(*this);
        ReadFitParam(*this);
        ReadParamDept(*this);
        ReadparamDiam(*this);
        ReadFeatCacheParam(*this);
        ReadCalloutFeatAnnotParam(*this);
        ReadUserSymbol(*this);
        ReadCS2PermanentCS(*this);
        ReadAnnSketchNewSketch(*this);
        ReadPMIAOGGroup(*this);
        ReadAllPMILW_DIM(*this);
        ReadSMSP_PD(*this);
        ReadSMSP_ATT_surface_finish(*this);
        ReadSMSP_GEOM(*this);
        ReadSMSP_INST_combined(*this);
        if (GetVersion() >= 43) ReadBalloons(*this);
        ReadPMTEXT(*this);
        ReadSMSP_ATT_generic_note(*this);
        ReadTOL_FEAT_tolerance_instance(*this);
        ReadTOL_FEAT_tolerance(*this);
        ReadTOL_FEAT_feature(*this);
        ReadASSOC_annotation_point(*this);
        ReadNOTE_appended_text(*this);
        ReadFCF(*this);
        ReadSYMBOL_master(*this);
        ReadTOL_FEAT_drf_single(*this);
        ReadTOL_FEAT_drf_composite(*this);
        ReadTOL_FEAT_datum(*this);
        ReadTOL_FEAT_multiple_reference(*this);
        ReadTOL_FEAT_ident_instance(*this);
        ReadTOL_FEAT_datum_ident_parms(*this);
        ReadTOL_FEAT_point_instance(*this);
        ReadANNOT_label(*this);
        ReadFACE_SET(*this);
        ReadSMSP_ATT_lw(*this);
        ReadANN_CLINE_cyl(*this);
        ReadSMSP_ATT_enterprise(*this);
        ReadSMSP_ATT_material_spec(*this);
        ReadSMSP_ATT_part_spec(*this);
        ReadSMSP_ATT_balloon_note(*this);
        ReadSMSP_ATT_coord_note(*this);
        ReadSMSP_ATT_specific_note(*this);
        ReadSMSP_ATT_user_defined(*this);
        ReadSMSP_VAL_url(*this);
        ReadXFORM(*this);
        ReadLeaderInfoLinks(*this);
        ReadLeader(*this);
        ReadLeaderPlain(*this);
        ReadLeaderExtension(*this);
        ReadLeaderDatumComponent(*this);
        ReadLeaderDatumOnExtension(*this);
        ReadLeaderDatumOnPlain(*this);
        ReadANN_LINE(*this);
        ReadAnnotAssociation(*this);
        ReadAnnotCurveWithParmAssociativity(*this);
        ReadAnnotLineWithParmAssociativity(*this);
        ReadAnnotLineAssociativity(*this);
        ReadAnnotCurveAssociativity(*this);
        ReadAnnotDraftPointAssociativity(*this);
        ReadAnnotPointAssociativity(*this);
        ReadAnnotScreenPositionAssociativity(*this);
        ReadLimitFitTolerance(*this);
        ReadAnnotObserver(*this);
        ReadAnnotFcfFrame(*this);
        ReadAnnotValue(*this);
        ReadAnnotDatumRefFrame(*this);
        ReadAnnotDatumReference(*this);
        ReadAnnotSingleDatumReference(*this);
        ReadAnnotTextDataReference(*this);
        ReadAnnotTextData(*this);
        ReadTOL_FEAT_subfeature_tol(*this);
      }
      ReadANN_SYMBOL(*this);
      ReadANN_NOTE(*this);
      ReadANN_SYMBOL_main_text(*this);
      ReadANN_SYMBOL_full_text(*this);
      ReadANN_SYMBOL_integer_text(*this);
      ReadAnn_DRFPT(*this);
      ReadAnn_Text_dim_or_main_text(*this);
      ReadAnn_Text_other_texts(*this);
      ReadAnn_Text_dia_rad_text(*this);
      ReadAnn_Text_tolerance_text(*this);
      ReadAnn_Text_app_text_after(*this);
      ReadAnnSymbolArbitraryText(*this);
      if (GetVersion() >= 28) {
        ReadModelViews(*this);
        ReadCameras(*this);
        ReadLayoutCacheObjects(*this);
        if (HasModelViews(*this)) ProcessModelViews(*this);
      }
    } else if (pmiRequested) {
      VORNWarningEvent::Fire("PMI is not supported.");
    }
  }

  ProcessDrawingViews(*this);
  ProcessDrawingModelBodies(*this);
  SetCompactMode(false);
  SelectForRestoration();
  DumpDirectoryInfo();
  return UgPrtError::kSuccess;
}

// The parse of a component file.
VORNResult VORNUgDataReader::ParseAllEntities() {
  ParseForAll();
  RestoreGenericParts();
  PopulateAssemblyInformation(*this);
  return kVORNSuccess;
}

bool VORNUgDataReader::ParseForAssembly() { return ReadAssemblyInformation(); }

UgPrtError VORNUgDataReader::ParseForGenericParts() { return RestoreGenericParts(); }

bool VORNUgDataReader::ReadAssemblyInformation() {
  // GAP(assembly): the occurrence-section readers; until they exist an assembly loads as its free part.
  return true;
}

// The file-information pass, once per reader.
void VORNUgDataReader::ReadFileInfoData() {
  if (fileInfoRead_ || GetVersion() == 10) return;
  if (GetVersion() >= 34) {
    SetCompactMode(compressed_);
    ReadAuthorAndVersionInformationFromNX12();
    SetCompactMode(false);
  }
  // Without a colour table the pass is not done, and a later call tries again.
  if (!ReadColorTable()) return;
  SetCompactMode(compressed_);
  ReadEsPartAttributes(*this);
  ReadEsBaseParameters(*this);
  ReadLAYER_categorySection(*this);
  if (GetVersion() >= 34) {
    ReadPartFamilyTable(*this);
    ReadWaveLinkData(*this);
  } else {
    ReadAuthorAndVerInfo();
  }
  ReadPoints(*this);
  SetCompactMode(false);
  fileInfoRead_ = true;
}

// The colour table, which also settles the version index and the compressed flag from the record-manager section.
bool VORNUgDataReader::ReadColorTable() {
  InitStream();
  if (!recordManager_ || !stream_) return false;
  SwitchSection(kRecordManager);
  // The section's class table may have raised the index of an early file to 25.
  if (recordManager_->GetVersion() >= 0) identity_->versionIndex = recordManager_->GetVersion();
  compressed_ = recordManager_->IsCompressed();
  SetCompactMode(compressed_);
  if (GetVersion() < 20) {
    ReadRmEntities(*this);
  } else {
    ReadCOLOR_tableSection();
  }
  SetCompactMode(false);
  return true;
}

void VORNUgDataReader::ReadCOLOR_tableSection() {
  ReadClass(Kind::ColorTable, [this](RecordCursor& in, int objectNumber) { ReadRmEntity(*this, in, objectNumber); });
}

// The ESS section is loaded (and dumped) but none of its records is read.
VORNResult VORNUgDataReader::ReadESSSection() {
  if (!LoadSection(kEss, compressed_)) return kVORNFailure;
  SwitchSection(kEss);
  SetCompactMode(compressed_);
  if (DumpsOn()) DumpCurrentSection();
  SwitchSection(kRecordManager);
  return kVORNSuccess;
}

// The CMOD section: its external references, its features and its body references.
VORNResult VORNUgDataReader::ReadCMSection() {
  if (!cmod_) return kVORNFailure;
  if (cmod_->GetObjectCount() == 0 && !LoadSection(kCmod, compressed_)) return kVORNFailure;
  SwitchSection(kCmod);
  SetCompactMode(compressed_);
  cmod_->ReadExternalReferences();
  if (DumpsOn()) DumpCurrentSection();
  ReadFeatures(*this);
  ReadBodyReferences(*this);
  SwitchSection(kRecordManager);
  return kVORNSuccess;
}

// Instance records of the occurrence section, which is loaded for the count when it has not been yet.
int VORNUgDataReader::CountOccurrenceInstances() {
  if (!occurrence_ || !stream_) return 0;
  if (occurrence_->GetObjectCount() == 0) {
    const int offset = stream_->GetOffset();
    LoadSection(kOccurrence, false);
    stream_->SetOffsetAt(offset);
  }
  const int c = occurrence_->GetClassIndex(ClassNameOf(Kind::OccInstance, GetVersion()));
  return c < 0 ? 0 : occurrence_->GetNoOfObjectsOfClass(c);
}

VORNResult VORNUgDataReader::GetDocumentType(VORNString& type) {
  if (GetVersion() < 12) {
    type = "Part+Assembly";
    return kVORNSuccess;
  }
  type = "Part";
  if (CountOccurrenceInstances() > 0) {
    type = "Assembly";
    // A part that holds geometry of its own besides its components.
    VORNUgSectionInfo* const previous = current_;
    SwitchSection(kRecordManager);
    for (const Kind kind : {Kind::Solidbody, Kind::ESSolidbody, Kind::Line, Kind::Arc, Kind::Point, Kind::BCurve,
                            Kind::Ellipse, Kind::Parabola, Kind::Hyperbola, Kind::DPlane}) {
      // GAP(geometry): a point counts only when one of the free points is not construction geometry.
      if (CountObjectsOfKind(kind) > 0) {
        type = "Part+Assembly";
        break;
      }
    }
    current_ = previous;
  }
  // GAP(drawings): the drawing document types and the drawing-data flag.
  return kVORNSuccess;
}

// Marks the sections whose Parasolid data is to be extracted.
UgPrtError VORNUgDataReader::SelectForRestoration() {
  const bool any = SelectSections(directory_, SelectionRulesFromOptions(GetVersion(), componentReader_));
  return any ? UgPrtError::kSuccess : UgPrtError::kNoSectionSelected;
}

bool VORNUgDataReader::ExtractV10GenericData() {
  return stream_ && ExtractV10Stream(*stream_, filePath_, *parasolid_files_);
}

UgPrtError VORNUgDataReader::RestoreGenericParts() { return ReadGenericHeader(); }

// The first generic header text of the directory's generic-data sections is kept for the extracted Parasolid files.
UgPrtError VORNUgDataReader::ReadGenericHeader() {
  if (hasGenericHeader_) return UgPrtError::kSuccess;
  if (!stream_) return UgPrtError::kNoGenericHeader;
  InitStream();
  // A kept length is never negative: texts of 32768 bytes and more keep their length too.
  std::vector<std::uint8_t> text;
  if (!ReadFirstGenericHeader(*stream_, directory_, GetVersion(), text) || text.empty()) {
    return UgPrtError::kNoGenericHeader;
  }
  SetGenericHeader(text.data(), static_cast<int>(text.size()));
  return UgPrtError::kSuccess;
}
