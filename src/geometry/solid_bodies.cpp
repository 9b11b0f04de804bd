// The data reader's solid-body and face/edge lookups.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "assembly/assembly_tables.h"
#include "attributes/attribute_tables.h"
#include "file/class_names.h"
#include "file/record_cursor.h"
#include "geometry/geometry_tables.h"
#include "vornug/attributes/property.h"
#include "vornug/file/section_entry.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace {

using FaceEdgeEntry = VORNUgSolidFaceEdgeRecords::Entry;

// The room of a body's first block of records, and the most that a later one takes.
constexpr std::size_t kFirstBlock = 16;
constexpr std::size_t kLargestBlock = 256;
// The blocks a body takes room for at once.
constexpr std::size_t kFirstBlocks = 8;

// A list this long or longer is put in identifier order in byte passes; a shorter one by comparisons.
constexpr std::size_t kBytePassesFrom = 256;

// An identifier as a key that orders as the identifier would: its sign bit flipped.
std::uint32_t IdentifierKey(int id) { return static_cast<std::uint32_t>(id) ^ 0x8000'0000u; }

// The room that sorting a list takes besides the list, kept by each thread from one sort to the next: a part's
// bodies are sorted one after another.
struct SortRoom {
  std::vector<FaceEdgeEntry> entries;
  std::vector<std::uint64_t> keys;
};
SortRoom& SortRoomOfThisThread() {
  thread_local SortRoom room;
  return room;
}

// The entries in identifier order, those of one identifier in the order they stood: a sort in byte passes, in time
// proportional to the entries. The counts of all four bytes are taken in one pass; a byte in which every entry
// agrees needs no pass of its own. The passes go back and forth between the list and the room beside it.
void SortInBytePasses(std::vector<FaceEdgeEntry>& entries) {
  std::array<std::array<std::size_t, 257>, 4> starts{};
  for (const FaceEdgeEntry& entry : entries) {
    const std::uint32_t key = IdentifierKey(entry.first);
    for (std::size_t b = 0; b < 4; ++b) ++starts[b][((key >> (8 * b)) & 0xFFu) + 1];
  }
  std::vector<FaceEdgeEntry>& other = SortRoomOfThisThread().entries;
  other.resize(entries.size());
  FaceEdgeEntry* from = entries.data();
  FaceEdgeEntry* to = other.data();
  for (std::size_t b = 0; b < 4; ++b) {
    std::array<std::size_t, 257>& start = starts[b];
    if (std::find(start.begin() + 1, start.end(), entries.size()) != start.end()) continue;
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      to[start[(IdentifierKey(from[i].first) >> (8 * b)) & 0xFFu]++] = from[i];
    }
    std::swap(from, to);
  }
  if (from != entries.data()) std::copy(from, from + entries.size(), entries.data());
}

// The same by comparisons: the pairs (identifier, place) are sorted, each as one number that orders as the pair
// would (the identifier's sign bit flipped above the place), and each entry moves once.
void SortByComparisons(std::vector<FaceEdgeEntry>& entries) {
  SortRoom& room = SortRoomOfThisThread();
  std::vector<std::uint64_t>& order = room.keys;
  order.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    order.push_back(std::uint64_t{IdentifierKey(entries[i].first)} << 32 | static_cast<std::uint32_t>(i));
  }
  std::sort(order.begin(), order.end());
  room.entries.assign(entries.begin(), entries.end());
  for (std::size_t i = 0; i < order.size(); ++i) entries[i] = room.entries[static_cast<std::uint32_t>(order[i])];
}

const VORNUgSolidFaceEdgeRecord* FaceOrEdge(const VORNUgDataReader& reader, int sectionId, int psIdentifier) {
  const auto* records = reader.GetSolidFaceEdgeMapOfBody(sectionId);
  if (!records) return nullptr;
  const auto it = records->find(psIdentifier);
  return it == records->end() ? nullptr : it->second;
}

