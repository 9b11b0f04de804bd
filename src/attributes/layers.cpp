#include "attributes/layers.h"

#include <algorithm>

#include "attributes/attribute_objects.h"
#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/record_area_dispatch.h"
#include "attributes/value_readers.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/attributes/record_area.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

std::uint32_t LayerMask(int layer) { return std::uint32_t{1} << (layer % 32); }

bool BitSet(int word, int layer) {
  const std::uint32_t mask = LayerMask(layer);
  return (static_cast<std::uint32_t>(word) & mask) == mask;
}

void SetLayerTable(AttributeTables& tables, const VORNDynamicArray<int>& words) {
  for (std::size_t i = 0; i < words.size() && i < tables.layerTable.size(); ++i) {
    tables.layerList.push_back(words[i]);
    tables.layerTable[i] = words[i];
  }
}

// Newer layer-parameter objects that listed no layer area keep the table at their end: four Shorts, then the words.
void ReadLayerTableTail(RecordCursor& in, AttributeTables& tables) {
  in.skip(4 * Short);
  VORNDynamicArray<int> words;
  for (int i = 0; i < kLayerWords && !in.exhausted(); ++i) words.push_back(static_cast<int>(in.u32()));
  SetLayerTable(tables, words);
}

}  // namespace

bool IsThisLayerVisible(const AttributeTables& tables, int version, int layer, bool solidBodyRule) {
  if (layer < kFirstLayer || layer > kLastLayer) {
    ReportFileAssertion(kDataReaderSource);
    return false;
  }
  const int word = layer / 32;
  const int w = solidBodyRule ? tables.layerTable[static_cast<std::size_t>(word)]
                              : (static_cast<std::size_t>(word) < tables.layerList.size() ? tables.layerList[word] : 0);
  if (BitSet(w, layer)) return true;
  return version >= kSolidBodyRunVersion && solidBodyRule && word + kLayerRun < kLayerWords &&
         BitSet(tables.layerTable[static_cast<std::size_t>(word + kLayerRun)], layer);
}

VORNDynamicArray<int> CategoryLayers(const VORNDynamicArray<int>& words) {
  VORNDynamicArray<int> layers;
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
    const std::size_t word = static_cast<std::size_t>(layer / 32);
    if (word < words.size() && BitSet(words[word], layer)) layers.push_back(layer);
  }
  return layers;
}

void AddLayerFilter(AttributeTables& tables, const VORNDynamicArray<int>& layers, const VORNString& name) {
  if (layers.empty()) return;
  if (static_cast<int>(layers.size()) == kLastLayer) {
    tables.layerFilters.emplace_back(0, VORNDynamicArray<int>{}, name, false, VORNLayerFilterC::kAllLayers);
    return;
  }
  VORNDynamicArray<int> sorted = layers;
  std::sort(sorted.begin(), sorted.end());
  tables.layerFilters.emplace_back(static_cast<int>(sorted.size()), std::move(sorted), name, false,
                                   VORNLayerFilterC::kListedLayers);
}

