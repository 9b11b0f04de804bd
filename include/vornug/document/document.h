#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/document.h"
#include "vornug/document/document_contents.h"
#include "vornug/export.h"

class VORNUgDataReader;

// What the header load learns of the part, as the framework's file header shows it.
struct VORNUG_API VORNUgDocumentHeaderInfo {
  VORNString fileName;
  VORNString versionString;
  VORNString unitName;
  VORNString author;
  VORNString comment;
  VORNString documentType;
  VORNString formatType;
};

// The reader document of one NX part file, as the framework drives it: it is given a file, a translation context and
// user options, loads the file's header and then its contents through its data reader, and hands its contents to the
// exporters.
class VORNUG_API VORNUgDocument : public VORNUgDocumentContents {
 public:
  using VORNUgDocumentContents::IsAssembly;

  VORNUgDocument(bool reader, bool writer);
  ~VORNUgDocument() override;

  // "UG".
  VORNResult GetType(VORNString& type) const override;
  VORNResult GetCADSystemKernelAndToolkitInfo(VORNString& info) override { return kVORNFailure; }
  VORNResult Finalize() override { return kVORNSuccess; }
  // Maps the translation's and the document's user options onto the reader options. Always 0.
  VORNResult ProcessUserOptions() override;
  VORNResult GetSupportedImportRepTypes(VORNRepTypes& exportTypes, VORNRepTypes& importTypes) override {
    return kVORNFailure;
  }
  // Options the framework sets itself. Always 0.
  VORNResult SetInternalOption(const VORNString& name, const VORNValue& value) override;
  bool IsThreadSafe() const override { return false; }
  VORNResult GetKorvaneImportRep(VORNRepType& type, VORNImportRepresentation*& representation) override;
  VORNResult SetTranslationContext(VORNConverter* context) override { return VORNDocument::SetTranslationContext(context); }

