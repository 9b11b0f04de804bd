// Matrix records, the orientation frames that arcs, conics, coordinate systems and views link to, and transform
// records, which PMI records link to.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "attributes/class_ids.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "file/class_names.h"
#include "file/tagged_skip.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "reader/filing_context.h"
#include "vornug/geometry/xform.h"
#include "vornug/reader/data_reader.h"

VORNUg_XFORM::~VORNUg_XFORM() = default;

namespace vornug {

namespace {

VORNPoint3D ReadTriple(RecordCursor& in) {
  const double x = in.f64();
  const double y = in.f64();
  const double z = in.f64();
  return {x, y, z};
}

}  // namespace

// The frame is orientation only: neither normalised nor orthogonalised.
void ReadMatrixEntity(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, context.HeadTables(), ids, in.object(), links, name, view, false, nullptr, 0);
  in.skip(4 * Short);
  const VORNPoint3D x = ReadTriple(in);
  const VORNPoint3D y = ReadTriple(in);
  VORNAffine3D frame;
  frame.SetColumn(0, x);
  frame.SetColumn(1, y);
  frame.SetColumn(2, x.VectorProduct(y));
  tables.matrices.Add(in.object(), frame);
}

void ReadMatrixEntities(FilingContext& context, GeometryTables& tables) {
  tables.matrices.Reserve(static_cast<std::size_t>(std::max(0, context.CountObjects(Kind::Matrix))));
  context.ReadClass(Kind::Matrix, [&](RecordCursor& in, int) { ReadMatrixEntity(context, tables, in); });
}

namespace {

bool ByObjectNumber(const auto& record, int objectNumber) { return record.objectNumber < objectNumber; }

}  // namespace

bool MatrixFrames::Add(int objectNumber, const VORNAffine3D& frame) {
  auto at = frames_.end();
  if (!frames_.empty() && frames_.back().objectNumber >= objectNumber) {
    at = std::lower_bound(frames_.begin(), frames_.end(), objectNumber, ByObjectNumber<Frame>);
    if (at != frames_.end() && at->objectNumber == objectNumber) return false;
  }
  frames_.insert(at, {objectNumber, frame});
  return true;
}

bool MatrixFrames::Find(int objectNumber, VORNAffine3D& frame) const {
  const auto at = std::lower_bound(frames_.begin(), frames_.end(), objectNumber, ByObjectNumber<Frame>);
  if (at == frames_.end() || at->objectNumber != objectNumber) return false;
  frame = at->frame;
  return true;
}

namespace {

// The first slot to try for a matrix in a table of `slots` slots (a power of two). The multiplications carry every
// bit upwards, so the slot is taken from the top bits: most matrices' low bits are zeros.
std::size_t FirstSlot(std::span<const double, 9> matrix, std::size_t slots) {
  std::uint64_t hash = 0;
  for (const double value : matrix) hash = (hash ^ std::bit_cast<std::uint64_t>(value)) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(hash >> (64 - std::countr_zero(slots)));
}

// Bit for bit, so that a negative zero is not taken for a zero.
bool SameBits(std::span<const double, 9> a, std::span<const double, 9> b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  }
  return true;
}

void SkipTransformDisplayData(RecordCursor& in) {
  if (in.version() >= 30) {
    SkipTagged(in, 4 * Short, UInt, 2 * Short, from(35)(Short), from(31)(Int));
  } else {
    in.skip(7 * Short);
  }
}

// The display fields and the ten doubles after them (the nine of the matrix and one more that is dropped), stepped
// over at once: the cursor lands where reading them would leave it.
void SkipTransformFields(RecordCursor& in) {
  if (in.version() >= 30) {
    SkipTagged(in, 4 * Short, UInt, 2 * Short, from(35)(Short), from(31)(Int), 10 * Double);
  } else {
    SkipTagged(in, 7 * Short, 10 * Double);
  }
}

// The nine doubles in order, read as three triples (a point and two directions), into the first nine of `read`;
// the tenth is one more that is dropped.
void ReadTransformDoubles(RecordCursor& in, std::array<double, 10>& read) { in.f64s(read); }

