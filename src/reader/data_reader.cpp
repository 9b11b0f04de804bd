#include "vornug/reader/data_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "assembly/assembly_tables.h"
#include "attributes/attribute_tables.h"
#include "features/feature_tables.h"
#include "file/class_names.h"
#include "file/generic_header.h"
#include "file/identity.h"
#include "file/parasolid_sections.h"
#include "file/section_directory.h"
#include "file/section_info.h"
#include "geometry/geometry_tables.h"
#include "pmi/records/pmi_tables.h"
#include "reader/filing_context.h"
#include "file/record_cursor.h"
#include "vornug/attributes/value_holders.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

// What a record cursor may ask: the counts and kinds of the reader's current section, and the entities the reader
// has filed by object number.
class SectionCatalog final : public ObjectCatalog {
 public:
  explicit SectionCatalog(const VORNUgDataReader& reader) : reader_(reader) {}
  int ObjectCount() const override { return reader_.current_ ? reader_.current_->GetObjectCount() : 0; }
  int LinkCount() const override { return reader_.current_ ? reader_.current_->GetNoOfObjectLinks() : 0; }
  bool IsOfKind(int objectNumber, Kind kind) const override {
    return reader_.current_ && reader_.current_->IsOfKind(objectNumber, kind);
  }
  bool IsOfAnyKind(int objectNumber, std::span<const Kind> kinds) const override {
    return reader_.current_ && reader_.current_->IsOfAnyKind(objectNumber, kinds);
  }
  VORNReferenceCount* EntityAt(int objectNumber) const override {
    const VORNUgReadBaseEntityHandle* entity = reader_.positionToEntity_.Find(objectNumber);
    if (entity) return entity->Get();
    // A face or edge filed under the number was filed before any transform held it.
    if (VORNReferenceCount* record = reader_.geometry_tables_->faceEdgesByPosition.EntityAt(objectNumber)) {
      return record;
    }
    return reader_.geometry_tables_->plainTransforms.EntityAt(objectNumber);
  }
  int ClassCount() const override { return reader_.current_ ? reader_.current_->GetClassCount() : 0; }
  // Asked for nearly every record block: the section answers from what it keeps by kind, at the file's version.
  bool ClassIs(int classId, Kind kind) const override {
    const VORNUgSectionInfo* section = reader_.current_;
    if (!section || classId < 1 || classId >= section->GetClassCount()) return false;
    return section->ClassIndexOfKind(kind, reader_.identity_->versionIndex) == classId;
  }
  int ClassIdOf(Kind kind) const override {
    const VORNUgSectionInfo* section = reader_.current_;
    if (!section) return -1;
    const int id = section->ClassIndexOfKind(kind, reader_.identity_->versionIndex);
    return id >= 1 && id < section->GetClassCount() ? id : -1;
  }
  Kind FirstKindOf(int classId, std::span<const Kind> kinds) const override {
    if (classId < 1 || classId >= ClassCount()) return Kind::None;
    Refresh();
    // Callers ask with a few fixed lists, over and over for the same classes: the answers for the list asked last
    // are kept by class id.
    if (!std::equal(kinds.begin(), kinds.end(), firstKindList_.begin(), firstKindList_.end())) {
      firstKindList_.assign(kinds.begin(), kinds.end());
      firstKindOfClass_.clear();
    }
    const auto c = static_cast<std::size_t>(classId);
    if (c >= firstKindOfClass_.size()) firstKindOfClass_.resize(static_cast<std::size_t>(ClassCount()), kNotFound);
    Kind& first = firstKindOfClass_[c];
    if (first == kNotFound) {
      first = Kind::None;
      for (const Kind kind : kinds) {
        if (KnownClassIndexOf(kind) == classId) {
          first = kind;
          break;
        }
      }
    }
    return first;
  }
  VORNString ClassName(int classId) const override {
    VORNString name;
    if (reader_.current_) reader_.current_->GetClassName(classId, name);
    return name;
  }
  const VORNString* HeldClassName(int classId) const override {
    return reader_.current_ ? reader_.current_->ClassNameAt(classId) : nullptr;
  }
  int ParentClassId(int classId) const override {
    if (!reader_.current_ || classId < 0) return -1;
    const auto& parents = reader_.current_->GetParentIndices();
    if (classId >= static_cast<int>(parents.size())) return -1;
    const int parent = parents[static_cast<std::size_t>(classId)];
    return parent >= 0 && parent < static_cast<int>(parents.size()) && parent != classId ? parent : -1;
  }
  int ClassIdOfObject(int objectNumber) const override {
    return reader_.current_ && objectNumber < reader_.current_->GetObjectCount()
               ? reader_.current_->ClassOfObject(objectNumber)
               : -1;
  }
  VORNString ClassNameOfObject(int objectNumber) const override {
    VORNString name;
    if (!reader_.ObjectOfClass(objectNumber, name)) return {};
    return name;
  }
  bool AttributeValue(int objectNumber, int index, int kind, VORNString& value) const override {
    return reader_.current_ &&
           reader_.current_->GetAttributeValueFromIndex(objectNumber, index, kind, value) == kVORNSuccess;
  }
  bool AttributeValueBytes(int objectNumber, int index, int kind, std::string_view& value) const override {
    const std::string* bytes =
        reader_.current_ ? reader_.current_->AttributeValueBytes(objectNumber, index, kind) : nullptr;
    if (bytes) value = *bytes;
    return bytes != nullptr;
  }
  std::span<const std::string> AttributeValueList(int objectNumber, int kind) const override {
    return reader_.current_ ? reader_.current_->AttributeValueList(objectNumber, kind) : std::span<const std::string>();
  }
  long AttributeValuesStart(int objectNumber) const override {
    return reader_.current_ ? reader_.current_->AttributeValuesStart(objectNumber) : -1;
  }
  bool ObjectBounds(int objectNumber, long& start, long& end) const override {
    const VORNUgSectionInfo* section = reader_.current_;
    if (!section || objectNumber < 0) return false;
    const long position = section->GetObjectPosition(objectNumber);
    if (position < 0) return false;
    start = section->GetDataStart() + position;
    const long next = section->GetObjectPosition(objectNumber + 1);
    end = next >= 0 ? section->GetDataStart() + next : section->GetSectionEnd();
    return true;
  }

