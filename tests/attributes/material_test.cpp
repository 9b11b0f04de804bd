/*
 * Checks how materials are found and assigned: the built-in library, the conversion of stored
 * values into the getters' units, the reading of property tables and physical material records,
 * and the choice of a material for a section or a whole part. Tests that need tables fill a
 * MaterialTables value through Library(), pass it to the recording calls and then ask it for
 * results. Tests of records lay out objects in an ObjectFixture, where a link is an object number,
 * so the order of the Add calls decides what each link reaches. A missing value shows as zero or
 * less from GetValue and as kVORNFailure from the named getters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "attributes/material_records.h"
#include "attributes/material_tables.h"
#include "attributes/material_units.h"
#include "object_fixture.h"
#include "vornug/attributes/material.h"

namespace vornug {
namespace {

using test::Record;
using testing::ObjectFixture;

// Returns the tables by value, so a test can add entries to its own set without changing what
// another call returns.
MaterialTables Library() {
  MaterialTables tables;
  InitializeMaterialPropertiesMap(tables);
  return tables;
}

// Builds the key with MaterialKey, so the case of the query does not matter. The result is null
// for an unknown name; tests that dereference it at once rely on the material being in the
// library.
const VORNUgMaterialProperties* Find(const MaterialTables& tables, const char* query) {
  return tables.library.Lookup(MaterialKey(query));
}

TEST(MaterialLibrary, HoldsEveryMaterialUnderItsLowerCasedName) {
  const MaterialTables tables = Library();
  // The two counts agree only if no built-in name is lost on the way into the tables. Adding a
  // material changes this 51 and also the 51 and 52 in the PhysicalMaterial test.
  EXPECT_EQ(BuiltInMaterialCount(), 51);
  EXPECT_EQ(tables.library.Count(), 51u);

  const VORNUgMaterialProperties* aluminium = Find(tables, "ALUMINUM_6061");
  ASSERT_NE(aluminium, nullptr);
  // Compares pointers, not contents: both spellings must lead to the same entry, which keeps its
  // mixed-case name for display.
  EXPECT_EQ(aluminium, Find(tables, "aluminum_6061"));
  EXPECT_EQ(aluminium->Name(), VORNString("Aluminum_6061"));
  // The key folds case but does not turn a space into an underscore, so this spelling finds
  // nothing.
  EXPECT_EQ(Find(tables, "Aluminum 6061"), nullptr);
  ASSERT_NE(Find(tables, "s/steel_ph15-5"), nullptr);
  EXPECT_EQ(Find(tables, "s/steel_ph15-5")->Name(), VORNString("S/Steel_PH15-5"));
  ASSERT_NE(Find(tables, "titanium_ti-6al-4v"), nullptr);
}

// Every value in the library lies where the unit of its getter puts the materials it names; a slip of a unit shows
// as a value out of its range.
TEST(MaterialLibrary, ValuesLieInTheRangesOfTheirUnits) {
  // Both bounds are inclusive and are given in the unit that the getter of the value reports.
  struct Range {
    VORNUgMaterialProperties::Value value;
    double low, high;
  };
  const Range ranges[] = {
      {VORNUgMaterialProperties::kYoungsModulus, 10, 500000},       // MPa
      {VORNUgMaterialProperties::kPoissonRatio, 0.2, 0.5},          // none
      {VORNUgMaterialProperties::kMassDensity, 0.9e-6, 2e-5},       // kg/mm³
      {VORNUgMaterialProperties::kThermalExpansion, 4e-6, 2.5e-4},  // 1/°C
      {VORNUgMaterialProperties::kThermalConductivity, 20, 5e5},    // µW/(mm·°C)
      {VORNUgMaterialProperties::kYieldStress, 10, 2000},           // MPa
      {VORNUgMaterialProperties::kUltimateTensileStrength, 100, 2000},
      {VORNUgMaterialProperties::kSpecificHeat, 100, 2500},  // J/(kg·K)
  };
  // Walks the built-in list itself rather than a filled MaterialTables, so each entry is checked
  // without a lookup.
  for (const auto& [key, entry] : MaterialLibrary::BuiltIn()) {
    for (const Range& r : ranges) {
      const double v = entry.GetValue(r.value);
      // Zero and negative values mark a property the material does not have; without this skip
      // they would fail the lower bound.
      if (v <= 0) continue;  // not available
      EXPECT_GE(v, r.low) << entry.Name().ToUtf8() << " value " << r.value;
      EXPECT_LE(v, r.high) << entry.Name().ToUtf8() << " value " << r.value;
    }
  }
}

TEST(MaterialLibrary, GettersReportUnitsAndRefuseWhatIsNotAvailable) {
  const MaterialTables tables = Library();
  const VORNUgMaterialProperties& steel = *Find(tables, "steel");
  double value = 0;
  // The starting text is no real unit, so the check for MPa passes only if the getter writes the
  // unit.
  VORNString unit = "x";
  ASSERT_EQ(steel.GetYoungsModulus(value, unit), kVORNSuccess);
  EXPECT_EQ(value, 206940);
  EXPECT_EQ(unit, VORNString("MPa"));
  ASSERT_EQ(steel.GetPoissonRatio(value, unit), kVORNSuccess);
  // The ratio has no dimension. The string still holds MPa from the call before, so an empty
  // result shows that the getter clears it.
  EXPECT_EQ(unit, VORNString(""));
  ASSERT_EQ(steel.GetMassDensity(value, unit), kVORNSuccess);
  EXPECT_EQ(value, 7.829e-6);
  EXPECT_EQ(unit, VORNString("kg_mm3"));
  ASSERT_EQ(steel.GetThermalCoefficient(value, unit), kVORNSuccess);
  EXPECT_EQ(unit, VORNString("_C"));
  ASSERT_EQ(steel.GetThermalConductivity(value, unit), kVORNSuccess);
  EXPECT_EQ(unit, VORNString("micro-W_mm-c"));
  ASSERT_EQ(steel.GetYieldStress(value, unit), kVORNSuccess);
  ASSERT_EQ(steel.GetUltimateTensileStength(value, unit), kVORNSuccess);
  EXPECT_EQ(value, 276);
  ASSERT_EQ(steel.GetSpecificHeat(value, unit), kVORNSuccess);
  EXPECT_EQ(unit, VORNString("J_kg-K"));

  // A getter that fails must leave both outputs alone. They are set to known values first and
  // checked again after two refusals.
  value = 42;
  unit = "kept";
  EXPECT_EQ(Find(tables, "copper")->GetSpecificHeat(value, unit), kVORNFailure);
  EXPECT_EQ(Find(tables, "iron_40")->GetUltimateTensileStength(value, unit), kVORNFailure);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(unit, VORNString("kept"));

  // A default-constructed object has neither a name nor values, so the name getter refuses as well
  // and leaves its output as it was.
  const VORNUgMaterialProperties none;
  VORNString name = "kept";
  EXPECT_EQ(none.GetMaterialName(name), kVORNFailure);
  EXPECT_EQ(name, VORNString("kept"));
  EXPECT_EQ(none.GetMassDensity(value, unit), kVORNFailure);
  EXPECT_EQ(none.GetPoissonRatio(value, unit), kVORNFailure);
}

// One stored number with its property key and unit code, and the number expected in the getter's
// unit.
struct ConversionCase {
  const char* key;
  int unit;
  double stored;
  double expected;  // kNotAvailable: not available
};

class UnitConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(UnitConversion, ConvertsIntoTheGettersUnits) {
  const ConversionCase c = GetParam();
  const double got =
      VORNUgMaterialPropertyUnitConversionFactory::CreateUnitConversion(c.key, 40, c.unit, c.stored)->GetConvertedValue();
  // Not available is tested as zero or less, the same rule the range test uses, and not as one
  // exact number.
  if (c.expected == VORNUgMaterialProperties::kNotAvailable) {
    EXPECT_LE(got, 0) << c.key << " unit " << c.unit;
  } else {
    // The tolerance is relative because the expected values run from about 1.6e-8 to 7.5e7. For
    // 250 it is 2.5e-6, for 7.8e-6 it is 7.8e-14; one fixed tolerance could not serve both.
    EXPECT_NEAR(got, c.expected, std::abs(c.expected) * 1e-8) << c.key << " unit " << c.unit;
  }
}

constexpr double kNA = VORNUgMaterialProperties::kNotAvailable;

// Some factors can be checked by hand: 7.8 g/cm³ is 7800 kg/m³, and dividing by 1e9 mm³ per m³
// gives 7.8e-6. An expansion of 1.2e-5 per °F times 1.8 is 2.16e-5 per °C. 50 W/(m·K) is 50e6 µW
// over 1000 mm, or 50000. The same code means different units under different keys, so a case
// needs both.
INSTANTIATE_TEST_SUITE_P(
    Factors, UnitConversion,
    ::testing::Values(
        // Mass density to kg/mm³.
        ConversionCase{"MassDensity", 1, 7800, 7.8e-6},       // kg/m³
        ConversionCase{"MassDensity", 2, 7.8e-6, 7.8e-6},     // kg/mm³
        ConversionCase{"MassDensity", 3, 7.8, 7.8e-6},        // g/cm³
        // One lb/in³ is 27679.9047 kg/m³, one lb/ft³ 16.01846337 kg/m³, one lbf·s²/in⁴ 10686.8952 kg/m³.
        ConversionCase{"MassDensity", 7, 1, 2.76799047e-5}, ConversionCase{"MassDensity", 8, 1, 1.601846337e-8},
        ConversionCase{"MassDensity", 5, 1, 0.0106868952},
        // A unit the reader does not know is not available, never the stored value.
        ConversionCase{"MassDensity", 0, 7800, kNA}, ConversionCase{"MassDensity", -1, 7800, kNA},
        ConversionCase{"MassDensity", 12, 7800, kNA},
        // Strength to MPa.
        ConversionCase{"Yield", 2, 250, 250}, ConversionCase{"Yield", 3, 250e6, 250},
        ConversionCase{"UltTensile", 4, 1000, 6.894757293168}, // psi
        ConversionCase{"YoungsModulus", 10, 1, 9.80665},       // kgf/mm²
        ConversionCase{"YoungsModulus", 6, 1, 4.788025898e-5}, // lbf/ft²
        ConversionCase{"Yield", 7, 250, kNA}, ConversionCase{"Yield", 11, 250, kNA},
        // Thermal expansion to 1/°C.
        ConversionCase{"ThermalExpansion", 2, 1.2e-5, 2.16e-5}, ConversionCase{"ThermalExpansion", 4, 1.2e-5, kNA},
        // Thermal conductivity to µW/(mm·°C).
        ConversionCase{"ThermalConductivity", 3, 50, 50000},            // W/(m·K)
        ConversionCase{"ThermalConductivity", 5, 1, 1730.734666},       // Btu/(h·ft·°F)
        ConversionCase{"ThermalConductivity", 4, 1, 74767737.587244},   // Btu/(s·in·°F)
        ConversionCase{"ThermalConductivity", 11, 1, 8006.798907},
        ConversionCase{"ThermalConductivity", 13, 1, kNA},
        // Specific heat to J/(kg·K).
        ConversionCase{"SpecificHeat", 4, 1, 4186.8}, ConversionCase{"SpecificHeat", 5, 1, 10.84414351486},
        ConversionCase{"SpecificHeat", 6, 1, 0.448360038}, ConversionCase{"SpecificHeat", 9, 1, kNA},
        // No unit, or no key the reader knows: the value as stored.
        ConversionCase{"PoissonsRatio", 7, 0.3, 0.3}, ConversionCase{"PoissonsRatio", -1, 0.3, 0.3},
        ConversionCase{"massdensity", 1, 7800, 7800}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names and wants them
      // unique. A unit of -1 therefore becomes minus1, as in MassDensity_minus1, and a pair of key
      // and unit may appear only once in the list.
      return std::string(info.param.key) + "_" + (info.param.unit < 0 ? "minus" : "") +
             std::to_string(std::abs(info.param.unit));
    });

// A property of a table with its value, field and unit objects, added from object `first` on: property, scalar field
// value, field scalar value, unit. `unitClass` names the unit object's class.
int AddProperty(ObjectFixture& f, const std::string& key, double value, const std::string& unitClass, short unit,
                Kind propertyClass = Kind::PropTableScalarFieldValue) {
  // The count before adding is the number the property will get. Its field value, scalar value and
  // unit then follow at +1, +2 and +3, so nothing may be added between these calls.
  const int property = f.ObjectCount();
  // The class id written here is what the property says its value is. It can differ from the class
  // of the object that follows, which stays PropTableScalarFieldValue, so a test can offer a
  // property the reader must pass over.
  f.Add("UGS::Part::PropTable::Property", Record()
                                             .Char(0)
                                             .Text(key)
                                             .Short(f.ClassId(propertyClass))
                                             .Short(0)
                                             .Int(property + 1));
  Record field;
  field.Short(0).Short(0);
  // From version 35 on the record has one more Short. A reader with the wrong gate would be out of
  // step for all fields after it, the link to the scalar value included.
  if (f.version() >= 35) field.Short(0);
  // The 99 is not the property's value, which lies in the linked object. No test expects 99, so
  // taking it from here would show.
  field.Int(0).Double(99).Int(0).Link(property + 2).Int(0);
  f.Add(Kind::PropTableScalarFieldValue, field);
  f.Add(Kind::FieldScalarValue, Record().Double(value).Link(property + 3));
  // The old unit class has more fields ahead of the unit code. Other class names, even one that is
  // no unit at all, get the short layout.
  if (unitClass == "UGS::Part::Unit::OldType") {
    f.Add(unitClass, Record().Int(0).Int(0).Short(0).Int(0).Short(unit));
  } else {
    f.Add(unitClass, Record().Int(0).Short(unit));
  }
  return property;
}

constexpr const char* kSystemUnit = "UGS::Part::Unit::SystemType";
constexpr const char* kOldUnit = "UGS::Part::Unit::OldType";

// The version decides which fields a record has; the compressed flag decides how fields and links
// are encoded.
struct TableCase {
  int version;
  bool compressed;
};

class PropertyTable : public ::testing::TestWithParam<TableCase> {};

// The table at object 0 lists its properties; each property's value sits behind the version gate of its field
// value record, so a wrong gate loses it.
TEST_P(PropertyTable, TakesEveryKeyConvertedAndIgnoresWhatIsNoProperty) {
  ObjectFixture f(GetParam().version, GetParam().compressed);
  // Each property takes four objects, from object 1 on; the list ends with a link to nothing.
  Record table;
  // The Int equals the number of links that follow: six properties and the closing link make 7.
  // The next test writes 10 for ten links and no closing one.
  table.Char(0).Text("MyAlloy").Char(0).Int(7);
  // Gives 1, 5, 9, 13, 17 and 21, one for each AddProperty call below. Another property needs a
  // higher bound here and a higher count above.
  for (int p = 1; p <= 21; p += 4) table.Link(p);
  table.Link(-1);
  // The table has to be added first: the links above count on it being object 0 and the first
  // property being object 1.
  f.Add(Kind::PropTableEntityPropTable, table);
  AddProperty(f, "MassDensity", 7800, kSystemUnit, 1);
  AddProperty(f, "Yield", 36000, kOldUnit, 4);  // psi
  // A ratio needs no conversion, so the value is taken although its unit object is of an unknown
  // class. The specific heat below has the same unit class and is lost, since its number means
  // nothing without a unit.
  AddProperty(f, "PoissonsRatio", 0.3, "UGS::SomethingElse", 9);
  AddProperty(f, "YoungsModulus", 5, kSystemUnit, 2, Kind::FieldScalarValue);  // not a scalar field value
  AddProperty(f, "SpecificHeat", 500, "UGS::SomethingElse", 2);  // a unit of neither class
  AddProperty(f, "Colour", 3, kSystemUnit, 2);

  // The reference is to the one cursor the fixture holds; another call of At replaces it, so the
  // overrun check has to come before that.
  RecordCursor& in = f.At(0);
  const VORNUgMaterialProperties m = ReadMaterialPropertyTable(in);
  EXPECT_FALSE(in.overran());
  EXPECT_EQ(m.Name(), VORNString("MyAlloy"));
  EXPECT_NEAR(m.GetValue(VORNUgMaterialProperties::kMassDensity), 7.8e-6, 1e-15);
  // 36000 psi times 0.006894757 is 248.211 MPa, which also shows that the unit code was found in
  // the longer old layout.
  EXPECT_NEAR(m.GetValue(VORNUgMaterialProperties::kYieldStress), 248.211, 1e-3);
  EXPECT_EQ(m.GetValue(VORNUgMaterialProperties::kPoissonRatio), 0.3);
  EXPECT_LE(m.GetValue(VORNUgMaterialProperties::kYoungsModulus), 0);
  EXPECT_LE(m.GetValue(VORNUgMaterialProperties::kSpecificHeat), 0);
  EXPECT_LE(m.GetValue(VORNUgMaterialProperties::kThermalExpansion), 0);
}

TEST_P(PropertyTable, KeepsTheLastOfARepeatedKeyAndStopsAfterNineValues) {
  ObjectFixture f(GetParam().version, GetParam().compressed);
  Record table;
  table.Char(0).Text("T").Char(0).Int(10);
  // Links to objects 1, 5 and so on up to 37, the ten properties added below.
  for (int i = 0; i < 10; ++i) table.Link(1 + 4 * i);
  f.Add(Kind::PropTableEntityPropTable, table);
  for (int i = 0; i < 10; ++i) AddProperty(f, "Yield", 10 + i, kSystemUnit, 2);

  const VORNUgMaterialProperties m = ReadMaterialPropertyTable(f.At(0));
  // The stored values run from 10 to 19 and are already in MPa. The ninth is 18; 19 would mean
  // that the tenth was read, and 10 that the first was kept.
  EXPECT_EQ(m.GetValue(VORNUgMaterialProperties::kYieldStress), 18);
}

// Versions 34 and 35 lie on either side of the extra Short in the field value record.
INSTANTIATE_TEST_SUITE_P(Layouts, PropertyTable,
                         ::testing::Values(TableCase{34, false}, TableCase{35, false}, TableCase{34, true},
                                           TableCase{50, true}),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                           return "v" + std::to_string(info.param.version) +
                                  (info.param.compressed ? "_compressed" : "_plain");
                         });

TEST(PhysicalMaterial, LinksItsTableFromVersion34AndRecordsWhatTheLibraryKnows) {
  for (const bool compressed : {false, true}) {
    ObjectFixture f(34, compressed);
    // Takes number 0, so that the link in the material record after it leads to an object of the
    // table class.
    f.Add(Kind::PropTableEntityPropTable, Record());
    f.Add(Kind::PHYS_Material, Record().Short(1).Short(2).Short(3).Short(4).Char(0).Text("dropped").Link(0));
    EXPECT_EQ(ReadPhysicalMaterialFields(f.At(1)), 0);
    EXPECT_FALSE(f.At(1).overran());
  }
  ObjectFixture older(33, false);
  older.Add(Kind::PHYS_Material, Record().Short(1));
  RecordCursor& in = older.At(0);
  EXPECT_EQ(ReadPhysicalMaterialFields(in), -1);
  // Before version 34 the reader gives -1 for no table and must not consume a byte, even though
  // the record holds some.
  EXPECT_EQ(in.offset(), 0);

  MaterialTables tables = Library();
  // Files the table under object number 0, the number that the calls below pass as their last
  // argument.
  tables.propertyTables.Add(0, VORNUgMaterialProperties("Unobtainium", 1, 0.3, 5e-6, 0, 0, 0, 0, 0));
  // The library does not know the name and -1 offers no table, so nothing is recorded for object
  // 7.
  RecordPhysicalMaterial(tables, 7, "Unknown", -1);
  EXPECT_FALSE(tables.materials.Contains(7));
  // The library does not know this name either, but table 0 does. Its properties go to material 8
  // and also into the library under the lower-cased name.
  RecordPhysicalMaterial(tables, 8, "Unobtainium", 0);
  ASSERT_TRUE(tables.materials.Contains(8));
  EXPECT_EQ(tables.materials.Lookup(8)->GetValue(VORNUgMaterialProperties::kMassDensity), 5e-6);
  EXPECT_TRUE(tables.library.Contains(MaterialKey("unobtainium")));
  // What one file adds stays in its own library: the next file's starts from the built-in materials alone.
  const MaterialTables next = Library();
  EXPECT_FALSE(next.library.Contains(MaterialKey("unobtainium")));
  EXPECT_EQ(next.library.Count(), 51u);
  EXPECT_EQ(tables.library.Count(), 52u);
  // A table never replaces a library entry.
  RecordPhysicalMaterial(tables, 9, "STEEL", 0);
  EXPECT_EQ(tables.materials.Lookup(9)->Name(), VORNString("STEEL"));
  // Table 0 has a modulus of 1, so 206940 can only have come from the library entry.
  EXPECT_EQ(tables.materials.Lookup(9)->GetValue(VORNUgMaterialProperties::kYoungsModulus), 206940);
}

TEST(MaterialAssignment, SectionsKeepTheirFirstMaterial) {
  ObjectFixture f(34, false);
  // The records stay empty because only the class of an object and its number matter here; the
  // properties come from the tables.
  f.Add(Kind::PropTableEntityPropTable, Record());
  f.Add(Kind::PHYS_Material, Record());
  MaterialTables tables = Library();
  // The material is filed under 1, the number of the PHYS_Material object, which is how the
  // section call below finds it.
  RecordPhysicalMaterial(tables, 1, "Brass", -1);

  EXPECT_EQ(FillSectionIDVsMaterialPropertiesMap(tables, f, 0, 5), kVORNFailure);  // not a physical material
  EXPECT_EQ(FillSectionIDVsMaterialPropertiesMap(tables, f, 2, 5), kVORNFailure);  // outside the section
  EXPECT_EQ(FillSectionIDVsMaterialPropertiesMap(tables, f, 1, 5), kVORNSuccess);

  VORNUgMaterialProperties density;
  density.SetMaterialDensity(1e-6);
  // Section 5 already has Brass, so the default is refused there. Section 6 has nothing yet and
  // takes it.
  EXPECT_EQ(AddDefaultDensity(tables, 5, density), kVORNFailure);
  EXPECT_EQ(AddDefaultDensity(tables, 6, density), kVORNSuccess);

  VORNUgMaterialProperties out;
  ASSERT_EQ(GetBodyMaterialProperties(tables, 5, out), kVORNSuccess);
  EXPECT_EQ(out.Name(), VORNString("Brass"));
  ASSERT_EQ(GetBodyMaterialProperties(tables, 6, out), kVORNSuccess);
  EXPECT_EQ(out.GetValue(VORNUgMaterialProperties::kMassDensity), 1e-6);
  EXPECT_EQ(GetBodyMaterialProperties(tables, 7, out), kVORNFailure);
}

// Wraps the properties in a new set owned through the handle, as one entry of the list a part
// carries.
VORNUgUserPropertiesHandle Set(std::initializer_list<VORNUgPropertyHandle> properties) {
  return VORNUgUserPropertiesHandle(new VORNUgUserProperties(VORNDynamicArray<VORNUgPropertyHandle>(properties)));
}

VORNUgPropertyHandle Text(const char* name, const char* text) {
  return VORNUgPropertyHandle(new VORNUgProperty(name, VORNUgProperty::kString, VORNString(text)));
}

TEST(PartMaterial, TheLastSetThatNamesALibraryMaterialGivesIt) {
  MaterialTables tables = Library();
  VORNUgMaterialProperties out;
  EXPECT_EQ(ProcessDocumentMaterialProperties(tables, {}), kVORNFailure);
  // With no material found for the part, asking for one fails instead of giving an empty result.
  EXPECT_EQ(GetMaterialProperties(tables, out), kVORNFailure);

  valueUnion number{};
  number.doubleValue = 1;
  // The name fits but the value is a number, so it cannot name a material. The other property is
  // text, but the library has no Adamant, so the whole call fails.
  const VORNUgPropertyHandle numeric(new VORNUgProperty("Material", VORNUgProperty::kReal, number));
  EXPECT_EQ(ProcessDocumentMaterialProperties(tables, {Set({Text("Material", "Adamant"), numeric})}), kVORNFailure);

  // The first set gives Brass. In the second, Colour is not a material name and Adamant is not in
  // the library, so material gives STEEL, and the ABS after it does not replace it. The second set
  // overrides the first, while the empty set and the null handle at the end change nothing.
  const VORNDynamicArray<VORNUgUserPropertiesHandle> sets = {
      Set({Text("Materials|NX_Material", "Brass")}),
      Set({Text("Colour", "Steel"), Text("MATERIAL", "Adamant"), Text("material", "STEEL"), Text("NX_Material", "ABS")}),
      Set({}), VORNUgUserPropertiesHandle()};
  ASSERT_EQ(ProcessDocumentMaterialProperties(tables, sets), kVORNSuccess);
  ASSERT_EQ(GetMaterialProperties(tables, out), kVORNSuccess);
  EXPECT_EQ(out.Name(), VORNString("STEEL"));
  EXPECT_EQ(out.GetValue(VORNUgMaterialProperties::kYoungsModulus), 206940);
}

}  // namespace
}  // namespace vornug
