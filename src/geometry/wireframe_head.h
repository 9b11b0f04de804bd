#pragma once

// The steps that every wireframe record shares: the record-area walk of the classes that keep their geometry in
// record areas, the classification by four leading Shorts, the standard data, the construction rule, and the
// trailing parameter object that names the PMI objects an entity belongs to.

#include <cstddef>
#include <cstdint>
#include <span>

#include "file/record_cursor.h"
#include "platform/base/containers.h"
#include "platform/base/string.h"

class VORNUgDrawingEntity;

namespace vornug {

class FilingContext;
struct GeometryTables;

// What the record-area walk found, in the order the areas were visited (from the last id of the header to the first).
// A walk over many records reads each into the same one (see ReusedWireframeAreas), which keeps the room of its lists
// and of each double area's values from one record to the next.
class WireframeAreas {
 public:
  struct Doubles {
    std::uint32_t code = 0;
    VORNDynamicArray<double> values;
  };
  // The double areas visited, in order.
  std::span<Doubles> doubles() { return {doubleStore_.data(), doubleCount_}; }
  std::span<const Doubles> doubles() const { return {doubleStore_.data(), doubleCount_}; }
  // The next double area, its values empty but with the room an earlier record left in them.
  Doubles& AddDoubles(std::uint32_t code);
  // Forgets what the last record held, keeping the room.
  void Clear();

  // The values of the last int area visited, when there was one.
  bool hasInts = false;
  VORNDynamicArray<int> ints;
  // The links of one-link areas (kept apart, too) and link areas, in order.
  VORNDynamicArray<int> links;
  VORNDynamicArray<int> oneLinks;
  // The first and the last non-empty label of a one-complex area.
  VORNString firstLabel;
  VORNString lastLabel;
  // The class ids of the record's header, read into the same list for each record.
  VORNDynamicArray<short> ids;

 private:
  VORNDynamicArray<Doubles> doubleStore_;
  std::size_t doubleCount_ = 0;
};

// The areas of this thread's walk: each wireframe record reads into them in turn (ReadWireframeAreas clears them
// first), and nothing keeps them past its own read.
WireframeAreas& ReusedWireframeAreas();

// Which record areas a class may hold besides the common ones.
struct AreaOptions {
  bool strings = false;
  bool oneWayFlinks = false;
  // Only optional values and double areas (datum axes).
  bool doublesOnly = false;
  // Where a failed assertion says it was raised.
  const char* source = "geometry/VORNUgDrawingEntity";
  // The entity read: its user properties are its own, not the part's, and it keeps none.
  VORNUgDrawingEntity* owner = nullptr;
};

// Clears `areas`, reads the header's ids and walks their areas; false when an id has no class (the record cannot be read further).
bool ReadWireframeAreas(RecordCursor& in, FilingContext& context, WireframeAreas& areas, const AreaOptions& options);

// The four Shorts after the header: construct is false for the codes of plain geometry; skip, which only a
// coordinate system heeds, marks it as the part's global one.
struct Classification {
  bool construct = true;
  bool skip = false;
};
Classification ReadClassification(RecordCursor& in);

// Reads the standard data and applies it: colour and its RGB, layer and its visibility, blank status and font.
// Returns the layer. An entity that takes its record-manager id whatever its position (points, coordinate systems,
// datum axes) reads its standard data so and sets its id itself.
int ReadAndApplyDisplayData(RecordCursor& in, FilingContext& context, VORNUgDrawingEntity& entity);
// The same, and the record-manager id of the entity's position when that is a valid link.
int ReadAndApplyStandardData(RecordCursor& in, FilingContext& context, VORNUgDrawingEntity& entity);

// The feature record's name for the entity's id, when one names it.
void TakeFeatureRecordName(FilingContext& context, VORNUgDrawingEntity& entity);

// Construction geometry, or a layer past 256: not handed to the exporters.
bool ApplyConstructionRule(VORNUgDrawingEntity& entity, bool construct, int layer);

// The reference sets that hold the entity, from its links.
void TakeReferenceSets(FilingContext& context, VORNUgDrawingEntity& entity, const VORNDynamicArray<int>& links);

// The trailing description of the object that made the entity, and the PMI links it names. The standard layout
// serves points, lines, arcs and B-curves; conics have their own.
enum class TrailLayout { Standard, Point, Conic };
// Reads the head of the trailing object; the class id of the parameter object, or -1 when the record ends.
int ReadTrailingHead(RecordCursor& in, TrailLayout layout);
// The parameter object of a line, arc, conic or B-curve, whose links become the entity's PMI links.
void ReadPMILinks(RecordCursor& in, VORNUgDrawingEntity& entity, int classId);
// The parameter object of a point.
void ReadPointPMILinks(RecordCursor& in, VORNUgDrawingEntity& entity, int classId);

}  // namespace vornug
