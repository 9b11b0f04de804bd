// Assemblies and the components placed in them.

#include "vornug/assembly/assembly.h"

#include "platform/document/events.h"
#include "platform/document/system_modes.h"

// Every assembly is marked as not a plain part, whether or not it is a dummy node; the flag alone
// does not decide that, see IsADummyPartNode.
VORNUgAssembly::VORNUgAssembly(bool dummyNode, VORNUnit unit) : dummyNode_(dummyNode), unit_(unit) {
  SetPlainPart(false);
  SetType(VORNUG_ENTITY_TYPE_ASSEMBLY);
}

// Null handles are dropped, as in ReplaceComponent, because IsADummyPartNode and FixAssembly
// dereference the entries without a test.
void VORNUgAssembly::AddComponent(const VORNUgComponentHandle& component) {
  if (component) components_.push_back(component);
}

VORNUgComponentHandle VORNUgAssembly::GetComponent(int i) const {
  if (i < 0 || i >= GetNumberOfComponents()) return {};
  return components_[static_cast<std::size_t>(i)];
}

// The flag is not enough: one child that is an assembly, or has no part definition, makes the
// answer false. With the flag set and no children it is true, and FixAssembly then returns false
// without touching the parent.
bool VORNUgAssembly::IsADummyPartNode() const {
  if (!dummyNode_) return false;
  for (const VORNUgComponentHandle& component : components_) {
    if (!component->IsPartComponent()) return false;
  }
  return true;
}

// Only the first match is replaced. When `old` is not in the list, the replacement keeps its own
// transformation.
void VORNUgAssembly::ReplaceComponent(const VORNUgComponentHandle& old, VORNUgComponentHandle& replacement) {
  if (!old || !replacement) return;
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (*it != old) continue;
    // The replacement stood inside the old one: it now stands where the old one placed it.
    replacement->SetMorph(old->GetMorph().Compose(replacement->GetMorph()));
    *it = replacement;
    return;
  }
}

// Dissolves dummy nodes below this assembly. A dummy node hands its parts to `parent` in place of
// `component`; any other assembly calls this on its child assemblies with itself as the parent. A
// dummy node without a parent or component moves nothing.
bool VORNUgAssembly::FixAssembly(VORNUgAssemblyHandle parent, VORNUgComponentHandle& component, bool fireEvents) {
  const int n = GetNumberOfComponents();
  if (IsADummyPartNode()) {
    if (!parent || !component) return n >= 1;
    // The first part takes the dummy component's place; every further one stands beside it, placed the same way.
    bool first = true;
    // With a parent list of [C, X] and C placing a dummy node of parts A and B, the list becomes
    // [A, X, B]. ReplaceComponent composes the placement for A, so only B needs it done here.
    for (VORNUgComponentHandle part : VORNDynamicArray<VORNUgComponentHandle>(components_)) {
      if (first) {
        parent->ReplaceComponent(component, part);
        first = false;
      } else {
        part->SetMorph(component->GetMorph().Compose(part->GetMorph()));
        parent->AddComponent(part);
      }
    }
    return n >= 1;
  }
  // Nested calls pass false for `fireEvents`, so only the outermost assembly reports progress.
  const bool progress = n >= 2 && fireEvents && VORNQ7System::IsActivated();
  if (progress) KELDEventBus::Fire({"Product Structure Fix", n, 0.1, true, false});
  bool result = false;
  const VORNUgAssemblyHandle self(this);
  // Dissolving changes the list; walk a copy.
  const VORNDynamicArray<VORNUgComponentHandle> components = components_;
  for (int k = 0; k < n; ++k) {
    VORNUgComponentHandle child = components[static_cast<std::size_t>(k)];
    // IsPartComponent is also false for a component without a definition, hence the second test.
    // Parts that a dissolved child adds to this list are not visited, and need not be: they have
    // no assembly below them.
    if (!child->IsPartComponent() && child->GetPartDefinition()) {
      if (auto* assembly = dynamic_cast<VORNUgAssembly*>(child->GetPartDefinition().Get())) {
        result = assembly->FixAssembly(self, child, false);
      }
    }
    if (progress) VORNStartTranslateEntityEvent::Fire("Product Structure Fix", "JT Product Structure Fix", k);
  }
  if (progress) KELDEventBus::Fire({"Product Structure Fix", n, 0.1, true, true});
  return result;
}

VORNUgComponent::VORNUgComponent() { SetType(VORNUG_ENTITY_TYPE_COMPONENT); }

VORNUgComponent::VORNUgComponent(const VORNString& name, const VORNString& referenceSetName,
                                 const VORNUgPartHandle& partDefinition, const VORNMorph3D& transformation,
                                 bool suppressed, bool dummyPartNode)
    : VORNUgComponent() {
  partDefinition_ = partDefinition;
  transformation_ = transformation;
  suppressed_ = suppressed;
  dummyPartNode_ = dummyPartNode;
  if (!name.IsEmpty()) name_ = name;
  // The instance's reference set stays with the component: a part definition that several instances share keeps its
  // own.
  referenceSetName_ = referenceSetName;
}

// Without a part definition there is no part to give the reference-set name to.
VORNUgComponent::VORNUgComponent(const VORNString& name, const VORNString& /*referenceSetName*/, bool suppressed)
    : VORNUgComponent() {
  if (!name.IsEmpty()) name_ = name;
  suppressed_ = suppressed;
}

VORNResult VORNUgComponent::GetName(VORNString& name) const {
  name = name_;
  return kVORNSuccess;
}

bool VORNUgComponent::IsPartComponent() const { return partDefinition_ && !partDefinition_->IsAssembly(); }

// A null `rgb` or a negative `alpha` leaves the stored value as it was, so either can be set
// alone.
void VORNUgComponent::SetRGBA(const double* rgb, const int& alpha) {
  if (rgb) colour_ = std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
  if (alpha > -1) transparency_ = alpha;
}

// A layer below 1 counts as not set, and `layer` is then left unchanged.
VORNResult VORNUgComponent::GetLayerNumber(int& layer) const {
  if (layer_ < 1) return kVORNFailure;
  layer = layer_;
  return kVORNSuccess;
}

// Appends to what earlier calls gave; nothing is replaced or checked for duplicates.
void VORNUgComponent::SetUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& properties) {
  userProperties_.reserve(userProperties_.size() + properties.size());
  userProperties_.insert(userProperties_.end(), properties.begin(), properties.end());
}

// The first non-empty value stays: "", then "A", then "B" leaves "A".
void VORNUgComponent::SetPID(const VORNString& pid) {
  if (pid_.IsEmpty()) pid_ = pid;
}

void VORNUgComponent::SetPName(const VORNString& name) {
  if (pname_.IsEmpty()) pname_ = name;
}
