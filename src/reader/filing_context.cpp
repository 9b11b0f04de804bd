/*
 * Gives the code that files records a narrow way into the data reader: forwarded lookups, cursors
 * bounded to an object or a section, and access to the tables that take what is filed. The cursors
 * are built on the reader's one stream, and several lookups depend on its current section, so the
 * order of calls matters. ReadClassInSection and InCmodSection change the current section around a
 * callback; calls made inside it that ask for the current section get the new one. Absence is
 * reported by the return value: an empty optional, a null pointer, false or -1.
 */
#include "reader/filing_context.h"

#include <algorithm>
#include <set>

#include "file/mem_stream.h"
#include "attributes/attribute_objects.h"
#include "features/feature_tables.h"
#include "file/section_info.h"
#include "geometry/geometry_tables.h"
#include "vornug/attributes/property.h"
#include "vornug/attributes/material.h"
#include "vornug/features/feature_record.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

int FilingContext::version() const { return reader_.GetVersion(); }

bool FilingContext::IsTolFeatTypeClass(const VORNString& className) const {
  return reader_.IsTolFeatTypeClass(className);
}

bool FilingContext::readable() const { return reader_.GetStream() != nullptr; }

void FilingContext::ReadClass(Kind kind, const ObjectReader& perObject) { reader_.ReadClass(kind, perObject); }

// Looks up the name the kind has in this file version; it does not count objects, which is left to
// CountObjects.
bool FilingContext::HasClass(Kind kind) const {
  return reader_.FindIndexInClassNameArray(ClassNameOf(kind, reader_.GetVersion())) >= 0;
}

int FilingContext::CountObjects(Kind kind) const { return reader_.CountObjectsOfKind(kind); }

// Moves the stream to the object's start and bounds the cursor by the object's end. The offset is
// set only after all the checks pass, so this function does not move the stream when it returns
// nothing.
std::optional<RecordCursor> FilingContext::CursorAt(int objectNumber) {
  VORNUgMemStream* stream = reader_.GetStream();
  long start = 0;
  long end = -1;
  if (!stream || !stream->IsStreamValid() || !reader_.Catalog().ObjectBounds(objectNumber, start, end)) return {};
  stream->SetOffsetAt(start);
  return std::optional<RecordCursor>(std::in_place, *stream, reader_.GetVersion(), &reader_.Catalog(), objectNumber,
                                     end);
}

// Reads on from where the stream stands: the start that ObjectBounds fills is not used. The object
// number gives the end, and when it has no bounds the end is worked out from the stream's
// position.
std::optional<RecordCursor> FilingContext::CursorHere(int objectNumber, const VORNString* className) {
  VORNUgMemStream* stream = reader_.GetStream();
  const VORNUgSectionInfo* section = reader_.GetCurrentSection();
  if (!stream || !stream->IsStreamValid() || !section) return {};
  long start = 0;
  long end = -1;
  if (!reader_.Catalog().ObjectBounds(objectNumber, start, end)) {
    // The next object that starts after the position ends the one that holds it.
    const long here = stream->GetOffset() - section->GetDataStart();
    // The section's end holds when no object starts later. The whole list is searched for the
    // nearest start, so its order does not matter: with data at 1000, positions 0, 40 and 90 and
    // the stream at 1050, here is 50 and the end becomes 1090.
    end = section->GetSectionEnd();
    for (const long position : section->GetObjectPositions()) {
      if (position > here) end = std::min(end, section->GetDataStart() + position);
    }
  }
  return std::optional<RecordCursor>(std::in_place, *stream, reader_.GetVersion(), &reader_.Catalog(), objectNumber,
                                     end, className);
}

// position counts from the section's data start. The cursor belongs to no object, hence -1, and
// may run to the section's end. With data from 1000 to a section end of 1200, position 199 is
// accepted and 200 is not.
std::optional<RecordCursor> FilingContext::CursorInSection(long position) {
  VORNUgMemStream* stream = reader_.GetStream();
  const VORNUgSectionInfo* section = reader_.GetCurrentSection();
  if (!stream || !stream->IsStreamValid() || !section || position < 0) return {};
  const long start = section->GetDataStart() + position;
  if (start >= section->GetSectionEnd()) return {};
  stream->SetOffsetAt(start);
  return std::optional<RecordCursor>(std::in_place, *stream, reader_.GetVersion(), &reader_.Catalog(), -1,
                                     section->GetSectionEnd());
}

