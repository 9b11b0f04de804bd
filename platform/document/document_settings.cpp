#include "platform/document/document.h"

#include <utility>

namespace {

// The path of the document's file, when the document has one.
bool DocumentPath(const VORNFileHandle& handle, VORNFilePath& path) {
  const VORNFile* file = handle.GetFile();
  if (!file || file->GetFilePath(path).IsFailure()) return false;
  return path.IsValid();
}

VORNResult Shared(const std::shared_ptr<void>& kept, std::shared_ptr<void>& data) {
  data = kept;
  return data ? kVORNSuccess : kVORNFailure;
}

}  // namespace

VORNResult VORNDocument::GetNativeDocument(void*& native) const {
  native = nativeDocument_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetNativeDocument(void* native) {
  nativeDocument_ = native;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetNativeDocumentCaptive(bool& captive) const {
  captive = nativeDocumentCaptive_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetNativeDocumentCaptive(bool captive) {
  nativeDocumentCaptive_ = captive;
  return kVORNSuccess;
}

VORNResult VORNDocument::Import() { return kVORNNotSupported; }

VORNResult VORNDocument::ImportFinish() { return kVORNNotSupported; }

VORNResult VORNDocument::InitializeOptions() {
  userOptions_ = VORNOptions();
  return kVORNSuccess;
}

VORNResult VORNDocument::GetOptions(VORNOptions*& options) {
  options = &userOptions_;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetOption(const VORNString& name, VORNOption*& option) const {
  option = userOptions_.Find(name);
  return option ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNDocument::SetInputDocumentOptions(const VORNOptions& options) {
  // The same set given again changes nothing; walking it while adding to it would.
  if (&options == &userOptions_) return kVORNSuccess;
  for (std::size_t i = 0; const VORNOption* option = options.At(i); ++i) {
    userOptions_.Add(option->GetName(), option->GetValue());
  }
  return kVORNSuccess;
}

VORNResult VORNDocument::InitializeRepLinker() { return kVORNSuccess; }

VORNResult VORNDocument::SetVisualization(bool visualization) {
  visualization_ = visualization;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetVisualization(bool& visualization) const {
  visualization = visualization_;
  return kVORNSuccess;
}

VORNResult VORNDocument::FinalizeVisualization() { return kVORNSuccess; }

VORNResult VORNDocument::SetMiscData(std::shared_ptr<void> data) {
  miscData_ = std::move(data);
  return kVORNSuccess;
}

VORNResult VORNDocument::GetMiscData(std::shared_ptr<void>& data) const { return Shared(miscData_, data); }

VORNResult VORNDocument::SetPMIData(std::shared_ptr<void> data) {
  pmiData_ = std::move(data);
  return kVORNSuccess;
}

VORNResult VORNDocument::GetPMIData(std::shared_ptr<void>& data) const { return Shared(pmiData_, data); }

VORNResult VORNDocument::SetMappingData(std::shared_ptr<void> data) {
  mappingData_ = std::move(data);
  return kVORNSuccess;
}

VORNResult VORNDocument::GetMappingData(std::shared_ptr<void>& data) const { return Shared(mappingData_, data); }

VORNResult VORNDocument::SetMfgData(std::shared_ptr<void> data) {
  mfgData_ = std::move(data);
  return kVORNSuccess;
}

VORNResult VORNDocument::GetMfgData(std::shared_ptr<void>& data) const { return Shared(mfgData_, data); }

VORNResult VORNDocument::GetGUID(VORNString& guid) const { return kVORNFailure; }

VORNResult VORNDocument::SetRestoreCallbacks(VORNRestoreCallbacks* callbacks) {
  restoreCallbacks_ = callbacks;
  return kVORNSuccess;
}

VORNResult VORNDocument::UnsetRestoreCallbacks() {
  restoreCallbacks_ = nullptr;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetWorldOrientation(VORNWorldOrientation& orientation) const {
  orientation = worldOrientation_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetWorldOrientation(const VORNWorldOrientation& orientation) {
  worldOrientation_ = orientation;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetFileType(VORNString& type) const {
  VORNFilePath path;
  if (!DocumentPath(fileHandle_, path)) return kVORNFailure;
  std::string extension = path.GetExtension().ToUtf8();
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  type = VORNString::FromUtf8(extension);
  return kVORNSuccess;
}

VORNResult VORNDocument::GetPartName(VORNString& name) const {
  VORNFilePath path;
  if (!DocumentPath(fileHandle_, path)) return kVORNFailure;
  name = path.GetName();
  return kVORNSuccess;
}

VORNResult VORNDocument::GetProhibitLoad(bool& prohibit) const {
  prohibit = false;
  return kVORNSuccess;
}

VORNResult VORNDocument::ProcessAssemblyPMI() { return kVORNSuccess; }

VORNResult VORNDocument::GetReportStatus(bool& report) const {
  report = false;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetDefinitionIdentifier(const VORNString& identifier) {
  definitionIdentifier_ = identifier;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetIsDocumentOfFeature(bool ofFeature) {
  ofFeature_ = ofFeature;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetShiftTranslation(const VORNShiftVector& shift) {
  shift_ = shift;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetShiftTranslation(VORNShiftVector& shift) const {
  shift = shift_;
  return kVORNSuccess;
}

VORNResult VORNDocument::TargetUnitChanged(VORNUnit target) {
  targetUnit_ = target;
  return kVORNSuccess;
}

bool VORNDocument::IsUnitChanged() const {
  VORNUnit unit = kVORNUnitUnknown;
  if (GetUnit(unit).IsFailure()) return false;
  return targetUnit_ != kVORNUnitUnknown && unit != kVORNUnitUnknown && targetUnit_ != unit;
}

VORNResult VORNDocument::GetDefaultUnit(VORNUnit& unit) const {
  VORNUnit known = kVORNUnitUnknown;
  if (GetUnit(known).IsFailure()) known = kVORNUnitUnknown;
  unit = known == kVORNUnitUnknown ? kVORNUnitMillimetre : known;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetExternalDocType(const VORNString& type) {
  externalDocType_ = type;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetExternalDocType(VORNString& type) const {
  type = externalDocType_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetHBRStatus(bool status) {
  hbrStatus_ = status;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetHBRStatus(bool& status) const {
  status = hbrStatus_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetHBRIds(const VORNDynamicArray<int>& ids) {
  hbrIds_ = ids;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetHBRIds(VORNDynamicArray<int>& ids) const {
  ids = hbrIds_;
  return kVORNSuccess;
}

VORNResult VORNDocument::RemoveOrHideHBRBodies() { return kVORNSuccess; }
