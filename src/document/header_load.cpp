/*
 * Loads a part file in two steps that remember their verdicts. The header load obtains a reader,
 * copies author, units, version and types into headerInfo_ and writes them to the document's
 * information entries; the full load then parses through the same reader. The header load has to
 * run first, because the full load creates no reader itself and will not parse a file whose header
 * was refused. The direct document adds a stricter version limit and stores its verdict back, so
 * that the full load obeys it too. Persistent IDs of entities are made here as well.
 */
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "file/mem_stream.h"
#include "platform/base/environment.h"
#include "platform/base/messages.h"
#include "platform/base/number_format.h"
#include "platform/document/events.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/parse_error.h"
#include "vornug/reader/record_objects.h"

namespace {

// The sum of the sizes of every part file populated in this process.
std::int64_t sourceSizeTotal = 0;

// Compared for equality, not as an upper limit: the header load refuses index 9 itself.
constexpr int kRefusedOldVersion = 9;
constexpr int kUnknownVersion = -1;
// With introspection at 1, index 33 is refused and 34 passes.
constexpr int kIntrospectionVersion = 34;
constexpr int kMultiProcessVersion = 14;
constexpr int kDirectVersion = 19;

// The entries the header loads write, by name; the names are made into text once per process.
enum HeaderEntry { kFileName, kAuthor, kVersion, kUnits, kComment, kDocumentType, kFormatType, kSystem, kKind,
                   // kHeaderEntries must stay last: its value, 11, sizes the name table and the
                   // space reserved in a new header.
                   kCompression, kReadDocumentType, kHeaderEntries };

// The table is filled by enumerator, so entries may be reordered without mixing up names. The
// returned reference stays good because the table is static; kHeaderEntries itself is no valid
// argument, being one past the end.
const VORNString& EntryName(HeaderEntry entry) {
  static const auto names = [] {
    std::array<VORNString, kHeaderEntries> made;
    made[kFileName] = VORNDocumentInformation::FILE_NAME;
    made[kAuthor] = VORNDocumentInformation::AUTHOR;
    made[kVersion] = VORNDocumentInformation::VERSION;
    made[kUnits] = VORNDocumentInformation::UNITS;
    made[kComment] = VORNDocumentInformation::COMMENT;
    made[kDocumentType] = VORNDocumentInformation::DOCUMENT_TYPE;
    made[kFormatType] = VORNDocumentInformation::FORMAT_TYPE;
    made[kSystem] = "(NT/Unix)";
    made[kKind] = "(Part/Assembly/Drawing)";
    made[kCompression] = "(Compressed/Non-Compressed)";
    made[kReadDocumentType] = "Document Type";
    return made;
  }();
  return names[entry];
}

// Compares the UTF-8 bytes one by one, so texts of different byte length are unequal at once. b
// must not be null.
bool EqualsIgnoringCase(const VORNString& a, const char* b) {
  const std::string text = a.ToUtf8();
  const std::string other(b);
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char of a
    // non-ASCII byte can be; hence the casts.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

void FireStage(bool finished) {
  KELDEventBus::Fire(VORNConversionStageEvent{"InitializingUGData", 1, 0.1, true, finished});
}

VORNString TextOf(const VORNValue& value) {
  VORNString text;
  value.GetString(text);
  return text;
}

}  // namespace

// The whole text has to match, so "Part+Assembly" is not a part here. The four type tests do not
// overlap: a type satisfies at most one of them.
bool VORNUgDocument::IsPart(const VORNString& type) const {
  return EqualsIgnoringCase(type, "Part") || EqualsIgnoringCase(type, "Part+Drawing");
}

bool VORNUgDocument::IsAssembly(const VORNString& type) const {
  return EqualsIgnoringCase(type, "Assembly") || EqualsIgnoringCase(type, "Assembly+Drawing");
}

bool VORNUgDocument::IsPartAssembly(const VORNString& type) const {
  return EqualsIgnoringCase(type, "Part+Assembly") || EqualsIgnoringCase(type, "Part+Assembly+Drawing");
}

bool VORNUgDocument::IsDrawing(const VORNString& type) const { return EqualsIgnoringCase(type, "Drawing"); }

// Returns early without clearing headerPending_ when the handle, path, open or reader fails, so a
// later call tries again. Once the end is reached the verdict is final, whether success or
// refusal.
VORNResult VORNUgDocument::DoLoadHeader() {
  // A header loaded before keeps its verdict: a refused file stays refused.
  if (headerPending_ == 0) return headerResult_;
  const VORNFileHandle& handle = GetFileHandle();
  // Whether the path names a file that can be read is the open's to say, once (a directory, a FIFO, a device are
  // refused there, and nothing blocks).
  if (!handle.IsValid()) return kVORNInvalidFileHandle;
  VORNFilePath path;
  handle.GetFile()->GetFilePath(path);
  if (!path.IsValid()) return kVORNInvalidFileHandle;

  ProcessAllowDrawingAsDocumentTypeOption();
  ProcessIntrospectionOption();
  VORNDocument::SetFileHandle(handle);

  VORNUgDataReader* reader = mainReader_.get();
  if (!reader) {
    // Outside a multi-process parent an existing reader is looked up first. If one is found,
    // mainReader_ stays null and the document merely borrows it, which DoLoad later recognises.
    if (!VORNMProcSystemBase::IsParentProcessAndMultiProcessEnabledAndAllowed()) {
      componentName_ = path.GetName();
      reader = GetDataReader(VORNString());
    }
    if (!reader) {
      mainReader_ = std::make_unique<VORNUgDataReader>(path, false);
      reader = mainReader_.get();
    }
  }
  if (const VORNUgMemStream* stream = reader->GetStream(); stream && !stream->GetOpenRefusal().empty()) {
    openRefusal_ = VORNString::FromUtf8(stream->GetOpenRefusal());
    return kVORNCannotOpen;
  }
  // A reader stops at the identity of a file newer than its version table and is then not valid; such a file is
  // refused for its version, which the header names.
  const bool newerVersion = reader->GetVersion() == kUnknownVersion && !reader->GetPossibleNextVersionString().IsEmpty();
  // Must let a newer version through although its reader is not valid; otherwise the caller would
  // get an invalid reader instead of an unsupported version, and no version text would reach the
  // header.
  if (!reader->IsValid() && !newerVersion) return kVORNInvalidReader;

  const int version = reader->GetVersion();
  // The option is static, so switching it off here outlasts this document. The unknown version,
  // -1, is also below 14 and switches it off too.
  if (version < kMultiProcessVersion && VORNUgOption::_pImportPartsMP) VORNUgOption::_pImportPartsMP->SetValue(false);
  if (version > 10) reader->ReadFileInfoData();

  headerInfo_.author = reader->GetAuthorName();
  // One call yields both forms of the unit: the number returned and the name written into
  // headerInfo_.
  SetUnit(static_cast<VORNUnit>(reader->GetUnit(headerInfo_.unitName)));
  headerInfo_.fileName = path.GetFileName();
  if (version == kRefusedOldVersion) {
    headerInfo_.versionString = "Pre V11";
  } else if (version == kUnknownVersion) {
    headerInfo_.versionString = reader->GetPossibleNextVersionString();
  } else {
    headerInfo_.versionString = reader->GetVersionString();
  }
  // Just the first attribute text becomes the comment; with none, the comment keeps its earlier
  // value.
  if (const VORNDynamicArray<VORNString>& texts = reader->GetPartAttributeArray(); !texts.empty()) {
    headerInfo_.comment = texts.front();
  }

  reader->GetDocumentType(documentType_);
  headerInfo_.documentType = documentType_;

  VORNString type;
  VORNResult result = GetType(type);
  // With drawing data a type X becomes X_DRW+X.
  if (reader->HasDrawingData()) type = type + "_DRW+" + type;
  headerInfo_.formatType = type;

  // Set after headerInfo_ is filled rather than on entry, so that a refused file still shows its
  // author, version and types in the header. It replaces whatever GetType reported.
  if (version == kRefusedOldVersion || version == kUnknownVersion) result = kVORNUnsupportedVersion;
  if (result.IsSuccess() && VORNUgOption::_pProcessForIntrospection) {
    int introspection = VORNOptionUtils::GetIntValue(VORNUgOption::_pProcessForIntrospection);
    // The value 2 is resolved to a concrete setting and written back to the option, so the test
    // below and later readers of the option work with the resolved value.
    if (introspection == 2) {
      introspection = IntrospectionValueFor(introspection);
      VORNUgOption::_pProcessForIntrospection->SetValue(introspection);
    }
    if (introspection == 1 && version < kIntrospectionVersion) result = kVORNUnsupportedVersion;
  }

  UpdateFileHeaderInfo();
  // From here on the stored verdict answers repeated calls. KeepHeaderResult also depends on this
  // being 0 before it accepts a replacement.
  headerPending_ = 0;
  headerResult_ = result;
  return result;
}

// Runs the common header load, then applies its own limit: index 18 is refused, 19 keeps the
// common verdict. On a repeated call the base returns the stored verdict and the limit gives the
// same answer again.
VORNResult VORNUgDirectDocument::DoLoadHeader() {
  VORNResult result = VORNUgDocument::DoLoadHeader();
  const VORNUgDataReader* reader = GetDataReader(VORNString());
  if (!reader) return kVORNFailure;
  // A file the header load could not read (not a part, or damaged) keeps that reason.
  if (!IsHeaderLoaded()) return result;
  if (reader->GetVersion() < kDirectVersion) result = kVORNUnsupportedVersion;
  // Without this the refusal would be known to this caller alone, and DoLoad, which looks at
  // headerResult_, would go on to parse the file.
  KeepHeaderResult(result);
  return result;
}

void VORNUgDocument::KeepHeaderResult(VORNResult result) {
  // While the header is still pending nothing is stored, since no verdict exists yet to replace.
  if (headerPending_ == 0) headerResult_ = result;
}

// Parses the file at most once. The order of the checks matters: stored verdict, borrowed reader,
// refused header, and then the parse.
VORNResult VORNUgDocument::DoLoad() {
  if (loadPending_ == 0) return loadResult_;
  if (!mainReader_) {
    // A document that borrowed its reader parses nothing: the reader's owner did.
    return GetComponentNameReader() ? kVORNSuccess : kVORNFailure;
  }
  // A file the header load refused is never parsed.
  if (headerPending_ == 0 && headerResult_.IsFailure()) {
    loadPending_ = 0;
    loadResult_ = headerResult_;
    return loadResult_;
  }
  if (VORNQ7System::IsActivated()) VORNUgOption::_isPMIRep = true;
  // Cleared before parsing, so a load that fails is not attempted again; later calls get
  // loadResult_.
  loadPending_ = 0;

  VORNResult result = kVORNSuccess;
  try {
    if (VORNQ7System::IsActivated()) FireStage(false);
    if (ReadUgFile(*mainReader_, true)) {
      // A root path set earlier wins over the one the reader found.
      if (!rootFilePath_.IsValid()) rootFilePath_ = mainReader_->GetOriginalRootFilePath();
      mainReader_->ParseForGenericParts();
      mainReader_->PopulateAssemblyInformation();
      result = PopulateDoc(*mainReader_);
    } else {
      VORNMessages::Error("The assembly information of the part could not be read.");
      result = kVORNFailure;
    }
    if (result == kVORNSuccess && VORNQ7System::IsActivated()) {
      VORNStartTranslateRepairEvent::Fire("InitializingUGData", "Assembly", 1);
    }
    if (VORNQ7System::IsActivated()) FireStage(true);
  } catch (const UgPrtError&) {
    // ReadUgFile throws for a reader that is not valid; the exception ends here as an ordinary
    // failure and is remembered like any other result.
    result = kVORNFailure;
  }
  loadResult_ = result;
  return result;
}

// Returns false for the parse-failed code alone; other codes count as read. The unnamed flag has
// no effect. The header entries are updated even if the parse failed.
bool VORNUgDocument::ReadUgFile(VORNUgDataReader& reader, bool) {
  if (!reader.IsValid()) throw UgPrtError(UgPrtError::kInvalidReader);
  const UgPrtError parsed = reader.ParseForAll();
  compressed_ = reader.IsCompressedFile();
  UpdateFileHeaderInfo(reader);
  // Code 8: the assembly information could not be read; the load must not report success.
  return parsed.GetCode() != UgPrtError::kParseFailed;
}

// Adds the file size to the process-wide total and reports it on request. A document that is
// already populated returns before that, so its file is not counted again.
VORNResult VORNUgDocument::PopulateDoc(VORNUgDataReader& reader) {
  // A document that already holds a solid, an assembly or a coordinate system is populated.
  if (GetNumberOfSolids() > 0 || GetNumberOfAssemblies() > 0 || GetNoOfLocalCoordinateSystems() > 0) {
    return kVORNSuccess;
  }
  const VORNFileHandle& handle = GetFileHandle();
  if (handle.IsValid()) {
    VORNFilePath path;
    // Refuses the document when the path was obtained but is not valid; a failed path query does
    // not stop the load.
    if (handle.GetFile()->GetFilePath(path).IsSuccess() && !path.IsValid()) return kVORNCannotOpen;
  }
  sourceSizeTotal += reader.GetFileSize();
  bool timing = false;
  // The message shows the running total, not this file's size: after files of 1000 and 500 bytes
  // it says 1500. The variable has to be both present and true.
  if (VORNEnvironment::GetVariable("VORNTaskTiming", timing) && timing) {
    VORNMessages::Information("Source Document File Size = " + VORNNumberFormat::Int(sourceSizeTotal));
  }
  return kVORNSuccess;
}

// The result is that of the last GetFileHeader call, so callers check the pointer as well. Space
// is reserved just for a header created here.
VORNResult VORNUgDocument::GetOrCreateFileHeader(VORNDocumentInformation*& header) {
  VORNResult result = GetFileHeader(header);
  if (!header) {
    result = InitializeFileHeader();
    result = GetFileHeader(header);
    if (header) header->Reserve(kHeaderEntries);
  }
  return result;
}

// Copies headerInfo_ into seven entries, so headerInfo_ has to be filled beforehand. The overload
// taking a reader writes the other four.
VORNResult VORNUgDocument::UpdateFileHeaderInfo() {
  VORNDocumentInformation* header = nullptr;
  const VORNResult result = GetOrCreateFileHeader(header);
  if (result != kVORNSuccess || !header) return result;
  header->SetEntry(EntryName(kFileName), headerInfo_.fileName);
  header->SetEntry(EntryName(kAuthor), headerInfo_.author);
  header->SetEntry(EntryName(kVersion), headerInfo_.versionString);
  header->SetEntry(EntryName(kUnits), headerInfo_.unitName);
  header->SetEntry(EntryName(kComment), headerInfo_.comment);
  header->SetEntry(EntryName(kDocumentType), headerInfo_.documentType);
  header->SetEntry(EntryName(kFormatType), headerInfo_.formatType);
  return result;
}

VORNResult VORNUgDocument::UpdateFileHeaderInfo(const VORNUgDataReader& reader) {
  VORNDocumentInformation* header = nullptr;
  const VORNResult result = GetOrCreateFileHeader(header);
  if (result != kVORNSuccess || !header) return result;
  if (!reader.IsValid()) {
    VORNMessages::Error("Is not a Valid UG file");
    VORNMessages::Error("Error in getting UG file Identity Information");
    return kVORNFailure;
  }
  // Read back from the header, where the other overload put it; if the entry is missing the
  // message ends blank.
  const VORNValue* version = header->FindEntry(EntryName(kVersion));
  VORNMessages::Information("Version                      :    " + (version ? TextOf(*version).ToUtf8() : ""));

  const VORNString system = reader.IsUnixFileType() ? "Unix" : "NT";
  header->SetEntry(EntryName(kSystem), system);
  VORNMessages::Information("(NT/Unix)                    :    " + system.ToUtf8());

  // Stays empty when the document type matches none of the tests. "Part+Assembly" is reported as
  // "Assembly", and "Part+Drawing" as "Part".
  VORNString kind;
  if (IsPart(documentType_)) {
    kind = "Part";
  } else if (IsAssembly(documentType_) || IsPartAssembly(documentType_)) {
    kind = "Assembly";
  } else if (IsDrawing(documentType_)) {
    kind = "Drawing";
  }
  header->SetEntry(EntryName(kKind), kind);
  VORNMessages::Information("(Part/Assembly/Drawing)              :    " + kind.ToUtf8());

  const VORNString compression = reader.IsCompressedFile() ? "Compressed" : "Non-Compressed";
  header->SetEntry(EntryName(kCompression), compression);
  VORNMessages::Information("(Compressed/Non-Compressed)  :    " + compression.ToUtf8());

  header->SetEntry(EntryName(kReadDocumentType), documentType_);
  return result;
}

VORNResult VORNUgDocument::UpdateUGPartDocumentInfo(VORNUgDataReader* reader) {
  if (!reader) return kVORNFailure;
  headerInfo_.author = reader->GetAuthorName();
  SetUnit(static_cast<VORNUnit>(reader->GetUnit(headerInfo_.unitName)));
  const int version = reader->GetVersion();
  // Tested before the comparison with 10, because -1 is below 10 too and would be labelled
  // "PreUG10". Index 9 gets that label, while 10 gets the reader's own text.
  if (version == kUnknownVersion) {
    headerInfo_.versionString = reader->GetPossibleNextVersionString();
  } else {
    headerInfo_.versionString = version < 10 ? VORNString("PreUG10") : reader->GetVersionString();
  }
  VORNDocumentInformation* header = nullptr;
  GetFileHeader(header);
  // A header that already exists keeps its entries; the new values then live in headerInfo_ alone.
  if (!header) UpdateFileHeaderInfo();
  // The versions the header load refuses are refused here as well.
  return version == kRefusedOldVersion || version == kUnknownVersion ? kVORNUnsupportedVersion : kVORNSuccess;
}

// Entities of the reader's own types carry their ID text themselves; for other types the
// representation's provider is asked first and the representation second. On false, pid is left
// untouched.
bool VORNUgDocument::DoGetPersistentID(const VORNIdentifier& id, VORNPersistentID& pid) {
  VORNRepresentation* representation = id.GetRepresentation();
  if (!representation) return false;
  // Constructing a std::string from a null pointer is undefined, so a missing type name becomes
  // empty text.
  const std::string type = id.GetTypeName() ? id.GetTypeName() : "";
  const std::string second = id.GetSecondTypeName() ? id.GetSecondTypeName() : "";
  const bool ours = type == "VORNAssemblyTypePartEntity" || type == "VORNUgReadBaseEntity" ||
                    type == "VORNUgReadSolidBody" || type == "VORNUgReadSolidFaceEdge" ||
                    ((type == "VORNBRepTypeEdge" || type == "VORNBRepTypeVertex") && second == "VORNUgReadBaseEntity");
  VORNString text;
  if (ours) {
    if (const auto* entity = dynamic_cast<const VORNUgReadBaseEntity*>(id.GetEntity())) {
      text = entity->GetPersistantID();
    }
  } else {
    VORNPersistentIDProvider* provider = representation->GetPersistentIDProvider();
    if (!(provider && provider->GetPersistentIDText(id, text)) && !representation->GetPersistentIDText(id, text)) {
      return false;
    }
  }
  pid = VORNPersistentID(std::make_shared<VORNPersistentIDSource>("Unigraphics PID", text));
  return true;
}
