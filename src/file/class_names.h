#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/string.h"

namespace vornug {

// Record kinds: one per getter of the class-name table, named as the getter without its "Get" (the layout cache's
// getter reads instead of getting; the tangent-point parameters drop the getter's leading underscore).
enum class Kind : std::uint16_t {
  None,
#define VORN_CLASS_NAME(getter, kind, form, drafting, ...) kind,
#include "vornug/file/class_name_table.inc"
#undef VORN_CLASS_NAME
  Count,
};

// The class name that records of `kind` bear in a file of version index `version`; empty when that version has no
// such class. The drafting records follow the switch of `VORNUGVersionSpecific`, as its getters do. The names are
// made once per process.
const VORNString& ClassNameOf(Kind kind, int version);
// The same name as the table's bytes, which are ASCII and live for the process; empty when ClassNameOf is.
std::string_view ClassNameBytesOf(Kind kind, int version);

// Whether drafting kinds bear their PMI names from the version that gives them: the drafting switch as the getters
// of `VORNUGVersionSpecific` read it.
bool DraftingPmiNamesOn();

// The text is one of the names that ClassNameOf hands out (the object itself, not an equal copy), so it can be
// referred to for the life of the process.
bool IsClassNameTableText(const VORNString& text);

// Every kind whose class name at `version` is `name`, in the order of `Kind` (two kinds can share a name). A lookup:
// meant to be called once per class when a section loads.
void KindsNamed(const VORNString& name, int version, std::vector<Kind>& out);

}  // namespace vornug
