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
#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "attributes/attribute_tables.h"
#include "attributes/families.h"
#include "features/families.h"
#include "features/feature_tables.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "pmi/records/families.h"
#include "pmi/records/pmi_tables.h"
#include "reader/filing_context.h"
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

// Reference sets are read for a component file, and for a part read under a configuration: any configuration name
// counts, "None" too.
bool ReferenceSetsWanted(bool componentReader) {
  return componentReader || !TextOption(VORNUgOption::_configName).IsEmpty();
}

// Datum planes are read when any work plane is to be translated.
bool WorkplanesWanted() {
  const int defaultWorkplanes = IntOption(VORNUgOption::_pTranslateDefaultWorkplanes);
  return (defaultWorkplanes >= 1 && defaultWorkplanes <= 3) || BoolOption(VORNUgOption::TranslateWorkPlanes);
}

// The PMI records of files up to version index 49 are read; of newer ones only when the latest version is enabled.
bool PmiSupported(int version) { return version <= 49 || Switch("VORNEnableLatestVersion"); }

// Drawings are read when the environment or the options ask for them.
bool DrawingsWanted() { return Switch("VORNEnableNXDrawings") || BoolOption(VORNUgOption::_pTranslate2DAsDrawing); }

// One family of the PMI pass, run from a version index on, with the tables of its area.
struct FamilyStep {
  int fromVersion;
  void (*read)(FilingContext& context, VORNUgDataReader& reader);
};

template <void (*Family)(FilingContext&, PmiTables&)>
void Pmi(FilingContext& context, VORNUgDataReader& reader) {
  Family(context, reader.Pmi());
}
template <void (*Family)(FilingContext&, FeatureTables&)>
void Features(FilingContext& context, VORNUgDataReader& reader) {
  Family(context, reader.Features());
}
template <void (*Family)(FilingContext&, GeometryTables&)>
void Geometry(FilingContext& context, VORNUgDataReader& reader) {
  Family(context, reader.Geometry());
}

