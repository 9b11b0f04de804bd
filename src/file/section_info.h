#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file/class_names.h"
#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"


// A node of a section's class tree: a class and the classes derived from it.
struct VORNUgClassHierarchy {
  int classIndex = -1;
  int parentIndex = -1;
  VORNDynamicArray<VORNUgClassHierarchy> children;
};

// One object-model section of the part stream (record manager, CMOD, ESS, occurrence or KF): its class table, the
// objects of each class and where they lie, their record-manager ids and the section's external references. Objects
// are numbered across the section in class-table order; numbers from the object count upwards denote external
// references. Positions are relative to the section's data start ("OM"). Lookups never read the stream.
class VORNUgSectionInfo {
 public:
  // Section kinds, which are also the ids of their directory entries.
  enum SectionKind : int { kRecordManager = 1, kCMOD = 3, kESS = 4, kOccurrence = 6, kKF = 15 };

  struct externalReferences {
    int first = 0;
    int id = -1;
    int third = 0;
    int fourth = -1;  // from version index 29
  };

  explicit VORNUgSectionInfo(int kind);

  // Finds the section of `kind` in the directory and reads its header and tables. Each load starts from empty tables.
  // False, with empty tables, without a stream, at version index -1, when no entry has the kind's id or the data does
  // not begin with "OM". The stream's compact mode is kept.
  bool Load(VORNUgMemStream* stream, const VORNUgSectionDirectory& directory, int versionIndex, int kind,
            bool fileCompressed);
  // Reads the external-reference table once, in the stream's current mode; the stream's offset is kept.
  void ReadExternalReferences();
  // Cuts the section loose from the stream: its tables stay usable, its lazy reads find nothing.
  void ReleaseStream() { stream_ = nullptr; }

  int GetClassIndex(const VORNString& name) const;
  // GetClassIndex of the class name that the kind bears at `version`, looked up once per kind for as long as the
  // version asked stays the same; -1 for a kind that bears no name at the version.
  // Inline: a record's class ids are tested against kinds over and over.
  int ClassIndexOfKind(vornug::Kind kind, int version) const {
    const auto k = static_cast<std::size_t>(kind);
    if (classOfKind_ && version == classOfKindVersion_ && k < kKindCount) {
      const int kept = classOfKind_->classOf[k].load(std::memory_order_relaxed);
      if (kept != kKindNotLookedUp) return kept - kKindAnswerBias;
    }
    return LookUpClassOfKind(kind, version);
  }
  // `out` unchanged for a class index outside the table.
  void GetClassName(int classIndex, VORNString& out) const;
  bool GetClassNameOfObject(int objectNumber, VORNString& out) const;
  bool IsObjectOfClass(int objectNumber, const VORNString& name) const;
  // 0 outside the table.
  int GetNoOfObjectsOfClass(int classIndex) const;
  // Relative to the data start; -1 outside the table.
  long GetObjectPosition(int objectNumber) const;
  // The number of the class's first object; -1 outside the table or for a class without objects. Its objects are
  // numbered on from there, GetNoOfObjectsOfClass of them.
  int FirstObjectOfClass(int classIndex) const {
    const auto c = static_cast<std::size_t>(classIndex);
    return classIndex < 0 || c >= classObjectCounts_.size() || classObjectCounts_[c] < 1 ? -1 : classStart_[c];
  }
  // The i-th object of the class: its number and its stream offsets.
  bool GetObjectBounds(int classIndex, int i, int& objectNumber, long& start, long& end) const {
    const int first = FirstObjectOfClass(classIndex);
    if (first < 0 || i < 0 || i >= classObjectCounts_[static_cast<std::size_t>(classIndex)]) return false;
    objectNumber = first + i;
    return GetObjectBounds(objectNumber, start, end);
  }
  // The stream offsets of an object by its number; false outside the table. The last object of the section ends
  // where the section does. Inline: a class walk asks for every object it reads.
  bool GetObjectBounds(int objectNumber, long& start, long& end) const {
    const auto n = static_cast<std::size_t>(objectNumber);
    if (objectNumber < 0 || n >= objectPositions_.size()) return false;
    start = InSection(objectPositions_[n]);
    end = n + 1 < objectPositions_.size() ? InSection(objectPositions_[n + 1]) : sectionEnd_;
    // Positions out of order (a damaged table) leave the object empty rather than ending before it starts.
    end = std::max(end, start);
    return true;
  }
  // -1 outside the table. Inline: records ask for the id of every object they file.
  int GetRmObjectId(int objectNumber) const {
    if (objectNumber < 0 || static_cast<std::size_t>(objectNumber) >= rmObjectIdCount_) return -1;
    return rmObjectIds_[static_cast<std::size_t>(objectNumber)];
  }
  int GetNoOfRmObjectIds() const { return static_cast<int>(rmObjectIdCount_); }
  int GetObjectIndexFromRmId(int id) const;
  int FindObjectIndexOfRmId(int id) const;
  // The id of the external reference that the link denotes, or -1.
  int GetExternalReferenceId(int link) const;
  bool HasExternalReferenceId(int id) const;
  int GetNoOfObjectLinks() const { return objectCount_ + externalReferenceCount_; }
  int GetNoOfExternalReferences() const { return externalReferenceCount_; }
  int GetNoOfComponentNames() const { return componentNameCount_; }
  int GetComponentNameTableOffset() const { return componentNameTableOffset_; }
  int GetExternalReferenceTableOffset() const { return externalReferenceTableOffset_; }
  // The name the header gives, made as text on the first call.
  const VORNString& GetName() const;
  bool IsCompressed() const { return compressed_; }
  int GetKind() const { return kind_; }
  // The version index the section was read at (raised to 25 for an early file whose table says so).
  int GetVersion() const { return version_; }
  // Stream offset of "OM", and of the end of the section.
  long GetDataStart() const { return dataStart_; }
  long GetSectionEnd() const { return sectionEnd_; }
  int GetClassCount() const { return classCount_; }
  // The object count of the header; numbers from it upwards are external references.
  int GetObjectCount() const { return objectCount_; }
  // Every class name as text, made on the first call.
  const VORNDynamicArray<VORNString>& GetClassNames() const;
  // A class name as text, made when first asked and kept for as long as the section; null outside the table.
  const VORNString* ClassNameAt(int classIndex) const;
  const VORNDynamicArray<int>& GetObjectCounts() const { return classObjectCounts_; }
  std::span<const std::int32_t> GetObjectPositions() const { return objectPositions_; }
  const VORNDynamicArray<externalReferences>& GetExternalReferences() const { return externalReferences_; }
  // Made on the first call from the flat child lists; cut below the depth limit.
  const VORNUgClassHierarchy& GetClassHierarchy() const;
  const VORNDynamicArray<std::int16_t>& GetParentIndices() const { return table_->parentIndices; }
  const VORNDynamicArray<int>& GetClassesWithoutObjects() const { return table_->classesWithoutObjects; }

