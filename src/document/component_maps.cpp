// The document's bookkeeping of components: instances by file path and instance key, assemblies by name, and the
// data that the component passes file under component names for the exporters.

#include "vornug/document/document_contents.h"
#include "document/document_text.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/reader/data_reader.h"

namespace {

// Files the value under the name unless the name is there already.
template <class V>
VORNResult FileOnce(VORNHashMap<VORNString, V>& map, const VORNString& name, const V& value) {
  // Failure here means the name was taken; the value filed first stays and the new one is dropped.
  return map.Add(name, value) ? kVORNSuccess : kVORNFailure;
}

// Copies the filed value out. If the name is unknown, out keeps what it held, so callers must look
// at the result.
template <class V>
VORNResult GiveOut(const VORNHashMap<VORNString, V>& map, const VORNString& name, V& out) {
  const V* value = map.Lookup(name);
  if (!value) return kVORNFailure;
  // The caller may pass the filed value itself as the target; there is nothing to copy then.
  if (value != &out) out = *value;
  return kVORNSuccess;
}

}  // namespace

// Collects the instances placed under one path, in the order they were placed. Repeats are kept,
// because GetComponentfromFilePath hands them out one after another.
VORNResult VORNUgDocumentContents::AddToCompInstsMap(const VORNFilePath& path, VORNUgComponentHandle& component) {
  VORNDynamicArray<VORNUgComponentHandle> instances;
  componentInstancesByPath_.Find(path, instances);
  instances.push_back(component);
  componentInstancesByPath_.Set(path, std::move(instances));
  // Add leaves an existing position alone, so a new instance does not send a reader of the list
  // back to the start.
  nextInstanceByPath_.Add(path, 0);
  return kVORNSuccess;
}

// Hands out the instances of a path in turn and starts over after the last. Each successful call
// moves the position, so asking twice can give two different components.
VORNResult VORNUgDocumentContents::GetComponentfromFilePath(const VORNFilePath& path,
                                                            VORNUgComponentHandle& component) {
  const VORNDynamicArray<VORNUgComponentHandle>* instances = componentInstancesByPath_.Lookup(path);
  if (!instances) return kVORNFailure;
  // Stays -1 if no position is filed, which the range check below turns into a failure.
  int next = -1;
  nextInstanceByPath_.Find(path, next);
  const int count = static_cast<int>(instances->size());
  if (next < 0 || next >= count) return kVORNFailure;
  component = (*instances)[static_cast<std::size_t>(next)];
  // With three instances, successive calls give 0, 1, 2 and then 0 again; with one, the position
  // stays at 0.
  nextInstanceByPath_.Set(path, next + 1 < count ? next + 1 : 0);
  return kVORNSuccess;
}

// Files a component in two steps, by key and then by path within that key. The first component
// under a path stays; a later one is refused and its PID is not touched.
VORNResult VORNUgDocumentContents::AddToFilePathToCompInstMap(const VORNString& key, const VORNString& path,
                                                              VORNUgComponentHandle component) {
  // Creates an empty inner map for a new key and changes nothing for a known one. The lookup on
  // the next line is dereferenced unchecked and relies on it.
  componentInstancesByKey_.Add(key, {});
  VORNHashMap<VORNFilePath, VORNUgComponentHandle>& instances = *componentInstancesByKey_.Lookup(key);
  const VORNFilePath filePath(path);
  if (!instances.Add(filePath, component)) return kVORNFailure;
  // The name it was filed under becomes the PID, so the last successful filing decides which PID a
  // component ends up with.
  if (component) component->SetPID(filePath.GetFileName());
  return kVORNSuccess;
}

// Takes path and key in the opposite order to AddToFilePathToCompInstMap. If either is unknown,
// the handle returned is null.
VORNUgComponentHandle VORNUgDocumentContents::GetUgComponentFromPath(const VORNFilePath& path, const VORNString& key) {
  VORNUgComponentHandle component;
  if (const auto* instances = componentInstancesByKey_.Lookup(key)) instances->Find(path, component);
  return component;
}

// The first component filed for an instance key stays. Processing depends on this: when an
// instance has several parts and no node took the key, the first part placed represents it.
void VORNUgDocumentContents::AddToInstanceKeyVsComponent(VORNString& key, VORNUgComponentHandle& component) {
  componentByInstanceKey_.Add(key, component);
}

