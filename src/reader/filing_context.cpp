#include "reader/filing_context.h"

#include <algorithm>

#include "file/mem_stream.h"
#include "file/section_info.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

int FilingContext::version() const { return reader_.GetVersion(); }

bool FilingContext::readable() const { return reader_.GetStream() != nullptr; }

void FilingContext::ReadClass(Kind kind, const ObjectReader& perObject) { reader_.ReadClass(kind, perObject); }

bool FilingContext::HasClass(Kind kind) const {
  return reader_.FindIndexInClassNameArray(ClassNameOf(kind, reader_.GetVersion())) >= 0;
}

int FilingContext::CountObjects(Kind kind) const { return reader_.CountObjectsOfKind(kind); }

std::optional<RecordCursor> FilingContext::CursorAt(int objectNumber) {
  VORNUgMemStream* stream = reader_.GetStream();
  long start = 0;
  long end = -1;
  if (!stream || !stream->IsStreamValid() || !reader_.Catalog().ObjectBounds(objectNumber, start, end)) return {};
  stream->SetOffsetAt(start);
  return std::optional<RecordCursor>(std::in_place, *stream, reader_.GetVersion(), &reader_.Catalog(), objectNumber,
                                     end);
}

std::optional<RecordCursor> FilingContext::CursorHere(int objectNumber, const VORNString* className) {
  VORNUgMemStream* stream = reader_.GetStream();
  const VORNUgSectionInfo* section = reader_.GetCurrentSection();
  if (!stream || !stream->IsStreamValid() || !section) return {};
  long start = 0;
  long end = -1;
  if (!reader_.Catalog().ObjectBounds(objectNumber, start, end)) {
    // The next object that starts after the position ends the one that holds it.
    const long here = stream->GetOffset() - section->GetDataStart();
    end = section->GetSectionEnd();
    for (const long position : section->GetObjectPositions()) {
      if (position > here) end = std::min(end, section->GetDataStart() + position);
    }
  }
  return std::optional<RecordCursor>(std::in_place, *stream, reader_.GetVersion(), &reader_.Catalog(), objectNumber,
                                     end, className);
}

void FilingContext::File(int objectNumber, VORNUgReadBaseEntity* entity) {
  reader_.AddToPosUgEntityMap(objectNumber, entity);
}

int FilingContext::RmObjectId(int objectNumber) const { return reader_.GetRmObjectId(objectNumber); }

bool FilingContext::IsValidObjectLink(int objectNumber) const { return reader_.IsValidObjectLink(objectNumber); }

const double* FilingContext::Colour(int colourNumber) const { return reader_.GetRGBFromColorTable(colourNumber); }

bool FilingContext::LayerVisible(int layer, bool solidBodyRule) const {
  return reader_.IsThisLayerVisible(layer, solidBodyRule);
}

VORNUgPrtSectionInfo* FilingContext::Section(int id) const {
  VORNUgPrtSectionInfo* section = nullptr;
  return reader_.FindSection(id, section) ? section : nullptr;
}

AttributeTables& FilingContext::HeadTables() { return reader_.Attributes(); }

double FilingContext::ScaleFactor() const { return reader_.GetScaleFactor(); }

std::optional<FilingContext::FeatureNaming> FilingContext::FeatureRecordFor(int) const {
  // GAP(features): the entity id -> feature record map (GetFromIdToFeatureRecordMap, with the record's class name,
  // GetAttribNameFromMap and GetSupressedFlag) is filled by the feature reader; until it is, no record names an id.
  return std::nullopt;
}

bool FilingContext::IsDefaultWorkplane(int) const {
  // GAP(features): the default workplane ids recorded by the datum coordinate-system feature records.
  return false;
}

bool FilingContext::FeatureSectionReferences(int rmId) const {
  const VORNUgSectionInfo* cmod = reader_.GetSectionInfo(3);
  return cmod && cmod->HasExternalReferenceId(rmId);
}

bool FilingContext::IsAssembly() const { return reader_.IsAssembly(); }

bool FilingContext::FileSectionMaterial(int materialObject, int sectionId) {
  return reader_.FillSectionIDVsMaterialPropertiesMap(materialObject, sectionId) == kVORNSuccess;
}

bool FilingContext::ReferenceSetsOf(int objectNumber, const VORNDynamicArray<int>& links,
                                    VORNDynamicArray<VORNString>& names) const {
  return reader_.FixAssemblyReferenceSetLinks(objectNumber, links, names);
}

}  // namespace vornug
