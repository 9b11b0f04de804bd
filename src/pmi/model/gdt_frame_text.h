#pragma once

// The text of a feature control frame ("<&70><&10><+>O<+>0.1<M><+>A<&90>") read into its parts.

#include <vector>

#include "platform/base/containers.h"
#include "platform/base/string.h"

namespace vornug {

// The modifier codes of a frame text, with the token that gives each.
enum class ZoneModifier : int {
  kLmc = 1,              // "E" before the datum part
  kMmc = 2,              // "M"
  kRfs = 3,              // "S" not followed by "O"
  kFreeState = 4,        // "&F"
  kStatistical = 5,      // "&S"; "P" inside a datum row
  kTangential = 6,       // "&T"
  kCombinedZone = 7,     // "CZ"
  kUnequalZone = 8,      // "UZ" and a value
  kUnequalBilateral = 9, // "&U"
  kDynamicProfile = 10,  // "&DP"
  kAmpersandA = 11,
  kAmpersandC = 12,
  kAmpersandG = 13,
  kAmpersandN = 14,
  kAmpersandX = 15,
  kProjectedZone = 16,   // "P" and a height
  kMaximum = 17,         // "MAX"
  kSeparateZone = 18,    // "SZ"
  kOrientationZone = 19, // "OZ"
  kVariableArea = 20,    // "VA"
  kOffsetCentre = 21,    // "$OC"
  kPlainC = 22,          // "C" before the datum part
  kPlainCE = 23,
  kPlainCI = 24,
  kPlainG = 25,
  kPlainGE = 26,
  kPlainGI = 27,
  kPlainN = 28,
  kPlainX = 29,
  kPlainT = 30,
  kPlainP = 31,          // "P" not followed by a number
  kPlainV = 32,
  kPlainQ = 33,
};

// One code for a known modifier token: true and the code appended; false and nothing appended otherwise.
// `ampersandForm` reads the token's rest after its first "&"; a plain "C" counts only while `segment` is 0 or less.
bool ParseZoneModifierToken(const VORNString& token, int segment, std::vector<ZoneModifier>& zoneModifiers,
                            bool ampersandForm);

// Reads a frame text. Outputs are written only where the text says so; `datumRows` is emptied first and gets one row
// per datum compartment (a leading 0, then the codes 1 LMC, 2 MMC, 3 RFS, 4 free state, 5 statistical). Every U+0003
// of `text` becomes U+0000, which ends the text. `valueKind`: 1 diameter, 2 spherical diameter, 3 square;
// `itemKind`: 1 after a value, 2 after a label or text, 0 after a "Z" token and for a whole frame. `mode`: 0 the
// first row of a frame, 1 a later row of a stacked frame, 2 the second row of a composite frame.
void ParseGdtFrameText(VORNString& text, double& value, int& characteristic, bool& labelsOnly,
                       std::vector<ZoneModifier>& zoneModifiers, int& valueKind, VORNDynamicArray<VORNString>& labels,
                       int& itemKind, VORNString& trailingText, std::vector<std::vector<int>>& datumRows,
                       double& unequalZoneValue, double& projectedZoneHeight, int versionIndex, double& maxValue,
                       int mode);

}  // namespace vornug
