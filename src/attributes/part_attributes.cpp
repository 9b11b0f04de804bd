// The part's own attribute objects and the reader's face and entity tables they fill.

#include "attributes/entity_attributes.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

void ReadEsPartAttributes(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::ESPartAtribute, [&](RecordCursor& in, int objectNumber) {
    // The attribute walk files the object's properties as a property set of the part.
    VORNDynamicArray<int> links;
    VORNString name;
    int view = 0;
    short revision = 0;
    ReadIndexArrayAndUgEntityAttribute(in, tables, objectNumber, links, name, view, revision, true, nullptr);
  });
}

}  // namespace vornug

const VORNHashMap<int, std::array<double, 4>>& VORNUgDataReader::GetFaceColorMap() const {
  return Attributes().faceColors;
}

const VORNHashMap<int, VORNString>& VORNUgDataReader::GetEntityNameMap() const { return Attributes().entityNames; }

const VORNDynamicArray<VORNString>& VORNUgDataReader::GetPartAttributeArray() const {
  return Attributes().partAttributeTexts;
}
