#pragma once

#include "part_report.h"

class VORNUgDocument;

namespace ugread {

// The free points, curves, coordinate systems, planes and axes the exporters receive from a processed document, in
// metres: curves evaluated at the low end, the middle and the high end of their domains.
GeometryFacts GeometryOf(VORNUgDocument& document);

}  // namespace ugread