// The PMI pass in its fixed order. Text, parameter, symbol and most note records exist from version index 21,
// balloons from 43.
constexpr FamilyStep kPmiFamilies[] = {
    {0, Pmi<ReadAllDimensions>},
    {0, Pmi<ReadAnn_GDTs>},
    {21, Pmi<ReadAnnotCalloutDimObjText>},
    {21, Pmi<ReadAnnotTextParagraph>},
    {21, Pmi<ReadAnnotTextLine>},
    {21, Pmi<ReadAnnotCalloutDimObjTextElem>},
    {21, Pmi<ReadAnnotDimObjText>},
    {21, Pmi<ReadAnnotSimpleText>},
    {21, Pmi<ReadAnnotTextElement>},
    {21, Features<ReadScrewSizeParam>},
    {21, Features<ReadFitParam>},
    {21, Features<ReadParamDept>},
    {21, Features<ReadparamDiam>},
    {21, Features<ReadFeatCacheParam>},
    {21, Features<ReadCalloutFeatAnnotParam>},
    {21, Pmi<ReadUserSymbol>},
    {21, Geometry<ReadCS2PermanentCS>},
    {21, Geometry<ReadAnnSketchNewSketch>},
    {21, Pmi<ReadPMIAOGGroup>},
    {21, Pmi<ReadAllPMILW_DIM>},
    {21, Pmi<ReadSMSP_PD>},
    {21, Pmi<ReadSMSP_ATT_surface_finish>},
    {21, Pmi<ReadSMSP_GEOM>},
    {21, Pmi<ReadSMSP_INST_combined>},
    {43, Pmi<ReadBalloons>},
    {21, Pmi<ReadPMTEXT>},
    {21, Pmi<ReadSMSP_ATT_generic_note>},
    {21, Pmi<ReadTOL_FEAT_tolerance_instance>},
    {21, Pmi<ReadTOL_FEAT_tolerance>},
    {21, Pmi<ReadTOL_FEAT_feature>},
    {21, Pmi<ReadASSOC_annotation_point>},
    {21, Pmi<ReadNOTE_appended_text>},
    {21, Pmi<ReadFCF>},
    {21, Pmi<ReadSYMBOL_master>},
    {21, Pmi<ReadTOL_FEAT_drf_single>},
    {21, Pmi<ReadTOL_FEAT_drf_composite>},
    {21, Pmi<ReadTOL_FEAT_datum>},
    {21, Pmi<ReadTOL_FEAT_multiple_reference>},
    {21, Pmi<ReadTOL_FEAT_ident_instance>},
    {21, Pmi<ReadTOL_FEAT_datum_ident_parms>},
    {21, Pmi<ReadTOL_FEAT_point_instance>},
    {21, Pmi<ReadANNOT_label>},
    {21, Pmi<ReadFACE_SET>},
    {21, Pmi<ReadSMSP_ATT_lw>},
    {21, Pmi<ReadANN_CLINE_cyl>},
    {21, Pmi<ReadSMSP_ATT_enterprise>},
    {21, Pmi<ReadSMSP_ATT_material_spec>},
    {21, Pmi<ReadSMSP_ATT_part_spec>},
    {21, Pmi<ReadSMSP_ATT_balloon_note>},
    {21, Pmi<ReadSMSP_ATT_coord_note>},
    {21, Pmi<ReadSMSP_ATT_specific_note>},
    {21, Pmi<ReadSMSP_ATT_user_defined>},
    {21, Pmi<ReadSMSP_VAL_url>},
    {21, Geometry<ReadXFORM>},
    {21, Pmi<ReadLeaderInfoLinks>},
    {21, Pmi<ReadLeader>},
    {21, Pmi<ReadLeaderPlain>},
    {21, Pmi<ReadLeaderExtension>},
    {21, Pmi<ReadLeaderDatumComponent>},
    {21, Pmi<ReadLeaderDatumOnExtension>},
    {21, Pmi<ReadLeaderDatumOnPlain>},
    {21, Pmi<ReadANN_LINE>},
    {21, Pmi<ReadAnnotAssociation>},
    {21, Pmi<ReadAnnotCurveWithParmAssociativity>},
    {21, Pmi<ReadAnnotLineWithParmAssociativity>},
    {21, Pmi<ReadAnnotLineAssociativity>},
    {21, Pmi<ReadAnnotCurveAssociativity>},
    {21, Pmi<ReadAnnotDraftPointAssociativity>},
    {21, Pmi<ReadAnnotPointAssociativity>},
    {21, Pmi<ReadAnnotScreenPositionAssociativity>},
    {21, Pmi<ReadLimitFitTolerance>},
    {21, Pmi<ReadAnnotObserver>},
    {21, Pmi<ReadAnnotFcfFrame>},
    {21, Pmi<ReadAnnotValue>},
    {21, Pmi<ReadAnnotDatumRefFrame>},
    {21, Pmi<ReadAnnotDatumReference>},
    {21, Pmi<ReadAnnotSingleDatumReference>},
    {21, Pmi<ReadAnnotTextDataReference>},
    {21, Pmi<ReadAnnotTextData>},
    {21, Pmi<ReadTOL_FEAT_subfeature_tol>},
    {0, Pmi<ReadANN_SYMBOL>},
    {0, Pmi<ReadANN_NOTE>},
    {0, Pmi<ReadANN_SYMBOL_main_text>},
    {0, Pmi<ReadANN_SYMBOL_full_text>},
    {0, Pmi<ReadANN_SYMBOL_integer_text>},
    {0, Pmi<ReadAnn_DRFPT>},
    {0, Pmi<ReadAnn_Text_dim_or_main_text>},
    {0, Pmi<ReadAnn_Text_other_texts>},
    {0, Pmi<ReadAnn_Text_dia_rad_text>},
    {0, Pmi<ReadAnn_Text_tolerance_text>},
    {0, Pmi<ReadAnn_Text_app_text_after>},
    {0, Pmi<ReadAnnSymbolArbitraryText>},
};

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
  FilingContext context(*this);
  InitializeMaterialPropertiesMap(Attributes());
  if (DumpsOn()) DumpCurrentSection();
  ReadFileInfoData();
  SetCompactMode(compressed_);

  ReadPropTableEntityPropTable(context, Attributes());
  ReadPHYSMaterial(context, Attributes());
  ProcessDocumentMaterialProperties(Attributes());
  DumpKFSectionInfo();
  SetCompactMode(compressed_);

  if (ReferenceSetsWanted(componentReader_)) {
    ReadES_base_reference_sets(context, Assembly());
    ReadASSY_reference_design(context, Assembly());
    ReadASSY_reference_design_model(context, Assembly());
    ReadES_base_reference_set_contents(context, Assembly());
  }

  ReadSolidAttributes(context, Geometry());
  if (GetVersion() >= 25) ReadES_Facet_JT_Bodies(context, Assembly());
  ReadFaceAttributes(context, Geometry());

  if (ReadESSSection().IsFailure()) ReportPass("the ESS section could not be loaded: none of its records is read");
  if (ReadCMSection().IsFailure()) ReportPass("the CMOD section could not be loaded: no feature or body reference of the part is read");

  if (WorkplanesWanted()) {
    ReadDPlanes(context, Geometry());
    MakeFinalArrayOfWorkplanes(context, Geometry());
  }
  if (GetVersion() >= 34) ReadDAxis(context, Geometry());
  ReadMatrixEntities(context, Geometry());
  FixWiresReferenceSetLinks(context, Assembly());
  FixNameAttribute(context, Geometry());

  const bool pmiRequested = VORNUgOption::_isPMIRep;
  const bool pmiSupported = PmiSupported(GetVersion());
  // A view takes the lines its record areas link to from the records filed by then: the free curves come first.
  if (!pmiRequested && pmiSupported) {
    ProcessFreeCurves();
    SetCompactMode(compressed_);
    ReadModelViews(context, Geometry());
  }

  if (DrawingsWanted()) {
    ProcessFreeCurves();
    SetCompactMode(compressed_);
    ReadDrawingSheets(context, Geometry());
    ReadDrawingWireframeBodies(context, Geometry());
    ReadDrawingModelBodies(context, Geometry());
  }

  if (GetVersion() > 11) {
    ReadRMExternalRef(context, Assembly());
    ReadEdgeAttributes(context, Geometry());
    if (pmiRequested && pmiSupported) {
      for (const FamilyStep& step : kPmiFamilies) {
        if (GetVersion() >= step.fromVersion) step.read(context, *this);
      }
      if (GetVersion() >= 28) {
        ProcessFreeCurves();
        SetCompactMode(compressed_);
        ReadModelViews(context, Geometry());
        ReadCameras(context, Geometry());
        ReadLayoutCacheObjects(context, Geometry());
        if (HasModelViews(Geometry())) ProcessModelViews(context, Geometry());
      }
    } else if (pmiRequested) {
      VORNWarningEvent::Fire("PMI is not supported.");
    }
  }

  ProcessDrawingViews(context, Geometry());
  ProcessDrawingModelBodies(context, Geometry());
  SetCompactMode(false);
  SelectForRestoration();
  DumpDirectoryInfo();
  return UgPrtError::kSuccess;
}

