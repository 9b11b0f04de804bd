#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/attributes/property.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
class VORNUgPrtSectionInfo;
namespace vornug {
class FilingContext;
class RecordCursor;
}

// The record of one solid body of the part: it names the generic-data section that holds the body's Parasolid data
// and carries the body's display attributes (name, colour, layer, blank status, transparency, reference sets), which
// its restore copies onto that section's directory entry.
class VORNUG_API VORNUgReadSolidBody : public VORNUgReadBaseEntity {
 public:
  // The Parasolid entity type of a body.
  static constexpr int kPSBodyType = 36371;

  // Reads the record at the reader's stream position; a record that cannot be read is marked invalid.
  VORNUgReadSolidBody(VORNUgDataReader& reader, int position);
  // Reads the record under the cursor of the reader's class walk, which bounds it by the object's end.
  VORNUgReadSolidBody(VORNUgDataReader& reader, vornug::RecordCursor& in);
  // The same for a record family, which reads through its filing context.
  VORNUgReadSolidBody(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNUgReadSolidBody(const VORNUgReadSolidBody&) = default;
  ~VORNUgReadSolidBody() override;

  const char* GetName() const override { return "VORNUgReadSolidBody"; }
  void Dump() const override {}

  bool AddUserProperties(VORNUgUserPropertiesHandle& properties) override;
  VORNDynamicArray<VORNUgUserPropertiesHandle> GetUserProperties() const { return userProperties_; }
  int GetUserPropertiesSize() const { return static_cast<int>(userProperties_.size()); }

  // The directory entry of the body's section, or null; the entry stays the reader's.
  VORNUgPrtSectionInfo* GetPSSection() const { return section_; }
  int GetPSSectionId() const { return sectionId_; }
  int GetPSIdentifier() const { return psIdentifier_; }
  int GetPSEntityType() const { return psEntityType_; }

 protected:
  VORNResult Restore(VORNUgDataReader& reader) override;

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);

  int psIdentifier_ = 0;
  int psEntityType_ = kPSBodyType;
  int sectionId_ = -1;
  VORNUgPrtSectionInfo* section_ = nullptr;
  VORNDynamicArray<VORNUgUserPropertiesHandle> userProperties_;
};

// The record of an attribute object of one face or edge of a solid body: the owning body's id and the face's or
// edge's Parasolid identifier. The face and edge readers fill it; it does not read itself.
class VORNUG_API VORNUgReadSolidFaceEdge : public VORNUgReadBaseEntity {
 public:
  // Parasolid entity types of a face and an edge.
  static constexpr int kPSFaceType = 35859;
  static constexpr int kPSEdgeType = 35347;

  // `type` is 10 for a face, 11 for an edge.
  VORNUgReadSolidFaceEdge(int position, const VORNUG_ENTITY_TYPE& type, const int& psIdentifier,
                          const int& psEntityType);
  VORNUgReadSolidFaceEdge(const VORNString& className, const VORNUG_ENTITY_TYPE& type, const int& psIdentifier,
                          const int& psEntityType);
  VORNUgReadSolidFaceEdge(const VORNUgReadSolidFaceEdge&) = default;
  ~VORNUgReadSolidFaceEdge() override = default;

  const char* GetName() const override { return "VORNUgReadSolidFaceEdge"; }
  void Dump() const override {}
  bool AddUserProperties(VORNUgUserPropertiesHandle&) override { return false; }
  // "SOLID_face" for a face, "SOLID_edge" for an edge, empty otherwise.
  VORNString GetClassNameW() const override;

  int GetBodyId() const { return bodyId_; }
  void SetBodyId(const int& id) { bodyId_ = id; }
  int GetPSIdentifier() const { return psIdentifier_; }
  void SetPSId(const int& id) { psIdentifier_ = id; }
  int GetPSEntityType() const { return psEntityType_; }

 private:
  int bodyId_ = -1;
  int psIdentifier_ = 0;
  int psEntityType_ = 0;
};

VORN_DECLARE_HANDLE(VORNUgReadSolidBody);
VORN_DECLARE_HANDLE(VORNUgReadSolidFaceEdge);

