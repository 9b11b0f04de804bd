/*
 * Reads property tables and physical materials from a part file into MaterialTables and answers
 * queries for the material of the part or of a section. Tables are filed by object number first; a
 * physical material then links to one by that number, and its values enter the library under a
 * lower-cased name if the name is new there. Section entries are copied from the recorded
 * materials, and the part's material is found by name in the library. So the built-in materials,
 * the tables, the physical materials and the lookups by name or section have to come in that
 * order.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "attributes/material_records.h"
#include "attributes/attribute_tables.h"
#include "attributes/entity_attributes.h"
#include "attributes/material_tables.h"
#include "attributes/material_units.h"
#include "attributes/object_header.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/material_property_table.h"
#include "file/mem_stream.h"
#include "vornug/reader/data_reader.h"

// The order of the arguments has to match the Value enumeration, because Get picks from values_ by
// that index and the table reader passes its array by position.
VORNUgMaterialProperties::VORNUgMaterialProperties(VORNString name, double youngsModulus, double poissonRatio,
                                                   double massDensity, double thermalExpansion,
                                                   double thermalConductivity, double yieldStress,
                                                   double ultimateTensileStrength, double specificHeat)
    : name_(std::move(name)),
      values_{youngsModulus, poissonRatio, massDensity, thermalExpansion, thermalConductivity, yieldStress,
              ultimateTensileStrength, specificHeat} {}

// Shared by all the value getters. The unit text is a label for what is already stored; nothing is
// converted here. A density read as 7850 kg/m³ was multiplied by 1e-9 on reading and comes out as
// 7.85e-6 with "kg_mm3".
VORNResult VORNUgMaterialProperties::Get(Value which, const char* unitText, double& value, VORNString& unit) const {
  // Written as a negated comparison so that NaN fails along with 0 and negative numbers. On
  // failure neither output is touched.
  if (!(values_[which] > 0)) return kVORNFailure;
  value = values_[which];
  unit = VORNString(unitText);
  return kVORNSuccess;
}

VORNResult VORNUgMaterialProperties::GetYoungsModulus(double& value, VORNString& unit) const {
  return Get(kYoungsModulus, "MPa", value, unit);
}
VORNResult VORNUgMaterialProperties::GetPoissonRatio(double& value, VORNString& unit) const {
  return Get(kPoissonRatio, "", value, unit);
}
VORNResult VORNUgMaterialProperties::GetMassDensity(double& value, VORNString& unit) const {
  return Get(kMassDensity, "kg_mm3", value, unit);
}
VORNResult VORNUgMaterialProperties::GetThermalCoefficient(double& value, VORNString& unit) const {
  return Get(kThermalExpansion, "_C", value, unit);
}
VORNResult VORNUgMaterialProperties::GetThermalConductivity(double& value, VORNString& unit) const {
  return Get(kThermalConductivity, "micro-W_mm-c", value, unit);
}
VORNResult VORNUgMaterialProperties::GetYieldStress(double& value, VORNString& unit) const {
  return Get(kYieldStress, "MPa", value, unit);
}
VORNResult VORNUgMaterialProperties::GetUltimateTensileStength(double& value, VORNString& unit) const {
  return Get(kUltimateTensileStrength, "MPa", value, unit);
}
VORNResult VORNUgMaterialProperties::GetSpecificHeat(double& value, VORNString& unit) const {
  return Get(kSpecificHeat, "J_kg-K", value, unit);
}

VORNResult VORNUgMaterialProperties::GetMaterialName(VORNString& name) const {
  if (name_.IsEmpty()) return kVORNFailure;
  name = name_;
  return kVORNSuccess;
}

// Takes the number as it is, so it has to be in kg/mm³ already. With a density of 0 or less,
// GetMassDensity fails afterwards.
VORNResult VORNUgMaterialProperties::SetMaterialDensity(double density) {
  values_[kMassDensity] = density;
  return kVORNSuccess;
}

// Changes the name this object reports, not the key under which a library files it; callers here
// rename a copy, never the library's entry.
VORNResult VORNUgMaterialProperties::SetMaterialName(const VORNString& name) {
  name_ = name;
  return kVORNSuccess;
}

// The version has no influence on any of these eight keys. The spelling matters: it is compared
// exactly, both to find a property's slot in a table and to choose its unit converter.
VORNString GetYoungsModulusName(int) { return "YoungsModulus"; }
VORNString GetPoissonsRatioName(int) { return "PoissonsRatio"; }
VORNString GetMassDensityName(int) { return "MassDensity"; }
VORNString GetThermalExpansionName(int) { return "ThermalExpansion"; }
VORNString GetThermalConductivityName(int) { return "ThermalConductivity"; }
VORNString GetYieldName(int) { return "Yield"; }
VORNString GetUltTensileName(int) { return "UltTensile"; }
VORNString GetSpecificHeatName(int) { return "SpecificHeat"; }

namespace vornug {

namespace {

// Independent of the locale, and letters outside A to Z stay as they are, so two names that differ
// in the case of an accented letter have different keys.
char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The name and the ASCII text have the same MaterialKey.
bool EqualsIgnoringCase(const VORNString& name, std::string_view ascii) {
  const std::u16string& text = name.Utf16();
  // Both ends are given for both ranges, so a name that merely begins with the text does not
  // match.
  return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(), [](char16_t a, char b) {
    // Without the cast to unsigned char, a byte such as 0xE9 would be sign-extended to 0xFFE9
    // where char is signed.
    return LowerAscii(a) == LowerAscii(static_cast<unsigned char>(b));
  });
}

// The names under which a part attribute gives the part's material, in the order they are tried.
constexpr std::string_view kMaterialAttributeNames[] = {"Material", "Materials|Material", "Materials|NX_Material",
                                                        "NX_Material"};

// Which of the names matched is not passed on, so when a set has several such properties, their
// order in the set decides and not the order of the names.
bool NamesMaterial(const VORNUgProperty& property) {
  for (const std::string_view name : kMaterialAttributeNames) {
    if (EqualsIgnoringCase(property.getPropertyName(), name)) return true;
  }
  return false;
}

}  // namespace

VORNString MaterialKey(const VORNString& name) {
  std::u16string text = name.Utf16();
  for (char16_t& c : text) c = LowerAscii(c);
  return VORNString(std::move(text));
}

// The name from an earlier call is not cleared when this one fails. Materials the file adds are
// found here once RecordPhysicalMaterial has put them into the library.
VORNResult ProcessDocumentMaterialProperties(MaterialTables& tables,
                                             const VORNDynamicArray<VORNUgUserPropertiesHandle>& partProperties) {
  VORNResult result = kVORNFailure;
  for (const VORNUgUserPropertiesHandle& set : partProperties) {
    if (!set.IsValid()) continue;
    for (const VORNUgPropertyHandle& property : set->Properties()) {
      if (!property.IsValid() || !property->CheckStringPropertyType() || !NamesMaterial(*property)) continue;
      // A value the library does not know does not end the search; the next property of the same
      // set gets its turn.
      if (!tables.library.Contains(MaterialKey(property->GetText()))) continue;
      tables.partMaterialName = property->GetText();
      result = kVORNSuccess;
      // Leaves the inner loop alone. If the first set names a known "Steel" and the second a known
      // "Iron", the part ends up with "Iron".
      break;
    }
  }
  return result;
}

VORNResult GetMaterialProperties(const MaterialTables& tables, VORNUgMaterialProperties& out) {
  if (tables.partMaterialName.IsEmpty()) return kVORNFailure;
  const VORNUgMaterialProperties* entry = tables.library.Lookup(MaterialKey(tables.partMaterialName));
  if (!entry) return kVORNFailure;
  out = *entry;
  // The entry may be spelled differently, say "Steel" where the part writes "STEEL"; the copy
  // takes the part's spelling.
  out.SetMaterialName(tables.partMaterialName);
  return kVORNSuccess;
}

// Stores the whole set of values, not just a density. It also blocks a later
// FillSectionIDVsMaterialPropertiesMap for the same section, since the first entry stays.
VORNResult AddDefaultDensity(MaterialTables& tables, int sectionId, const VORNUgMaterialProperties& values) {
  return tables.sections.Add(sectionId, values) ? kVORNSuccess : kVORNFailure;
}

// There is no fallback to the part's material: a section that nothing was recorded for is a
// failure.
VORNResult GetBodyMaterialProperties(const MaterialTables& tables, int sectionId, VORNUgMaterialProperties& out) {
  return tables.sections.Find(sectionId, out) ? kVORNSuccess : kVORNFailure;
}

VORNResult FillSectionIDVsMaterialPropertiesMap(MaterialTables& tables, const ObjectCatalog& catalog,
                                                int materialObject, int sectionId) {
  // The range is checked first, so the catalog is not asked about a number it has no object for.
  if (materialObject < 0 || materialObject >= catalog.ObjectCount() ||
      !catalog.IsOfKind(materialObject, Kind::PHYS_Material))
    return kVORNFailure;
  const VORNUgMaterialProperties* material = tables.materials.Lookup(materialObject);
  if (!material) return kVORNFailure;
  // The result of Add is ignored on purpose of the contract: a section that already has a material
  // keeps it, and the call still succeeds.
  tables.sections.Add(sectionId, *material);
  return kVORNSuccess;
}

namespace {

// The class of unit objects in older files; it has no kind of its own, as no other record names it.
constexpr const char* kOldUnitClass = "UGS::Part::Unit::OldType";

// The unit index of a unit object; -1 for an object of neither unit class.
int ReadUnitIndex(RecordCursor& in, int unitObject) {
  // Stays -1 when the visit fails, too. That index lies outside each factor table, which start at
  // 1, so a table converter answers "not available".
  int unit = -1;
  const Link link = in.linkTo(unitObject);
  if (link.is(Kind::UnitSystemType)) {
    VisitObject(in, unitObject, [&] {
      in.skip(Int);
      unit = in.i16();
    });
  } else if (link.isObject() && in.catalog()->ClassNameOfObject(unitObject) == VORNString(kOldUnitClass)) {
    VisitObject(in, unitObject, [&] {
      in.skip(Int, Int, Short, Int);
      unit = in.i16();
    });
  }
  return unit;
}

}  // namespace

namespace {

// What follows a property's key: its value, converted by the key's unit rule; false when the property is not a
// scalar field value or its field is not a scalar value.
bool ReadMaterialPropertyValue(RecordCursor& in, const VORNString& key, double& value) {
  const int classId = in.i16();
  in.skip(Short);
  const int valueObject = in.i32();
  // Checked before the visit, as the skips below fit the layout of this one class. The cursor has
  // passed the class id and the object number by then.
  if (!in.catalog() || !in.catalog()->ClassIs(classId, Kind::PropTableScalarFieldValue)) return false;

  Link field;
  VisitObject(in, valueObject, [&] {
    in.skip(Short, Short, from(35)(Short), Int, Double, Int);
    field = in.link();
    in.skip(Int);
  });
  // Also catches a failed visit, whose result is not looked at: the link is then still as it was
  // constructed.
  if (!field.is(Kind::FieldScalarValue)) return false;

  double stored = 0;
  Link unit;
  VisitObject(in, field.index(), [&] {
    stored = in.f64();
    unit = in.link();
  });
  // Without a unit the index is -1. A Poisson ratio still comes through as stored, since its
  // converter ignores the index; a density becomes "not available", and the function returns true
  // all the same.
  const int unitIndex = unit.isObject() ? ReadUnitIndex(in, unit.index()) : -1;
  // Example: key "Yield", stored 36000, unit index 4 (psi) gives 36000 × 0.00689476, about 248.2
  // MPa.
  value = VORNUgMaterialPropertyUnitConversionFactory::CreateUnitConversion(key, in.version(), unitIndex, stored)
              ->GetConvertedValue();
  return true;
}

}  // namespace

// The key is set even when the result is false, so it tells nothing about whether the value was
// read.
bool ReadMaterialProperty(RecordCursor& in, VORNString& key, double& value) {
  in.skip(Char);
  key = in.text();
  return ReadMaterialPropertyValue(in, key, value);
}

// The reference points into a cache of the calling thread, and a call with another version on that
// thread overwrites the strings behind it. Copy the keys to keep them across versions.
const MaterialValueKeys& MaterialPropertyKeys(int version) {
  struct Cached {
    int version = -1;
    MaterialValueKeys names;
  };
  thread_local Cached cached;
  // The check for an empty name covers a request for version -1, which equals the initial version
  // while no names have been made.
  if (cached.version != version || cached.names[0].IsEmpty()) {
    cached.names = {GetYoungsModulusName(version),    GetPoissonsRatioName(version), GetMassDensityName(version),
                    GetThermalExpansionName(version), GetThermalConductivityName(version), GetYieldName(version),
                    GetUltTensileName(version),       GetSpecificHeatName(version)};
    cached.version = version;
  }
  return cached.names;
}

VORNUgMaterialProperties ReadMaterialPropertyTable(RecordCursor& in) {
  // Holding this reference through the loop works because the converters it leads to ask for the
  // same version, so the cache is not refilled.
  const MaterialValueKeys& keys = MaterialPropertyKeys(in.version());
  // Converted once per table, so that matching a property needs no string of its own for the key.
  std::array<std::string, VORNUgMaterialProperties::kValueCount> keyBytes;
  std::transform(keys.begin(), keys.end(), keyBytes.begin(), [](const VORNString& key) { return key.ToUtf8(); });
  std::array<double, VORNUgMaterialProperties::kValueCount> values{};

  in.skip(Char);
  const VORNString name = in.text();
  in.skip(Char);
  // A property is taken while no more than eight have been: a table that lists a key twice keeps the last one.
  int taken = 0;
  for (int n = in.count(); n > 0 && taken <= VORNUgMaterialProperties::kValueCount; --n) {
    const Link link = in.link();
    if (!link.isObject()) continue;
    VisitObject(in, link.index(), [&] {
      // The key is matched as it stands in the file: the keys' UTF-8 forms are the only bytes that read as them.
      in.skip(Char);
      const std::string_view key = in.textView();
      const auto match = std::find(keyBytes.begin(), keyBytes.end(), key);
      // Returns from the visit, not from the loop: an unknown key is passed over and does not
      // count as taken. The same holds for a property whose value cannot be read.
      if (match == keyBytes.end()) return;
      const auto i = static_cast<std::size_t>(match - keyBytes.begin());
      double value = 0;
      if (!ReadMaterialPropertyValue(in, keys[i], value)) return;
      // The slot is the key's position, for instance 2 for "MassDensity". A value in an unknown
      // unit arrives here as "not available" and is stored and counted like the others.
      values[i] = value;
      ++taken;
    });
  }
  return VORNUgMaterialProperties(name, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                                  values[7]);
}

int ReadPhysicalMaterialFields(RecordCursor& in) {
  if (in.version() < 34) return -1;
  in.skip(4 * Short, Char);
  // Read for its effect on the cursor: the link comes after this text.
  in.text();
  const Link table = in.link();
  return table.isObject() ? table.index() : -1;
}

void RecordPhysicalMaterial(MaterialTables& tables, int objectNumber, const VORNString& name, int tableObject) {
  const VORNString key = MaterialKey(name);
  // The library has precedence: if the file's table belongs to a name that is already known, its
  // values are not used.
  if (tableObject >= 0 && !tables.library.Contains(key)) {
    if (const VORNUgMaterialProperties* table = tables.propertyTables.Lookup(tableObject))
      tables.library.Add(key, *table);
  }
  // Looked up again because the entry may have been added just above. A name that is still unknown
  // leaves no record, and filling a section from this object then fails.
  const VORNUgMaterialProperties* entry = tables.library.Lookup(key);
  if (!entry) return;
  VORNUgMaterialProperties material = *entry;
  material.SetMaterialName(name);
  tables.materials.Add(objectNumber, material);
}

}  // namespace vornug

namespace vornug {

// Has to run before ReadPHYSMaterial, which looks up the linked tables by the object numbers filed
// here.
void ReadPropTableEntityPropTable(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::PropTableEntityPropTable, [&](RecordCursor& in, int objectNumber) {
    const VORNUgMaterialPropertyTable table(in);
    if (!table.IsValid()) return;
    VORNUgMaterialProperties values;
    table.GetMaterialProperties(values);
    tables.materials.propertyTables.Add(objectNumber, values);
  });
}

void ReadPHYSMaterial(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::PHYS_Material, [&](RecordCursor& in, int objectNumber) {
    const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
    // The attribute name that the walk gives is the material's name.
    VORNString name;
    VORNDynamicArray<int> links;
    int view = 0;
    // Moves the cursor past the attributes, which is where ReadPhysicalMaterialFields has to
    // start; the links and the view it gives are not used here.
    ReadUgEntityAttribute(in, tables, ids, objectNumber, links, name, view, false, nullptr, 0);
    const int table = ReadPhysicalMaterialFields(in);
    RecordPhysicalMaterial(tables.materials, objectNumber, name, table);
  });
}

void ProcessDocumentMaterialProperties(AttributeTables& tables) {
  ProcessDocumentMaterialProperties(tables.materials, tables.partProperties);
}

}  // namespace vornug

VORNResult VORNUgDataReader::GetMaterialProperties(VORNUgMaterialProperties& out) const {
  return vornug::GetMaterialProperties(Attributes().materials, out);
}

VORNResult VORNUgDataReader::FillSectionIDVsMaterialPropertiesMap(int materialObject, int sectionId) {
  // This query needs the object catalog as well as the tables, hence the check for a stream that
  // its neighbours do without.
  if (!stream_) return kVORNFailure;
  return vornug::FillSectionIDVsMaterialPropertiesMap(Attributes().materials, Catalog(), materialObject, sectionId);
}

VORNResult VORNUgDataReader::AddDefaultDensity(int sectionId, VORNUgMaterialProperties& values) {
  return vornug::AddDefaultDensity(Attributes().materials, sectionId, values);
}

VORNResult VORNUgDataReader::GetBodyMaterialProperties(int sectionId, VORNUgMaterialProperties& out) const {
  return vornug::GetBodyMaterialProperties(Attributes().materials, sectionId, out);
}

namespace {

// A cursor at the stream's position, bounded by the object's end; none without a stream.
std::optional<vornug::RecordCursor> CursorAt(VORNUgDataReader& reader, int objectNumber) {
  if (!reader.IsValid()) return {};
  return vornug::FilingContext(reader).CursorHere(objectNumber);
}

}  // namespace

VORNUgMaterialPropertyTable::VORNUgMaterialPropertyTable(VORNUgDataReader& reader, int objectNumber)
    : VORNUgObject(objectNumber) {
  SetValid(Restore(reader).IsSuccess());
}

VORNUgMaterialPropertyTable::VORNUgMaterialPropertyTable(vornug::RecordCursor& in) : VORNUgObject(in.object()) {
  values_ = vornug::ReadMaterialPropertyTable(in);
}

// Fails just when there is no cursor; reading the table reports no failure of its own. It reads
// from the stream's current position, so the stream has to stand at the record, and a direct call
// leaves the validity as it was.
VORNResult VORNUgMaterialPropertyTable::Restore(VORNUgDataReader& reader) {
  auto in = CursorAt(reader, GetPosition());
  if (!in) return kVORNFailure;
  values_ = vornug::ReadMaterialPropertyTable(*in);
  return kVORNSuccess;
}

VORNUgMaterialProperty::VORNUgMaterialProperty(VORNUgDataReader& reader, int objectNumber)
    : VORNUgObject(objectNumber) {
  SetValid(Restore(reader).IsSuccess());
}

VORNUgMaterialProperty::VORNUgMaterialProperty(vornug::RecordCursor& in) : VORNUgObject(in.object()) {
  SetValid(vornug::ReadMaterialProperty(in, name_, value_));
}

// Unlike the table's Restore, this also fails when the record was read but holds no scalar value;
// name_ has been replaced by then.
VORNResult VORNUgMaterialProperty::Restore(VORNUgDataReader& reader) {
  auto in = CursorAt(reader, GetPosition());
  if (!in) return kVORNFailure;
  return vornug::ReadMaterialProperty(*in, name_, value_) ? kVORNSuccess : kVORNFailure;
}