// The face list of the first faceted body among the body's links; null when that body lists none.
const VORNDynamicArray<int>* FacetedBodyFaces(const VORNUgDataReader& reader, const vornug::AssemblyTables& tables,
                                              const VORNUgReadSolidBody& body) {
  for (const int link : body.GetAttribLinks()) {
    if (reader.IsValidObjectLink(link) && reader.Catalog().IsOfKind(link, vornug::Kind::FacetJTBody)) {
      return tables.facetLods.Lookup(link);
    }
  }
  return nullptr;
}

}  // namespace

int VORNUgSolidFaceEdgeRecord::GetEntityId() const {
  if (entity_) return entity_->GetEntityId();
  // An entity made without a record-manager id keeps the id 0 it starts with.
  return rmId_ >= 0 ? rmId_ : 0;
}

const VORNUgReadSolidFaceEdgeHandle& VORNUgSolidFaceEdgeRecord::Handle() const {
  if (entity_) return entity_;
  const int psType = type_ == VORNUG_ENTITY_FACE ? VORNUgReadSolidFaceEdge::kPSFaceType
                                                 : VORNUgReadSolidFaceEdge::kPSEdgeType;
  entity_ = VORNUgReadSolidFaceEdgeHandle(new VORNUgReadSolidFaceEdge(position_, type_, psIdentifier_, psType));
  entity_->SetRevision(revision_);
  entity_->SetBodyId(bodyId_);
  if (rmId_ >= 0) entity_->SetEntityId(rmId_);
  return entity_;
}

template <class... Args>
VORNUgSolidFaceEdgeRecord& VORNUgSolidFaceEdgeRecords::Emplace(Args&&... args) {
  if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
    const std::size_t room = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity(), kLargestBlock);
    if (blocks_.empty()) blocks_.reserve(kFirstBlocks);
    blocks_.emplace_back().reserve(room);
  }
  ++count_;
  return blocks_.back().emplace_back(std::forward<Args>(args)...);
}

void VORNUgSolidFaceEdgeRecords::Add(const VORNUgReadSolidFaceEdgeHandle& record) {
  if (record) Append(Emplace(record));
}

const VORNUgSolidFaceEdgeRecord& VORNUgSolidFaceEdgeRecords::AddUnmade(VORNUG_ENTITY_TYPE type, int position,
                                                                       int psIdentifier, int bodyId, int rmId,
                                                                       std::int16_t revision) {
  const VORNUgSolidFaceEdgeRecord& record =
      Emplace(type, position, psIdentifier, bodyId, rmId, revision);
  Append(record);
  return record;
}

void VORNUgSolidFaceEdgeRecords::Append(const VORNUgSolidFaceEdgeRecord& record) {
  const int id = record.psIdentifier_;
  // The record is held already: another one was filed before it.
  if (ordered_ && count_ > 1 && lastId_ >= id) ordered_ = false;
  lastId_ = id;
}