// One face or edge record of a body's list. Most records' entities would hold nothing but the record's fields:
// such an entity is made when first asked for and kept, so every later question gets the same one. A record whose
// attribute walk left something on its entity holds the entity made as it was read.
class VORNUG_API VORNUgSolidFaceEdgeRecord {
 public:
  explicit VORNUgSolidFaceEdgeRecord(VORNUgReadSolidFaceEdgeHandle entity)
      : psIdentifier_(entity ? entity->GetPSIdentifier() : 0), entity_(std::move(entity)) {}
  // A record whose entity is not made yet; `type` is VORNUG_ENTITY_FACE or VORNUG_ENTITY_EDGE, `rmId` -1 when the
  // object has no record-manager id.
  VORNUgSolidFaceEdgeRecord(VORNUG_ENTITY_TYPE type, int position, int psIdentifier, int bodyId, int rmId,
                            std::int16_t revision)
      : type_(type), position_(position), psIdentifier_(psIdentifier), bodyId_(bodyId), rmId_(rmId),
        revision_(revision) {}

  // These read the entity once it is made, so that what was set on it since is answered.
  VORNUG_ENTITY_TYPE GetEntityType() const { return entity_ ? entity_->GetEntityType() : type_; }
  int GetEntityId() const;
  int GetBodyId() const { return entity_ ? entity_->GetBodyId() : bodyId_; }
  int GetPSIdentifier() const { return entity_ ? entity_->GetPSIdentifier() : psIdentifier_; }
  // The entity, made on the first call.
  const VORNUgReadSolidFaceEdgeHandle& Handle() const;
  VORNUgReadSolidFaceEdge* Get() const { return Handle().Get(); }

 private:
  friend class VORNUgSolidFaceEdgeRecords;

  VORNUG_ENTITY_TYPE type_ = VORNUG_ENTITY_EDGE;
  int position_ = -1;
  // The identifier the record was filed under; its entity's may be set anew since.
  int psIdentifier_ = 0;
  int bodyId_ = -1;
  int rmId_ = -1;
  std::int16_t revision_ = 0;
  mutable VORNUgReadSolidFaceEdgeHandle entity_;
};

// The face and edge records of one body by their Parasolid identifier (the one each was filed under), in identifier
// order; the first record filed under an identifier stays. Records are appended as they are filed and listed and
// put in order when the list is next looked at, so a body's records cost one allocation per doubling, not one each.
class VORNUG_API VORNUgSolidFaceEdgeRecords {
 public:
  using Entry = std::pair<int, const VORNUgSolidFaceEdgeRecord*>;
  using const_iterator = std::vector<Entry>::const_iterator;

  VORNUgSolidFaceEdgeRecords() = default;
  // The entries point at the records held, which stay where they are as more are filed.
  VORNUgSolidFaceEdgeRecords(const VORNUgSolidFaceEdgeRecords&) = delete;
  VORNUgSolidFaceEdgeRecords& operator=(const VORNUgSolidFaceEdgeRecords&) = delete;

  // A null record is not filed.
  void Add(const VORNUgReadSolidFaceEdgeHandle& record);
  // A record whose entity is made when first asked for.
  const VORNUgSolidFaceEdgeRecord& AddUnmade(VORNUG_ENTITY_TYPE type, int position, int psIdentifier, int bodyId,
                                             int rmId, std::int16_t revision);

  const_iterator begin() const { return Ordered().begin(); }
  const_iterator end() const { return Ordered().end(); }
  std::size_t size() const { return Ordered().size(); }
  // end() when no record has the identifier.
  const_iterator find(int psIdentifier) const;
  // The record's entity, made when it is not yet; throws std::out_of_range when no record has the identifier.
  const VORNUgReadSolidFaceEdgeHandle& at(int psIdentifier) const;

 private:
  void Append(const VORNUgSolidFaceEdgeRecord& record);
  const std::vector<Entry>& Ordered() const;
  // A new record at the end of the last block, or of a new one when that is full.
  template <class... Args>
  VORNUgSolidFaceEdgeRecord& Emplace(Args&&... args);

  // The records in filing order, in blocks that never move their records: each block's room is taken when it is
  // begun, twice the one before's up to a bound, and a block is never filled past it.
  std::vector<std::vector<VORNUgSolidFaceEdgeRecord>> blocks_;
  std::size_t count_ = 0;
  // The entries of the first `listed_` records, in identifier order after a look.
  mutable std::vector<Entry> entries_;
  mutable std::size_t listed_ = 0;
  // What a record filed next is compared with: the identifier of the last record filed, or after a look the last
  // entry's.
  mutable int lastId_ = 0;
  // The entries and the records filed since, in that order, rise without a repeat.
  mutable bool ordered_ = true;
};
