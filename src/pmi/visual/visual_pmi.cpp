// The data reader's visual PMI pass.

#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"


VORNResult VORNUgDataReader::ProcessVisualPMI(bool, VORNDynamicArray<VORNUgVisualPMIEntityHandle>&,
                                              VORNHashMap<int, VORNUgAnnotationViewHandle>&) {
  // GAP(visual-pmi): the visual PMI entities are built from the reader's PMI records and grouped into annotation
  // views here once the PMI records are read; until then the part has none.
  return kVORNFailure;
}
