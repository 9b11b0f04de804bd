#pragma once

#include <array>
#include <memory>

#include "platform/base/string.h"
#include "vornug/attributes/material.h"

namespace vornug {

// The keys of the eight material values at a version index, in the order of VORNUgMaterialProperties::Value; made
// once and kept, as every property of every table is compared with them.
using MaterialValueKeys = std::array<VORNString, VORNUgMaterialProperties::kValueCount>;
const MaterialValueKeys& MaterialPropertyKeys(int versionIndex);

}  // namespace vornug

// Converts a material value that a part file stores in one of its units (a small unit index given by the unit
// object the value links to) into the unit that VORNUgMaterialProperties reports for that value. A unit the
// converter does not know gives "not available" (VORNUgMaterialProperties::kNotAvailable), never the value as
// stored in an unknown unit.
class VORNUgMaterialPropertyUnitConversionFactory {
 public:
  // The converter for a value key ("MassDensity", "Yield", ...; compared exactly), holding the unit index and the
  // value. A key without a unit, or one the reader does not know, gets the null converter.
  static std::shared_ptr<VORNUgMaterialPropertyUnitConversionFactory> CreateUnitConversion(const VORNString& key,
                                                                                           int versionIndex,
                                                                                           int unitIndex, double value);

  VORNUgMaterialPropertyUnitConversionFactory(int unitIndex, double value) : unitIndex_(unitIndex), value_(value) {}
  virtual ~VORNUgMaterialPropertyUnitConversionFactory() = default;

  virtual double GetConvertedValue() const = 0;

 protected:
  int unitIndex_;
  double value_;
};

// A converter with a table of factors by unit index, from index 1 on.
class VORNUgTableUnitConversion : public VORNUgMaterialPropertyUnitConversionFactory {
 public:
  using VORNUgMaterialPropertyUnitConversionFactory::VORNUgMaterialPropertyUnitConversionFactory;
  // value × the factor of the unit; not available for an index outside the table or without a factor.
  double GetConvertedValue() const override;

 protected:
  // The factors of unit indexes 1, 2, ...; 0 where the unit is not known.
  virtual const double* Factors(int& count) const = 0;
};

// Mass density to kilograms per cubic millimetre.
class VORNUgMassPropertyUnitConversion final : public VORNUgTableUnitConversion {
  using VORNUgTableUnitConversion::VORNUgTableUnitConversion;
  const double* Factors(int& count) const override;
};

// Young's modulus, yield stress and tensile strength to megapascal.
class VORNUgStrengthUnitConversion final : public VORNUgTableUnitConversion {
  using VORNUgTableUnitConversion::VORNUgTableUnitConversion;
  const double* Factors(int& count) const override;
};

// Thermal expansion to per degree Celsius.
class VORNUgThermalExpansionCoefficientUnitConversion final : public VORNUgTableUnitConversion {
  using VORNUgTableUnitConversion::VORNUgTableUnitConversion;
  const double* Factors(int& count) const override;
};

// Thermal conductivity to microwatts per millimetre and degree Celsius.
class VORNUgThermalConductivityUnitConversion final : public VORNUgTableUnitConversion {
  using VORNUgTableUnitConversion::VORNUgTableUnitConversion;
  const double* Factors(int& count) const override;
};

// Specific heat to joules per kilogram and kelvin.
class VORNUgSpecificHeatUnitConversion final : public VORNUgTableUnitConversion {
  using VORNUgTableUnitConversion::VORNUgTableUnitConversion;
  const double* Factors(int& count) const override;
};

// A value without a unit (the Poisson ratio) or of a key the reader does not know: the value as stored.
class VORNUgNullMaterialUnitConversion final : public VORNUgMaterialPropertyUnitConversionFactory {
 public:
  using VORNUgMaterialPropertyUnitConversionFactory::VORNUgMaterialPropertyUnitConversionFactory;
  double GetConvertedValue() const override { return value_; }
};
