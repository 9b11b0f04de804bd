#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "file/mem_stream.h"
#include "file/record_cursor.h"
#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/geometry/views.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/geometry/xform.h"
#include "platform/geometry/transform.h"

class VORNUgDataReader;
class VORNUgPrtSectionInfo;

namespace vornug {

// Transform records that hold nothing but their matrix, by object number. A part file may hold tens of thousands of
// them and few are ever looked up: the matrix of one is read from the part's stream, and its entity made, the first
// time it is asked for, and the entity is kept, so every later lookup gives the same one. Matrices read without an
// entity are held once each: so many mostly repeat a few hundred.
class PlainTransforms {
 public:
  void Reserve(std::size_t count) { records_.reserve(count); }
  // The records held are all of one class. A class walk hands every record the same text, so its address is
  // compared first.
  bool Takes(const VORNString& className) const {
    return records_.empty() || &className == takenName_ || className == className_;
  }
  // Whether the record that `in` reads, standing after its head, may be held with the fields after its head unread:
  // the stream is not traced, the fields lie where an offset held fits, and the stream, its mode and the version are
  // those of the unread records held (any, when none is held).
  bool TakesUnread(RecordCursor& in) const {
    if (in.stream().IsObjectDumpEnabled() || in.offset() >= kOffsetLimit) return false;
    return !stream_ || (stream_ == &in.stream() && compressed_ == in.compressed() && version_ == in.version());
  }
  // That record, whose fields after its head are read when it is first looked up: they begin at the stream offset
  // `fields`, and `threePoints` says whether the class id after its matrix is the three-points class's. The stream
  // must stay until ReadAllMatrices.
  void Add(RecordCursor& in, long fields, int rmId, bool threePoints) {
    stream_ = &in.stream();
    compressed_ = in.compressed();
    version_ = in.version();
    Add(in.className(), {in.object(), rmId, static_cast<std::uint32_t>(fields), 1, threePoints}, {});
  }
  // A record whose matrix is read already.
  void Add(const VORNString& className, int objectNumber, int rmId, std::span<const double, 9> matrix) {
    Add(className, {objectNumber, rmId, 0, 0, 0}, matrix);
  }
  // Every entity filed asks this: the numbers of other classes lie outside the held range and need no search.
  bool Holds(int objectNumber) const {
    return !records_.empty() && objectNumber >= records_.front().objectNumber &&
           objectNumber <= records_.back().objectNumber && RecordAt(objectNumber) != nullptr;
  }
  // The entity of the record at the object number; null when none is held there.
  VORNUg_XFORM* EntityAt(int objectNumber);
  // The same as a handle: false, `out` untouched, when none is held there.
  bool HandleAt(int objectNumber, VORNUgReadBaseEntityHandle& out);
  // Reads every matrix not read yet, before the stream that holds them goes: later lookups give what they would
  // have given with it.
  void ReadAllMatrices();
  void Clear();

 private:
  using Matrix = std::array<double, 9>;
  struct Record {
    int objectNumber;
    // -1 when the object has none.
    int rmId;
    // While the matrix is unread, the stream offset of the record's display fields; then the matrix's index into
    // `matrices_`.
    std::uint32_t at : 30;
    std::uint32_t unread : 1;
    // The class id after the matrix is the three-points class's: the third direction is made perpendicular.
    std::uint32_t threePoints : 1;
  };
  static constexpr long kOffsetLimit = long{1} << 30;
  // Inline for the usual case, a number past the last held: a class walk gives its objects in ascending numbers. A
  // number already held keeps its first record. `matrix` is empty for an unread record.
  void Add(const VORNString& className, Record record, std::span<const double> matrix) {
    if (!records_.empty() && records_.back().objectNumber < record.objectNumber) {
      if (!matrix.empty()) record.at = MatrixIndex(matrix.first<9>());
      records_.push_back(record);
    } else {
      Insert(className, record, matrix);
    }
  }
  // Add for the first record, and for a number not past the last held.
  void Insert(const VORNString& className, Record record, std::span<const double> matrix);
  const Record* RecordAt(int objectNumber) const;
  // The matrix of an unread record, read from the stream as the walk would have read it; the stream's position and
  // mode stay as they were.
  Matrix ReadMatrix(const Record& record) const;
  // The index of a matrix with the same bits in `matrices_`, which gains it when it holds none.
  std::uint32_t MatrixIndex(std::span<const double, 9> matrix);
  // Doubles the slots, or makes the first ones, and places the matrices held anew.
  void GrowSlots();

  VORNString className_;
  // The text the first record was added with, when the class-name table holds it (it lasts as long as the
  // process): null otherwise.
  const VORNString* takenName_ = nullptr;
  // Where unread records lie, whether the stream is compressed there, and the file's version index they are read at.
  VORNUgMemStream* stream_ = nullptr;
  bool compressed_ = false;
  int version_ = 0;
  // In ascending object numbers.
  std::vector<Record> records_;
  // The distinct matrices in the order first added, and an open-addressed index over them by their bits: each slot
  // holds an index into `matrices_` plus one, 0 when free, and fewer than half the slots are taken.
  std::vector<Matrix> matrices_;
  std::vector<std::uint32_t> slots_;
  VORNHashMap<int, VORNUg_XFORMHandle> made_;
};

// The orientation frames of matrix records by object number. A class walk gives its objects in ascending numbers, so
// each is appended; the first filed under a number stays.
class MatrixFrames {
 public:
  void Reserve(std::size_t count) { frames_.reserve(count); }
  // False when a frame is held under the number already.
  bool Add(int objectNumber, const VORNAffine3D& frame);
  // False, `frame` untouched, when none is held under the number.
  bool Find(int objectNumber, VORNAffine3D& frame) const;
  std::size_t Count() const { return frames_.size(); }