// Of the three-points kind the third direction is made perpendicular to the second; parallel directions leave it as
// read.
void SquareThirdDirection(std::array<double, 10>& read) {
  const VORNPoint3D second(read[3], read[4], read[5]);
  const VORNPoint3D third(read[6], read[7], read[8]);
  if (Gk_Func::equal(second.Dot(third), 0.0, Gk_Def::FuzzReal)) return;
  VORNPoint3D perpendicular = second.VectorProduct(third).VectorProduct(second);
  if (perpendicular.Normalize()) {
    for (int i = 0; i < 3; ++i) read[6 + static_cast<std::size_t>(i)] = perpendicular[i];
  }
}

}  // namespace

std::uint32_t PlainTransforms::MatrixIndex(std::span<const double, 9> matrix) {
  if (2 * (matrices_.size() + 1) > slots_.size()) GrowSlots();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = FirstSlot(matrix, slots_.size());; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) {
      std::copy(matrix.begin(), matrix.end(), matrices_.emplace_back().begin());
      slots_[slot] = static_cast<std::uint32_t>(matrices_.size());
      return slots_[slot] - 1;
    }
    if (SameBits(matrices_[slots_[slot] - 1], matrix)) return slots_[slot] - 1;
  }
}

void PlainTransforms::GrowSlots() {
  slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < matrices_.size(); ++i) {
    std::size_t slot = FirstSlot(matrices_[i], slots_.size());
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

void PlainTransforms::Insert(const VORNString& className, Record record, std::span<const double> matrix) {
  if (records_.empty()) {
    className_ = className;
    takenName_ = IsClassNameTableText(className) ? &className : nullptr;
  } else {
    const auto at = std::lower_bound(records_.begin(), records_.end(), record.objectNumber, ByObjectNumber<Record>);
    if (at != records_.end() && at->objectNumber == record.objectNumber) return;
  }
  if (!matrix.empty()) record.at = MatrixIndex(matrix.first<9>());
  records_.insert(std::lower_bound(records_.begin(), records_.end(), record.objectNumber, ByObjectNumber<Record>),
                  record);
}

const PlainTransforms::Record* PlainTransforms::RecordAt(int objectNumber) const {
  const auto at = std::lower_bound(records_.begin(), records_.end(), objectNumber, ByObjectNumber<Record>);
  return at == records_.end() || at->objectNumber != objectNumber ? nullptr : &*at;
}

VORNUg_XFORM* PlainTransforms::EntityAt(int objectNumber) {
  const Record* record = RecordAt(objectNumber);
  if (!record) return nullptr;
  if (const VORNUg_XFORMHandle* made = made_.Lookup(objectNumber)) return made->Get();
  const VORNUg_XFORMHandle xform(new VORNUg_XFORM(className_));
  xform->SetEntityPosition(objectNumber);
  if (record->rmId >= 0) xform->SetEntityId(record->rmId);
  xform->SetMatrix(record->unread ? ReadMatrix(*record).data() : matrices_[record->at].data());
  made_.Add(objectNumber, xform);
  return xform.Get();
}

PlainTransforms::Matrix PlainTransforms::ReadMatrix(const Record& record) const {
  VORNUgMemStream& stream = *stream_;
  // A lookup may come in the middle of another record's read, with another section current.
  const int offset = stream.GetOffset();
  const bool compressed = stream.IsCompressed();
  stream.SetCompressedFlag(compressed_);
  stream.SetOffsetAt(record.at);
  RecordCursor in(stream, version_);
  SkipTransformDisplayData(in);
  std::array<double, 10> read;
  ReadTransformDoubles(in, read);
  if (record.threePoints) SquareThirdDirection(read);
  stream.SetCompressedFlag(compressed);
  stream.SetOffsetAt(offset);
  Matrix matrix;
  std::copy_n(read.begin(), matrix.size(), matrix.begin());
  return matrix;
}

void PlainTransforms::ReadAllMatrices() {
  for (Record& record : records_) {
    if (!record.unread) continue;
    record.at = MatrixIndex(ReadMatrix(record));
    record.unread = 0;
    record.threePoints = 0;
  }
  stream_ = nullptr;
}

bool PlainTransforms::HandleAt(int objectNumber, VORNUgReadBaseEntityHandle& out) {
  VORNUg_XFORM* xform = EntityAt(objectNumber);
  if (!xform) return false;
  out = VORNUgReadBaseEntityHandle(xform);
  return true;
}

void PlainTransforms::Clear() {
  records_.clear();
  matrices_.clear();
  slots_.clear();
  takenName_ = nullptr;
  stream_ = nullptr;
  made_.Clear();
}

namespace {

// Whether the class id after a record's matrix is the three-points class's. Most records give -1 there, which names
// no class; the others name one or two classes in a walk, which stays in one section, so the catalog is asked again
// only when the id changes.
class ThreePointsTest {
 public:
  bool operator()(const RecordCursor& in, int classId) {
    if (classId < 1) return false;
    if (classId != classId_) {
      classId_ = classId;
      threePoints_ = ClassIs(in, classId, Kind::XFORM_three_points_parms);
    }
    return threePoints_;
  }

 private:
  // None yet.
  int classId_ = 0;
  bool threePoints_ = false;
};

// The fields of transform records held unread, as stepped over before. A part's PMI links to tens of thousands of
// transform records, and in a walk nearly all of them repeat, byte for byte from their fields to their end, another
// one: stepping over fields of compact widths is a chain of dependent loads, while comparing the bytes is not. A record
// whose bytes after its head match one stepped over lands where that one did, with the same class id after its
// matrix. Only a step that stayed within the record and the stream is kept, so a record that reads past its end is
// still read, and reported, as ever.
class SteppedFields {
 public:
  struct Step {
    // From the record's fields to just after the class id.
    long width;
    std::int16_t classId;
  };

  // The bytes of the record at `in` from `fields` to its end, when a step over them can be kept; empty otherwise.
  // The stream's mode is part of what the bytes mean: another mode forgets what was kept.
  std::span<const std::uint8_t> BytesFrom(RecordCursor& in, long fields) {
    const long length = in.end() - fields;
    if (in.end() < 0 || length < kShortestKept || length > kLongestKept) return {};
    const std::span<const std::uint8_t> bytes = in.bytes(fields, static_cast<std::size_t>(length));
    if (bytes.size() != static_cast<std::size_t>(length)) return {};
    const Mode mode{in.compressed(), in.stream().IsWinRead()};
    if (mode.compressed != mode_.compressed || mode.winRead != mode_.winRead) {
      Forget();
      mode_ = mode;
    }
    return bytes;
  }

  // The step kept for those very bytes, if any.
  const Step* Find(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty() || slots_.empty()) return nullptr;
    const std::uint64_t hash = Hash(bytes);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].length != 0; slot = (slot + 1) & mask) {
      const Slot& kept = slots_[slot];
      if (kept.hash == hash && kept.length == bytes.size() &&
          std::memcmp(bytes_.data() + kept.start, bytes.data(), bytes.size()) == 0) {
        return &kept.step;
      }
    }
    return nullptr;
  }

  // Keeps the step over `bytes`, which must lie wholly within them, while room is left.
  void Keep(std::span<const std::uint8_t> bytes, Step step) {
    if (bytes.empty() || step.width <= 0 || step.width > static_cast<long>(bytes.size())) return;
    if (kept_ >= kMostKept || bytes_.size() + bytes.size() > kMostBytes) return;
    if (slots_.empty()) slots_.resize(kFirstSlots);
    if (2 * (kept_ + 1) > slots_.size()) Grow();
    const std::uint64_t hash = Hash(bytes);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot].length != 0) slot = (slot + 1) & mask;
    slots_[slot] = {hash, static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(bytes.size()), step};
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    ++kept_;
  }

 private:
  // A transform record's fields and class id take at least 17 bytes and at most some 170.
  static constexpr long kShortestKept = 8;
  static constexpr long kLongestKept = 256;
  static constexpr std::size_t kMostKept = 8192;
  static constexpr std::size_t kMostBytes = 512 * 1024;
  static constexpr std::size_t kFirstSlots = 256;

  struct Mode {
    bool compressed = false;
    bool winRead = false;
  };
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t start = 0;
    // 0 for a free slot.
    std::uint32_t length = 0;
    Step step{};
  };

  // The words folded by rotating and xor, which takes a cycle or two each, then mixed once: the bytes are compared
  // whole on a match, so the hash need only spread them. The last word ends with the bytes (`kShortestKept` or more).
  static std::uint64_t Hash(std::span<const std::uint8_t> bytes) {
    const auto word = [&bytes](std::size_t at) {
      std::uint64_t w;
      std::memcpy(&w, bytes.data() + at, sizeof w);
      return w;
    };
    std::uint64_t hash = bytes.size();
    for (std::size_t i = 0; i + 8 < bytes.size(); i += 8) hash = std::rotl(hash, 7) ^ word(i);
    hash = (std::rotl(hash, 7) ^ word(bytes.size() - 8)) * 0x9E3779B97F4A7C15u;
    return hash ^ (hash >> 29);
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& kept : old) {
      if (kept.length == 0) continue;
      std::size_t slot = kept.hash & mask;
      while (slots_[slot].length != 0) slot = (slot + 1) & mask;
      slots_[slot] = kept;
    }
  }

  void Forget() {
    slots_.clear();
    bytes_.clear();
    kept_ = 0;
  }

  Mode mode_;
  std::vector<Slot> slots_;
  std::vector<std::uint8_t> bytes_;
  std::size_t kept_ = 0;
};

