/*
 * Implements the base objects that hold what is read for an entity: its class name, colour, layer,
 * links and visual PMI. Values that few entities need sit in separately allocated blocks, made
 * when a value other than the default is first written, so an ordinary entity stays small. Copying
 * duplicates those blocks, so changes to one entity's block do not show in the other. The visual
 * PMI builder is made on the first GetVisualPMI call, through one factory shared by all entities,
 * which therefore has to be registered before that call.
 */
#include "vornug/reader/record_objects.h"

#include <cstring>

#include "file/class_names.h"
#include "platform/base/number_format.h"
#include "vornug/reader/data_reader.h"

namespace {

// While this is null, an entity asked for its visual PMI settles for none and does not ask again,
// even if a factory is registered later.
VORNUgReadBaseEntity::VisualizationFactory g_visualizationFactory = nullptr;

// The check sees just the two named ends, so a kind added below NONE or above BALLOON must take
// its place here.
static_assert(VORNUG_ENTITY_NONE >= INT8_MIN && VORNUG_ENTITY_BALLOON <= INT8_MAX, "an entity kind is kept in a byte");

// Bit for bit, so that a frame set with a negative zero is kept as given.
const VORNAffine3D kIdentityFrame;

// A value-equal frame with different bits, such as -0.0 for 0.0, counts as not identity. That
// costs one stored block, whereas a mistaken true would lose the caller's frame.
bool IsIdentity(const VORNAffine3D& frame) {
  return std::memcmp(&frame, &kIdentityFrame, sizeof(VORNAffine3D)) == 0;
}

}  // namespace

const VORNString VORNUgObject::kNoAttribName;
const VORNString VORNUgReadBaseEntity::kNoClassName;

// The name is held by a unique_ptr, so it is cloned by hand and null stays null. A new member has
// to be added here and in operator= as well.
VORNUgObject::VORNUgObject(const VORNUgObject& other)
    : VORNReferenceCount(other),
      position_(other.position_),
      attribLinks_(other.attribLinks_),
      attribName_(other.attribName_ ? std::make_unique<VORNString>(*other.attribName_) : nullptr),
      oneIntRecord_(other.oneIntRecord_),
      valid_(other.valid_) {}

VORNUgObject& VORNUgObject::operator=(const VORNUgObject& other) {
  if (this == &other) return *this;
  VORNReferenceCount::operator=(other);
  position_ = other.position_;
  attribLinks_ = other.attribLinks_;
  attribName_ = other.attribName_ ? std::make_unique<VORNString>(*other.attribName_) : nullptr;
  oneIntRecord_ = other.oneIntRecord_;
  valid_ = other.valid_;
  return *this;
}

bool VORNUgObject::AddUserProperties(VORNUgUserPropertiesHandle&) { return false; }

void VORNUgObject::SetVisualPMI(VORNUgVisualPMIPtr) {}

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const int& position, VORNUG_ENTITY_TYPE type)
    : VORNUgObject(position), entityType_(type) {}

VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type)
    : entityType_(type) {
  KeepClassName(className);
  InitializeVisualization(className);
}

// Keeps the address of the name, not a copy, and copies of the entity take over the same pointer.
// The string must outlive them all, so a temporary must not be passed.
VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type,
                                           LifelongClassName)
    : entityType_(type), sharedClassName_(&className) {
  InitializeVisualization(className);
}

VORNUgReadBaseEntity::VORNUgReadBaseEntity() = default;

// The visual PMI builder and its pending flag are not taken over, since a builder belongs to the
// entity it was made for.
VORNUgReadBaseEntity::VORNUgReadBaseEntity(const VORNUgReadBaseEntity& other)
    : VORNUgObject(other),
      layerVisible_(other.layerVisible_),
      pmiValue_(other.pmiValue_),
      hasRGB_(other.hasRGB_),
      entityType_(other.entityType_),
      colour_(other.colour_),
      layer_(other.layer_),
      blanked_(other.blanked_),
      font_(other.font_),
      revision_(other.revision_),
      entityId_(other.entityId_),
      viewObjectId_(other.viewObjectId_),
      xformLink_(other.xformLink_),
      sharedClassName_(other.sharedClassName_),
      rare_(other.rare_ ? std::make_unique<Seldom>(*other.rare_) : nullptr),
      rgb_(other.rgb_),
      utilClasses_(other.utilClasses_) {}