  // The class whose object range holds the number, or -1. Inline: records are read class by class, and links
  // mostly point into the class found last, which is tried first.
  int ClassOfObject(int objectNumber) const {
    const auto last = static_cast<std::size_t>(lastClassFound_);
    if (objectNumber >= 0 && last + 1 < classStart_.size() && classStart_[last] <= objectNumber &&
        objectNumber < classStart_[last + 1]) {
      return lastClassFound_;
    }
    return FindClassOfObject(objectNumber);
  }
  // The object is a record of a class that bears the kind's name at the section's version: its class's name is
  // first borne by the class the kind's name finds.
  bool IsOfKind(int objectNumber, vornug::Kind kind) const {
    const int c = ClassOfObject(objectNumber);
    return c >= 0 && ClassIndexOfKind(kind, version_) == table_->firstClassOfName[static_cast<std::size_t>(c)];
  }
  // IsOfKind of any of the kinds.
  bool IsOfAnyKind(int objectNumber, std::span<const vornug::Kind> kinds) const;

  // An attribute value of a class: element i of the first list (kind 5) or of the second (any other kind), read on
  // first use. 0x1000001, and `out` unchanged, when the class or its table is missing or i is outside the list.
  VORNResult GetAttributeValueFromIndex(const VORNString& className, int i, int kind, VORNString& out) const;
  VORNResult GetAttributeValueFromIndex(int objectNumber, int i, int kind, VORNString& out) const;
  // The same value of an object's class as the UTF-8 bytes it is held in, valid as long as the section; null when
  // there is none.
  const std::string* AttributeValueBytes(int objectNumber, int i, int kind) const;
  // The whole list those values are taken from; empty when there is none.
  std::span<const std::string> AttributeValueList(int objectNumber, int kind) const;
  // Where in the stream the value lists of an object's class start (at their two counts); -1 when its class has none
  // or they can no longer be read.
  long AttributeValuesStart(int objectNumber) const;

  // Writes the section's tables, and its class tree, to dump files named after the part (only while a dump
  // directory is set).
  void Dump(const VORNFilePath& base);
  void DumpClassHierarchy(std::FILE* file, const VORNUgClassHierarchy& node, int depth) const;