// The parse of a component file.
VORNResult VORNUgDataReader::ParseAllEntities() {
  ParseForAll();
  RestoreGenericParts();
  PopulateAssemblyInformation();
  return kVORNSuccess;
}

bool VORNUgDataReader::PopulateAssemblyInformation() {
  FilingContext context(*this);
  vornug::PopulateAssemblyInformation(context, Assembly());
  return true;
}

bool VORNUgDataReader::ProcessFreeCurves() {
  if (freeCurvesRead_) return true;
  FilingContext context(*this);
  VORNUgSectionInfo* const previous = current_;
  SwitchSection(kRecordManager);
  const bool compact = stream_ && stream_->IsCompressed();
  SetCompactMode(compressed_);
  vornug::ProcessFreeCurves(context, Geometry());
  SetCompactMode(compact);
  MakeCurrent(previous);
  freeCurvesRead_ = true;
  return true;
}

bool VORNUgDataReader::ParseForAssembly() { return ReadAssemblyInformation(); }

UgPrtError VORNUgDataReader::ParseForGenericParts() { return RestoreGenericParts(); }

// The occurrence section, once per reader; it stays the current section.
bool VORNUgDataReader::ReadAssemblyInformation() {
  vornug::AssemblyTables& tables = Assembly();
  if (tables.assemblyRead) return true;
  SetCompactMode(false);
  if (GetVersion() == 10 || !occurrence_ || !stream_) return false;
  if (occurrence_->GetObjectCount() == 0 && !LoadSection(kOccurrence, false)) return false;
  SwitchSection(kOccurrence);
  tables.assemblyRead = true;
  assembly_ = true;
  if (DumpsOn()) DumpCurrentSection();
  SetCompactMode(occurrence_->IsCompressed());
  occurrence_->ReadExternalReferences();
  FilingContext context(*this);
  ReadTransformationOfInstances(context, tables);
  ReadExternalReference(context, tables);
  if (occurrence_->GetComponentNameTableOffset() != 0) {
    ReadComponentNames(context, tables);
  } else {
    ReadComponentNamesFromExternalRef(context, tables);
  }
  if (rootFilePath_.IsEmpty()) rootFilePath_ = tables.storedRootPath;
  // The part occurrences need the component names; the configuration component data the suppressed states.
  if (GetVersion() >= 21) {
    ReadConfigSuppressedState(context, tables);
    ReadAllPartOccurences(context, tables);
    ReadOCCEntityOccurence(context, tables);
    ReadConfigComponentDataList(context, tables);
    ReadConfigComponentData(context, tables);
  }
  ReadAllOCCPromotion(context, tables);
  SetCompactMode(false);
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
  FilingContext context(*this);
  SetCompactMode(compressed_);
  ReadEsPartAttributes(context, Attributes());
  ReadEsBaseParameters(context, Attributes());
  ReadLAYER_categorySection(context, Attributes());
  if (GetVersion() >= 34) {
    ReadPartFamilyTable(context, Attributes());
    ReadWaveLinkData(context, Assembly());
  } else {
    ReadAuthorAndVerInfo();
  }
  ReadPoints(context, Geometry());
  SetCompactMode(false);
  fileInfoRead_ = true;
}

