// The data reader's visual PMI pass.

#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"


void VORNUgVisualPMIDeleter::operator()(VORNUgVisualPMIEntityBase* builder) const noexcept { delete builder; }

namespace {

// The builder that a record entity starts with, by its kind; of frames only the exact class names (compared with
// case) select a builder of their own.
VORNUgVisualPMIPtr MakeVisualization(VORNUgReadBaseEntity* entity, const VORNString& className) {
  switch (entity->GetEntityType()) {
    case VORNUG_ENTITY_DIMENSION: return VORNUgVisualPMIPtr(new VORNUgVisualDimesnsionEntity(entity));
    case VORNUG_ENTITY_FCF:
      if (className == VORNString("UGS::FCF")) return VORNUgVisualPMIPtr(new VORNUgVisualGTolEntity(entity));
      if (className == VORNString("UGS::PMI::SurfaceFinishSymbol")) {
        return VORNUgVisualPMIPtr(new VORNUgVisualRoughnessEntity(entity));
      }
      return VORNUgVisualPMIPtr(new VORNUgVisualPMIEntityBase(entity));
    case VORNUG_ENTITY_COMBINED_INSTANCE:
    case VORNUG_ENTITY_BALLOON: return nullptr;
    case VORNUG_ENTITY_USER_SYMBOL: return VORNUgVisualPMIPtr(new VORNUgVisualUserSymbol(entity));
    default: return VORNUgVisualPMIPtr(new VORNUgVisualPMIEntityBase(entity));
  }
}

// Record entities get their builders from here once the library is loaded.
const bool kVisualizationRegistered = (VORNUgReadBaseEntity::SetVisualizationFactory(&MakeVisualization), true);

}  // namespace

VORNResult VORNUgDataReader::ProcessVisualPMI(bool, VORNDynamicArray<VORNUgVisualPMIEntityHandle>&,
                                              VORNHashMap<int, VORNUgAnnotationViewHandle>&) {
  // GAP(visual-pmi): the visual PMI entities are built from the reader's PMI records and grouped into annotation
  // views here once the PMI records are read; until then the part has none.
  return kVORNFailure;
}
