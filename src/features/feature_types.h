#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/string.h"

namespace vornug {

// The type names of feature records that the readers and the hole builder tell apart, told once per record.
enum class FeatureType : std::uint8_t {
  // Any other name, "Feature_Record" among them.
  Other,
  // The curve-and-feature group, "POINT" to "SYMBOLIC_THREAD": their type name becomes the record's class name and
  // their record ints are emptied.
  Point,
  Line,
  Arc,
  Spline,
  DatumCsys,
  SimpleHole,
  HolePackage,
  TaperHole,
  CsunkHole,
  CboreHole,
  SymbolicThread,
  // Further names with readings of their own.
  DatumAxis,
  DatumPlane,
  AbsoluteDatumPlane,
  AbsoluteDatumAxis,
  Delete,
};

// The type of a type name as it stands: case and blanks count.
FeatureType FeatureTypeOf(const VORNString& name);
// The same of a name's UTF-8 bytes.
FeatureType FeatureTypeOf(std::string_view bytes);

constexpr bool InCurveAndFeatureGroup(FeatureType type) {
  return type >= FeatureType::Point && type <= FeatureType::SymbolicThread;
}

}  // namespace vornug
