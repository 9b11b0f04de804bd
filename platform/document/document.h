#pragma once

#include <array>
#include <memory>
#include <utility>

#include "platform/base/containers.h"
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

// A translation offset in the document's length unit.
using VORNShiftVector = std::array<double, 3>;
// The world's X, Y and Z axes in the document's coordinates, one row each.
using VORNWorldOrientation = std::array<double, 9>;
// Lower corner, then upper corner.
using VORNBoundingBox = std::array<double, 6>;
// What the framework calls while a document restores its contents; the framework's own, kept but not owned.
struct VORNRestoreCallbacks;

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
  // The export representation that the framework keeps for the document and type: 0, or 0x1000001 and null while
  // it keeps none.
  VORNResult GetExportRep(const VORNRepType& type, VORNExportRepresentation*& representation) const;
  // The framework keeps an export representation it obtained for the document; not owned. Null forgets it.
  void SetExportRep(const VORNRepType& type, VORNExportRepresentation* representation);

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

  // Settings the framework gives a document and reads back; a document keeps them and acts on none of them itself.
  // The framework's own document behind this one, if any; not owned. Null until set.
  virtual VORNResult GetNativeDocument(void*& native) const;
  virtual VORNResult SetNativeDocument(void* native);
  // Whether the native document belongs to the framework's session rather than to this document.
  virtual VORNResult GetNativeDocumentCaptive(bool& captive) const;
  virtual VORNResult SetNativeDocumentCaptive(bool captive);
  // Bringing another system's data into this document: not offered by a document that only reads. 0x1000004.
  virtual VORNResult Import();
  virtual VORNResult ImportFinish();
  // Empties the user options.
  virtual VORNResult InitializeOptions();
  virtual VORNResult GetOptions(VORNOptions*& options);
  // The user option of the name; 0x1000001 and null when there is none.
  virtual VORNResult GetOption(const VORNString& name, VORNOption*& option) const;
  // Takes the options of the document this one is read for: each is added to the user options, replacing the value
  // of an option already there under its name.
  virtual VORNResult SetInputDocumentOptions(const VORNOptions& options);
  virtual VORNResult InitializeRepLinker();
  // Whether the translation asks for visualization data. False until set.
  virtual VORNResult SetVisualization(bool visualization);
  virtual VORNResult GetVisualization(bool& visualization) const;
  virtual VORNResult FinalizeVisualization();
  // Data the framework shares with the exporters through the document. The getters answer 0x1000001 and null when
  // nothing was set.
  virtual VORNResult SetMiscData(std::shared_ptr<void> data);
  virtual VORNResult GetMiscData(std::shared_ptr<void>& data) const;
  virtual VORNResult SetPMIData(std::shared_ptr<void> data);
  virtual VORNResult GetPMIData(std::shared_ptr<void>& data) const;
  virtual VORNResult SetMappingData(std::shared_ptr<void> data);
  virtual VORNResult GetMappingData(std::shared_ptr<void>& data) const;
  virtual VORNResult SetMfgData(std::shared_ptr<void> data);
  virtual VORNResult GetMfgData(std::shared_ptr<void>& data) const;
  // Parts are imported one process at a time.
  virtual bool IsImportPartsMPSafe() const { return false; }
  // A document of a part file carries no identifier of its own: 0x1000001, text untouched.
  virtual VORNResult GetGUID(VORNString& guid) const;
  virtual VORNResult SetRestoreCallbacks(VORNRestoreCallbacks* callbacks);
  virtual VORNResult UnsetRestoreCallbacks();
  VORNRestoreCallbacks* GetRestoreCallbacks() const { return restoreCallbacks_; }
  // Identity until set.
  virtual VORNResult GetWorldOrientation(VORNWorldOrientation& orientation) const;
  virtual VORNResult SetWorldOrientation(const VORNWorldOrientation& orientation);
  // The extension of the document's file without its dot ("prt"); 0x1000001, text untouched, without a file.
  virtual VORNResult GetFileType(VORNString& type) const;
  // The name of the document's file without directory and extension; 0x1000001, text untouched, without a file.
  virtual VORNResult GetPartName(VORNString& name) const;
  // A document never refuses to be loaded: false.
  virtual VORNResult GetProhibitLoad(bool& prohibit) const;
  // Assemblies' PMI is left to the exporters: nothing to do here. 0.
  virtual VORNResult ProcessAssemblyPMI();
  // Whether the document writes a translation report of its own: false.
  virtual VORNResult GetReportStatus(bool& report) const;
  virtual VORNResult SetDefinitionIdentifier(const VORNString& identifier);
  const VORNString& GetDefinitionIdentifier() const { return definitionIdentifier_; }
  // Whether the document is read for a feature of another document. False until set.
  virtual VORNResult SetIsDocumentOfFeature(bool ofFeature);
  virtual bool IsDocumentOfFeature() const { return ofFeature_; }
  // Zero until set.
  virtual VORNResult SetShiftTranslation(const VORNShiftVector& shift);
  virtual VORNResult GetShiftTranslation(VORNShiftVector& shift) const;
  // The unit the translation converts to; the unit counts as changed when both it and the document's unit are
  // known and they differ.
  virtual VORNResult TargetUnitChanged(VORNUnit target);
  virtual bool IsUnitChanged() const;
  // The document's unit, millimetre while it is unknown.
  virtual VORNResult GetDefaultUnit(VORNUnit& unit) const;
  // Empty until set.
  virtual VORNResult SetExternalDocType(const VORNString& type);
  virtual VORNResult GetExternalDocType(VORNString& type) const;
  // Hidden-body removal: whether it is asked for, and the ids of the bodies it keeps. Off and none until set.
  virtual VORNResult SetHBRStatus(bool status);
  virtual VORNResult GetHBRStatus(bool& status) const;
  virtual VORNResult SetHBRIds(const VORNDynamicArray<int>& ids);
  virtual VORNResult GetHBRIds(VORNDynamicArray<int>& ids) const;
  // The bodies are removed or hidden by the exporters, not here. 0.
  virtual VORNResult RemoveOrHideHBRBodies();

 protected:
  virtual VORNResult DoLoadHeader() { return kVORNSuccess; }
  virtual VORNResult DoLoad() { return kVORNSuccess; }
  virtual VORNResult DoPreProcess() { return kVORNSuccess; }
  virtual bool DoGetPersistentID(const VORNIdentifier& id, VORNPersistentID& pid) { return false; }
  virtual VORNResult DoPostProcess() { return kVORNSuccess; }
  // A document that only reads saves nothing: 0x1000004.
  virtual VORNResult DoSave() { return kVORNNotSupported; }
  // False: the document knows no names, boxes or shift of its own.
  virtual bool DoGetPersistentName(const VORNIdentifier& id, VORNString& name) { return false; }
  virtual bool DoGetBoundingBox(const VORNIdentifier& id, VORNBoundingBox& box) { return false; }
  virtual bool DoGetShiftVector(VORNShiftVector& shift) { return false; }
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

  void* nativeDocument_ = nullptr;
  bool nativeDocumentCaptive_ = false;
  bool visualization_ = false;
  std::shared_ptr<void> miscData_;
  std::shared_ptr<void> pmiData_;
  std::shared_ptr<void> mappingData_;
  std::shared_ptr<void> mfgData_;
  VORNRestoreCallbacks* restoreCallbacks_ = nullptr;
  VORNWorldOrientation worldOrientation_ = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  VORNString definitionIdentifier_;
  bool ofFeature_ = false;
  VORNShiftVector shift_ = {0, 0, 0};
  VORNUnit targetUnit_ = kVORNUnitUnknown;
  VORNString externalDocType_;
  bool hbrStatus_ = false;
  VORNDynamicArray<int> hbrIds_;
  // Export representations by type name, in the order the framework kept them.
  VORNDynamicArray<std::pair<VORNString, VORNExportRepresentation*>> exportReps_;
};