 private:
  struct Frame {
    int objectNumber;
    VORNAffine3D frame;
  };
  // In ascending object numbers.
  std::vector<Frame> frames_;
};

// The face and edge records of the solid-body family that are filed under their object numbers without an entity:
// the entity is made when first asked for (the record keeps it). The records are the body lists' and stay where
// they are; a number is held once.
class FaceEdgesByPosition {
 public:
  // Begins the records of one class walk, with room for `count` of them.
  void StartWalk(std::size_t count) { runs_.emplace_back().reserve(count); }
  // To the walk begun last. Inline for the usual case, a number past the walk's last.
  void Add(int objectNumber, const VORNUgSolidFaceEdgeRecord& record) {
    if (!runs_.empty() && (runs_.back().empty() || runs_.back().back().first < objectNumber)) {
      runs_.back().emplace_back(objectNumber, &record);
    } else {
      Insert(objectNumber, record);
    }
  }
  bool Holds(int objectNumber) const { return RecordAt(objectNumber) != nullptr; }
  // The entity of the record at the object number; null when none is held there.
  VORNUgReadSolidFaceEdge* EntityAt(int objectNumber) const;
  // The same as a handle: false, `out` untouched, when none is held there.
  bool HandleAt(int objectNumber, VORNUgReadBaseEntityHandle& out) const;
  void Clear() { runs_.clear(); }

 private:
  using Run = std::vector<std::pair<int, const VORNUgSolidFaceEdgeRecord*>>;
  void Insert(int objectNumber, const VORNUgSolidFaceEdgeRecord& record);
  const VORNUgSolidFaceEdgeRecord* RecordAt(int objectNumber) const;

  // The records of each walk in ascending object numbers: a walk gives one class's objects, in order.
  std::vector<Run> runs_;
};

// What the geometry, view and drawing readers give the data reader.
struct GeometryTables {
  GeometryTables() = default;
  GeometryTables(const GeometryTables&) = delete;
  GeometryTables& operator=(const GeometryTables&) = delete;
  // A view handed out may outlive the reader: it forgets the reader with the tables.
  ~GeometryTables() {
    for (const VORNUg_ModelViewHandle& view : views) {
      if (view) view->SetDataReader(nullptr);
    }
  }

  // The frame of the matrix record at the object number: false, `frame` untouched, when there is none.
  bool GetAffineMatrix(int objectNumber, VORNAffine3D& frame) const {
    return matrices.Find(objectNumber, frame);
  }

  // Solid-body records in reading order.
  VORNDynamicArray<VORNUgReadSolidBodyHandle> solidBodies;
  // Entity id -> solid-body record, and -> its persistent id; the first filed stays.
  VORNHashMap<int, VORNUgReadSolidBodyHandle> solidBodyById;
  VORNHashMap<int, VORNString> mechBodyIds;
  // Parasolid section id -> entity id of its solid body; the first filed stays.
  VORNHashMap<int, int> sectionBodyIds;
  // Object position of a solid-body record -> the directory entry of its section; the entries stay the reader's.
  VORNHashMap<int, VORNUgPrtSectionInfo*> solidBodySections;
  // Body id -> its face and edge records.
  std::unordered_map<int, VORNUgSolidFaceEdgeRecords> solidFaceEdges;
  // The records of `solidFaceEdges` filed under their object numbers without an entity.
  FaceEdgesByPosition faceEdgesByPosition;
  // Free points in registration order.
  VORNDynamicArray<VORNUgFreePointHandle> freePoints;
  // Datum planes (after the workplane choice) and datum axes, in reading order.
  VORNDynamicArray<VORNUgDrawingEntityHandle> datumPlanes;
  VORNDynamicArray<VORNUgDrawingEntityHandle> referenceAxes;
  // Coordinate systems (but the global one) and curves, in the order the free-curve pass reads them.
  VORNDynamicArray<VORNUgDrawingEntityHandle> freeCurves;
  VORNUgCSystemHandle globalWCS;
  // Modelling views and display cameras, in reading order.
  VORNDynamicArray<VORNUg_ModelViewHandle> modelViews;
  // Every view read, drawing views too.
  VORNDynamicArray<VORNUg_ModelViewHandle> views;
  VORNDynamicArray<VORNUg_CameraHandle> cameras;
  // Drafting sheets in reading order, and the model bodies of drawing views by the view's object number, each view's
  // in reading order.
  VORNDynamicArray<VORNUgDrawingSheetHandle> drawingSheets;
  std::map<int, VORNDynamicArray<VORNUgDrawingModelBodyHandle>> modelBodies;
  // Object index of a matrix record -> its orientation frame (columns X, Y and X × Y, no translation); the first
  // filed stays.
  MatrixFrames matrices;
  // Transform records without attributes; those with attributes are filed as entities when read.
  PlainTransforms plainTransforms;
};

}  // namespace vornug