  // Readers. The main reader is made by the header load and owned; component readers are owned and known by
  // component name; a borrowed reader belongs to the framework's input assembly document.
  VORNUgDataReader* GetReader() const override { return mainReader_.get(); }
  // The component's reader; for "FreeParts" without one, the main reader.
  VORNUgDataReader* GetComponentReader(const VORNString& name) const;
  // The reader that the framework's input assembly document holds for this document's component name.
  VORNUgDataReader* GetComponentNameReader() const override;
  // The component's reader when the name is given and known, else the main reader, else the borrowed one.
  VORNUgDataReader* GetDataReader(const VORNString& name) const override;
  const VORNHashMap<VORNString, std::unique_ptr<VORNUgDataReader>>& GetComponentReaders() const override {
    return componentReaders_;
  }
  // Takes the reader under the name unless the name is known; answers the reader the name holds afterwards (the
  // first one registered, which may be null).
  VORNUgDataReader* UpdateMapOfComponentReaders(const VORNString& name, std::unique_ptr<VORNUgDataReader> reader);
  // Component files.
  // The part file of the instance, by the search path and then the searches `AssemblyPathPref` allows: 0 and its
  // canonical path; else a warning saying why and 0x100000d, with `path` the path the last search looked at.
  VORNResult GetComponentStoragePath(const VORNUgAssemblyComponentHandle& component, VORNFilePath& path);
  // The component passes, once per component file: they file what the file holds under the file's key (the
  // canonical path it was found by). 0, 2 with nothing to file, else 0x1000001.
  VORNResult ProcessComponentFreeCurves(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentFreePoints(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentFreeSurfaces(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentUserProperties(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentWaveLinkData(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentPartFamilyTable(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentMaterialProps(const VORNUgAssemblyComponentHandle& component);
  VORNResult ProcessComponentFeatures(const VORNUgAssemblyComponentHandle& component);
  // Makes the free-part component, the dummy assembly and part, and, when the root is an assembly, the dummy root
  // node filed under the file's name and its name without the last extension ("UgRootInstance" when that is
  // empty). Always 0.
  VORNResult ProcessRootAssembly(const VORNFilePath& path);
  // Resolves the reader's assembly cuts against the components placed so far (by instance key).
  void ProcessAssemblyCutFeatures(VORNUgDataReader& reader);
  void GetComponentName(VORNString& name) const override { name = componentName_; }
  void SetComponentName(const VORNString& name) { componentName_ = name; }

  bool IsLoaded() const { return loadPending_ == 0; }
  void SetLoaded() { loadPending_ = 0; }
  bool IsCompressedFile() const { return compressed_; }
  void SetCompressedStatus(bool compressed) { compressed_ = compressed; }
  // The main reader's version index; 0x1000001 without a main reader.
  virtual VORNResult GetVersion(int& version);
  // "Part", "Assembly", "Part+Assembly", "Drawing" and their "+Drawing" forms; "Undetermined" before the header load.
  void GetDocumentType(VORNString& type) const override { type = documentType_; }
  bool IsVADOImportWorkFlow() const override { return vadoImportWorkFlow_; }
  bool IsHeaderLoaded() const { return headerPending_ == 0; }
  // The verdict of the header load; kept, so that a refused file stays refused.
  VORNResult GetHeaderResult() const { return headerResult_; }
  // Why the header load could not read the file at all (0x100000d), in words: "cannot be opened: " and the system's
  // reason, "not a regular file: a FIFO", "too large: ..."; empty otherwise.
  const VORNString& GetOpenRefusal() const { return openRefusal_; }

  // Parses the part. Throws UgPrtError 4 for a reader that is not valid; false when the parse reported a failure.
  bool ReadUgFile(VORNUgDataReader& reader, bool);
  virtual VORNResult PopulateDoc(VORNUgDataReader& reader);
  // Writes the standard header entries.
  virtual VORNResult UpdateFileHeaderInfo();
  // Writes the identity entries of the reader and prints them.
  VORNResult UpdateFileHeaderInfo(const VORNUgDataReader& reader);
  // Takes the author, unit and version of a reader the exporters hand over, and writes the standard header entries
  // unless there is a header already; 0x1000014 for a version the header load refuses.
  VORNResult UpdateUGPartDocumentInfo(VORNUgDataReader* reader);
  // The introspection rule for a value a caller holds: 2 becomes 1 from version index 34, 0 below it, and stays 2
  // without a main reader or for index -2; the result is stored in the option.
  void AdjustProcessForIntrospectionValueIfNeeded(int& value);
  bool DoGetPersistentID(const VORNIdentifier& id, VORNPersistentID& pid) override;

 protected:
  VORNResult DoLoadHeader() override;
  VORNResult DoLoad() override;
  VORNResult DoPreProcess() override { return kVORNSuccess; }
  void ReleaseUgReaders();
  // Keeps a verdict of a header load that ran to its end.
  void KeepHeaderResult(VORNResult result);

 private:
  void ProcessIntrospectionOption();
  void ProcessAllowDrawingAsDocumentTypeOption();
  // One step of the introspection rule, on the main reader.
  int IntrospectionValueFor(int value) const;
  bool IsPart(const VORNString& type) const;
  bool IsAssembly(const VORNString& type) const;
  bool IsPartAssembly(const VORNString& type) const;
  bool IsDrawing(const VORNString& type) const;
  VORNResult GetOrCreateFileHeader(VORNDocumentInformation*& header);

  VORNFilePath rootFilePath_;
  bool isAssembly_ = false;
  // Non-zero while the contents, the header are not loaded.
  std::int32_t loadPending_ = -1;
  std::int32_t headerPending_ = -1;
  VORNResult headerResult_ = kVORNSuccess;
  VORNResult loadResult_ = kVORNSuccess;
  VORNString openRefusal_;
  VORNString componentName_;
  bool vadoImportWorkFlow_ = false;
  std::unique_ptr<VORNUgDataReader> mainReader_;
  VORNUgDocumentHeaderInfo headerInfo_;
  bool compressed_ = false;
  VORNHashMap<VORNString, std::unique_ptr<VORNUgDataReader>> componentReaders_;
  VORNString documentType_ = "Undetermined";
};

// The same document for the direct Parasolid exporters: type "UGDirect", and files from version index 19 only.
class VORNUG_API VORNUgDirectDocument : public VORNUgDocument {
 public:
  VORNUgDirectDocument(bool reader, bool writer) : VORNUgDocument(reader, writer) {}
  ~VORNUgDirectDocument() override = default;

  // "UGDirect".
  VORNResult GetType(VORNString& type) const override;

 protected:
  VORNResult DoLoadHeader() override;
};

// The framework's creation entry points: each stores a new document through `out` (a VORNDocument**) and answers 0.
// A null `out` answers 0x1000001 and stores nothing; a document that cannot be allocated answers 0x1000001 and
// stores a null.
extern "C" {
VORNUG_API std::uint32_t VORNUgCreateReaderDocument(void** out);
VORNUG_API std::uint32_t VORNUgCreateWriterDocument(void** out);
VORNUG_API std::uint32_t VORNUgDirectCreateReaderDocument(void** out);
VORNUG_API std::uint32_t VORNUgDirectCreateWriterDocument(void** out);
}