// Unlike the other maps by name, this one replaces: the component placed last from a file is the
// one found.
void VORNUgDocumentContents::UpdateOrgFilePathToCompInstMap(const VORNFilePath& path,
                                                            VORNUgComponentHandle component) {
  componentByOriginalPath_.Set(path, std::move(component));
}

// Keeps the first assembly filed under a name. The map holds a plain pointer and does not keep the
// assembly alive.
void VORNUgDocumentContents::UpdateCompNameToAssemblyMap(const VORNString& name, VORNUgAssembly* assembly) {
  assemblyByComponentName_.Add(name, assembly);
}

bool VORNUgDocumentContents::GetComponentFromDefinitionName(const VORNString& name, VORNUgAssembly*& assembly) {
  return assemblyByComponentName_.Find(name, assembly);
}

// Gives the root assembly unless a component is asked for and one is filed under the reader's file
// name; then its part definition is given. An unknown component therefore ends at the root, not at
// null.
void VORNUgDocumentContents::GetUgAssemblyPartHandle(VORNUgDataReader& reader, bool fromComponent,
                                                     VORNUgPartHandle& part) {
  part = GetRootAssemblyPart();
  if (!fromComponent) return;
  VORNUgComponentHandle component;
  if (componentByOriginalPath_.Find(VORNFilePath(reader.GetFileName()), component) && component) {
    part = component->GetPartDefinition();
  }
}

// With a name, the whole list is filed for that component, once. Without one, the sets are
// appended to the document's own, so repeated calls add up, and null sets are left out.
VORNResult VORNUgDocumentContents::AddAnnotationSets(const VORNDynamicArray<VORNUgAnnotationSetHandle>& sets,
                                                     const VORNString& name) {
  if (sets.empty()) return kVORNNothingToDo;
  if (!name.IsEmpty()) return FileOnce(componentAnnotationSets_, name, sets);
  for (const VORNUgAnnotationSetHandle& set : sets) {
    if (set) annotationSets_.push_back(set);
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::GetCompAnnotationSets(const VORNString& name,
                                                         VORNDynamicArray<VORNUgAnnotationSetHandle>& sets) {
  return GiveOut(componentAnnotationSets_, name, sets);
}

VORNResult VORNUgDocumentContents::AddComponentFeatures(const VORNString& name,
                                                        VORNDynamicArray<VORNUgFeatureHandle>& features) {
  return FileOnce(componentFeatures_, name, features);
}

VORNResult VORNUgDocumentContents::GetComponentFeatures(const VORNString& name,
                                                        VORNDynamicArray<VORNUgFeatureHandle>& features) {
  return GiveOut(componentFeatures_, name, features);
}

VORNResult VORNUgDocumentContents::AddComponentMaterialProps(const VORNString& name,
                                                             VORNUgMaterialProperties& material) {
  return FileOnce(componentMaterials_, name, material);
}

VORNResult VORNUgDocumentContents::GetComponentMaterialProps(const VORNString& name,
                                                             VORNUgMaterialProperties& material) {
  return GiveOut(componentMaterials_, name, material);
}

VORNResult VORNUgDocumentContents::AddComponentPartFamilyTable(VORNString& name, VORNUgPartFamilyTableHandle& table) {
  // A null table must not be filed: it would occupy the name and keep out a real one that follows.
  if (!table) return kVORNFailure;
  return FileOnce(componentPartFamilyTables_, name, table);
}

VORNResult VORNUgDocumentContents::GetComponentPartFamilyTable(VORNString& name, VORNUgPartFamilyTableHandle& table) {
  return GiveOut(componentPartFamilyTables_, name, table);
}

VORNResult VORNUgDocumentContents::AddComponentUserProperties(
    const VORNString& name, VORNDynamicArray<VORNUgUserPropertiesHandle>& properties) {
  // An empty list is refused for the same reason, and so that a successful lookup means there are
  // properties.
  if (properties.empty()) return kVORNFailure;
  return FileOnce(componentUserProperties_, name, properties);
}

VORNResult VORNUgDocumentContents::GetComponentUserProperties(
    const VORNString& name, VORNDynamicArray<VORNUgUserPropertiesHandle>& properties) {
  return GiveOut(componentUserProperties_, name, properties);
}

VORNResult VORNUgDocumentContents::AddComponentWaveLinkData(VORNString& name, std::vector<VORNString>& links) {
  // No links means no entry, so a lookup for such a component fails instead of giving an empty
  // list.
  if (links.empty()) return kVORNFailure;
  return FileOnce(componentWaveLinks_, name, links);
}

VORNResult VORNUgDocumentContents::GetComponentWaveLinkData(VORNString& name, std::vector<VORNString>& links) {
  return GiveOut(componentWaveLinks_, name, links);
}

// Adds parts to one reference set of a component file, creating the file's table on first use. The
// processer calls it per section and name, then once more for the assembly node.
VORNResult VORNUgDocumentContents::AddComponentReferenceSet(const VORNString& component,
                                                            const VORNString& referenceSet,
                                                            const VORNDynamicArray<VORNUgPartHandle>& parts) {
  VORNUgReferenceSetTableHandle table;
  if (!componentReferenceSets_.Find(component, table)) table = new VORNUgReferenceSetTable();
  table->Update(component, referenceSet, parts);
  // Takes effect for a new table. For a known one the handle found above refers to the table
  // already filed, so Update has reached it.
  componentReferenceSets_.Add(component, table);
  return kVORNSuccess;
}

// The document's own reader answers if there is one; otherwise the data filed under the document's
// component name is given. The getters for material, family table, user properties and wave links
// below follow the same rule.
VORNResult VORNUgDocumentContents::GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& features) {
  if (const VORNUgDataReader* reader = GetReader()) return reader->GetAllFeaturesList(features);
  VORNString name;
  GetComponentName(name);
  return GetComponentFeatures(name, features);
}

VORNResult VORNUgDocumentContents::GetMaterialProperties(VORNUgMaterialProperties& material) {
  if (const VORNUgDataReader* reader = GetReader()) return reader->GetMaterialProperties(material);
  VORNString name;
  GetComponentName(name);
  return GetComponentMaterialProps(name, material);
}

VORNResult VORNUgDocumentContents::GetUGPartFamilyTable(VORNUgPartFamilyTableHandle& table) {
  if (const VORNUgDataReader* reader = GetReader()) return reader->GetPartFamilyTable(table);
  VORNString name;
  GetComponentName(name);
  return GetComponentPartFamilyTable(name, table);
}

VORNResult VORNUgDocumentContents::GetUGUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& properties) {
  if (const VORNUgDataReader* reader = GetReader()) return reader->GetUserProperties(properties);
  VORNString name;
  GetComponentName(name);
  return GetComponentUserProperties(name, properties);
}

