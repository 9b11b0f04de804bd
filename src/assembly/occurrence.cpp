// The nodes of an assembly's occurrence tree and the component instances that they place.

#include "platform/base/number_format.h"
#include "platform/base/options.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/engine/options.h"

namespace {

// Occurrence nodes form a tree keyed by component id, and component instances answer layer,
// colour, visibility and property questions by asking the node they hold. An instance built from
// an id and a placement holds no node, so it falls back to its own reference set or to a default
// such as -1, null or an empty list. Its name and path arrive later through SetName and SetPath,
// and SetPID has to follow them because it builds on the name.
VORNString Decimal(int value) { return VORNString::FromUtf8(VORNNumberFormat::Int(value)); }

}  // namespace

// A configured name overrides the stored reference set of every occurrence; the stored one counts
// only while the option is empty.
VORNString VORNUgOccPartOccurence::GetReferenceSetName() const {
  const VORNString configured = VORNOptionUtils::GetStringValue(VORNUgOption::_configName);
  return configured.IsEmpty() ? referenceSetName_ : configured;
}

// The record counts as a percentage from 0 to 100 inclusive, so 100 is returned as it is and 101
// gives -1, the mark for no transparency.
int VORNUgOccPartOccurence::GetTransparency() const {
  const int value = GetOneIntRecord();
  return value >= 0 && value <= 100 ? value : -1;
}

VORNString VORNUgOccPartOccurence::GetInstanceKey() const { return assemblyName_ + "-" + Decimal(componentId_); }

VORNResult VORNUgOccPartOccurence::AddChild(const VORNUgOccPartOccurenceHandle& child) {
  // The id must be set before the child is added, since it becomes the key. A second child with
  // the same id is dropped and the first stays; that case and a null child still report success.
  if (child) children_.try_emplace(child->GetComponentId(), child);
  return kVORNSuccess;
}

VORNUgOccPartOccurenceHandle VORNUgOccPartOccurence::GetChildOccurence(int componentId) const {
  const auto it = children_.find(componentId);
  return it == children_.end() ? VORNUgOccPartOccurenceHandle() : it->second;
}

bool VORNUgOccPartOccurence::AddUserProperties(VORNUgUserPropertiesHandle& properties) {
  userProperties_.push_back(properties);
  return true;
}

// Compares direct children only, so a difference deeper in the tree goes unnoticed, and a node
// without children answers false.
bool VORNUgOccPartOccurence::IsChildInstancesLayerDiffernt(const int& layer) const {
  for (const auto& [id, child] : children_) {
    if (child && child->GetLayerNumber() != layer) return true;
  }
  return false;
}

bool VORNUgOccPartOccurence::IsComponentEntitiesHaveDifferentLayer(const int& layer) const {
  for (const int own : componentEntityLayers_) {
    if (own != layer) return true;
  }
  return false;
}

void VORNUgOccPartOccurence::AddComponentEntityLayerNum(const int& layer) {
  // Layers of 0 and below are dropped, so an unset layer such as -1 cannot count as a difference
  // later.
  if (layer > 0) componentEntityLayers_.push_back(layer);
}

VORNUgAssemblyComponent::VORNUgAssemblyComponent(const VORNUgOccPartOccurenceHandle& occurrence,
                                                 const VORNString& name, const VORNFilePath& path,
                                                 const VORNMorph3D& transformation,
                                                 const VORNString& referenceSetName, bool /*flag*/)
    : occurrence_(occurrence),
      transformation_(transformation),
      name_(name),
      path_(path),
      referenceSetName_(referenceSetName) {}

VORNUgAssemblyComponent::VORNUgAssemblyComponent(int id, const VORNMorph3D& transformation,
                                                 const VORNString& referenceSetName, bool suppressed)
    : transformation_(transformation), referenceSetName_(referenceSetName), suppressed_(suppressed), id_(id) {}

VORNString VORNUgAssemblyComponent::GetReferenceSetName() const {
  return occurrence_ ? occurrence_->GetReferenceSetName() : referenceSetName_;
}

int VORNUgAssemblyComponent::GetLayerNumber() const { return occurrence_ ? occurrence_->GetLayerNumber() : -1; }

const double* VORNUgAssemblyComponent::GetRGB() const { return occurrence_ ? occurrence_->GetRGB() : nullptr; }

int VORNUgAssemblyComponent::GetTransparency() const { return occurrence_ ? occurrence_->GetTransparency() : -1; }

bool VORNUgAssemblyComponent::IsBlanked() const { return occurrence_ && occurrence_->IsBlanked(); }

bool VORNUgAssemblyComponent::IsChildInstancesLayerDiffernt(const int& layer) const {
  // Without an occurrence the answer is true, whereas a node without children answers false.
  return !occurrence_ || occurrence_->IsChildInstancesLayerDiffernt(layer);
}

bool VORNUgAssemblyComponent::IsComponentEntitiesHaveDifferentLayer(const int& layer) const {
  return !occurrence_ || occurrence_->IsComponentEntitiesHaveDifferentLayer(layer);
}

VORNDynamicArray<VORNUgUserPropertiesHandle> VORNUgAssemblyComponent::GetUserProperties() const {
  return occurrence_ ? occurrence_->GetUserProperties() : VORNDynamicArray<VORNUgUserPropertiesHandle>();
}

bool VORNUgAssemblyComponent::IsSuppressed() const {
  // The name goes through the occurrence, so a configured reference set called Empty suppresses an
  // instance as well as the stored flag does.
  return suppressed_ || GetReferenceSetName() == VORNString("Empty");
}

// The argument is ignored: name bolt and id 7 give bolt_7.
void VORNUgAssemblyComponent::SetPID(VORNString&) { pid_ = name_ + "_" + Decimal(id_); }

void VORNUgAssemblyComponent::SetPNAME(VORNString&) { pname_ = Decimal(id_); }
