// The occurrence data of a loaded assembly: its occurrence tree walked beside the product structure, and a component
// entity for every placed leaf whose occurrence hides, shows or suppresses it.

#include "vornug/assembly/occurrence_data.h"

#include "vornug/document/document.h"
#include "vornug/reader/data_reader.h"

namespace {

// Own-file walks and walks inside the tree nest no deeper than this, whatever the tree holds.
constexpr int kDeepestWalk = 256;

// Configuration states that suppress, and that show, a component.
bool Suppresses(int state) { return state == 1 || state == 257; }
// Any other value, including the -1 returned for a link without a state, neither shows nor
// suppresses, and the component's suppression stays undecided.
bool Shows(int state) { return state == 0 || state == 256; }

}  // namespace

VORNUgOccurrenceData::VORNUgOccurrenceData(VORNUgDocument* document) : document_(document) {
  if (!document) return;
  // Only raw pointers are kept, so the document must outlive this object.
  for (const auto& [name, reader] : document->GetComponentReaders()) componentReaders_.Add(name, reader.get());
  rootReader_ = document->GetDataReader(VORNString());
  if (!rootReader_) return;
  // The root file's states and data list are copied once here, which spares a copy at each lookup;
  // later changes in the reader are not seen.
  rootReader_->GetMapOfconfigCompIdVsSuppressedState(suppressedStates_);
  rootReader_->GetComponentDataList(componentDataList_);
}

void VORNUgOccurrenceData::ProcessOccurrenceData(VORNUgAssembly* rootAssembly, VORNUgDocument*& document) {
  if (!rootAssembly || !document) return;
  VORNUgDataReader* reader = document->GetDataReader(VORNString());
  if (!reader) return;
  VORNUgOccPartOccurenceHandle root = reader->GetRootPartOccurence();
  VORNString name;
  std::set<VORNUgPart*> visited;
  // Each call starts with a fresh depth and visited set, but the entities already collected stay,
  // so a second call appends to them.
  depth_ = 0;
  ProcessRootOccurrenceData(rootAssembly, rootAssembly, root, reader, name, {}, visited);
}

VORNResult VORNUgOccurrenceData::GetNumberOfComponents(int& count) const {
  count = static_cast<int>(componentEntities_.size());
  return kVORNSuccess;
}

// A bad index leaves the output handle unchanged.
VORNResult VORNUgOccurrenceData::GetComponent(int const& index, VORNUgComponentEntityHandle& out) const {
  if (index < 0 || index >= static_cast<int>(componentEntities_.size())) return kVORNFailure;
  out = componentEntities_[static_cast<std::size_t>(index)];
  return kVORNSuccess;
}

VORNUgDataReader* VORNUgOccurrenceData::ReaderOf(const VORNString& name) const {
  VORNUgDataReader* reader = nullptr;
  componentReaders_.Find(name, reader);
  return reader;
}

void VORNUgOccurrenceData::ProcessRootOccurrenceData(VORNUgPart* parent, VORNUgPart* part,
                                                     VORNUgOccPartOccurenceHandle& occurrence,
                                                     VORNUgDataReader*& reader, VORNString& name, Path path,
                                                     std::set<VORNUgPart*>& visited) {
  // A null occurrence ends the walk, so a subassembly with no counterpart in the occurrence tree
  // is skipped with all below it.
  if (!occurrence || depth_ >= kDeepestWalk) return;
  // The name only checks that the component's file has a reader; the occurrences and states still
  // come from the reader passed in.
  const VORNUgDataReader* current = name.IsEmpty() ? reader : ReaderOf(name);
  if (!current) return;
  // A parent link of -1 marks the root of a file's own tree. Recording the part here keeps
  // ProcessPlacedComponent from walking that file on its own again for its next placement.
  if (occurrence->GetParentLink() == -1) visited.insert(part);
  auto* assembly = parent && part && part->IsAssembly() ? dynamic_cast<VORNUgAssembly*>(part) : nullptr;
  if (!assembly) return;
  // Each component is paired with the instance that placed it, so a part with more components than instances (a
  // reference set of several bodies, the generated free parts) loses none of them.
  ++depth_;
  for (int i = 0; i < assembly->GetNumberOfComponents(); ++i) {
    ProcessPlacedComponent(parent, assembly, assembly->GetComponent(i), occurrence, reader, path, visited);
  }
  --depth_;
}

