#include "reader/filing_context.h"

#include <algorithm>

#include "file/mem_stream.h"
#include "attributes/attribute_objects.h"
#include "file/section_info.h"
#include "vornug/attributes/property.h"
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

bool FilingContext::FileSectionMaterial(int materialObject, int sectionId) {
  return reader_.FillSectionIDVsMaterialPropertiesMap(materialObject, sectionId) == kVORNSuccess;
}

bool FilingContext::ReferenceSetsOf(int objectNumber, const VORNDynamicArray<int>& links,
                                    VORNDynamicArray<VORNString>& names) const {
  return reader_.FixAssemblyReferenceSetLinks(objectNumber, links, names);
}

}  // namespace vornug
