#pragma once

#include <string>
#include <vector>

#include "part_report.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"

namespace ugread {

// Each annotation of the sets once, in the order the views give them.
std::vector<AnnotationFact> AnnotationFactsOf(const VORNDynamicArray<VORNUgAnnotationSetHandle>& sets);
// The entities with their coordinates divided by the reader's scale factor (file units per metre).
std::vector<VisualPmiFact> VisualPmiFactsOf(const VORNDynamicArray<VORNUgVisualPMIEntityHandle>& entities,
                                            double scaleFactor);
// The summary line of an annotation, in the part's unit; frame cells are separated by " | ".
std::string AnnotationLine(const AnnotationFact& annotation, double unitsPerMetre, const std::string& units);

}  // namespace ugread
