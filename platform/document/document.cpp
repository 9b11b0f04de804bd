#include "platform/document/document.h"

#include <filesystem>
#include <system_error>

bool VORNFile::IsValidFile() const {
  std::error_code error;
  return path_.IsValid() && !std::filesystem::is_directory(path_.Native(), error);
}

VORNResult VORNFile::GetFilePath(VORNFilePath& path) const {
  path = path_;
  return kVORNSuccess;
}

VORNResult VORNDocument::SetFileHandle(const VORNFileHandle& handle) {
  fileHandle_ = handle;
  return kVORNSuccess;
}

VORNResult VORNDocument::GetExportRep(const VORNRepType& type, VORNExportRepresentation*& representation) const {
  for (const auto& [name, kept] : exportReps_) {
    if (name == type.GetName()) {
      representation = kept;
      return kVORNSuccess;
    }
  }
  representation = nullptr;
  return kVORNFailure;
}

void VORNDocument::SetExportRep(const VORNRepType& type, VORNExportRepresentation* representation) {
  for (auto it = exportReps_.begin(); it != exportReps_.end(); ++it) {
    if (it->first == type.GetName()) {
      if (representation) {
        it->second = representation;
      } else {
        exportReps_.erase(it);
      }
      return;
    }
  }
  if (representation) exportReps_.emplace_back(type.GetName(), representation);
}

VORNResult VORNDocument::GetKorvaneExportRep(VORNRepType& type, VORNExportRepresentation*& representation) {
  representation = nullptr;
  return kVORNNotSupported;
}

VORNResult VORNDocument::GetKorvaneImportRep(VORNRepType& type, VORNImportRepresentation*& representation) {
  representation = nullptr;
  return kVORNNotSupported;
}

VORNResult VORNDocument::GetUserOption(const VORNString& name, VORNOption*& option) const {
  return GetOption(name, option);
}

VORNResult VORNDocument::InitializeFileHeader() {
  if (!fileHeader_) fileHeader_ = std::make_unique<VORNDocumentInformation>();
  return kVORNSuccess;
}