  // Asked for nearly every record: what was kept is found without a call.
  std::span<std::uint8_t> ClassAnswers(ClassQuestion question) const override {
    if (kept_ && Fresh() && kept_->Started(question)) return kept_->Of(question);
    return StartAnswers(question);
  }

  // Another section was made current, or the file's version index changed: what readers keep of the answers is
  // asked again.
  void AnswersChanged() { NextGeneration(); }
  // What the cursors of the class walks keep of the answers, asked again once the generation moves on.
  CatalogAnswers& Kept() { return keptAnswers_; }
  // A section was loaded anew.
  void Forget() {
    NextGeneration();
    section_ = nullptr;
    firstKindOfClass_.clear();
    answers_.clear();
    kept_ = nullptr;
    refreshed_ = false;
  }

 private:
  // What is kept holds for one section and version. Called for nearly every record block: the version is read
  // from the identity, not through the exported getter.
  bool Fresh() const {
    return reader_.current_ == section_ && reader_.identity_->versionIndex == version_ && refreshed_;
  }
  void Refresh() const {
    const VORNUgSectionInfo* section = reader_.current_;
    const int version = reader_.identity_->versionIndex;
    if (!Fresh()) {
      firstKindOfClass_.clear();
      section_ = section;
      version_ = version;
      refreshed_ = true;
      kept_ = nullptr;
      if (section) KeepAnswersOf(section, version);
    }
  }

  // The answers kept for one section's class table, at the version they were found at.
  // Every question's answers stand in one block, a run of the class count per question: the block is made when the
  // first question is asked, and a question's run is cleared when that question is first asked.
  struct SectionAnswers {
    const VORNUgSectionInfo* section = nullptr;
    int version = -1;
    std::size_t classes = 0;
    std::uint32_t started = 0;
    std::unique_ptr<std::uint8_t[]> all;

    static std::uint32_t Bit(ClassQuestion question) { return std::uint32_t{1} << static_cast<unsigned>(question); }
    bool Started(ClassQuestion question) const { return (started & Bit(question)) != 0; }
    std::span<std::uint8_t> Of(ClassQuestion question) {
      return {all.get() + static_cast<std::size_t>(question) * classes, classes};
    }
  };
  static_assert(static_cast<unsigned>(ClassQuestion::Count) <= 32);

