// GD&T symbol names of frame records as the numbers of the annotation model, and the all-around mark of a frame.

#include <array>
#include <string_view>
#include <utility>

#include "file/class_names.h"
#include "pmi/model/gdt_row.h"
#include "pmi/model/leader.h"
#include "pmi/model/symbol_master.h"
#include "vornug/reader/data_reader.h"

namespace {

using vornug::Kind;

// The characteristic and modifier names in the order of their numbers, which index the GD&T symbols.
constexpr std::array<std::u16string_view, 17> kGdtTypeNames = {
    u"Straightness", u"Flatness",      u"Circularity",     u"Cylindricity", u"Profile of a Line",
    u"Profile of a Surface", u"Angularity", u"Perpendicularity", u"Parallel", u"Positional",
    u"Concentricity", u"Symmetric",    u"Circular Runout", u"LMC",          u"Total Runout",
    u"Diametral",     u"MMC"};

// Zone modifier types of the row modifiers that symbol records name.
constexpr std::pair<std::u16string_view, int> kZoneModifierTypes[] = {
    {u"MMC", 3},        {u"RFS", 5},         {u"LMC", 4},           {u"Free State", 7},
    {u"Tangential", 11}, {u"Statistical", 12}, {u"Projected Zone", 14}};

// Modifier numbers of datum references; any other name is 4.
constexpr std::pair<std::u16string_view, int> kDatumModifierValues[] = {
    {u"LMC", 1},           {u"MMC", 2},          {u"RFS", 3},
    {u"Straightness", 5},  {u"Flatness", 6},     {u"Circularity", 7},
    {u"Cylindricity", 8},  {u"Profile of a Line", 9}, {u"Profile of a Surface", 10},
    {u"Angularity", 11},   {u"Perpendicularity", 12}, {u"Parallel", 13},
    {u"Positional", 14},   {u"Concentricity", 15},    {u"Circular Runout", 16},
    {u"Total Runout", 17}};

// Lies in the gap that the table leaves between 3 and 5, so it cannot be mistaken for a listed
// name.
constexpr int kOtherDatumModifier = 4;

}  // namespace

// The number is the position in the table plus one: "Straightness" gives 1, "Positional" 10 and
// "MMC" 17. The match is exact, case included, and 0 means that the name is not in the table.
// Inserting a name in the middle would shift the numbers after it.
int VORNUgDataReader::GetGDTType(const VORNString& name) const {
  for (std::size_t i = 0; i < kGdtTypeNames.size(); ++i) {
    if (name.Utf16() == kGdtTypeNames[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

// `emptyName` is set to 1 for an empty name and is not written otherwise, so the caller has to
// clear it first. A name outside the table adds nothing and is not reported.
void VORNUgDataReader::GetModifierFilled(const VORNString& name, VORNUgAnnotationGDTRowHandle& row,
                                         int& emptyName) const {
  if (name.IsEmpty()) {
    emptyName = 1;
    return;
  }
  for (const auto& [modifierName, type] : kZoneModifierTypes) {
    if (name.Utf16() == modifierName) {
      // The new modifier goes straight into a handle, which the row receives. Without a row the
      // name still counts as found and nothing is created.
      if (row) row->AddZoneModifier(VORNUgZoneModifierDataHandle(
          new VORNUgZoneModifierData(static_cast<VORNUgZoneModifierType>(type), 0.0, false)));
      return;
    }
  }
}

// These numbers are not those of GetGDTType: "Straightness" is 5 here and 1 there, and "MMC" is 2
// here and 17 there. The name is read and not changed.
int VORNUgDataReader::GetDatumModifierValue(VORNString& name) const {
  for (const auto& [modifierName, value] : kDatumModifierValues) {
    if (name.Utf16() == modifierName) return value;
  }
  return kOtherDatumModifier;
}

// A missing record and a record of another class both give an empty string, so callers cannot tell
// these from a symbol without text.
VORNString VORNUgDataReader::GetTolSymbolFromSYMBOL_master(int symbolObject) const {
  VORNUgReadBaseEntityHandle record;
  if (!GetEntityHandlefromObjectMap(symbolObject, record) || !record) return VORNString();
  const auto* symbol = dynamic_cast<const VORNUg_SYMBOL_master*>(record.Get());
  return symbol ? symbol->GetText() : VORNString();
}

// Goes from the symbol record to its name, then to the datum modifier number, then to the zone
// modifier type. "MMC" becomes 2 and then 3, the type that GetModifierFilled uses for the same
// name. Characteristics such as "Flatness", with number 6, and unlisted names end as 0.
int VORNUgDataReader::GetDatumModifierType(int symbolObject) const {
  VORNString name = GetTolSymbolFromSYMBOL_master(symbolObject);
  if (name.IsEmpty()) return 0;
  switch (GetDatumModifierValue(name)) {
    case 1: return 4;  // LMC
    case 2: return 3;  // MMC
    case 3: return 5;  // RFS
    default: return 0;
  }
}

// Follows the frame to a leader reference, then to the leader, whose extension flag is the answer.
// A step that finds nothing gives false, so false also covers a frame without a leader.
bool VORNUgDataReader::GetAllAroundSymbol(int toleranceObject) const {
  VORNUgReadBaseEntityHandle record;
  if (toleranceObject < 1 || !GetEntityHandlefromObjectMap(toleranceObject, record) || !record) return false;
  const int version = GetVersion();
  const auto& objects = GetObjectPosUgEntityMap();
  // Class names depend on the file's version. An empty name is taken as a class that this version
  // does not have, and gives an empty list instead of a search.
  auto objectsOf = [&](const VORNUgReadBaseEntityHandle& from, Kind kind) {
    const VORNString name = vornug::ClassNameOf(kind, version);
    return name.IsEmpty() ? VORNDynamicArray<VORNUgReadBaseEntityHandle>() : from->GetObjectsOf(name, objects);
  };
  // The leader reference through the frame's association and its leader associativity, else the frame's own.
  VORNDynamicArray<VORNUgReadBaseEntityHandle> references;
  // Only the first association and its first leader associativity are followed.
  if (const auto associations = objectsOf(record, Kind::Annot_Association); !associations.empty()) {
    if (const auto leaders = objectsOf(associations.front(), Kind::Annot_LeaderAssociativity); !leaders.empty()) {
      references = objectsOf(leaders.front(), Kind::ANNOT_leader_ref);
    }
  }
  // Reached also when the chain above breaks at one of its steps, since the list is then still
  // empty.
  if (references.empty()) references = objectsOf(record, Kind::ANNOT_leader_ref);
  if (references.empty()) return false;
  const auto* reference = dynamic_cast<const VORNUgLeaderReference*>(references.front().Get());
  VORNUgReadBaseEntityHandle leader;
  if (!reference || !GetEntityHandlefromObjectMap(reference->GetObjectId(), leader) || !leader) return false;
  const VORNString leaderClass = leader->GetClassNameW();
  const VORNString plain = vornug::ClassNameOf(Kind::LeaderPlain, version);
  // The plain leader class counts only when this version has a name for it. Without the IsEmpty
  // test, a leader with an empty class name would match an empty `plain`.
  if (leaderClass != vornug::ClassNameOf(Kind::Leader, version) && (plain.IsEmpty() || leaderClass != plain)) {
    return false;
  }
  // The class name is checked above and the C++ type here; a record that passes the first test but
  // is held by another type gives false.
  const auto* asLeader = dynamic_cast<const VORNUg_Leader*>(leader.Get());
  return asLeader && asLeader->IsExtensionFlagSet();
}
