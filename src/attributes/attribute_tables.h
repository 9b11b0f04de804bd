#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "attributes/material_tables.h"
#include "platform/base/containers.h"
#include "platform/base/layer_filter.h"
#include "platform/base/string.h"
#include "vornug/attributes/color.h"
#include "vornug/attributes/part_family_table.h"
#include "vornug/attributes/property.h"
#include "vornug/attributes/value_holders.h"

namespace vornug {

// The part's colour table: colour numbers with their names and red, green and blue components (0 to 1), kept flat
// in number order with the names' UTF-8 bytes in one buffer; the exported colour object, and its name as text, are
// made only when one is asked for.
class ColourTable {
 public:
  // False when the number already has a colour: the first entered stays. The name is copied.
  bool Add(int number, std::string_view name, double red, double green, double blue) {
    // Files list their colours in ascending order: nearly every colour is appended.
    if (entries_.empty() || number > entries_.back().number) {
      Append(number, name, red, green, blue);
      return true;
    }
    return Insert(number, name, red, green, blue);
  }
  bool Contains(int number) const { return Find(number) != nullptr; }
  // The three components of a colour number; null when the table has no such colour.
  const double* Rgb(int number) const {
    const Entry* entry = Find(number);
    return entry ? entry->rgb.data() : nullptr;
  }
  // The colour of a number; an invalid handle when the table has none.
  VORNUgColorHandle Colour(int number) const;
  std::size_t Count() const { return entries_.size(); }
  // Drops the colours of this number and above.
  void KeepBelow(int number);

 private:
  struct Entry {
    int number = 0;
    // The name's place in names_.
    std::uint32_t nameLength = 0;
    std::size_t nameStart = 0;
    std::array<double, 3> rgb{};
  };
  void Append(int number, std::string_view name, double red, double green, double blue) {
    if (entries_.capacity() == 0) Reserve();
    entries_.push_back({number, static_cast<std::uint32_t>(name.size()), names_.size(), {red, green, blue}});
    if (!name.empty()) names_.append(name);
  }
  // Takes room for a part's usual table at its first colour.
  void Reserve();
  bool Insert(int number, std::string_view name, double red, double green, double blue);
  const Entry* Find(int number) const {
    // Files number their colours from 1 on, so a number is nearly always one past its entry's place (0 and the
    // negative numbers wrap to places past the end).
    const std::size_t place = static_cast<std::size_t>(static_cast<unsigned>(number)) - 1;
    if (place < entries_.size() && entries_[place].number == number) return &entries_[place];
    return Search(number);
  }
  const Entry* Search(int number) const;

  // Ascending numbers.
  VORNDynamicArray<Entry> entries_;
  std::string names_;
};

// The lists a record's walk over its attribute blocks fills as it reads and empties when it hands them over. The
// reader keeps one set, whose room stays from record to record, so that a walk allocates only what it hands over.
struct WalkLists {
  // The links collected, appended to the record's at the end.
  VORNDynamicArray<int> links;
  // The holders made, which the entity takes at the end in the order they were made.
  VORNDynamicArray<VORNUgReadUtilClassHandle> holders;
  // The links of one link area, while its holders are made.
  VORNDynamicArray<int> areaLinks;
  // A walk is using the set: a walk begun inside it takes lists of its own.
  bool inUse = false;
};

// What the attribute, colour and layer records of one part file leave in its reader.
struct AttributeTables {
  // Property sets of the part itself, in the order they were read.
  VORNDynamicArray<VORNUgUserPropertiesHandle> partProperties;
  // Property sets of component instances by object number; the first set filed for a number stays.
  VORNHashMap<int, VORNUgUserPropertiesHandle> objectProperties;
  // Colour number -> colour; the first entry made for a number stays.
  ColourTable colors;
  // Texts of part attributes.
  VORNDynamicArray<VORNString> partAttributeTexts;
  // RM object id of a face or edge -> its name.
  VORNHashMap<int, VORNString> entityNames;
  // RM object id of a face -> red, green, blue (0 to 1, or -1 when unknown) and transparency (-1 when unknown).
  VORNHashMap<int, std::array<double, 4>> faceColors;
  // The layer states: 51 words in three runs of 17; the fixed table and the list as the layer records left them.
  std::array<int, 51> layerTable{};
  VORNDynamicArray<int> layerList;
  // One filter per layer category that holds a layer, in reading order.
  VORNDynamicArray<VORNLayerFilterC> layerFilters;
  // The material library, property tables, physical materials and the part's and sections' materials.
  MaterialTables materials;
  // The part's family table; null until a part-family record is read.
  VORNUgPartFamilyTableHandle partFamilyTable;
  // Room for the walks over records' attribute blocks.
  WalkLists walkLists;
};

}  // namespace vornug