void ReadEsBaseParameter(RecordCursor& in, AttributeTables& tables, Kind kind) {
  const bool layerParameter = kind == Kind::Layer_parameter;
  const bool category = kind == Kind::Layer_category;
  const int object = in.object();
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  VORNDynamicArray<int> categoryLayers;
  VORNString categoryName;
  int pointers = 0;

  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const int id = *it;
    // An id outside the class table leaves nothing known of the blocks that follow.
    if (id < 0 || id > ClassCount(in)) return;
    if (ClassIs(in, id, Kind::OmOptPointerValue)) {
      if (++pointers == 2) ReadUserPropertiesFromAttributes(in, object, tables, in.version(), nullptr);
      continue;
    }
    if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
      ReadOmOptDoubleValues(in, object, nullptr);
      continue;
    }
    if (!ClassIsAny(in, id,
                    {Kind::DoubleRecordArea, Kind::IntRecordArea, Kind::OneIntRecordArea, Kind::OneLinkRecordArea,
                     Kind::LinkRecordArea, Kind::OneComplexRecordArea, Kind::OneOneWayFlinkRa,
                     Kind::ComplexRecordArea, Kind::StringRecordArea})) {
      // A class this object cannot hold: its block is unknown, so nothing is read for it.
      ReportFileAssertion(kDataReaderSource);
      continue;
    }
    in.u32();
    if (ClassIs(in, id, Kind::DoubleRecordArea)) {
      int n = 0;
      VORNDynamicArray<double> values;
      ReadDoubleRecordArea(in, object, in.version(), n, values);
    } else if (ClassIs(in, id, Kind::IntRecordArea)) {
      int n = 0;
      VORNDynamicArray<int> values;
      ReadIntRecordArea(in, object, n, values);
      // Only the layer parameter states the layer table; a category's words are its own layers.
      if (layerParameter && n == kLayerWords) SetLayerTable(tables, values);
      if (category) categoryLayers = CategoryLayers(values);
    } else if (ClassIs(in, id, Kind::OneIntRecordArea)) {
      ReadOneIntRecordArea(in, object);
    } else if (ClassIs(in, id, Kind::OneLinkRecordArea)) {
      in.link(false);
    } else if (ClassIs(in, id, Kind::LinkRecordArea)) {
      VORNDynamicArray<int> links;
      ReadLinkRecordArea(in, object, links, in.version(), false);
    } else if (ClassIs(in, id, Kind::OneOneWayFlinkRa)) {
      ReadOneOneWayFlinkRa(in, object);
    } else if (ClassIs(in, id, Kind::StringRecordArea)) {
      ReadStringRecordArea(in, object);
    } else if (ClassIs(in, id, Kind::OneComplexRecordArea)) {
      const VORNUgRM_one_complex_record_areaHandle area(new VORNUgRM_one_complex_record_area(in, object));
      categoryName = area->GetNameRecordValue();
    } else {
      // A complex area: its colour definitions enter the colour table; its properties are not the layers'.
      bool rsinst = false;
      VORNDynamicArray<VORNUgPropertyHandle> properties;
      ReadRM_complex_record_areaNew(in, tables, object, rsinst, properties);
    }
  }

  if (layerParameter && tables.layerList.empty() && in.version() >= 39) ReadLayerTableTail(in, tables);
  AddLayerFilter(tables, categoryLayers, categoryName);
}

}  // namespace vornug


namespace vornug {

void ReadEsBaseParameters(FilingContext& context, AttributeTables& tables) {
  // With this many base-parameter objects, the layer states are in the first one that holds them.
  constexpr int kManyBaseParameters = 9;
  if (!context.readable() || !context.HasClass(Kind::ES_base_parameter)) return;
  if (context.CountObjects(Kind::ES_base_parameter) < kManyBaseParameters) {
    context.ReadClass(Kind::Layer_parameter,
                      [&](RecordCursor& in, int) { ReadEsBaseParameter(in, tables, Kind::Layer_parameter); });
    return;
  }
  context.ReadClass(Kind::ES_base_parameter, [&](RecordCursor& in, int) {
    if (tables.layerList.empty()) ReadEsBaseParameter(in, tables, Kind::Layer_parameter);
  });
}

void ReadLAYER_categorySection(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::Layer_category,
                    [&](RecordCursor& in, int) { ReadEsBaseParameter(in, tables, Kind::Layer_category); });
}

}  // namespace vornug

const VORNDynamicArray<VORNLayerFilterC>& VORNUgDataReader::GetLayerFilterList() const {
  return Attributes().layerFilters;
}

bool VORNUgDataReader::IsThisLayerVisible(int layer, bool solidBodyRule) const {
  return vornug::IsThisLayerVisible(Attributes(), GetVersion(), layer, solidBodyRule);
}