const VORNUgSectionInfo* FilingContext::CurrentSection() const { return reader_.GetCurrentSection(); }

const VORNUgSectionInfo* FilingContext::CurrentSectionWithExternalReferences() {
  VORNUgSectionInfo* const section = reader_.GetCurrentSection();
  if (section) section->ReadExternalReferences();
  return section;
}

const VORNUgSectionInfo* FilingContext::OccurrenceSection() const {
  return reader_.GetSectionInfo(VORNUgDataReader::kOccurrence);
}

VORNString FilingContext::PartName() const {
  const VORNUgSectionInfo* recordManager = reader_.GetSectionInfo(VORNUgDataReader::kRecordManager);
  return recordManager ? recordManager->GetName() : VORNString();
}

double FilingContext::ScaleFactor() const { return reader_.GetScaleFactor(); }

VORNString FilingContext::VersionString() const { return reader_.GetVersionString(); }

std::unique_ptr<VORNUgMemStream> FilingContext::ContainerStream(const VORNString& name) const {
  VORNUgMemStream* stream = reader_.GetStream();
  return stream ? stream->GetStream(reader_.GetFilePath(), name) : nullptr;
}

// Hidden only when the property's value is exactly "no" in any mix of case. A missing property, a
// failed lookup or a longer value such as "none" leaves the geometry shown.
bool FilingContext::GeometryHidden(int objectNumber) const {
  VORNUgUserPropertiesHandle properties;
  if (GetUserPropertiesFromGivenObjet(reader_.Attributes(), objectNumber, properties).IsFailure() || !properties) {
    return false;
  }
  VORNString value;
  if (properties->GetUgGeometryPropertyValue(value).IsFailure()) return false;
  const std::string text = value.ToUtf8();
  return text.size() == 2 && (text[0] == 'N' || text[0] == 'n') && (text[1] == 'O' || text[1] == 'o');
}

void FilingContext::File(int objectNumber, VORNUgReadBaseEntity* entity) {
  reader_.AddToPosUgEntityMap(objectNumber, entity);
}

void FilingContext::FileFaceOrEdge(int objectNumber, const VORNUgSolidFaceEdgeRecord& record) {
  GeometryTables& geometry = *reader_.geometry_tables_;
  // An object number already filed as an entity or held as a plain transform keeps that; the face
  // or edge record is then dropped.
  if (reader_.positionToEntity_.Find(objectNumber) || geometry.plainTransforms.Holds(objectNumber)) return;
  geometry.faceEdgesByPosition.Add(objectNumber, record);
}

int FilingContext::RmObjectId(int objectNumber) const { return reader_.GetRmObjectId(objectNumber); }

bool FilingContext::IsValidObjectLink(int objectNumber) const { return reader_.IsValidObjectLink(objectNumber); }

Link FilingContext::LinkTo(int objectNumber) const { return Link(objectNumber, &reader_.Catalog()); }

const double* FilingContext::Colour(int colourNumber) const { return reader_.GetRGBFromColorTable(colourNumber); }

bool FilingContext::LayerVisible(int layer, bool solidBodyRule) const {
  return reader_.IsThisLayerVisible(layer, solidBodyRule);
}

VORNUgPrtSectionInfo* FilingContext::Section(int id) const {
  VORNUgPrtSectionInfo* section = nullptr;
  return reader_.FindSection(id, section) ? section : nullptr;
}

AttributeTables& FilingContext::HeadTables() { return reader_.Attributes(); }


