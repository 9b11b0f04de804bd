#pragma once

#include <memory>

#include "platform/base/export.h"
#include "platform/base/file_path.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/converter.h"
#include "platform/document/document_information.h"
#include "platform/document/identifier.h"
#include "platform/document/representation.h"
#include "platform/document/value.h"

// The framework's length units.
enum VORNUnit : int { kVORNUnitUnknown = 0, kVORNUnitMillimetre = 4, kVORNUnitInch = 8 };

// A file the framework hands to a document.
class VORN_PLATFORM_API VORNFile {
 public:
  explicit VORNFile(VORNFilePath path) : path_(std::move(path)) {}
  // A file a document may try to open: a path that is given and does not name a directory.
  bool IsValidFile() const;
  VORNResult GetFilePath(VORNFilePath& path) const;

 private:
  VORNFilePath path_;
};

class VORN_PLATFORM_API VORNFileHandle {
 public:
  VORNFileHandle() = default;
  explicit VORNFileHandle(const VORNFilePath& path) : file_(std::make_shared<VORNFile>(path)) {}
  bool IsValid() const { return file_ != nullptr; }
  const VORNFile* GetFile() const { return file_.get(); }

 private:
  std::shared_ptr<const VORNFile> file_;
};

// Base of the documents the framework drives. The framework creates a document, gives it a file, a translation
// context and user options, loads its header and then its contents, and asks it for representations.
class VORN_PLATFORM_API VORNDocument : public VORNReferenceCount {
 public:
  VORNDocument() = default;
  VORNDocument(const VORNDocument&) = delete;
  VORNDocument& operator=(const VORNDocument&) = delete;
  ~VORNDocument() override = default;

  // The framework's entry points: each runs the document's own step.
  VORNResult LoadHeader() { return DoLoadHeader(); }
  VORNResult Load() { return DoLoad(); }

  virtual VORNResult GetType(VORNString& type) const = 0;
  virtual VORNResult GetCADSystemKernelAndToolkitInfo(VORNString& info) { return kVORNFailure; }
  virtual VORNResult Initialize() { return kVORNSuccess; }
  virtual VORNResult Finalize() { return kVORNSuccess; }
  virtual VORNResult SetFileHandle(const VORNFileHandle& handle);
  const VORNFileHandle& GetFileHandle() const { return fileHandle_; }
  virtual VORNResult ProcessUserOptions() { return kVORNSuccess; }
  virtual VORNResult GetSupportedExportRepTypes(VORNRepTypes& types) { return kVORNNotSupported; }
  virtual VORNResult GetSupportedImportRepTypes(VORNRepTypes& exportTypes, VORNRepTypes& importTypes) {
    return kVORNNotSupported;
  }
  virtual VORNResult GetPreferredExportRepTypes(VORNRepTypes& types) { return kVORNNotSupported; }
  virtual VORNResult SetUnit(VORNUnit unit) {
    unit_ = unit;
    return kVORNSuccess;
  }
  virtual VORNResult GetUnit(VORNUnit& unit) const {
    unit = unit_;
    return kVORNSuccess;
  }
  virtual VORNResult SetInternalOption(const VORNString& name, const VORNValue& value) { return kVORNSuccess; }
  virtual bool IsThreadSafe() const { return true; }
  virtual VORNResult GetFileTitle(VORNString& title) { return kVORNFailure; }
  virtual VORNResult GetKorvaneExportRep(VORNRepType& type, VORNExportRepresentation*& representation);
  virtual VORNResult GetKorvaneImportRep(VORNRepType& type, VORNImportRepresentation*& representation);
  virtual VORNResult SetTranslationContext(VORNConverter* context) {
    translationContext_ = context;
    return kVORNSuccess;
  }
  VORNConverter* GetTranslationContext() const { return translationContext_; }

  // The user's options of this document, asked one by one by name.
  VORNOptions& GetUserOptions() { return userOptions_; }
  VORNResult GetUserOption(const VORNString& name, VORNOption*& option) const;

  // Null until InitializeFileHeader made it.
  VORNResult GetFileHeader(VORNDocumentInformation*& header) const {
    header = fileHeader_.get();
    return kVORNSuccess;
  }
  VORNResult InitializeFileHeader();

  bool IsReader() const { return reader_; }
  bool IsWriter() const { return writer_; }

 protected:
  virtual VORNResult DoLoadHeader() { return kVORNSuccess; }
  virtual VORNResult DoLoad() { return kVORNSuccess; }
  virtual VORNResult DoPreProcess() { return kVORNSuccess; }
  virtual bool DoGetPersistentID(const VORNIdentifier& id, VORNPersistentID& pid) { return false; }
  void SetReaderWriter(bool reader, bool writer) {
    reader_ = reader;
    writer_ = writer;
  }

 private:
  bool reader_ = false;
  bool writer_ = false;
  VORNFileHandle fileHandle_;
  VORNUnit unit_ = kVORNUnitUnknown;
  VORNConverter* translationContext_ = nullptr;
  std::unique_ptr<VORNDocumentInformation> fileHeader_;
  VORNOptions userOptions_;
};