  // Finds the section's answers, or starts them, and forgets them when they were found at another version. A
  // reader that goes to another section and back finds its answers where it left them.
  void KeepAnswersOf(const VORNUgSectionInfo* section, int version) const {
    auto kept = std::find_if(answers_.begin(), answers_.end(),
                             [section](const SectionAnswers& answers) { return answers.section == section; });
    if (kept == answers_.end()) {
      kept = answers_.insert(kept, SectionAnswers());
      kept->section = section;
      kept->version = version;
    }
    if (kept->version != version) {
      kept->started = 0;
      kept->version = version;
    }
    kept_ = &*kept;
  }

  [[gnu::cold, gnu::noinline]] std::span<std::uint8_t> StartAnswers(ClassQuestion question) const {
    Refresh();
    if (!kept_) return {};
    if (!kept_->all) {
      kept_->classes = static_cast<std::size_t>(std::max(section_->GetClassCount(), 0));
      kept_->all = std::make_unique_for_overwrite<std::uint8_t[]>(kept_->classes *
                                                                  static_cast<std::size_t>(ClassQuestion::Count));
    }
    const std::span<std::uint8_t> answers = kept_->Of(question);
    if (!kept_->Started(question)) {
      std::memset(answers.data(), 0, answers.size());
      kept_->started |= SectionAnswers::Bit(question);
    }
    return answers;
  }

  // The class index that the kind's name has in the current section; the section keeps what it was asked.
  int KnownClassIndexOf(Kind kind) const {
    return reader_.current_ ? reader_.current_->ClassIndexOfKind(kind, version_) : -1;
  }

  const VORNUgDataReader& reader_;
  mutable const VORNUgSectionInfo* section_ = nullptr;
  mutable int version_ = -1;
  // False until the first section is met, and again once a section is loaded anew.
  mutable bool refreshed_ = false;
  // By class id: FirstKindOf for the list below, or kNotFound when not yet asked.
  static constexpr Kind kNotFound = Kind::Count;
  mutable std::vector<Kind> firstKindOfClass_;
  mutable std::vector<Kind> firstKindList_;
  // By section met; kept_ is the current section's, or null when there is none.
  mutable std::vector<SectionAnswers> answers_;
  mutable SectionAnswers* kept_ = nullptr;
  CatalogAnswers keptAnswers_{*this};
};

}  // namespace vornug

void VORNUgDataReader::SectionDeleter::operator()(VORNUgSectionInfo* section) const noexcept { delete section; }

VORNUgDataReader::VORNUgDataReader()
    : identity_(std::make_unique<vornug::PartIdentity>()),
      catalog_(std::make_unique<vornug::SectionCatalog>(*this)),
      parasolid_files_(std::make_unique<vornug::ParasolidFiles>()),
      assembly_tables_(std::make_unique<vornug::AssemblyTables>()),
      attribute_tables_(std::make_unique<vornug::AttributeTables>()),
      feature_tables_(std::make_unique<vornug::FeatureTables>()),
      geometry_tables_(std::make_unique<vornug::GeometryTables>()),
      pmi_tables_(std::make_unique<vornug::PmiTables>()) {
  Init();
}

VORNUgDataReader::VORNUgDataReader(const VORNFilePath& path, bool componentReader)
    : VORNUgDataReader(path, std::make_unique<VORNUgMemStream>(path, VORNString("UG_PART")), componentReader) {}

VORNUgDataReader::VORNUgDataReader(const VORNFilePath& path, VORNOpenedFile file, bool componentReader)
    : VORNUgDataReader(path, std::make_unique<VORNUgMemStream>(path, std::move(file), VORNString("UG_PART")),
                       componentReader) {}

VORNUgDataReader::VORNUgDataReader(const VORNFilePath& path, std::unique_ptr<VORNUgMemStream> stream,
                                   bool componentReader)
    : VORNUgDataReader() {
  componentReader_ = componentReader;
  filePath_ = path;
  stream_ = std::move(stream);
  CreateSections();
  if (stream_->IsStreamValid()) {
    ReadUgIIData();
    if (identity_->found && identity_->versionIndex != -1) {
      valid_ = true;
      if (identity_->versionIndex != 10) ReadSectionInfo();
      if (LoadSection(kRecordManager, false)) {
        compressed_ = recordManager_->IsCompressed();
        // The author and version texts of newer files follow the record-manager tables.
        recordManagerEnd_ = stream_->GetOffset();
      } else if (identity_->versionIndex >= 11) {
        valid_ = false;
      }
    }
  }
  stream_->SetWinReadFlag(true);
  assembly_ = false;
  freeCurvesRead_ = false;
}

