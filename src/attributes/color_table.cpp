#include "attributes/color_table.h"

#include <utility>

#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// The least an entry of the old colour list takes: a Short, three Doubles and the name flag, one byte each when
// compressed.
constexpr int kColorEntryMinBytes = 5;

void ReadColorList(RecordCursor& in, AttributeTables& tables) {
  ReadAttribIndexArray(in);
  in.skip(Int, Char);
  const int n = in.count(kColorEntryMinBytes);
  for (int i = 0; i < n && !in.exhausted(); ++i) {
    if (i > 0 || in.version() == 11) in.skip(Int);
    in.skip(Short);
    const double red = in.f64();
    const double green = in.f64();
    const double blue = in.f64();
    VORNString name;
    if (in.flag()) {
      const int length = in.i32();
      if (length > 0) name = in.chars(in.bounded(length));
    }
    if (i > 0) tables.colors.Add(i, VORNUgColorHandle(new VORNUgColor(std::move(name), i, red, green, blue)));
  }
}

}  // namespace

void ReadRmEntity(RecordCursor& in, AttributeTables& tables) {
  if (in.version() < kColorAreasVersion) {
    ReadColorList(in, tables);
    return;
  }
  short revision = 0;
  int pointerCount = 0;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  // The colour definitions stand in the object's complex record areas, which this walk enters in the table.
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, tables, ids, in.object(), links, name, view, true, nullptr, pointerCount);
}

const double* GetRGBFromColorTable(const AttributeTables& tables, int colourNumber) {
  const VORNUgColorHandle* color = tables.colors.Lookup(colourNumber);
  return color && color->IsValid() ? (*color)->GetRGB() : nullptr;
}

}  // namespace vornug


namespace vornug {

void ReadRmEntities(FilingContext& context, AttributeTables& tables) {
  // Older files keep the colour table in the third RM-entity object.
  constexpr int kColorObject = 2;
  if (!context.readable() || context.CountObjects(Kind::RmEntity) <= kColorObject) return;
  int i = 0;
  context.ReadClass(Kind::RmEntity, [&](RecordCursor& in, int) {
    if (i++ == kColorObject) ReadRmEntity(in, tables);
  });
}

void ReadCOLOR_tableSection(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::ColorTable, [&](RecordCursor& in, int) { ReadRmEntity(in, tables); });
}

}  // namespace vornug

const double* VORNUgDataReader::GetRGBFromColorTable(int colourNumber) const {
  return vornug::GetRGBFromColorTable(Attributes(), colourNumber);
}