std::optional<FilingContext::FeatureNaming> FilingContext::FeatureRecordFor(int entityId) const {
  const VORNUgReadFeatureRecord* record = FeatureRecordOf(entityId);
  if (!record) return std::nullopt;
  // Static, so that one empty name serves every call. An entity whose record holds no name for it
  // still gets a result, with this name.
  static const VORNString kNoName;
  const VORNString* name = record->AttribNameOf(entityId);
  return FeatureNaming{record->GetClassNameW(), name ? *name : kNoName, record->GetSupressedFlag()};
}

bool FilingContext::FeatureSectionReferences(int rmId) const {
  const VORNUgSectionInfo* cmod = reader_.GetSectionInfo(3);
  return cmod && cmod->HasExternalReferenceId(rmId);
}

bool FilingContext::IsAssembly() const { return reader_.IsAssembly(); }

bool FilingContext::FileSectionMaterial(int materialObject, int sectionId) {
  return reader_.FillSectionIDVsMaterialPropertiesMap(materialObject, sectionId) == kVORNSuccess;
}

VORNUgPrtSectionInfo* FilingContext::SolidBodySection(int objectNumber) const {
  VORNUgPrtSectionInfo* const* section = reader_.Geometry().solidBodySections.Lookup(objectNumber);
  // The table stores pointers, so Lookup gives a pointer to a pointer: the outer one only tells
  // whether the object has an entry.
  return section ? *section : nullptr;
}

const VORNDynamicArray<VORNUgFreePointHandle>& FilingContext::FreePoints() const { return reader_.GetFreePoints(); }

bool FilingContext::ReferenceSetsOf(int objectNumber, const VORNDynamicArray<int>& links,
                                    VORNDynamicArray<VORNString>& names) const {
  return reader_.FixAssemblyReferenceSetLinks(objectNumber, links, names);
}

int FilingContext::SectionRmObjectId(int objectNumber) const {
  const VORNUgSectionInfo* section = reader_.GetCurrentSection();
  return section ? section->GetRmObjectId(objectNumber) : -1;
}

int FilingContext::ExternalReferenceId(int link) const {
  const VORNUgSectionInfo* section = reader_.GetCurrentSection();
  return section ? section->GetExternalReferenceId(link) : -1;
}

// The pointer is borrowed from the handle in the table and does not keep the record alive.
const VORNUgReadFeatureRecord* FilingContext::FeatureRecordOf(int id) const {
  // Every wireframe entity asks, and most are named by no record: the table is looked in without a handle taken.
  const auto& records = reader_.feature_tables_->recordById;
  const auto it = records.find(id);
  return it != records.end() ? it->second.Get() : nullptr;
}

void FilingContext::AddDefaultWorkplaneID(int id) { reader_.AddDefaultWorkplaneID(id); }

bool FilingContext::IsDefaultWorkplane(int id) const { return reader_.GetDefaultWorkplaneIDs().contains(id); }

bool FilingContext::IsReferencePoint(int id) const {
  // The set is gathered anew at each call, so asking for many ids repeats that work.
  std::set<int> ids;
  reader_.GetRefPointFeatures(ids);
  return ids.contains(id);
}

// Runs perObject with the other section current, then brings back the section that was current
// before. It loads nothing: a section that is missing or has no objects is passed over and
// perObject is not called.
void FilingContext::ReadClassInSection(int sectionKind, Kind kind, const ObjectReader& perObject) {
  VORNUgSectionInfo* const previous = reader_.current_;
  VORNUgSectionInfo* const section = reader_.GetSectionInfo(sectionKind);
  if (!section || section->GetObjectCount() == 0) return;
  reader_.MakeCurrent(section);
  reader_.ReadClass(kind, perObject);
  reader_.MakeCurrent(previous);
}

// Null also when the link names an object that has not been filed yet, so the target has to be
// filed before the record that links to it is resolved.
VORNUgReadBaseEntity* FilingContext::LinkedRecord(const RecordCursor& in, int link) const {
  if (!in.catalog() || !in.linkTo(link).isObject()) return nullptr;
  const VORNUgReadBaseEntityHandle* entity = reader_.positionToEntity_.Find(link);
  return entity ? entity->Get() : nullptr;
}