// A subassembly is walked twice: first as its own file, with itself as parent and an empty path,
// then as part of the current tree, with the outer parent and the extended path. A leaf gets at
// most one entity per call.
void VORNUgOccurrenceData::ProcessPlacedComponent(VORNUgPart* parent, VORNUgAssembly* assembly,
                                                  const VORNUgComponentHandle& component,
                                                  const VORNUgOccPartOccurenceHandle& occurrence,
                                                  VORNUgDataReader*& reader, const Path& path,
                                                  std::set<VORNUgPart*>& visited) {
  const VORNUgAssemblyComponentHandle instance = component ? component->GetAssemblyComponent() : nullptr;
  if (!instance) return;
  VORNUgPart* definition = component->GetPartDefinition().Get();
  // The storage path is the key under which the component readers are filed; a component without a
  // reader is passed over.
  VORNString name = instance->GetStoragePath().ToString();
  VORNUgDataReader* file = ReaderOf(name);
  if (!definition || !file) return;
  Path childPath = path;
  childPath.push_back(component);
  VORNUgOccPartOccurenceHandle child;
  if (definition->IsAssembly()) {
    const VORNUgDataReader* own = document_ ? document_->GetDataReader(name) : nullptr;
    if (own && own->GetRootPartOccurence()) child = own->GetRootPartOccurence();
    // This walk must come before the one in the outer tree, because CheckIfPropSet looks there for
    // entities that the inner file has already hidden.
    if (!visited.contains(definition)) ProcessRootOccurrenceData(definition, definition, child, file, name, {}, visited);
  }
  // Replaces the file's own root with the node of this placement, null when the tree has none, so
  // it has to follow the walk above.
  if (occurrence) child = occurrence->GetChildOccurence(instance->GetId());
  if (definition->IsAssembly()) {
    ProcessRootOccurrenceData(parent, definition, child, reader, name, childPath, visited);
    return;
  }
  OccurrenceProperties properties;
  CheckRootOccurrenceProperties(-1, properties, child, component->GetPID(), childPath, reader, false);
  // Colour or transparency alone does not yield an entity; the occurrence must also settle
  // visibility or suppression.
  if (!child || !(properties.hiddenSet || properties.suppressed != -1)) return;
  VORNUgComponentEntityHandle entity;
  if (CreateComponent(parent, assembly, component, childPath, entity, properties).IsSuccess() && entity) {
    componentEntities_.push_back(entity);
  }
}

int VORNUgOccurrenceData::SuppressedStateLink(const VORNUgOccPartOccurence& occurrence,
                                              VORNUgDataReader& reader) const {
  VORNDynamicArray<std::array<int, 4>> own;
  // The root's list is already held, while any other reader's list is copied on each call.
  if (&reader != rootReader_) reader.GetComponentDataList(own);
  // Every entry is searched; the first that names the occurrence gives the link.
  for (const std::array<int, 4>& entry : &reader == rootReader_ ? componentDataList_ : own) {
    // The last of the four links names the occurrence and the first is the link to its suppression
    // state.
    if (entry[3] == occurrence.GetId()) return entry[0];
  }
  return occurrence.GetCompDataLink();
}

void VORNUgOccurrenceData::CheckRootOccurrenceProperties(int, OccurrenceProperties& properties,
                                                         VORNUgOccPartOccurenceHandle& occurrence,
                                                         VORNString const& pid, Path path, VORNUgDataReader*& reader,
                                                         bool) {
  if (!occurrence || !reader) return;
  const int state = GetSuppressedlinkValue(SuppressedStateLink(*occurrence, *reader), reader);
  // State 257 gives suppressed 1 and state 256 gives 0; -1 leaves the properties as they came.
  if (Suppresses(state) || Shows(state)) {
    properties.suppressed = Suppresses(state) ? 1 : 0;
    properties.suppressedSet = true;
  }
  if (occurrence->GetBlankedStatus() > 0 || !occurrence->GetLayerVisibility()) {
    properties.hidden = 1;
    properties.hiddenSet = true;
  } else if (properties.hiddenSet) {
    properties.hidden = 0;
  } else if (CheckIfPropSet(pid, path)) {
    properties.hidden = 0;
    properties.hiddenSet = true;
  }
}

