#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "file/record_cursor.h"
#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/reader/handles.h"

class VORNUgDataReader;
class VORNUgPrtSectionInfo;
class VORNUgSectionInfo;
class VORNUgReadBaseEntity;
class VORNUgSolidFaceEdgeRecord;
class VORNUgReadFeatureRecord;

namespace vornug {

struct AttributeTables;

// What a record family may ask of the reader that runs it, besides its cursor and its own area's tables: the walk
// over the objects of a class in the current section, filing what it builds, the colour and layer lookups, the
// directory, and the few lookups of other areas named here. A family holds no reader.
class FilingContext {
 public:
  // One object of a walked class: a cursor at its first byte, bounded by its end, and its object number.
  using ObjectReader = std::function<void(RecordCursor& in, int objectNumber)>;

  explicit FilingContext(VORNUgDataReader& reader) : reader_(reader) {}

  // The file's version index.
  int version() const;
  // The reader has a stream to read from.
  bool readable() const;

  // The class walk over the current section: every object of the class of the kind, in order.
  void ReadClass(Kind kind, const ObjectReader& perObject);
  // The current section holds a class of the kind.
  bool HasClass(Kind kind) const;
  int CountObjects(Kind kind) const;
  // The preferred kind when the current section holds its class, else the fallback.
  Kind KindPresent(Kind preferred, Kind fallback) const { return HasClass(preferred) ? preferred : fallback; }
  // A cursor over one object of the current section, bounded by its end; none for a number outside the section.
  std::optional<RecordCursor> CursorAt(int objectNumber);
  // A cursor at the stream's position, bounded by the end of the object (-1: of the object that holds the position,
  // else of the section); none without a stream or a current section.
  // The class name, when given, outlives the cursor and names the object in reports.
  std::optional<RecordCursor> CursorHere(int objectNumber = -1, const VORNString* className = nullptr);

  // A cursor at a position relative to the current section's data start, bounded by the section's end; none without
  // a stream or a current section, or for a position outside the section.
  std::optional<RecordCursor> CursorInSection(long position);

  // Filing.
  // Files the entity under its object number; a number already filed keeps its first entity.
  void File(int objectNumber, VORNUgReadBaseEntity* entity);
  // Files a face or edge record whose entity is made when first asked for, in the same way.
  void FileFaceOrEdge(int objectNumber, const VORNUgSolidFaceEdgeRecord& record);
  // The record-manager id of an object of the current section; -1 when it has none.
  int RmObjectId(int objectNumber) const;
  bool IsValidObjectLink(int objectNumber) const;
  // A link to an object of the current section, as a record would hold it.
  Link LinkTo(int objectNumber) const;

  // Lookups.
  // Red, green and blue (0 to 1) of a colour number; null when the colour table has none.
  const double* Colour(int colourNumber) const;
  // Whether a layer (1 to 256) is visible; solid bodies ask with the solid-body rule.
  bool LayerVisible(int layer, bool solidBodyRule) const;
  // The directory entry of a section id; null when there is none.
  VORNUgPrtSectionInfo* Section(int id) const;
  // The tables that the record head files an object's properties and record areas into.
  AttributeTables& HeadTables();

  // The assembly's lookups: the current section, the record-manager section's name (the part's own name), the
  // file's length units per metre and its NX version text, and another stream of the part's container (null when
  // there is none).
  const VORNUgSectionInfo* CurrentSection() const;
  // The current section with its external-reference table read (null when there is none).
  const VORNUgSectionInfo* CurrentSectionWithExternalReferences();
  const VORNUgSectionInfo* OccurrenceSection() const;
  VORNString PartName() const;
  double ScaleFactor() const;
  VORNString VersionString() const;
  std::unique_ptr<VORNUgMemStream> ContainerStream(const VORNString& name) const;
  // The object's user properties say "UG GEOMETRY" = "NO" (any case).
  bool GeometryHidden(int objectNumber) const;

  // Lookups of other areas.
  // What the part-history feature record filed under an entity id says of that entity: its class, the display name
  // it gives the id (empty for none) and whether it is suppressed; none when no feature record names the id.
  struct FeatureNaming {
    VORNString className;
    // The record's own text, or an empty one: it lives as long as the record.
    const VORNString& name;
    bool suppressed = false;
  };
  std::optional<FeatureNaming> FeatureRecordFor(int entityId) const;
  // The feature (CMOD) section is loaded and one of its external references carries the record-manager id.
  bool FeatureSectionReferences(int rmId) const;
  // The part is an assembly.
  bool IsAssembly() const;
  // The material of a physical-material object becomes that of a Parasolid section: false when it is no material.
  bool FileSectionMaterial(int materialObject, int sectionId);
  // The directory entry of the section whose solid body the record at the object number is; null when it is none.
  VORNUgPrtSectionInfo* SolidBodySection(int objectNumber) const;
  // The free points read so far, in registration order.
  const VORNDynamicArray<VORNUgFreePointHandle>& FreePoints() const;
  // The names of the reference sets that hold an object, from its links or the sets' contents; false when none.
  bool ReferenceSetsOf(int objectNumber, const VORNDynamicArray<int>& links, VORNDynamicArray<VORNString>& names) const;
  // The record-manager id that the current section's own id table gives an object; -1 when it has none.
  int SectionRmObjectId(int objectNumber) const;
  // The external-reference id that an object link of the current section denotes; -1 when it denotes none.
  int ExternalReferenceId(int link) const;
  // The feature record that named an entity id; null when none did.
  const VORNUgReadFeatureRecord* FeatureRecordOf(int id) const;
  // Records a plane of a datum coordinate system as a default workplane.
  void AddDefaultWorkplaneID(int id);
  // The entity id is a plane of a datum coordinate system, or the first id a point feature named.
  bool IsDefaultWorkplane(int id) const;
  bool IsReferencePoint(int id) const;
  // The class name is that of a tolerance feature (or of one of its instances).
  bool IsTolFeatTypeClass(const VORNString& className) const;
  // The reader itself, for the record holders that the exporters ask through it (a view lists the annotations built
  // from its PMI records); a family reads nothing through it.
  VORNUgDataReader& HolderReader() const { return reader_; }
  // The class walk over another section (VORNUgDataReader::SectionKind), current meanwhile; nothing when it is not
  // loaded.
  void ReadClassInSection(int sectionKind, Kind kind, const ObjectReader& perObject);
  // The record entity filed under the number of the object a record links to, found without a cast. The faces, edges
  // and transforms kept apart are not looked for: a view, the one that asks, takes none of them from its links.
  VORNUgReadBaseEntity* LinkedRecord(const RecordCursor& in, int link) const;
  // The record entity filed for the record-manager object with the RM id; null when there is none.
  VORNUgReadBaseEntity* RecordManagerEntity(int rmId) const;
  // The record entities of several RM ids, each as RecordManagerEntity gives it, found in one pass over the
  // record-manager section; empty without that section.
  std::unordered_map<int, VORNUgReadBaseEntity*> RecordManagerEntities(std::vector<int> rmIds) const;
  // Runs `body` with the CMOD section current, loaded and with its external references read, and makes the
  // record-manager section current again; false when the section cannot be loaded.
  bool InCmodSection(const std::function<void()>& body);
  // The assembly cuts of the CMOD section's records become the reader's list (ProcessAssemblyCutFeature).
  void ProcessAssemblyCuts(const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& cuts);
  // A body's own density (kg/mm³ as the material tables keep it) for a Parasolid section that has no material yet;
  // false when it has one.
  bool FileDefaultDensity(int sectionId, double density);

 private:
  VORNUgDataReader& reader_;
};

}  // namespace vornug
