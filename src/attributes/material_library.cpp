/*
 * Holds a fixed table of engineering materials and turns it into keyed entries of a material
 * library. The rows are compile-time constants; the first call of BuiltIn converts them into
 * VORNUgMaterialProperties objects, and later calls share that one result. The two initializers
 * have a part's library add its built-in materials, one starting from the material tables and the
 * other from the attribute tables that contain them. A row added to the table reaches both the
 * entries and the count with no other change.
 */
#include <iterator>

#include "attributes/attribute_tables.h"
#include "attributes/material_tables.h"
#include "attributes/families.h"

namespace vornug {

namespace {

// The built-in library. Units as the getters of VORNUgMaterialProperties report them: MPa, none, kg/mm³, 1/°C,
// µW/(mm·°C), MPa, MPa, J/(kg·K); 0 means the library gives no value.
struct LibraryEntry {
  // Serves twice when the entries are built: MaterialKey derives the entry's key from it, and the
  // properties object receives it unchanged as the material's name.
  const char* name;
  // The rows fill these fields by position, so reordering them would silently shift every number,
  // as all are doubles. The Steel row reads 206940 MPa, ratio 0.288, 7.829e-6 kg/mm³ (7829 kg/m³),
  // 1.128e-5 per °C, 55700 µW/(mm·°C) (55.7 W/(m·K)), yield 137.895 MPa, tensile 276 MPa and 434
  // J/(kg·K).
  double youngsModulus, poissonRatio, massDensity, thermalExpansion, thermalConductivity, yieldStress,
      ultimateTensileStrength, specificHeat;
};

// Bronze and Copper give no tensile strength: the values these entries carried (100000 and 128000 MPa) are slips
// of unit that no copper alloy reaches, and no unit makes them agree with the entries' yield stresses. Copper's
// thermal expansion is that of Copper_C10100 (1.17e-5 per °C): the entry carried ten times that.
constexpr LibraryEntry kLibrary[] = {
    {"Aluminum_Alloy", 72000, 0.33, 2.6e-6, 2.2e-5, 100000, 200, 275, 0},
    {"Aluminum_2014", 73119, 0.33, 2.794e-6, 2.16e-5, 154250, 393.7, 441.5, 880},
    {"Aluminum_6061", 68980, 0.33, 2.711e-6, 2.238e-5, 154250, 241.7, 275.95, 896},
    {"Brass", 103400, 0.35, 8.409e-6, 2.124e-5, 116000, 440, 1100, 380},
    {"Bronze", 103400, 0.34, 8.852e-6, 1.782e-5, 69230, 260, 0, 376},
    {"Copper", 131000, 0.35, 8.216e-6, 1.17e-5, 400000, 200, 0, 0},
    {"Iron_Gray_Cast", 80000, 0.3, 7.25e-6, 1.05e-5, 58000, 0, 200, 0},
    {"Iron_Malleable", 179300, 0.25, 7.358e-6, 1.35e-5, 51060, 200, 350, 447},
    {"Iron_Nodular", 162000, 0.25, 7.109e-6, 1.188e-5, 34610, 250, 400, 506},
    {"Iron_40", 126200, 0.25, 7.192e-6, 1.08e-5, 52000, 135, 0, 447},
    {"Iron_60", 131000, 0.25, 7.469e-6, 1.08e-5, 52000, 130, 0, 447},
    {"Magnesium", 44810, 0.35, 1.798e-6, 2.88e-5, 50190, 150, 240, 0},
    {"Steel", 206940, 0.288, 7.829e-6, 1.128e-5, 55700, 137.895, 276, 434},
    {"Steel-Rolled", 206000, 0.3, 7.85e-6, 1.728e-5, 14000, 235, 340, 434},
    {"Stainless_Steel", 193000, 0.3, 7.746e-6, 1.728e-5, 14000, 185, 500, 0},
    {"S/Steel_PH15-5", 205560, 0.272, 7.81693e-6, 1.08e-5, 16000, 861, 931.8, 420},
    {"AISI_410_SS", 219360, 0.268, 7.73377e-6, 9.68e-6, 24250, 483.1, 678, 460},
    {"AISI_310_SS", 193140, 0.3, 7.92781e-6, 1.475e-5, 12700, 207.5, 520, 500},
    {"Titanium-Pure", 106920, 0.34, 4.509e-6, 8.6399e-6, 17452, 180, 290, 0},
    {"Titanium_Alloy", 117270, 0.33, 4.454e-6, 9.3599e-6, 7625, 761.5, 829.5, 525},
    {"Tungsten", 400000, 0.28, 1.93e-5, 4.4e-6, 163300, 750, 980, 134},
    {"Waspaloy", 212460, 0.314, 8.26044e-6, 1.257e-5, 10240, 793.18, 1207, 550},
    {"ABS", 2000, 0.4, 1.05e-6, 7e-5, 170, 40, 0, 1800},
    {"ABS-GF", 3000, 0.35, 1.05e-6, 7e-5, 170, 75, 0, 1800},
    {"Acrylic", 2000, 0.4, 1.2e-6, 0, 215.62, 48, 0, 1500},
    {"Nylon", 4000, 0.4, 1.2e-6, 8e-5, 2942, 58, 0, 1674},
    {"Polycarbonate", 2500, 0.4, 1.2e-6, 0, 200, 62, 0, 1100},
    {"Polycarbonate-GF", 4000, 0.35, 1.2e-6, 0, 200, 65, 0, 1100},
    {"Polyethylene", 1000, 0.4, 1.2e-6, 0.0002, 410, 11.7, 0, 2200},
    {"Polypropylene", 2000, 0.4, 1.2e-6, 0, 115.09, 31, 0, 2000},
    {"Polypropylene-GF", 3000, 0.4, 1.2e-6, 0, 115.09, 60, 0, 2000},
    {"Polyurethene-Soft", 40, 0.4, 1.2e-6, 0, 24, 0, 0, 1600},
    {"Polyurethene-Hard", 900, 0.4, 1.2e-6, 0, 24, 82, 0, 1600},
    {"PVC", 3000, 0.4, 1.4e-6, 9e-5, 1731, 44.5, 0, 840},
    {"SMC", 1500, 0.4, 1.4e-6, 0, 0, 48, 0, 0},
    {"Epoxy", 3000, 0.37, 1.3e-6, 6e-5, 2250, 27, 0, 938},
    {"Aluminum_5086", 72000, 0.33, 2.66e-6, 2.5e-5, 117000, 217, 290, 900},
    {"Copper_C10100", 114000, 0.31, 8.92e-6, 1.17e-5, 387000, 30, 207, 385},
    {"Iron_Cast_G25", 90000, 0.3, 7.15e-6, 1.05e-5, 58000, 215, 260, 434},
    {"Magnesium_Cast", 45000, 0.35, 1.74e-6, 2.72e-5, 159000, 142, 318, 1025},
    {"AISI_Steel_1008-HR", 207000, 0.25, 7.872e-6, 1.26e-5, 65200, 234, 331, 481},
    {"AISI_SS_304-Annealed", 190000, 0.3, 7.9e-6, 1.66e-5, 16300, 276, 572, 500},
    {"Titanium-Annealed", 120000, 0.34, 4.5e-6, 8.9e-6, 17000, 275, 520, 528},
    {"Aluminum_A356", 70000, 0.33, 2.67e-6, 2.14e-5, 151000, 229, 263, 963},
    {"Inconel_718-Aged", 204000, 0.284, 8.19e-6, 1.3e-5, 11400, 1110, 1304, 435},
    {"AISI_Steel_1005", 200000, 0.25, 7.872e-6, 1.26e-5, 56000, 226, 321, 481},
    {"AISI_Steel_4340", 193000, 0.284, 7.85e-6, 1.23e-5, 44500, 1178, 1240, 475},
    {"AISI_Steel_Maraging", 186000, 0.31, 8e-6, 1.01e-5, 25300, 1482, 1515, 476},
    {"Iron_Cast_G40", 140000, 0.25, 7.15e-6, 1.08e-5, 52000, 345, 570, 447},
    {"Iron_Cast_G60", 158000, 0.25, 7.15e-6, 1.08e-5, 52000, 382, 632, 447},
    {"Titanium_Ti-6Al-4V", 121000, 0.34, 4.43e-6, 8.6e-6, 6700, 805, 845, 526},
};

}  // namespace

// Counts the rows of the table itself, so it is known at compile time and does not cause the
// entries to be built.
int BuiltInMaterialCount() { return static_cast<int>(std::size(kLibrary)); }

// The reference stays valid until the program's static objects are destroyed, and all callers see
// the same constant entries.
const MaterialLibrary::Entries& MaterialLibrary::BuiltIn() {
  // A function-local static is initialized once, on the first call; if several threads arrive
  // together, the others wait until the entries are complete. The lambda allows the object to be
  // filled in a loop and still be const afterwards.
  static const Entries entries = [] {
    Entries made;
    for (const LibraryEntry& e : kLibrary) {
      // The arguments follow the field order of LibraryEntry, and the compiler cannot notice two
      // swapped doubles. A 0 is passed on as it stands: Copper gets 0 for both tensile strength
      // and specific heat, so code that calculates with a property has to test for 0 first.
      made.Add(MaterialKey(e.name), VORNUgMaterialProperties(e.name, e.youngsModulus, e.poissonRatio, e.massDensity,
                                                             e.thermalExpansion, e.thermalConductivity, e.yieldStress,
                                                             e.ultimateTensileStrength, e.specificHeat));
    }
    return made;
  }();
  return entries;
}

// The result is success on every path, so it tells the caller nothing about how many materials
// were added.
VORNResult InitializeMaterialPropertiesMap(MaterialTables& tables) {
  tables.library.AddBuiltIn();
  return kVORNSuccess;
}

// The argument's type selects the overload for MaterialTables, so this is no recursion. The result
// can be dropped because that overload has no failing path.
void InitializeMaterialPropertiesMap(AttributeTables& tables) { InitializeMaterialPropertiesMap(tables.materials); }

}  // namespace vornug
