#include "attributes/material_units.h"

#include <iterator>

#include "vornug/attributes/material.h"

namespace {

// The definitions the imperial factors are computed from.
constexpr double kPound = 0.45359237;             // kg
constexpr double kInch = 25.4;                    // mm
constexpr double kFoot = 12 * kInch;              // mm
constexpr double kStandardGravity = 9.80665;      // m/s²
constexpr double kPoundForce = kPound * kStandardGravity;  // N
constexpr double kSlinch = kPoundForce / 0.0254;  // kg: the mass a pound-force accelerates by 1 in/s²
constexpr double kBtu = 1055.05585262;            // J, the international table British thermal unit
constexpr double kPerFahrenheit = 1.8;            // a quantity per °F is 1.8 times that per K
constexpr double kHour = 3600;                    // s
constexpr double kMicro = 1e6;

// Unit indexes 1, 2, ... as part files number them; 0 marks an index whose unit is not known.

// To kg/mm³: kg/m³, kg/mm³, g/cm³, (1000), lbf·s²/in per in³, (1e-6), lb/in³, lb/ft³, g/mm³, kg/dm³, (1000).
constexpr double kMassDensity[] = {
    1e-9, 1, 1e-6, 1000, kSlinch / (kInch * kInch * kInch), 1e-6, kPound / (kInch * kInch * kInch),
    kPound / (kFoot * kFoot * kFoot), 0.001, 1e-6, 1000,
};

// To MPa: kPa, MPa, Pa, psi, N/cm², lbf/ft², (unknown), kgf/m², kgf/cm², kgf/mm².
constexpr double kStrength[] = {
    0.001, 1, 1e-6, kPoundForce / (kInch * kInch), 0.01, kPoundForce / (kFoot * kFoot), 0,
    kStandardGravity * 1e-6, kStandardGravity * 1e-2, kStandardGravity,
};

// To 1/°C: per °C, per °F, per K.
constexpr double kThermalExpansion[] = {1, kPerFahrenheit, 1};

// To µW/(mm·°C): µW/(mm·°C), W/(mm·°C), W/(m·°C), Btu/(s·in·°F), Btu/(h·ft·°F), W/(m·K), Btu/(h·in·°F), mW/(mm·°C),
// W/(cm·°C), Btu/(s·ft·°F), lbf/(s·°F), W/(m·K).
constexpr double kThermalConductivity[] = {
    1,
    kMicro,
    1000,
    kBtu / kInch * kPerFahrenheit * kMicro,
    kBtu / kHour / kFoot * kPerFahrenheit * kMicro,
    1000,
    kBtu / kHour / kInch * kPerFahrenheit * kMicro,
    1000,
    100000,
    kBtu / kFoot * kPerFahrenheit * kMicro,
    kPoundForce * kPerFahrenheit * 1000,
    1000,
};

// To J/(kg·K): mm²/(s²·K), J/(kg·K), kJ/(kg·K), Btu/(lb·°F), Btu/(lbf·s²/in·°F), in·lbf/(lb·°F), in²/(s²·°F),
// mm²/(s²·K).
constexpr double kSpecificHeat[] = {
    1e-6,
    1,
    1000,
    kBtu / kPound * kPerFahrenheit,
    kBtu / kSlinch * kPerFahrenheit,
    kPoundForce * 0.0254 / kPound * kPerFahrenheit,
    0.0254 * 0.0254 * kPerFahrenheit,
    1e-6,
};

template <std::size_t N>
const double* Table(const double (&table)[N], int& count) {
  count = static_cast<int>(N);
  return table;
}

}  // namespace

std::shared_ptr<VORNUgMaterialPropertyUnitConversionFactory> VORNUgMaterialPropertyUnitConversionFactory::
    CreateUnitConversion(const VORNString& key, int versionIndex, int unitIndex, double value) {
  using Value = VORNUgMaterialProperties::Value;
  const vornug::MaterialValueKeys& keys = vornug::MaterialPropertyKeys(versionIndex);
  const auto is = [&](Value which) { return key == keys[which]; };
  if (is(Value::kMassDensity)) return std::make_shared<VORNUgMassPropertyUnitConversion>(unitIndex, value);
  if (is(Value::kYoungsModulus) || is(Value::kYieldStress) || is(Value::kUltimateTensileStrength))
    return std::make_shared<VORNUgStrengthUnitConversion>(unitIndex, value);
  if (is(Value::kThermalExpansion))
    return std::make_shared<VORNUgThermalExpansionCoefficientUnitConversion>(unitIndex, value);
  if (is(Value::kThermalConductivity))
    return std::make_shared<VORNUgThermalConductivityUnitConversion>(unitIndex, value);
  if (is(Value::kSpecificHeat)) return std::make_shared<VORNUgSpecificHeatUnitConversion>(unitIndex, value);
  return std::make_shared<VORNUgNullMaterialUnitConversion>(unitIndex, value);
}

double VORNUgTableUnitConversion::GetConvertedValue() const {
  int count = 0;
  const double* factors = Factors(count);
  if (unitIndex_ < 1 || unitIndex_ > count || factors[unitIndex_ - 1] == 0)
    return VORNUgMaterialProperties::kNotAvailable;
  return value_ * factors[unitIndex_ - 1];
}

const double* VORNUgMassPropertyUnitConversion::Factors(int& count) const { return Table(kMassDensity, count); }
const double* VORNUgStrengthUnitConversion::Factors(int& count) const { return Table(kStrength, count); }
const double* VORNUgThermalExpansionCoefficientUnitConversion::Factors(int& count) const {
  return Table(kThermalExpansion, count);
}
const double* VORNUgThermalConductivityUnitConversion::Factors(int& count) const {
  return Table(kThermalConductivity, count);
}
const double* VORNUgSpecificHeatUnitConversion::Factors(int& count) const { return Table(kSpecificHeat, count); }
