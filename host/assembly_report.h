#pragma once

#include <optional>

#include "part_report.h"

class VORNUgDocument;

namespace ugread {

// The product structure of a loaded assembly as the assembly exporter would walk it from the document's first
// assembly: every placed component with its file, reference set, placement and bodies; absent for a part.
std::optional<AssemblyFact> AssemblyOf(VORNUgDocument& document);

}  // namespace ugread