 private:
  static constexpr std::size_t kKindCount = static_cast<std::size_t>(vornug::Kind::Count);
  // By kind: the class index that ClassIndexOfKind finds at one version with the drafting switch as it stood, -1
  // for none, each kept kKindAnswerBias above it; kKindNotLookedUp (zero, as the answers start) for a kind not yet
  // asked. Sections that share a class table share these: an answer depends on nothing else, so threads that find
  // one at once store the same value.
  static constexpr int kKindNotLookedUp = 0;
  static constexpr int kKindAnswerBias = 2;
  struct KindAnswers {
    int version = -1;
    bool drafting = false;
    std::array<std::atomic<int>, kKindCount> classOf{};
  };
  // What a class table's bytes make, with the class tree: nothing in it depends on the rest of the section.
  struct ClassTable {
    // The class names as the file holds them, one after another (class c ends at classNameEnds[c]), and whether
    // each is ASCII (listed by class only when not all are).
    std::string classNameText;
    VORNDynamicArray<std::size_t> classNameEnds;
    bool allClassNamesAscii = false;
    VORNDynamicArray<bool> classNameAscii;
    // Class indices by name: an open-addressing table (-1 marks a free slot) of a power-of-two size, so that a
    // lookup hashes the name once and compares it with few classes. The first class of a name wins.
    VORNDynamicArray<int> classSlots;
    // Per class, the first class that bears its name.
    VORNDynamicArray<int> firstClassOfName;
    VORNDynamicArray<std::int16_t> parentIndices;
    VORNDynamicArray<int> classesWithoutObjects;
    // The classes derived from class p are childList[firstChild[p] .. firstChild[p + 1]), in table order.
    VORNDynamicArray<int> firstChild;
    VORNDynamicArray<int> childList;
    int classRoot = -1;
    // The answers by kind at each version and drafting switch asked, found as they are asked; the only part of the
    // table that changes once it is read.
    std::mutex answersLock;
    VORNDynamicArray<std::unique_ptr<KindAnswers>> kindAnswers;
    KindAnswers& AnswersAt(int version, bool drafting);
  };
  struct KeptClassTables;
  // The table of a section that has read none.
  static const std::shared_ptr<ClassTable>& NoClassTable();

  void Clear();
  // A class table whose bytes, and all else its reading depends on, are those of the table of the section's kind
  // read last in the process is shared with that one rather than read anew; the offset then stands after the
  // table. False, with nothing changed, for any other table.
  bool TakeKeptClassTable();
  // Marks the offset as the class table's start, before the table is read.
  void StartTableReading();
  // Keeps the class table just read, with its tree, for the next section of the kind: one whose reading looked at
  // the stream's end, cut a count or warned is not kept.
  void KeepClassTable() const;
  // CheckedCount for a count of the class table, which notes the bytes the count needs.
  template <class Where>
  int TableCount(std::int64_t n, int minBytes, const Where& where);
  // Notes the furthest the class table's reading has looked, before a step back.
  void TableReached() { tableReach_ = std::max<long>(tableReach_, stream_->GetOffset()); }
  bool DetectCompression(const VORNUgSectionDirectory& directory, bool fileCompressed);
  void ReadHeader();
  bool ReadClassTable();
  void ReadModernClassTable();
  void ReadEarlyClassTable();
  void ReadClassTableTrailer();
  void SkipOptionalAttributes();
  void ReserveClasses(int classes);
  void AddClass(std::string_view name);
  std::string_view ClassNameBytes(std::size_t classIndex) const;
  std::size_t ClassNameCount() const { return table_->classNameEnds.size(); }
  bool ClassNameIsAscii(std::size_t classIndex) const {
    return table_->allClassNamesAscii || table_->classNameAscii[classIndex];
  }
  std::size_t ClassNameHash(std::size_t classIndex) const;
  bool ClassNameIs(std::size_t classIndex, const VORNString& name) const;
  // ClassIndexOfKind for a kind not yet asked at the version.
  int LookUpClassOfKind(vornug::Kind kind, int version) const;
  // GetClassIndex of the kind's name at the version, given as its ASCII bytes.
  int FindClass(std::string_view ascii, vornug::Kind kind, int version) const;
  bool SameClassNames(std::size_t a, std::size_t b) const;
  void IndexClassNames();
  void BuildClassHierarchy();
  // The classes derived from the class, in table order; empty for a class outside the table.
  std::span<const int> ChildrenOf(int classIndex) const {
    const auto at = static_cast<std::size_t>(classIndex);
    if (classIndex < 0 || at + 1 >= table_->firstChild.size()) return {};
    const VORNDynamicArray<int>& first = table_->firstChild;
    return std::span<const int>(table_->childList)
        .subspan(static_cast<std::size_t>(first[at]), static_cast<std::size_t>(first[at + 1] - first[at]));
  }
  // ClassOfObject past the class found last.
  int FindClassOfObject(int objectNumber) const;
  // The class count that stands for any larger: a quarter of the stream's length, and one more. No section holds
  // so many objects, every test of the counts treats it as it would the count read, and the sums of such counts
  // stay far inside 64 bits.
  int CountLimit() const { return stream_->GetLength() / 4 + 1; }
  // Reads the counts of the classes from the offset, none above CountLimit.
  void ReadCounts(long from);
  void ForceEmptyClasses(long countsStart);
  // The sum of the counts as the file gives them, forced ones left out, for a warning about it.
  std::int64_t TotalAsRead(long countsStart) const;
  void ReadObjectCounts();
  void ReadObjectPositions();
  void ReadRmObjectIds();
  struct ClassValueLists {
    bool found = false;
    // As UTF-8: most values are never asked for, and one asked for becomes text then.
    VORNDynamicArray<std::string> first;
    VORNDynamicArray<std::string> second;
  };
  // The value lists of a class, read on first use; null when the class has none that can be read.
  const ClassValueLists* ClassValues(int classIndex) const;
  bool ReadClassAttributeValues(std::size_t classIndex, ClassValueLists& lists) const;
  const std::string* ValueAt(int classIndex, int i, int kind) const;
  VORNResult ValueAt(int classIndex, int i, int kind, VORNString& out) const;
  const char* Tag() const;
  // Positions come from the file: an object never starts or ends outside its section.
  long InSection(long position) const {
    return static_cast<long>(
        std::clamp<long long>(static_cast<long long>(dataStart_) + position, dataStart_, sectionEnd_));
  }

