#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"
#include "vornug/export.h"

class VORNUgDataReader;
class VORNUgReadSolidBody;

// Section types of the part stream's directory.
enum SectionId : int {
  kSectionRecordManager = 1,
  kSectionParasolidHP = 2,
  kSectionCMOD = 3,
  kSectionESS = 4,
  kSectionPattern = 5,
  kSectionOccurrence = 6,
  kSectionPath = 7,
  kSectionXESS = 8,
  kSectionFacet = 9,
  kSectionParasolid = 10,
  kSectionVised = 11,
  kSectionPSLatent = 12,
  kSectionPSSheet = 13,
  kSectionPSTool = 14,
  kSectionKF = 15,
  kSectionPSPartition = 16,
  kSectionPSPSheet = 17,
  kSectionPSDelta = 19,
};

// One entry of the part stream's section directory: where a section lies and what its type is, and, once other
// readers have learnt it, what the section holds: the solid body stored in it, that body's layer, colour, blank status,
// name and reference sets, the Parasolid entity ids of its generic header, and the file its Parasolid data was
// extracted to. Offsets are stream offsets; they are 32 bits wide in the file.
class VORNUG_API VORNUgPrtSectionInfo {
 public:
  VORNUgPrtSectionInfo(int id, long offset, int type, int data);
  // Copies every field but the UG body id, which starts unset (-1); an entry without colour stays without.
  VORNUgPrtSectionInfo(const VORNUgPrtSectionInfo& other);
  // Assigns every field, the UG body id too.
  VORNUgPrtSectionInfo& operator=(const VORNUgPrtSectionInfo& other) = default;
  virtual ~VORNUgPrtSectionInfo();

  int GetID() const { return id_; }
  int GetType() const { return type_; }
  // The directory's data word; 2 marks a restorable section among the types below 10.
  int GetData() const { return data_; }
  long GetSectionOffset() const { return offset_; }
  // The id of the section that holds this section's Parasolid data; below 1: none.
  int GetOtherPrtSectionLink() const { return linkedSectionId_; }
  // False, and nothing stored, for an id below 1.
  bool SetOtherPrtSectionLink(int id);

  // Size in bytes of the section's Parasolid data and of its generic header text, from the generic header; -1 until
  // the header was read.
  int GetSize() const { return size_; }
  void SetSize(int size) { size_ = size; }
  int GetHeaderSize() const { return headerSize_; }
  void SetHeaderSize(int size) { headerSize_ = size; }
  int GetReadStatus() const { return readStatus_; }
  void SetReadStatus(int status) { readStatus_ = status; }

  int GetUgBodyID() const { return ugBodyId_; }
  void SetUgBodyID(const int& id) { ugBodyId_ = id; }
  std::int16_t GetLayerNum() const { return layer_; }
  void SetLayerNum(const std::int16_t& layer) { layer_ = layer; }
  bool GetLayerVisibility() const { return layerVisible_; }
  void SetLayerVisibility(bool visible) { layerVisible_ = visible; }
  // Bit 2 set: the body is blanked. An entry is blanked until a solid-body record says otherwise.
  std::int16_t GetBlankStatus() const { return blankStatus_; }
  void SetBlankStatus(const std::int16_t& status) { blankStatus_ = status; }
  bool IsBlanked() const { return (blankStatus_ & 4) != 0; }
  bool IsSelectedPart() const { return selected_; }
  void SelectForRestoration(bool selected) { selected_ = selected; }
  // The extracted data came from a partition section.
  bool IsPartitionPresent() const { return partitionPresent_; }
  void SetIsPartitionPresent(bool present) { partitionPresent_ = present; }
  const VORNString& GetSectionName() const { return sectionName_; }
  void SetSectionName(const VORNString& name) { sectionName_ = name; }
  // The record of the body stored in the section; not owned.
  VORNUgReadSolidBody* GetUgReadSolidBody() const { return solidBody_; }
  void SetUgReadSolidBody(VORNUgReadSolidBody* body) { solidBody_ = body; }

  // Red, green, blue and transparency, or null while neither colour nor transparency was set. A part not yet set is
  // -1.0.
  const double* GetColor() const { return colour_ ? colour_->data() : nullptr; }
  void SetColor(const double* rgb);
  void SetTransparency(int transparency);

  int GetNoOfReferenceSets() const { return static_cast<int>(referenceSets_.size()); }
  // Empty outside 0 .. count - 1.
  VORNString GetReferenceSetNameAt(int i) const;
  // An empty name is ignored.
  void AppendReferenceSetName(const VORNString& name);
  // Replaces the list; an empty list leaves it as it is.
  void SetReferenceSetName(const VORNDynamicArray<VORNString>& names);

  // 0 and the entry's file in `out` when that file exists; -1, and `out` untouched, when it does not.
  int GetTempFilePath(VORNFilePath& out) const;
  // 0 and the path taken when the file it names exists; -1, and nothing changed, when it does not.
  int SetTempFilePathExternally(const VORNFilePath& path);

  void insertPSEntityID(int id) { entityIds_.insert(id); }
  std::unordered_set<int> getPSEntityIDList() const { return entityIds_; }
  void clearPSEntityIDList() { entityIds_.clear(); }

  // The section begins with a generic header followed by Parasolid data.
  bool IsGenericDataSection() const;
  // A generic-data section that is worth extracting: its type is above 9, or its data word is 2.
  bool IsRestorablePart() const;
  // The type's name ("Record Mgr", "PS Partitio", ...), "UNDEFINED" for a type that has none.
  static VORNString GetTypeString(SectionId type);

  // Reads the section's generic header from the reader's stream into the entry, and with `keep` hands its text to
  // the reader. 0, or -1 without reader or stream. Defined with the data reader.
  int ReadGenericHeader(VORNUgDataReader* reader, bool keep);

  // Writes the section's Parasolid data, behind the part's generic header text, into a new temporary file that the
  // reader keeps, and records the file here; when the section's own data cannot be written, that of the section its
  // header links to is taken. 0, or 1 when no temporary file could be had; a section that could not be extracted
  // keeps no file.
  int ReadGenericFile(VORNUgDataReader* reader);
  // Writes the section's Parasolid data into a new file at `path`, which must not exist yet; `partition` tells whether
  // the data came from a partition section. False when the file could not be made or not all was written.
  bool SaveGenericDataToFile(VORNUgDataReader* reader, const VORNFilePath& path, bool& partition);

  // Appends the entry to the part's directory dump (only while a dump directory is set).
  void Dump(const VORNFilePath& partPath, int index) const;

 private:
  bool HasHeaderlessType() const;
  // The section's own temporary file, extracting it first when it has none.
  bool GetLinkedParasolidStream(VORNUgDataReader* reader, VORNFilePath& out, bool& partition);

  int id_;
  int ugBodyId_ = -1;
  int type_;
  long offset_;
  int data_;
  std::int16_t layer_ = -1;
  bool layerVisible_ = false;
  int size_ = -1;
  int headerSize_ = -1;
  int linkedSectionId_ = -1;
  std::int16_t blankStatus_ = 4;
  bool selected_ = false;
  int readStatus_ = -1;
  std::optional<std::array<double, 4>> colour_;
  VORNString sectionName_;
  VORNDynamicArray<VORNString> referenceSets_;
  VORNFilePath tempFilePath_;
  VORNUgReadSolidBody* solidBody_ = nullptr;
  std::unordered_set<int> entityIds_;
  bool partitionPresent_ = false;
};

// The section directory in directory order; the reader owns the entries.
using VORNUgSectionDirectory = VORNDynamicArray<std::unique_ptr<VORNUgPrtSectionInfo>>;
