// Annotations, and what the reader answers about the PMI of its part.

#include <algorithm>

#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/reader/data_reader.h"

void VORNUgAnnotation::SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links) {
  for (const int link : links) {
    if (std::find(smspGeomLinks_.begin(), smspGeomLinks_.end(), link) == smspGeomLinks_.end()) {
      smspGeomLinks_.push_back(link);
    }
  }
}

// GAP(pmi): the annotation sets are built from the PMI records, which are not read yet; until then a part has none.
VORNDynamicArray<VORNUgAnnotationSetHandle> VORNUgDataReader::GetAnnotationSets() { return {}; }

// GAP(pmi): the linked entities are resolved through the PMI and associativity records, which are not read yet;
// until then no PMI object refers to anything.
void VORNUgDataReader::GetPMILinkedEntities(int, VORNDynamicArray<VORNUgReadBaseEntityHandle>&, int, bool, bool,
                                            bool) const {}