VORNUgDataReader::~VORNUgDataReader() {
  // No transform is looked up any more: the matrices not read are not read on the way out.
  geometry_tables_->plainTransforms.Clear();
  ReleaseUnusedMemory();
  ReleaseFinalMemory();
}

void VORNUgDataReader::Init() {
  valid_ = false;
  compressed_ = false;
  stream_.reset();
  *identity_ = vornug::PartIdentity{};
  catalog_->AnswersChanged();
  genericHeader_.clear();
  hasGenericHeader_ = false;
}

void VORNUgDataReader::InitStream() {
  if (stream_) stream_->SetOffsetAt(0);
}

void VORNUgDataReader::CreateSections() {
  recordManager_.reset(new VORNUgSectionInfo(kRecordManager));
  cmod_.reset(new VORNUgSectionInfo(kCmod));
  occurrence_.reset(new VORNUgSectionInfo(kOccurrence));
  ess_.reset(new VORNUgSectionInfo(kEss));
  kf_.reset(new VORNUgSectionInfo(kKf));
  MakeCurrent(nullptr);
}

void VORNUgDataReader::ReleaseUnusedMemory() {
  for (VORNUgSectionInfo* section : {recordManager_.get(), cmod_.get(), occurrence_.get()}) {
    if (section) section->ReleaseStream();
  }
  if (current_ && (current_ == ess_.get() || current_ == kf_.get())) MakeCurrent(nullptr);
  ess_.reset();
  kf_.reset();
  // The transforms not looked up yet are read from the stream while it is there.
  geometry_tables_->plainTransforms.ReadAllMatrices();
  stream_.reset();
  psDocument_ = nullptr;
  attribute_tables_->partAttributeTexts.clear();
  // Physical materials by object serve only the parse; the sections' materials stay for the body getters.
  attribute_tables_->materials.materials.Clear();
  pmi_tables_->observers.clear();
  // GAP(assembly, pmi): the further pass tables of those areas are cleared here once the areas hold them.
}

void VORNUgDataReader::ReleaseFinalMemory() {
  MakeCurrent(nullptr);
  recordManager_.reset();
  cmod_.reset();
  occurrence_.reset();
  genericHeader_.clear();
  hasGenericHeader_ = false;
  // Removing the temporary files deletes them from disk.
  parasolid_files_->Clear();
  directory_.clear();
  positionToEntity_.clear();
  geometry_tables_->plainTransforms.Clear();
  geometry_tables_->faceEdgesByPosition.Clear();
}

void VORNUgDataReader::ReleaseStream() {
  geometry_tables_->plainTransforms.ReadAllMatrices();
  stream_.reset();
}

VORNFilePath VORNUgDataReader::GetV10StreamPath() const { return parasolid_files_->v10StreamPath; }

void VORNUgDataReader::AddParasolidStreams(std::unique_ptr<VORNTemporaryFile> file) {
  if (file) parasolid_files_->Add(std::move(file));
}

// Identity.

int VORNUgDataReader::GetVersion() const { return identity_->versionIndex; }
VORNString VORNUgDataReader::GetVersionString() const { return identity_->versionString; }
VORNString VORNUgDataReader::GetPossibleNextVersionString() const { return identity_->possibleNextVersionString; }
double VORNUgDataReader::GetScaleFactor() const { return identity_->unitFactor; }

int VORNUgDataReader::GetUnit(VORNString& name) const {
  constexpr int kFrameworkMillimetre = 4;
  constexpr int kFrameworkInch = 8;
  if (identity_->inch != 0) {
    name = "INCH";
    return kFrameworkInch;
  }
  name = "MM";
  return kFrameworkMillimetre;
}

bool VORNUgDataReader::IsUnixFileType() const { return stream_ && stream_->GetFileType() == VORNMemStream::kUnix; }

int VORNUgDataReader::GetFileSize() const { return stream_ ? stream_->getActualLength() : 0; }

void VORNUgDataReader::ReadUgIIData() {
  if (!stream_) return;
  vornug::ReadUgIIData(*stream_, filePath_, *identity_);
  catalog_->AnswersChanged();
}

void VORNUgDataReader::SetVersionNumber(int raw) { vornug::SetVersionNumber(*identity_, raw); }