// One walk over the transform records of a section: where the records go, and what is kept from one to the next.
struct TransformWalk {
  FilingContext& context;
  PlainTransforms& plain;
  ThreePointsTest isThreePoints;
  SteppedFields stepped;
};

// A record whose head lists no attributes has nothing for its entity but the matrix: it is held as such, and its
// matrix read when first looked up; the walk steps over the matrix to the class id that tells its kind, and lands
// where reading it would, so that a read past the record's end is reported as ever. One the table cannot hold unread
// (in a traced stream, so that the trace follows the file) is held with its matrix read here. Any other record is
// filed as an entity with what its attributes give, before its fields are read.
void ReadXFORMRecord(TransformWalk& walk, RecordCursor& in) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  const int rmId = walk.context.RmObjectId(in.object());
  if (ids.empty() && walk.plain.Takes(in.className()) && walk.plain.TakesUnread(in)) {
    const long fields = in.offset();
    const std::span<const std::uint8_t> bytes = walk.stepped.BytesFrom(in, fields);
    std::int16_t classId = 0;
    if (const SteppedFields::Step* step = walk.stepped.Find(bytes)) {
      in.seek(fields + step->width);
      classId = step->classId;
    } else {
      SkipTransformFields(in);
      classId = in.i16();
      if (!in.exhausted()) walk.stepped.Keep(bytes, {in.offset() - fields, classId});
    }
    walk.plain.Add(in, fields, rmId, walk.isThreePoints(in, classId));
    return;
  }
  VORNUg_XFORMHandle xform;
  if (!ids.empty() || !walk.plain.Takes(in.className())) {
    xform = new VORNUg_XFORM(in.className());
    xform->SetEntityPosition(in.object());
    ReadAttribIndexArrayData(in, walk.context.HeadTables(), ids, xform.Get());
    if (rmId >= 0) xform->SetEntityId(rmId);
    // An XFORM is never rejected.
    walk.context.File(in.object(), xform.Get());
  }
  SkipTransformDisplayData(in);
  std::array<double, 10> read;
  ReadTransformDoubles(in, read);
  if (walk.isThreePoints(in, in.i16())) SquareThirdDirection(read);
  if (xform) {
    xform->SetMatrix(read.data());
  } else {
    walk.plain.Add(in.className(), in.object(), rmId, std::span(read).first<9>());
  }
}

}  // namespace

void ReadXFORM(FilingContext& context, GeometryTables& tables) {
  if (context.version() < 24) return;
  tables.plainTransforms.Reserve(static_cast<std::size_t>(std::max(0, context.CountObjects(Kind::XFORM))));
  TransformWalk walk{context, tables.plainTransforms, {}, {}};
  context.ReadClass(Kind::XFORM, [&walk](RecordCursor& in, int) { ReadXFORMRecord(walk, in); });
}

}  // namespace vornug

bool VORNUgDataReader::GetAffineMatrix(int matrixObject, VORNAffine3D& out) const {
  return geometry_tables_->matrices.Find(matrixObject, out);
}

void VORNUgDataReader::AddAffineMatrix(int matrixObject, const VORNAffine3D& matrix) {
  geometry_tables_->matrices.Add(matrixObject, matrix);
}
