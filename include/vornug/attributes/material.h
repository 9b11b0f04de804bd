#pragma once

#include <array>

#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// A named material with eight mechanical and thermal values, as the exporters receive it for the part, a body or a
// component. A value that is not greater than 0 is not available. Each getter states the unit of its value; the
// unit texts are those the exporters expect.
class VORNUG_API VORNUgMaterialProperties {
 public:
  // The eight values in their stored order.
  enum Value : int {
    kYoungsModulus,
    kPoissonRatio,
    kMassDensity,
    kThermalExpansion,
    kThermalConductivity,
    kYieldStress,
    kUltimateTensileStrength,
    kSpecificHeat,
    kValueCount,
  };
  // What a value that is not available holds.
  static constexpr double kNotAvailable = -1.0;

  // An empty name and no value available.
  VORNUgMaterialProperties() = default;
  VORNUgMaterialProperties(VORNString name, double youngsModulus, double poissonRatio, double massDensity,
                           double thermalExpansion, double thermalConductivity, double yieldStress,
                           double ultimateTensileStrength, double specificHeat);

  // Each getter: the value and its unit text when the value is available; otherwise a failure and both outputs
  // unchanged.
  // Megapascal, "MPa".
  VORNResult GetYoungsModulus(double& value, VORNString& unit) const;
  // No unit: the unit text is empty.
  VORNResult GetPoissonRatio(double& value, VORNString& unit) const;
  // Kilograms per cubic millimetre, "kg_mm3".
  VORNResult GetMassDensity(double& value, VORNString& unit) const;
  // Per degree Celsius, "_C".
  VORNResult GetThermalCoefficient(double& value, VORNString& unit) const;
  // Microwatts per millimetre and degree Celsius, "micro-W_mm-c".
  VORNResult GetThermalConductivity(double& value, VORNString& unit) const;
  // Megapascal, "MPa".
  VORNResult GetYieldStress(double& value, VORNString& unit) const;
  // Megapascal, "MPa".
  VORNResult GetUltimateTensileStength(double& value, VORNString& unit) const;
  // Joules per kilogram and kelvin, "J_kg-K".
  VORNResult GetSpecificHeat(double& value, VORNString& unit) const;

  // A failure when the name is empty.
  VORNResult GetMaterialName(VORNString& name) const;
  // Kilograms per cubic millimetre.
  VORNResult SetMaterialDensity(double density);
  VORNResult SetMaterialName(const VORNString& name);

  // The stored value, available or not, in the unit of its getter.
  double GetValue(Value which) const { return values_[which]; }
  const VORNString& Name() const { return name_; }

 private:
  VORNResult Get(Value which, const char* unitText, double& value, VORNString& unit) const;

  VORNString name_;
  std::array<double, kValueCount> values_{kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable,
                                          kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable};
};

// The keys by which part files name the eight values; the same at every version index.
VORNUG_API VORNString GetYoungsModulusName(int versionIndex);
VORNUG_API VORNString GetPoissonsRatioName(int versionIndex);
VORNUG_API VORNString GetMassDensityName(int versionIndex);
VORNUG_API VORNString GetThermalExpansionName(int versionIndex);
VORNUG_API VORNString GetThermalConductivityName(int versionIndex);
VORNUG_API VORNString GetYieldName(int versionIndex);
VORNUG_API VORNString GetUltTensileName(int versionIndex);
VORNUG_API VORNString GetSpecificHeatName(int versionIndex);
