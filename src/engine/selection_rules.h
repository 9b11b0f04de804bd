#pragma once

#include "file/parasolid_sections.h"

namespace vornug {

// The rules of section selection as the reader options give them (an unregistered option counts as off).
SelectionRules SelectionRulesFromOptions(int version, bool componentReader);

}  // namespace vornug