VORNUgReadBaseEntity::~VORNUgReadBaseEntity() = default;

// Allocates when no block exists, so code that only reads should test rare_ instead.
VORNUgReadBaseEntity::Seldom& VORNUgReadBaseEntity::Rare() {
  if (!rare_) rare_ = std::make_unique<Seldom>();
  return *rare_;
}

bool VORNUgReadBaseEntity::AddUserProperties(VORNUgUserPropertiesHandle&) { return false; }

void VORNUgReadBaseEntity::GetVisualPMI(VORNUgVisualPMIEntityBase*& out) const {
  if (visualizationPending_) {
    // Cleared before the factory runs, so a factory that calls back into GetVisualPMI does not
    // start a second build.
    visualizationPending_ = false;
    // Entities are made on the heap, never const: the builder keeps the entity it builds for.
    auto* self = const_cast<VORNUgReadBaseEntity*>(this);
    visualPMI_ = g_visualizationFactory ? g_visualizationFactory(self, ClassName()) : nullptr;
  }
  out = visualPMI_.get();
}

void VORNUgReadBaseEntity::SetVisualPMI(VORNUgVisualPMIPtr builder) {
  // Without this, the next GetVisualPMI would replace the given builder with the factory's.
  visualizationPending_ = false;
  visualPMI_ = std::move(builder);
}

// At most one source holds a name: table text is kept by address, other text is copied into the
// block, and each branch empties the other source.
void VORNUgReadBaseEntity::KeepClassName(const VORNString& name) {
  if (vornug::IsClassNameTableText(name)) {
    sharedClassName_ = &name;
    // Nearly always a new entity's, which holds no name of its own to drop.
    if (rare_ && !rare_->ownClassName.IsEmpty()) rare_->ownClassName = VORNString();
  } else {
    sharedClassName_ = nullptr;
    // An empty name is what an entity without a block already has.
    if (rare_ || !name.IsEmpty()) Rare().ownClassName = name;
  }
}

void VORNUgReadBaseEntity::SetVisualizationFactory(VisualizationFactory factory) { g_visualizationFactory = factory; }

// The constructor's class name is the one the entity keeps, and the factory is given that.
void VORNUgReadBaseEntity::InitializeVisualization([[maybe_unused]] const VORNString& className) {
  // Only marks the build as due. A pointer obtained earlier from GetVisualPMI must not be used
  // after this.
  visualPMI_.reset();
  visualizationPending_ = true;
}

// Needs room for three doubles. Without a colour the output is left untouched, so the caller has
// to preset it.
void VORNUgReadBaseEntity::GetRGBColor(double* out) const {
  if (!hasRGB_ || !out) return;
  for (std::size_t i = 0; i < 3; ++i) out[i] = rgb_[i];
}

void VORNUgReadBaseEntity::SetRGB(const double* rgb) {
  if (!rgb) return;
  rgb_ = {rgb[0], rgb[1], rgb[2]};
  hasRGB_ = true;
}

void VORNUgReadBaseEntity::GetDimObjectArray(VORNDynamicArray<VORNUgReadBaseEntity*>& out) const {
  if (!rare_) {
    out.clear();
  } else if (&out != &rare_->dimObjects) {
    out = rare_->dimObjects;
  }
}

void VORNUgReadBaseEntity::SetDimObjectArray(const VORNDynamicArray<VORNUgReadBaseEntity*>& objects) {
  if (!rare_ && objects.empty()) return;
  // Rare() in the condition creates the block, which makes the rare_ access after it valid; the
  // address test skips self-assignment.
  if (&objects != &Rare().dimObjects) rare_->dimObjects = objects;
}

void VORNUgReadBaseEntity::SetCalloutMainType(int type) {
  // With no block, -1 allocates nothing; with one it is written, so an earlier type can be reset.
  if (rare_ || type != -1) Rare().calloutMainType = type;
}