VORNResult VORNUgDocumentContents::GetUGWaveLinkData(std::vector<VORNString>& links) {
  if (const VORNUgDataReader* reader = GetReader()) return reader->GetWaveLinkData(links);
  VORNString name;
  GetComponentName(name);
  return GetComponentWaveLinkData(name, links);
}

// Selects the parts an instance shows, trying its reference set name as given, then the newer
// name, then "None". On failure CreateAssemblyComponent places the instance without bodies.
VORNResult VORNUgDocumentContents::GetComponentReferenceSet(const VORNUgAssemblyComponentHandle& component,
                                                            const VORNString& key,
                                                            VORNDynamicArray<VORNUgPartHandle>& parts) {
  if (!component) return kVORNFailure;
  // A geometry property of "NO", in any case, means the instance shows no geometry, so this is
  // decided before any table is asked.
  for (const VORNUgUserPropertiesHandle& properties : component->GetUserProperties()) {
    VORNString value;
    if (properties && properties->GetUgGeometryPropertyValue(value).IsSuccess() &&
        vornug::EqualsIgnoringCase(value, "NO")) {
      return kVORNFailure;
    }
  }
  const VORNUgReferenceSetTableHandle* table = componentReferenceSets_.Lookup(key);
  if (!table || !*table) return kVORNFailure;
  VORNString name = component->GetReferenceSetName();
  // The name as written comes first, so a file that really has a set called FACET or REP is served
  // from it.
  if ((*table)->Query(name, parts).IsSuccess()) return kVORNSuccess;
  const auto* reader = GetComponentReaders().Lookup(key);
  if (!reader) return kVORNFailure;
  // The same renaming as in ProcessComponentAssemblyData but without the version test, as it is
  // reached only after the original name has failed.
  if (name == VORNString("FACET")) name = "MODEL";
  if (name == VORNString("REP")) name = "PART";
  if ((*table)->Query(name, parts).IsSuccess()) return kVORNSuccess;
  // A name the file does not know falls back to "None". For FACET, that means MODEL is tried first
  // and the visible bodies come last. A name the file does know is kept, and the last query then
  // fails as before.
  if (*reader && !(*reader)->IsReferenceSetNameValid(name)) name = "None";
  return (*table)->Query(name, parts);
}
