#pragma once

#include "attributes/attribute_tables.h"
#include "file/class_names.h"
#include "file/record_cursor.h"

namespace vornug {

// Layer numbers run from 1 to 256; the layer table holds three runs of 17 words of 32 layer bits.
inline constexpr int kFirstLayer = 1;
inline constexpr int kLastLayer = 256;
inline constexpr int kLayerWords = 51;
inline constexpr int kLayerRun = 17;
// From this version index a solid body is also visible when its layer's bit is set in the second run.
inline constexpr int kSolidBodyRunVersion = 29;

// Whether a layer is visible: the record readers ask with the first run only (the table as a list), a solid body
// with the solid-body rule (the fixed table, and from version index 29 also its second run). A layer outside 1 to
// 256 is reported and not visible; without a table no layer is.
bool IsThisLayerVisible(const AttributeTables& tables, int version, int layer, bool solidBodyRule);

// One base-parameter object read as the layer parameter (`kind` Layer_parameter) or as a layer category
// (`kind` Layer_category): the layer parameter's 51 layer words become the layer table, a category that holds a
// layer becomes a layer filter.
void ReadEsBaseParameter(RecordCursor& in, AttributeTables& tables, Kind kind);

// A layer category's layer words: the layers whose bits are set; a word past the area's end holds no layer.
VORNDynamicArray<int> CategoryLayers(const VORNDynamicArray<int>& words);
// A filter for a category that holds a layer: every layer (no numbers) or the listed ones, ascending.
void AddLayerFilter(AttributeTables& tables, VORNDynamicArray<int> layers, const VORNString& name);
// The same for a category's layer words, whose layers are listed only when it does not hold every layer.
void AddCategoryFilter(AttributeTables& tables, const VORNDynamicArray<int>& words, const VORNString& name);

}  // namespace vornug