// The colour table, which also settles the version index and the compressed flag from the record-manager section.
bool VORNUgDataReader::ReadColorTable() {
  InitStream();
  if (!recordManager_ || !stream_) return false;
  SwitchSection(kRecordManager);
  // The section's class table may have raised the index of an early file to 25.
  if (recordManager_->GetVersion() >= 0) SetVersionIndex(recordManager_->GetVersion());
  compressed_ = recordManager_->IsCompressed();
  SetCompactMode(compressed_);
  FilingContext context(*this);
  if (GetVersion() < 20) {
    ReadRmEntities(context, Attributes());
  } else {
    ReadCOLOR_tableSection();
  }
  SetCompactMode(false);
  return true;
}

void VORNUgDataReader::ReadCOLOR_tableSection() {
  FilingContext context(*this);
  vornug::ReadCOLOR_tableSection(context, Attributes());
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
  FilingContext context(*this);
  ReadFeatures(context, Features());
  ReadBodyReferences(context, Geometry());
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
  VORNUgSectionInfo* const previous = current_;
  SwitchSection(kRecordManager);
  const bool hasInstances = CountOccurrenceInstances() > 0;
  if (hasInstances) {
    type = "Assembly";
    // A part that holds geometry of its own besides its components.
    for (const Kind kind : {Kind::Solidbody, Kind::ESSolidbody, Kind::Line, Kind::Arc, Kind::Point, Kind::BCurve,
                            Kind::Ellipse, Kind::Parabola, Kind::Hyperbola, Kind::DPlane}) {
      if (!IsPresent(ClassNameOf(kind, GetVersion()))) continue;
      type = "Part+Assembly";
      break;
    }
  }
  ApplyDrawingDocumentType(type, hasInstances);
  MakeCurrent(previous);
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
