#include "attributes/layers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/families.h"
#include "attributes/record_head.h"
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
  const auto n = static_cast<std::ptrdiff_t>(std::min(words.size(), tables.layerTable.size()));
  tables.layerList.insert(tables.layerList.end(), words.begin(), words.begin() + n);
  std::copy_n(words.begin(), n, tables.layerTable.begin());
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

namespace {

// Layer n is bit n % 32 of word n / 32: the words that can hold a layer.
constexpr std::size_t kLastLayerWord = kLastLayer / 32;
std::size_t LayerWordCount(const VORNDynamicArray<int>& words) { return std::min(words.size(), kLastLayerWord + 1); }

// The number of layers that a category's words hold: their set bits, less those that stand for no layer.
std::size_t CategoryLayerCount(const VORNDynamicArray<int>& words) {
  const std::size_t wordCount = LayerWordCount(words);
  const auto bitsOf = [&](std::size_t w) { return static_cast<std::uint32_t>(words[w]); };
  std::size_t set = 0;
  for (std::size_t w = 0; w < wordCount; ++w) set += static_cast<std::size_t>(std::popcount(bitsOf(w)));
  // Bit 0 of the first word would be layer 0, and only the first bit of the last word is a layer.
  std::size_t outside = wordCount > 0 ? bitsOf(0) & 1U : 0;
  if (wordCount > kLastLayerWord) outside += static_cast<std::size_t>(std::popcount(bitsOf(kLastLayerWord) & ~1U));
  return set - outside;
}

constexpr std::size_t kEveryLayer = kLastLayer - kFirstLayer + 1;

}  // namespace

VORNDynamicArray<int> CategoryLayers(const VORNDynamicArray<int>& words) {
  const std::size_t count = CategoryLayerCount(words);
  VORNDynamicArray<int> layers;
  // A category of every layer needs no bit taken apart.
  if (count == kEveryLayer) {
    layers.resize(count);
    std::iota(layers.begin(), layers.end(), kFirstLayer);
    return layers;
  }
  layers.reserve(count);
  const std::size_t wordCount = LayerWordCount(words);
  for (std::size_t w = 0; w < wordCount; ++w) {
    for (auto bits = static_cast<std::uint32_t>(words[w]); bits != 0; bits &= bits - 1) {
      const int layer = static_cast<int>(w) * 32 + std::countr_zero(bits);
      if (layer >= kFirstLayer && layer <= kLastLayer) layers.push_back(layer);
    }
  }
  return layers;
}

void AddCategoryFilter(AttributeTables& tables, const VORNDynamicArray<int>& words, const VORNString& name) {
  // A category of every layer, as most parts have one, lists no layers.
  if (CategoryLayerCount(words) == kEveryLayer) {
    tables.layerFilters.emplace_back(0, VORNDynamicArray<int>{}, name, false, VORNLayerFilterC::kAllLayers);
    return;
  }
  AddLayerFilter(tables, CategoryLayers(words), name);
}

void AddLayerFilter(AttributeTables& tables, VORNDynamicArray<int> layers, const VORNString& name) {
  if (layers.empty()) return;
  const int count = static_cast<int>(layers.size());
  if (count == kLastLayer) {
    tables.layerFilters.emplace_back(0, VORNDynamicArray<int>{}, name, false, VORNLayerFilterC::kAllLayers);
    return;
  }
  // A category's layers come in ascending order already.
  if (!std::is_sorted(layers.begin(), layers.end())) std::sort(layers.begin(), layers.end());
  tables.layerFilters.emplace_back(count, std::move(layers), name, false, VORNLayerFilterC::kListedLayers);
}

void ReadEsBaseParameter(RecordCursor& in, AttributeTables& tables, Kind kind) {
  BlockWalkSetup setup;
  setup.walk = BlockWalk::BaseParameter;
  setup.position = in.object();
  const RecordHead found = ReadRecordBlocks(in, tables, ReadAttribIndexArray(in), setup);
  if (found.stopped) return;
  if (kind == Kind::Layer_category) {
    // A category's words are its own layers; of several int areas the last counts.
    if (!found.intAreas.empty()) AddCategoryFilter(tables, found.intAreas.back().values, found.name);
    return;
  }
  // Only the layer parameter states the layer table.
  for (const IntArea& area : found.intAreas) {
    if (kind == Kind::Layer_parameter && area.count == kLayerWords) SetLayerTable(tables, area.values);
  }
  if (kind == Kind::Layer_parameter && tables.layerList.empty() && in.version() >= 39) ReadLayerTableTail(in, tables);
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
