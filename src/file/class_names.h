#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/string.h"

namespace vornug {

// Record kinds: one per getter of the class-name table, named as the getter without its "Get".
// GAP(class-names): the full table replaces this starter list.
enum class Kind : std::uint16_t {
  None,
  ColorTable,
  CmList,
  UGSSubObject,
  OneLinkRecordArea,
  OccInstance,
  RmEntity,
  Count,
};

// The class name that records of `kind` bear in a file of version index `version`; empty when that version has no
// such class.
VORNString ClassNameOf(Kind kind, int version);

// Every kind whose class name at `version` is `name` (two kinds can share a name).
void KindsNamed(const VORNString& name, int version, std::vector<Kind>& out);

}  // namespace vornug