const std::vector<VORNUgSolidFaceEdgeRecords::Entry>& VORNUgSolidFaceEdgeRecords::Ordered() const {
  if (listed_ < count_) {
    // Records filed after a look join by doubling, as if each were listed when filed.
    if (entries_.empty()) entries_.reserve(count_);
    std::size_t first = 0;  // the place of the block's first record
    for (const std::vector<VORNUgSolidFaceEdgeRecord>& block : blocks_) {
      for (std::size_t i = listed_ > first ? listed_ - first : 0; i < block.size(); ++i) {
        entries_.emplace_back(block[i].psIdentifier_, &block[i]);
      }
      first += block.size();
    }
    listed_ = count_;
  }
  if (ordered_) return entries_;
  // Among the records of one identifier the first filed comes first and is the one kept.
  if (entries_.size() >= kBytePassesFrom) {
    SortInBytePasses(entries_);
  } else {
    SortByComparisons(entries_);
  }
  const auto same = [](const Entry& a, const Entry& b) { return a.first == b.first; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
  ordered_ = true;
  lastId_ = entries_.back().first;
  return entries_;
}

VORNUgSolidFaceEdgeRecords::const_iterator VORNUgSolidFaceEdgeRecords::find(int psIdentifier) const {
  const std::vector<Entry>& entries = Ordered();
  const auto it = std::lower_bound(entries.begin(), entries.end(), psIdentifier,
                                   [](const Entry& e, int id) { return e.first < id; });
  return it != entries.end() && it->first == psIdentifier ? it : entries.end();
}

const VORNUgReadSolidFaceEdgeHandle& VORNUgSolidFaceEdgeRecords::at(int psIdentifier) const {
  const auto it = find(psIdentifier);
  if (it == end()) throw std::out_of_range("no face or edge record with this Parasolid identifier");
  return it->second->Handle();
}

namespace vornug {

namespace {

bool ByNumber(const std::pair<int, const VORNUgSolidFaceEdgeRecord*>& entry, int n) { return entry.first < n; }

}  // namespace

void FaceEdgesByPosition::Insert(int objectNumber, const VORNUgSolidFaceEdgeRecord& record) {
  Run& run = runs_.empty() ? runs_.emplace_back() : runs_.back();
  auto at = run.end();
  if (!run.empty() && run.back().first >= objectNumber) {
    at = std::lower_bound(run.begin(), run.end(), objectNumber, ByNumber);
  }
  if (at == run.end() || at->first != objectNumber) run.insert(at, {objectNumber, &record});
}

const VORNUgSolidFaceEdgeRecord* FaceEdgesByPosition::RecordAt(int objectNumber) const {
  for (const Run& run : runs_) {
    if (run.empty() || objectNumber < run.front().first || objectNumber > run.back().first) continue;
    const auto at = std::lower_bound(run.begin(), run.end(), objectNumber, ByNumber);
    if (at != run.end() && at->first == objectNumber) return at->second;
  }
  return nullptr;
}

VORNUgReadSolidFaceEdge* FaceEdgesByPosition::EntityAt(int objectNumber) const {
  const VORNUgSolidFaceEdgeRecord* record = RecordAt(objectNumber);
  return record ? record->Get() : nullptr;
}

bool FaceEdgesByPosition::HandleAt(int objectNumber, VORNUgReadBaseEntityHandle& out) const {
  const VORNUgSolidFaceEdgeRecord* record = RecordAt(objectNumber);
  if (!record) return false;
  out = record->Handle();
  return true;
}

}  // namespace vornug

const VORNDynamicArray<VORNUgReadSolidBodyHandle>& VORNUgDataReader::GetSolidBodyArr() const {
  return geometry_tables_->solidBodies;
}

bool VORNUgDataReader::GetSolidBodyObjectFromUGId(int ugId, VORNUgReadSolidBodyHandle& body) const {
  return geometry_tables_->solidBodyById.Find(ugId, body);
}

const VORNUgSolidFaceEdgeRecords* VORNUgDataReader::GetSolidFaceEdgeMapOfBody(int bodyId) const {
  const auto it = geometry_tables_->solidFaceEdges.find(bodyId);
  return it == geometry_tables_->solidFaceEdges.end() ? nullptr : &it->second;
}

VORNResult VORNUgDataReader::UpdateSolidFaceEdgeMap(const VORNUgReadSolidFaceEdgeHandle& record) {
  if (!record) return kVORNFailure;
  geometry_tables_->solidFaceEdges[record->GetBodyId()].Add(record);
  return kVORNSuccess;
}

int VORNUgDataReader::GetEdgeFaceUgId(int sectionId, int psIdentifier) const {
  const VORNUgSolidFaceEdgeRecord* record = FaceOrEdge(*this, sectionId, psIdentifier);
  return record ? record->GetEntityId() : -1;
}

VORNString VORNUgDataReader::GetEdgeFacePersistentId(int sectionId, int psIdentifier) const {
  const VORNUgSolidFaceEdgeRecord* record = FaceOrEdge(*this, sectionId, psIdentifier);
  return record ? record->Get()->GetPersistantID() : VORNString();
}

bool VORNUgDataReader::GetEdgeFaceUgEntity(int sectionId, int psIdentifier, VORNUgReadBaseEntityHandle& entity) const {
  const auto* records = GetSolidFaceEdgeMapOfBody(sectionId);
  if (!records) return false;
  const auto it = records->find(psIdentifier);
  if (it == records->end() || !it->second->Get()) return false;
  entity = it->second->Handle();
  return true;
}

int VORNUgDataReader::GetBodyUgId(int sectionId, int n) const {
  int seen = 0;
  for (const VORNUgReadSolidBodyHandle& body : geometry_tables_->solidBodies) {
    if (!body || !body->IsValid() || body->GetPSSectionId() != sectionId) continue;
    if (seen++ == n) return body->GetEntityId();
  }
  return 0;
}

VORNResult VORNUgDataReader::GetMechBodyID(int id, VORNString& text) const {
  return geometry_tables_->mechBodyIds.Find(id, text) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgDataReader::GetBodyUserProperties(int sectionId, int n,
                                                   VORNDynamicArray<VORNUgUserPropertiesHandle>& out) const {
  int seen = 0;
  for (const VORNUgReadSolidBodyHandle& body : geometry_tables_->solidBodies) {
    if (!body || !body->IsValid() || body->GetPSSectionId() != sectionId) continue;
    if (seen++ == n) {
      out = body->GetUserProperties();
      return kVORNSuccess;
    }
  }
  // No such body: a failure, not a success with nothing filled in.
  return kVORNFailure;
}

VORNResult VORNUgDataReader::UpdatePSEntityMap(int sectionId, VORNIdentifier& entity) {
  return psEntities_.Add(sectionId, entity) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgDataReader::GetPSEntityFrom(int sectionId, VORNIdentifier& out) const {
  return psEntities_.Find(sectionId, out) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgDataReader::GetBodyFaceColorMap(VORNDynamicArray<int>& bodyIds,
                                                 VORNDynamicArray<VORNDynamicArray<int>>& facesPerBody,
                                                 VORNHashMap<int, VORNDynamicArray<double>>& colours,
                                                 VORNDynamicArray<bool>& hidden) const {
  const VORNDynamicArray<VORNUgReadSolidBodyHandle>& bodies = GetSolidBodyArr();
  bodyIds.resize(bodies.size());
  facesPerBody.resize(bodies.size());
  hidden.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (!bodies[i].IsValid()) continue;
    bodyIds[i] = bodies[i]->GetEntityId();
    if (const VORNDynamicArray<int>* faces = FacetedBodyFaces(*this, *assembly_tables_, *bodies[i])) {
      facesPerBody[i] = *faces;
    }
    const VORNUgPrtSectionInfo* section = bodies[i]->GetPSSection();
    if (!section) continue;
    if (const double* colour = section->GetColor())
      colours.Add(bodyIds[i], VORNDynamicArray<double>(colour, colour + 4));
    hidden[i] = section->IsBlanked() || !section->GetLayerVisibility();
  }
  for (const auto& [rmId, block] : Attributes().faceColors) {
    if (block[0] == -1.0 && block[1] == -1.0 && block[2] == -1.0) continue;
    colours.Add(rmId, VORNDynamicArray<double>(block.begin(), block.end()));
  }
  return kVORNSuccess;
}

// A body of the section is touched by an assembly cut.
bool VORNUgDataReader::IsAMemberOfAssemblyCut(int sectionId) const {
  int body = 0;
  if (!geometry_tables_->sectionBodyIds.Find(sectionId, body)) return false;
  return IsBodyAMemberOfAssemblyCut(body);
}
