#include "vornug/reader/record_objects.h"

#include "file/class_names.h"
#include "platform/base/number_format.h"
#include "vornug/reader/data_reader.h"

namespace {

VORNUgReadBaseEntity::VisualizationFactory g_visualizationFactory = nullptr;

}  // namespace

bool VORNUgObject::AddUserProperties(VORNUgUserPropertiesHandle&) { return false; }

void VORNUgObject::SetVisualPMI(VORNUgVisualPMIPtr) {}

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const int& position, VORNUG_ENTITY_TYPE type)
    : VORNUgObject(position), entityType_(type) {}

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type)
    : entityType_(type) {
  KeepClassName(className);
  InitializeVisualization(className);
}

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type,
                                           LifelongClassName)
    : sharedClassName_(&className), entityType_(type) {
  InitializeVisualization(className);
}

VORNUgReadBaseEntity::VORNUgReadBaseEntity() = default;

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNUgReadBaseEntity& other)
    : VORNUgObject(other),
      sharedClassName_(other.sharedClassName_),
      ownClassName_(other.ownClassName_),
      layerVisible_(other.layerVisible_),
      pmiValue_(other.pmiValue_),
      colour_(other.colour_),
      layer_(other.layer_),
      blanked_(other.blanked_),
      font_(other.font_),
      entityId_(other.entityId_),
      calloutMainType_(other.calloutMainType_),
      calloutFeatureType_(other.calloutFeatureType_),
      revision_(other.revision_),
      rgb_(other.rgb_),
      viewObjectId_(other.viewObjectId_),
      entityType_(other.entityType_),
      dimObjects_(other.dimObjects_),
      utilClasses_(other.utilClasses_),
      dimUtilClasses_(other.dimUtilClasses_),
      xformLink_(other.xformLink_) {}

VORNUgReadBaseEntity::~VORNUgReadBaseEntity() = default;

bool VORNUgReadBaseEntity::AddUserProperties(VORNUgUserPropertiesHandle&) { return false; }

void VORNUgReadBaseEntity::GetVisualPMI(VORNUgVisualPMIEntityBase*& out) const {
  if (visualizationPending_) {
    visualizationPending_ = false;
    // Entities are made on the heap, never const: the builder keeps the entity it builds for.
    auto* self = const_cast<VORNUgReadBaseEntity*>(this);
    visualPMI_ = g_visualizationFactory ? g_visualizationFactory(self, ClassName()) : nullptr;
  }
  out = visualPMI_.get();
}

void VORNUgReadBaseEntity::SetVisualPMI(VORNUgVisualPMIPtr builder) {
  visualizationPending_ = false;
  visualPMI_ = std::move(builder);
}

void VORNUgReadBaseEntity::KeepClassName(const VORNString& name) {
  if (vornug::IsClassNameTableText(name)) {
    sharedClassName_ = &name;
    // Nearly always a new entity's, which holds no name of its own to drop.
    if (!ownClassName_.IsEmpty()) ownClassName_ = VORNString();
  } else {
    sharedClassName_ = nullptr;
    ownClassName_ = name;
  }
}

void VORNUgReadBaseEntity::SetVisualizationFactory(VisualizationFactory factory) { g_visualizationFactory = factory; }

// The constructor's class name is the one the entity keeps, and the factory is given that.
void VORNUgReadBaseEntity::InitializeVisualization([[maybe_unused]] const VORNString& className) {
  visualPMI_.reset();
  visualizationPending_ = true;
}

void VORNUgReadBaseEntity::GetRGBColor(double* out) const {
  if (!rgb_ || !out) return;
  for (int i = 0; i < 3; ++i) out[i] = (*rgb_)[static_cast<std::size_t>(i)];
}

void VORNUgReadBaseEntity::SetRGB(const double* rgb) {
  if (!rgb) return;
  rgb_ = std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
}

void VORNUgReadBaseEntity::GetDimObjectArray(VORNDynamicArray<VORNUgReadBaseEntity*>& out) const {
  if (&out != &dimObjects_) out = dimObjects_;
}

void VORNUgReadBaseEntity::SetDimObjectArray(const VORNDynamicArray<VORNUgReadBaseEntity*>& objects) {
  if (&objects != &dimObjects_) dimObjects_ = objects;
}

VORNDynamicArray<VORNUgReadBaseEntityHandle> VORNUgReadBaseEntity::GetObjectsOf(const VORNString& className,
                                                                          const VORNUgEntityMap& positions) const {
  VORNDynamicArray<VORNUgReadBaseEntityHandle> found;
  for (const VORNUgReadUtilClassHandle& area : utilClasses_) {
    if (!area || area->GetType() != VORNUgReadUtilClass::kIntArray) continue;
    for (const int position : area->GetIntArray()) {
      const VORNUgReadBaseEntityHandle* entity = positions.Find(position);
      if (entity && (*entity)->GetClassNameW() == className) found.push_back(*entity);
    }
  }
  return found;
}

VORNString VORNUgReadBaseEntity::GetPersistantID() const {
  return VORNString(VORNNumberFormat::Int(GetEntityId()) + "_" + VORNNumberFormat::Int(GetRevision()));
}

VORNResult VORNUgReadBaseEntity::Restore(VORNUgDataReader&) { return kVORNNotProvided; }

VORNString VORNUgDrawingEntity::GetReferenceSetNameAt(int index) const {
  if (index < 0 || index >= static_cast<int>(referenceSets_.size())) return {};
  return referenceSets_[static_cast<std::size_t>(index)];
}

int VORNUgDrawingEntity::GetPMILinkAt(int i) const {
  if (i < 0 || i >= pmiLinkCount_) return -1;
  if (i < kInlinePMILinks) return pmiLinks_[static_cast<std::size_t>(i)];
  return morePMILinks_[static_cast<std::size_t>(i - kInlinePMILinks)];
}

void VORNUgDrawingEntity::AddToPMILinks(int objectId) {
  if (pmiLinkCount_ < kInlinePMILinks) {
    pmiLinks_[static_cast<std::size_t>(pmiLinkCount_)] = objectId;
  } else {
    morePMILinks_.push_back(objectId);
  }
  ++pmiLinkCount_;
}

void VORNUgDrawingEntity::SetColorLayerStatusFontId(std::int16_t colour, std::int16_t layer, std::int16_t status,
                                                    VORNUgDataReader& reader) {
  SetColorNumber(colour);
  if (const double* rgb = reader.GetRGBFromColorTable(colour)) SetRGB(rgb);
  SetLayerNumber(layer);
  SetLayerVisibility(reader.IsThisLayerVisible(layer, false));
  SetBlankedStatus(status);
  SetFont(static_cast<std::int16_t>(status >> 8));
  const int position = GetEntityPosition();
  if (reader.IsValidObjectLink(position)) SetEntityId(reader.GetRmObjectId(position));
}
