// The processer: its start and release, the main pass and the section filters.

#include "vornug/document/processer.h"

#include "document/document_text.h"
#include "platform/base/options.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document.h"
#include "vornug/document/ps_handler.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

// Body sections on layers outside this range are not processed.
constexpr int kLowestBodyLayer = -1;
// Both ends belong to the range: layers -1 and 256 pass, -2 and 257 do not.
constexpr int kHighestBodyLayer = 256;

}  // namespace

VORNUgProcesser::VORNUgProcesser() = default;

VORNUgProcesser::~VORNUgProcesser() {
  // Only the last processer that shares the handler stops its system.
  if (handler_ && handler_.use_count() == 1) handler_->StopPSHandlerSystem();
}

// Takes effect once. A later call returns before the factory runs, so the handler is neither
// replaced nor started twice. The flag is set even if the handler stays empty, so that call does
// not try again either.
void VORNUgProcesser::StartUgProcesser(HandlerFactory factory) {
  if (initialized_) return;
  if (factory) factory(handler_);
  if (handler_) handler_->StartPSHandlerSystem();
  initialized_ = true;
}

// In a parent process with multi-processing enabled, the document type picks the pass; otherwise
// one pass does parts, assembly and free geometry together.
VORNResult VORNUgProcesser::ProcessAllEntities(VORNUgDocument& document) {
  VORNUgDataReader* reader = document.GetReader();
  if (!reader) return kVORNFailure;
  // This branch neither reads nor sets processedOnce_. Only a type other than part or assembly is
  // held to one run, through the document's own flag.
  if (VORNMProcSystemBase::IsParentProcessAndMultiProcessEnabledAndAllowed()) {
    VORNString type;
    document.GetDocumentType(type);
    if (vornug::EqualsIgnoringCase(type, "Part")) return ProcessBrepEntities(document);
    if (vornug::EqualsIgnoringCase(type, "Assembly")) return ProcessAssemblyEntities(document);
    if (document.IsBrepProcessed()) return kVORNFailure;
    return ProcessBrepAssemblyEntities(document);
  }
  // The flag belongs to the processer and not to the document, so a second call here fails even
  // when given another document.
  if (processedOnce_) return kVORNFailure;

  VORNResult result = ProcessGenericParts(*reader, document);
  reader->ProcessFreeCurves();
  if (reader->IsAssembly()) {
    result &= ProcessRootAssembly(*reader, document);
    result &= document.ProcessCompAnnotations();
  }
  result &= document.ProcessAnnotations(*reader, VORNString());
  if (reader->IsAssembly()) {
    result &= document.ProcessAnnotationDataForAssem(*reader, VORNString(), false);
    result &= document.ProcessFreePartFeatures();
    result &= document.ProcessFreePartMaterialProps();
  }
  // A copy of the pointer is handed over, so reader keeps its value whatever the call does with
  // its argument.
  VORNUgDataReader* geometryReader = reader;
  result &= document.ProcessFreeGeometries(geometryReader);
  processedOnce_ = true;
  return result;
}

// The part half of the main pass, without the assembly steps. It does not touch processedOnce_, so
// it can be called again.
VORNResult VORNUgProcesser::ProcessBrepEntities(VORNUgDocument& document) {
  VORNUgDataReader* reader = document.GetReader();
  if (!reader) return kVORNFailure;
  VORNResult result = ProcessGenericParts(*reader, document);
  reader->ProcessFreeCurves();
  result &= document.ProcessAnnotations(*reader, VORNString());
  VORNUgDataReader* geometryReader = reader;
  result &= document.ProcessFreeGeometries(geometryReader);
  return result;
}

// The assembly half, which leaves out the generic parts. A missing reader gives kVORNNoDataReader
// here, where the sibling passes give kVORNFailure.
VORNResult VORNUgProcesser::ProcessAssemblyEntities(VORNUgDocument& document) {
  VORNUgDataReader* reader = document.GetReader();
  if (!reader) return kVORNNoDataReader;
  // The free-curve pass always succeeds; its answer counts as success, not as the number 1.
  reader->ProcessFreeCurves();
  VORNResult result = kVORNSuccess;
  result &= ProcessRootAssembly(*reader, document);
  result &= document.ProcessCompAnnotations();
  result &= document.ProcessAnnotations(*reader, VORNString());
  result &= document.ProcessAnnotationDataForAssem(*reader, VORNString(), false);
  result &= document.ProcessFreePartFeatures();
  result &= document.ProcessFreePartMaterialProps();
  VORNUgDataReader* geometryReader = reader;
  result &= document.ProcessFreeGeometries(geometryReader);
  return result;
}

// Runs the part pass over the sections and then the assembly half. Their results are dropped, and
// the document is marked so that ProcessAllEntities refuses another mixed run.
VORNResult VORNUgProcesser::ProcessBrepAssemblyEntities(VORNUgDocument& document) {
  VORNUgDataReader* reader = document.GetReader();
  if (!reader) return kVORNFailure;
  ProcessGenericParts(*reader, document);
  ProcessAssemblyEntities(document);
  document.SetBrepProcessed();
  return kVORNSuccess;
}

// The layer test comes first, and the option for hidden entities does not override it. With both
// options on, a blanked entity on a visible layer is read, but one on an invisible layer is not.
bool VORNUgProcesser::IsEntityToRead(VORNUgPrtSectionInfo*& section) {
  if (!section) return false;
  const bool visibleOnly = VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly);
  const bool hidden = VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities);
  if (visibleOnly && !section->GetLayerVisibility()) return false;
  if (hidden) return true;
  return !section->IsBlanked();
}

bool VORNUgProcesser::IsPartSectionToBeProcessed(VORNUgPrtSectionInfo*& section) const {
  if (!section || !section->IsGenericDataSection() || !section->IsSelectedPart()) return false;
  const int layer = section->GetLayerNum();
  return layer >= kLowestBodyLayer && layer <= kHighestBodyLayer;
}

// Without the option or a configuration name every entry is taken. "None" falls back to the
// visibility rules, and any other name must equal one of the entry's reference sets, so "MODEL"
// matches "Model" and an entry without sets is refused.
bool VORNUgProcesser::IsUGPrtSectionToAdd(VORNUgPrtSectionInfo*& section, VORNString& configName) {
  if (!section) return false;
  if (!VORNUgOption::_configName || configName.IsEmpty()) return true;
  if (vornug::EqualsIgnoringCase(configName, "None")) return IsEntityToRead(section);
  const int count = section->GetNoOfReferenceSets();
  for (int i = 0; i < count; ++i) {
    if (vornug::EqualsIgnoringCase(configName, section->GetReferenceSetNameAt(i).ToUtf8())) return true;
  }
  return false;
}

// The handler's own answer is passed on; the base handler's is kVORNNotProvided.
VORNResult VORNUgProcesser::ReleaseGeometryGkDef() {
  if (!handler_) return kVORNFailure;
  return handler_->ReleaseGeometryGkDef();
}