void VORNUgReadBaseEntity::SetCalloutFeatureAnnotationType(int type) {
  if (rare_ || type != -1) Rare().calloutFeatureType = type;
}

// Results follow the order of the areas and their positions, and a position listed twice yields
// its entity twice. Positions absent from the map are skipped, but a mapped handle must not be
// null.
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
  // Id 42 with revision 3 gives 42_3.
  return VORNString(VORNNumberFormat::Int(GetEntityId()) + "_" + VORNNumberFormat::Int(GetRevision()));
}

VORNResult VORNUgReadBaseEntity::Restore(VORNUgDataReader&) { return kVORNNotProvided; }

VORNUgDrawingEntity::VORNUgDrawingEntity(const VORNUgDrawingEntity& other)
    : VORNUgReadBaseEntity(other),
      startParam_(other.startParam_),
      endParam_(other.endParam_),
      scale_(other.scale_),
      rareDrawing_(other.rareDrawing_ ? std::make_unique<Seldom>(*other.rareDrawing_) : nullptr),
      pmiLinks_(other.pmiLinks_),
      pmiLinkCount_(other.pmiLinkCount_),
      construction_(other.construction_),
      toBeTranslated_(other.toBeTranslated_) {}

VORNUgDrawingEntity::Seldom& VORNUgDrawingEntity::RareDrawing() {
  if (!rareDrawing_) rareDrawing_ = std::make_unique<Seldom>();
  return *rareDrawing_;
}

void VORNUgDrawingEntity::SetReferenceSetName(const VORNDynamicArray<VORNString>& names) {
  // An empty list is ignored, so it does not clear names set earlier.
  if (names.empty()) return;
  if (&names != &RareDrawing().referenceSets) rareDrawing_->referenceSets = names;
}

VORNString VORNUgDrawingEntity::GetReferenceSetNameAt(int index) const {
  if (index < 0 || index >= GetNumberOfReferenceSets()) return {};
  return rareDrawing_->referenceSets[static_cast<std::size_t>(index)];
}

void VORNUgDrawingEntity::SetTransformation(const VORNAffine3D& frame) {
  // An entity without a block already answers identity.
  if (rareDrawing_ || !IsIdentity(frame)) RareDrawing().transformation = frame;
}

int VORNUgDrawingEntity::GetPMILinkAt(int i) const {
  if (i < 0 || i >= pmiLinkCount_) return -1;
  if (i < kInlinePMILinks) return pmiLinks_[static_cast<std::size_t>(i)];
  // The block exists here, because the count passes kInlinePMILinks only after a push into it.
  // Index kInlinePMILinks reads overflow entry 0.
  return rareDrawing_->morePMILinks[static_cast<std::size_t>(i - kInlinePMILinks)];
}

void VORNUgDrawingEntity::AddToPMILinks(int objectId) {
  if (pmiLinkCount_ < kInlinePMILinks) {
    pmiLinks_[static_cast<std::size_t>(pmiLinkCount_)] = objectId;
  } else {
    RareDrawing().morePMILinks.push_back(objectId);
  }
  // Raised last, so a push that throws leaves the count matching the stored links.
  ++pmiLinkCount_;
}

void VORNUgDrawingEntity::SetColorLayerStatusFontId(std::int16_t colour, std::int16_t layer, std::int16_t status,
                                                    VORNUgDataReader& reader) {
  SetColorNumber(colour);
  // A colour with no table entry leaves any earlier RGB in place.
  if (const double* rgb = reader.GetRGBFromColorTable(colour)) SetRGB(rgb);
  SetLayerNumber(layer);
  SetLayerVisibility(reader.IsThisLayerVisible(layer, false));
  SetBlankedStatus(status);
  // The font is the upper byte of the status word: 0x0203 gives font 2, while SetBlankedStatus
  // receives the whole word.
  SetFont(static_cast<std::int16_t>(status >> 8));
  const int position = GetEntityPosition();
  // The position must already be set; if it is no valid object link, the entity id stays as it
  // was.
  if (reader.IsValidObjectLink(position)) SetEntityId(reader.GetRmObjectId(position));
}