// Goes from the id to the object index and from there to the entity. The local handle ends with
// the call, so the pointer stays good only while another handle holds the entity.
VORNUgReadBaseEntity* FilingContext::RecordManagerEntity(int rmId) const {
  const VORNUgSectionInfo* section = reader_.GetSectionInfo(VORNUgDataReader::kRecordManager);
  if (!section) return nullptr;
  VORNUgReadBaseEntityHandle entity;
  if (!reader_.GetEntityHandlefromObjectMap(section->GetObjectIndexFromRmId(rmId), entity)) return nullptr;
  return entity.Get();
}

// Answers many ids in one pass over the section's objects instead of one search per id. rmIds is
// taken by value because it is sorted here.
std::unordered_map<int, VORNUgReadBaseEntity*> FilingContext::RecordManagerEntities(std::vector<int> rmIds) const {
  std::unordered_map<int, VORNUgReadBaseEntity*> entities;
  const VORNUgSectionInfo* section = reader_.GetSectionInfo(VORNUgDataReader::kRecordManager);
  if (!section) return entities;
  std::sort(rmIds.begin(), rmIds.end());
  // The binary search needs the sorted order, and left has to count each id once. A request for 7,
  // 3, 7 becomes 3, 7 with left at 2; over objects with ids 5, 7, 3, 7 the pass ends after object
  // 2.
  rmIds.erase(std::unique(rmIds.begin(), rmIds.end()), rmIds.end());
  // The first object that bears each id; -1 names none, as for an id that no object bears.
  std::vector<int> objects(rmIds.size(), -1);
  std::size_t left = rmIds.size();
  for (int object = 0; left > 0 && object < section->GetNoOfRmObjectIds(); ++object) {
    const int id = section->GetRmObjectId(object);
    const auto it = std::lower_bound(rmIds.begin(), rmIds.end(), id);
    // An object whose id is -1 is never matched, even when -1 is among the ids asked for.
    if (id == -1 || it == rmIds.end() || *it != id) continue;
    int& first = objects[static_cast<std::size_t>(it - rmIds.begin())];
    if (first == -1) {
      first = object;
      --left;
    }
  }
  for (std::size_t k = 0; k < rmIds.size(); ++k) {
    VORNUgReadBaseEntityHandle entity;
    // Each id asked for gets an entry, null when no entity is found. Without a record-manager
    // section the map is empty instead, so callers cannot count on a key being there.
    entities.emplace(rmIds[k], reader_.GetEntityHandlefromObjectMap(objects[k], entity) ? entity.Get() : nullptr);
  }
  return entities;
}

// Loads the section if it holds no objects yet, and has its external references read before body
// runs. False means that body was not called. Unlike ReadClassInSection it ends with the
// record-manager section current, whatever was current before.
bool FilingContext::InCmodSection(const std::function<void()>& body) {
  VORNUgSectionInfo* const cmod = reader_.GetSectionInfo(VORNUgDataReader::kCmod);
  if (!cmod) return false;
  if (cmod->GetObjectCount() == 0 && !reader_.LoadSection(VORNUgDataReader::kCmod, reader_.compressed_)) return false;
  reader_.SwitchSection(VORNUgDataReader::kCmod);
  reader_.SetCompactMode(reader_.compressed_);
  cmod->ReadExternalReferences();
  body();
  reader_.SwitchSection(VORNUgDataReader::kRecordManager);
  return true;
}

void FilingContext::ProcessAssemblyCuts(const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& cuts) {
  reader_.ProcessAssemblyCutFeature(cuts);
}

// A section that already has material properties keeps them, so the defaults belong after the
// materials have been filed. True only when the density was added.
bool FilingContext::FileDefaultDensity(int sectionId, double density) {
  VORNUgMaterialProperties existing;
  if (reader_.GetBodyMaterialProperties(sectionId, existing) == kVORNSuccess) return false;
  VORNUgMaterialProperties values;
  values.SetMaterialDensity(density);
  return reader_.AddDefaultDensity(sectionId, values) == kVORNSuccess;
}

}  // namespace vornug