void VORNUgDataReader::ReadVersion(vornug::RecordCursor& in) {
  const int before = identity_->versionIndex;
  vornug::ReadVersion(in.stream(), *identity_);
  if (identity_->versionIndex != before) catalog_->AnswersChanged();
}

void VORNUgDataReader::SetVersionIndex(int versionIndex) {
  if (versionIndex == identity_->versionIndex) return;
  identity_->versionIndex = versionIndex;
  catalog_->AnswersChanged();
}

bool VORNUgDataReader::ProcessAndSetVersionString(const VORNString& text, bool& alreadySet) {
  return vornug::ProcessAndSetVersionString(*identity_, text, alreadySet);
}

void VORNUgDataReader::CheckVersion(VORNUgMemStream* stream, long pos) {
  if (!stream || identity_->versionIndex >= 1 || pos < 1) return;
  stream->SetOffsetAt(pos + 6);
  std::int16_t raw = 0;
  stream->ExtractShort(raw);
  SetVersionNumber(raw);
}

void VORNUgDataReader::SetGlobalWCS(const VORNUgCSystemHandle& wcs) { geometry_tables_->globalWCS = wcs; }

// Directory.

bool VORNUgDataReader::ReadSectionInfo() {
  if (!stream_) return false;
  return vornug::ReadSectionInfo(*stream_, identity_->versionIndex, directory_);
}

bool VORNUgDataReader::FindSection(int id, VORNUgPrtSectionInfo*& out) const {
  return vornug::FindSection(directory_, id, identity_->versionIndex, out);
}

bool VORNUgDataReader::GetGenericHeader(const std::uint8_t*& buffer, int& length) const {
  if (!hasGenericHeader_) return false;
  buffer = genericHeader_.data();
  length = static_cast<int>(genericHeader_.size());
  return true;
}

bool VORNUgDataReader::SetGenericHeader(const std::uint8_t* buffer, int length) {
  if (!buffer || length < 0) return false;
  genericHeader_.assign(buffer, buffer + length);
  hasGenericHeader_ = true;
  return true;
}

// Sections.

VORNUgSectionInfo* VORNUgDataReader::GetSectionInfo(int kind) const {
  switch (kind) {
    case kRecordManager: return recordManager_.get();
    case kCmod: return cmod_.get();
    case kEss: return ess_.get();
    case kOccurrence: return occurrence_.get();
    case kKf: return kf_.get();
    default: return nullptr;
  }
}

void VORNUgDataReader::SwitchSection(int kind) { MakeCurrent(GetSectionInfo(kind)); }

void VORNUgDataReader::MakeCurrent(VORNUgSectionInfo* section) {
  if (section == current_) return;
  current_ = section;
  catalog_->AnswersChanged();
}

bool VORNUgDataReader::LoadSection(int kind, bool fileCompressed) {
  VORNUgSectionInfo* section = GetSectionInfo(kind);
  if (!section || !stream_) return false;
  catalog_->Forget();
  return section->Load(stream_.get(), directory_, identity_->versionIndex, kind, fileCompressed);
}

VORNResult VORNUgDataReader::CheckSectionId(int kind) {
  if (kind != kCmod && kind != kEss && kind != kOccurrence && kind != kKf) return kVORNSuccess;
  if (!LoadSection(kind, kind == kOccurrence ? false : compressed_)) return kVORNFailure;
  SwitchSection(kind);
  return kVORNSuccess;
}

void VORNUgDataReader::SetCompactMode(bool compact) {
  if (stream_) stream_->SetCompressedFlag(compact);
}

// Lookups.

int VORNUgDataReader::FindIndexInClassNameArray(const VORNString& name) const {
  return current_ ? current_->GetClassIndex(name) : -1;
}

VORNString VORNUgDataReader::GetClassNameW(int classIndex) const {
  VORNString name;
  if (IsValidClassId(classIndex)) current_->GetClassName(classIndex, name);
  return name;
}

bool VORNUgDataReader::IsValidClassId(int classIndex) const {
  return current_ && classIndex >= 1 && classIndex < current_->GetClassCount();
}

bool VORNUgDataReader::IsValidObjectLink(int n) const {
  return current_ && n >= 0 && n < current_->GetNoOfObjectLinks();
}

bool VORNUgDataReader::IsValidObjectLinkForOMObjOnly(int n) const {
  return current_ && n >= 0 && n < current_->GetObjectCount();
}

