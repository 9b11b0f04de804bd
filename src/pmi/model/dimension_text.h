#pragma once

// The value, tolerance and limit texts of a dimension read into numbers, in the file's length units or in degrees.

#include "platform/base/string.h"

namespace vornug {

// What the unit mark of a dimension text says.
enum DimensionUnitMark : int { kInchMark = 1, kDegreeMark = 2 };
// How a dimension value is shown.
enum DimensionDisplayKind : int { kReferenceDisplay = 2, kStackedDisplay = 3 };
inline constexpr int kAngularDimension = 4;

// A tolerance text into its upper and lower values. `upperIn` and `lowerIn` are the record's tolerances, used by the
// angular texts that refer to the value. `precision` is the step of the last decimal number read (0.01 for "0.05"),
// 0 for a number without ".". Outputs are written only where the text gives them; U+0003 ends the text and ","
// is a decimal point.
void ParseDimensionToleranceText(VORNString& text, double upperIn, double lowerIn, int dimensionKind, double& upper,
                                 double& lower, int& unitMark, double& precision);

// The main text of a dimension into its value, or its two limits in text order. `nominal` and the tolerances are the
// record's numbers. Outputs not given by the text keep the caller's values.
void ParseDimensionValueText(VORNString& text, double nominal, double upperTolerance, double lowerTolerance,
                             int dimensionKind, double& value, double& firstLimit, double& secondLimit,
                             int& displayKind, int& unitMark);

}  // namespace vornug