bool VORNUgOccurrenceData::CheckIfPropSet(VORNString const& pid, Path& path) {
  bool answer = false;
  for (const VORNUgComponentEntityHandle& entity : componentEntities_) {
    // Only hidden entities with the same PID can be overridden.
    if (!entity || entity->GetComponentEntityPID() != pid || entity->IsVisible()) continue;
    const int n = entity->GetComponentInstancePathLength();
    if (static_cast<int>(path.size()) < n) return false;
    answer = true;
    // Compares the paths from the innermost level outwards, since an inner file's path lacks the
    // outer levels. For the path A, B, C and an entity with B, C, n is 2: C is compared with C,
    // then B with B, and A is left out.
    for (int i = n - 1, j = static_cast<int>(path.size()) - 1; i >= 0 && answer; --i, --j) {
      const VORNComponentEntity::Instance instance = entity->GetComponentInstance(i);
      answer = instance && instance.Get() == path[static_cast<std::size_t>(j)].Get();
    }
  }
  return answer;
}

int VORNUgOccurrenceData::GetSuppressedlinkValue(int link, VORNUgDataReader*& reader) {
  if (!reader) return -1;
  // Stays -1 when the link has no entry.
  int state = -1;
  if (reader == rootReader_) {
    suppressedStates_.Find(link, state);
    return state;
  }
  VORNHashMap<int, int> states;
  reader->GetMapOfconfigCompIdVsSuppressedState(states);
  states.Find(link, state);
  return state;
}

// Gathers the overrides of one component and creates the entity at the first one found. With no
// override it fails and leaves the output handle untouched.
VORNResult VORNUgOccurrenceData::CreateComponent(VORNUgComponentHandle component, VORNUgComponentEntityHandle& out,
                                                 OccurrenceProperties& properties) {
  if (!component) return kVORNFailure;
  VORNUgComponentEntityHandle entity;
  const auto made = [&]() -> VORNUgComponentEntity& {
    if (!entity) entity = new VORNUgComponentEntity();
    return *entity;
  };
  // A channel of -1 means not set, so a transparency without a colour leaves the three colour
  // channels at -1.
  float rgba[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  bool coloured = false;
  if (const double* rgb = component->GetRGB()) {
    for (int i = 0; i < 3; ++i) rgba[i] = static_cast<float>(rgb[i]);
    coloured = !(rgb[0] == -1.0 && rgb[1] == -1.0 && rgb[2] == -1.0);
  }
  const int transparency = component->GetTransparency();
  // Transparency turns into opacity: 25 gives an alpha of 0.75 and 100 gives 0. For 0 or the
  // missing value -1, alpha stays -1.
  if (transparency > 0) rgba[3] = 1.0f - static_cast<float>(transparency) / 100.0f;
  if (coloured || transparency > 0) made().SetColorRGBA(rgba);
  if (properties.hiddenSet) made().SetVisibility(properties.hidden <= 0 ? 1 : 0);
  if (properties.suppressed != -1) made().SetSuppressed(properties.suppressed == 1 ? 1 : 0);
  if (!entity) return kVORNFailure;
  entity->SetComponentEntityPID(component->GetPID());
  out = entity;
  return kVORNSuccess;
}

VORNResult VORNUgOccurrenceData::CreateComponent(VORNUgPart* parent, VORNUgAssembly* assembly,
                                                 VORNUgComponentHandle component, Path path,
                                                 VORNUgComponentEntityHandle& out, OccurrenceProperties& properties) {
  if (!assembly || !component) return kVORNFailure;
  VORNUgComponentEntityHandle entity;
  // The entity is built in a local handle and handed out only once its owner and path are in
  // place.
  if (const VORNResult made = CreateComponent(component, entity, properties); made.IsFailure()) return made;
  entity->SetOwnerComponentDefinition(parent);
  // The levels run from the outermost instance to the component itself, the order on which the
  // comparison in CheckIfPropSet relies.
  for (const VORNUgComponentHandle& level : path) entity->AddComponentInstance(VORNComponentEntity::Instance(level.Get()));
  out = entity;
  return kVORNSuccess;
}