  VORNUgMemStream* stream_ = nullptr;
  long dataStart_ = 0;
  long sectionEnd_ = 0;
  bool compressed_ = false;
  int classCount_ = 0;
  int objectCount_ = 0;
  int version_ = -1;
  int externalReferenceCount_ = 0;
  int externalReferenceTableOffset_ = 0;
  int componentNameCount_ = -1;
  int componentNameTableOffset_ = -1;
  // What the class table and its tree make; shared with the sections that take it as kept, and never changed once
  // read but for the answers by kind that it gathers. Each name as text once something asks for it.
  std::shared_ptr<ClassTable> table_;
  mutable VORNDynamicArray<VORNString> classNames_;
  mutable VORNDynamicArray<bool> classNameMade_;
  VORNDynamicArray<int> classObjectCounts_;
  // Read whole from the stream: made without being filled first, and seen through the span.
  std::unique_ptr<std::int32_t[]> objectPositionStore_;
  std::span<std::int32_t> objectPositions_;
  // Read whole from the stream: made without being filled first.
  std::unique_ptr<int[]> rmObjectIds_;
  std::size_t rmObjectIdCount_ = 0;
  // The header's name as the file holds it, and as text once asked for.
  std::string nameBytes_;
  mutable VORNString name_;
  mutable bool nameMade_ = false;
  // The prefix sums of the counts (one more than the classes): the number of each class's first object, and the
  // class of an object is a binary search.
  VORNDynamicArray<int> classStart_;
  mutable int lastClassFound_ = 0;
  // The table's answers by kind at classOfKindVersion_; null until a kind is asked.
  mutable KindAnswers* classOfKind_ = nullptr;
  mutable int classOfKindVersion_ = -1;
  // (id, object number) keys sorted by id and then number, built on the first lookup by id that is not scanned: most
  // parses never ask.
  mutable VORNDynamicArray<std::uint64_t> objectByRmId_;
  mutable bool objectByRmIdBuilt_ = false;
  // Ids read by the lookups that scanned.
  mutable std::size_t rmIdsScanned_ = 0;
  // By class, from the data start; 0 or a negative offset for a class without a table.
  VORNDynamicArray<std::uint32_t> attributeTableOffsets_;
  // By class index; a class whose lists could not be read is kept as not found.
  mutable std::map<int, ClassValueLists> classValueLists_;
  int kind_;
  VORNDynamicArray<externalReferences> externalReferences_;
  bool externalReferencesRead_ = false;
  mutable VORNUgClassHierarchy classHierarchy_;
  mutable bool classHierarchyBuilt_ = false;
  // While the class table is read: where it starts, the furthest its reading looked, how many bytes from its start
  // its counts needed to be left, and whether it may be kept; the version and the header's class count it began
  // with.
  long tableStart_ = 0;
  int tableVersion_ = -1;
  int tableClassCount_ = 0;
  long tableReach_ = 0;
  std::int64_t tableNeeds_ = 0;
  bool tableKeepable_ = false;
};