bool VORNUgDataReader::IsValidExtrenalRefId(int n) const {
  if (!recordManager_) return false;
  const int objects = recordManager_->GetObjectCount();
  return n >= objects && n < objects + recordManager_->GetNoOfExternalReferences();
}

bool VORNUgDataReader::ObjectOfClass(int n, VORNString& name) const {
  if (!current_ || current_->GetClassCount() == 0) return false;
  return current_->GetClassNameOfObject(n, name);
}

bool VORNUgDataReader::OccObjectOfClass(int n, VORNString& name) const {
  if (!occurrence_ || n < 1 || n >= static_cast<int>(occurrence_->GetObjectPositions().size())) return false;
  return occurrence_->GetClassNameOfObject(n, name);
}

bool VORNUgDataReader::IsObjectOfClass(int n, const VORNString& name) const {
  return IsValidObjectLink(n) && current_->IsObjectOfClass(n, name);
}

int VORNUgDataReader::CountObjectsOfKind(vornug::Kind kind) const {
  if (!current_) return 0;
  const int c = ClassIndexOf(*current_, kind);
  return c < 0 ? 0 : current_->GetNoOfObjectsOfClass(c);
}

int VORNUgDataReader::GetNoOfOmClasses() const { return recordManager_ ? recordManager_->GetClassCount() : 0; }

int VORNUgDataReader::GetNoOfOccObjects() const { return occurrence_ ? occurrence_->GetObjectCount() : 0; }

int VORNUgDataReader::GetRmObjectId(int n) const {
  // A number outside the current section has no id; 0 would be a real one.
  if (!IsValidObjectLinkForOMObjOnly(n) || !recordManager_) return -1;
  return recordManager_->GetRmObjectId(n);
}

long VORNUgDataReader::GetRecordMgrOffset() const { return recordManager_ ? recordManager_->GetDataStart() : 0; }

const VORNDynamicArray<int>& VORNUgDataReader::GetObjectArray() const {
  static const VORNDynamicArray<int> kNone;
  return recordManager_ ? recordManager_->GetObjectCounts() : kNone;
}

const VORNDynamicArray<long>& VORNUgDataReader::GetObjectNodePositionArray() const {
  static const VORNDynamicArray<long> kNone;
  if (!recordManager_) return kNone;
  const std::span<const std::int32_t> positions = recordManager_->GetObjectPositions();
  nodePositions_.assign(positions.begin(), positions.end());
  return nodePositions_;
}

int VORNUgDataReader::GetCompressedExternalRefId(int id, bool relative) const {
  if (current_ && current_->IsCompressed() && relative) return current_->GetObjectCount() + id;
  return id;
}

const vornug::ObjectCatalog& VORNUgDataReader::Catalog() const { return *catalog_; }

// Record entities.

void VORNUgDataReader::AddToPosUgEntityMap(int n, VORNUgReadBaseEntity* entity) {
  const VORNUgReadBaseEntityHandle handle(entity);
  // A transform, face or edge record read before holds its number as if filed.
  if (geometry_tables_->plainTransforms.Holds(n) || geometry_tables_->faceEdgesByPosition.Holds(n)) return;
  if (current_) positionToEntity_.AllowObjects(current_->GetNoOfObjectLinks());
  positionToEntity_.try_emplace(n, handle);
}

bool VORNUgDataReader::GetEntityHandlefromObjectMap(int n, VORNUgReadBaseEntityHandle& out) const {
  const VORNUgReadBaseEntityHandle* entity = positionToEntity_.Find(n);
  if (!entity) {
    return geometry_tables_->faceEdgesByPosition.HandleAt(n, out) ||
           geometry_tables_->plainTransforms.HandleAt(n, out);
  }
  out = *entity;
  return true;
}

VORNResult VORNUgDataReader::AddToOneLinkRecordArea(VORNUgReadBaseEntity* entity, int link) {
  if (!entity) return kVORNFailure;
  if (!IsValidObjectLink(link)) return kVORNSuccess;
  auto* area = new VORNUgReadUtilIntArray(vornug::ClassNameOf(vornug::Kind::OneLinkRecordArea, GetVersion()));
  area->AddToIntArray(link);
  entity->AddToUtilClasses(VORNUgReadUtilClassHandle(area));
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetClassIdFromOneLink(const VORNUgReadBaseEntityHandle& entity,
                                                   const VORNString& className, int& link) const {
  link = -1;
  if (!entity) return kVORNFailure;
  const VORNString& oneLink = vornug::ClassNameOf(vornug::Kind::OneLinkRecordArea, GetVersion());
  for (const VORNUgReadUtilClassHandle& area : entity->UtilClasses()) {
    if (!area || area->Name() != oneLink) continue;
    const VORNDynamicArray<int> ints = area->GetIntArray();
    if (!ints.empty() && IsObjectOfClass(ints.front(), className)) {
      link = ints.front();
      return kVORNSuccess;
    }
  }
  return kVORNFailure;
}

// The class walk.

void VORNUgDataReader::ReadClass(const VORNDynamicArray<VORNString>& classNames, const ObjectReader& perObject) {
  // The section current when the walk starts, even if a per-object reader moves to another.
  VORNUgSectionInfo* const section = current_;
  if (!stream_ || !section) return;
  for (const VORNString& name : classNames) ReadObjectsOfClass(*section, name, perObject);
}

namespace {

// The class index of a kind that bears `name` at the version. A kind without a name at the version is looked up by
// its empty name, as any other name would be.
int ClassIndexOfNamed(const VORNUgSectionInfo& section, vornug::Kind kind, const VORNString& name, int version) {
  if (name.IsEmpty()) return section.GetClassIndex(VORNString());
  return section.ClassIndexOfKind(kind, version);
}

}  // namespace

void VORNUgDataReader::ReadClass(vornug::Kind kind, const ObjectReader& perObject) {
  if (!stream_ || !current_) return;
  // The table's own text, so that the records read refer to it rather than copy it.
  const int version = identity_->versionIndex;
  const VORNString& name = vornug::ClassNameOf(kind, version);
  ReadObjectsOfClass(*current_, ClassIndexOfNamed(*current_, kind, name, version), name, perObject);
}

int VORNUgDataReader::ClassIndexOf(const VORNUgSectionInfo& section, vornug::Kind kind) const {
  const int version = identity_->versionIndex;
  return ClassIndexOfNamed(section, kind, vornug::ClassNameOf(kind, version), version);
}

void VORNUgDataReader::ReadObjectsOfClass(const VORNUgSectionInfo& section, const VORNString& name,
                                          const ObjectReader& perObject) {
  ReadObjectsOfClass(section, section.GetClassIndex(name), name, perObject);
}

void VORNUgDataReader::ReadObjectsOfClass(const VORNUgSectionInfo& section, int c, const VORNString& name,
                                          const ObjectReader& perObject) {
  // The class's objects are numbered on from its first one: the class is looked up once, not for every object.
  const int first = section.FirstObjectOfClass(c);
  if (first < 0) return;
  const int last = first + section.GetNoOfObjectsOfClass(c);
  if (!stream_) return;
  // One cursor reads every object, moved on from one to the next. The class count and the kept answers are asked
  // once for the current section, not for every record.
  VORNUgMemStream& stream = *stream_;
  vornug::RecordCursor in(stream, identity_->versionIndex, catalog_.get(), first, -1, &name);
  in.keepAnswersIn(&catalog_->Kept());
  long start = 0;
  long end = -1;
  for (int n = first; n < last && section.GetObjectBounds(n, start, end); ++n) {
    stream.SetOffsetAt(start);
    in.nextObject(n, end, identity_->versionIndex);
    perObject(in, n);
    // A reader that lets the stream go ends the walk.
    if (stream_.get() != &stream) break;
    stream.CheckObjectReadOutofBound(end, n, name);
  }
}

bool VORNUgDataReader::ReadStandardData(std::int16_t& colour, std::int16_t& layer, std::int16_t& status,
                                        std::int16_t&) {
  // At the stream's position, bounded by the end of the object that holds it.
  if (auto in = vornug::FilingContext(*this).CursorHere()) vornug::ReadStandardData(*in, colour, layer, status);
  return true;
}

// The reader's side of an entry's generic header: the walk over its fields, and the text kept with the reader.
int VORNUgPrtSectionInfo::ReadGenericHeader(VORNUgDataReader* reader, bool keep) {
  if (!reader || !reader->GetStream()) return -1;
  std::vector<std::uint8_t> text;
  vornug::ReadGenericHeaderFields(*this, *reader->GetStream(), reader->GetVersion(), keep, keep ? &text : nullptr);
  if (keep && GetHeaderSize() != 0) reader->SetGenericHeader(text.data(), static_cast<int>(text.size()));
  return 0;
}
