// The component passes: what each component file holds, filed in the document under the file's key, where the
// exporters find it through the component getters.

#include "vornug/assembly/assembly_component.h"
#include "vornug/attributes/material.h"
#include "vornug/document/document.h"
#include "vornug/reader/data_reader.h"

namespace {

VORNString KeyOf(const VORNUgAssemblyComponentHandle& component) {
  return component ? component->GetStoragePath().ToString() : VORNString();
}

}  // namespace

// GAP(geometry): the component free-curve, free-point and free-surface passes put the wire and surface bodies of a
// component file into its reference sets over the geometry's readers; until those are on main they file nothing.
VORNResult VORNUgDocument::ProcessComponentFreeCurves(const VORNUgAssemblyComponentHandle& component) {
  return component && GetComponentReader(KeyOf(component)) ? kVORNNothingToDo : kVORNFailure;
}

VORNResult VORNUgDocument::ProcessComponentFreePoints(const VORNUgAssemblyComponentHandle& component) {
  return component && GetComponentReader(KeyOf(component)) ? kVORNNothingToDo : kVORNFailure;
}

VORNResult VORNUgDocument::ProcessComponentFreeSurfaces(const VORNUgAssemblyComponentHandle& component) {
  return component && GetComponentReader(KeyOf(component)) ? kVORNNothingToDo : kVORNFailure;
}

VORNResult VORNUgDocument::ProcessComponentUserProperties(const VORNUgAssemblyComponentHandle& component) {
  const VORNString key = KeyOf(component);
  const VORNUgDataReader* reader = GetComponentReader(key);
  if (!reader || !reader->IsValid()) return kVORNFailure;
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties;
  const VORNResult got = reader->GetUserProperties(properties);
  return got == kVORNSuccess ? AddComponentUserProperties(key, properties) : got;
}

VORNResult VORNUgDocument::ProcessComponentWaveLinkData(const VORNUgAssemblyComponentHandle& component) {
  if (!component) return kVORNFailure;
  VORNString key = KeyOf(component);
  const VORNUgDataReader* reader = GetComponentReader(key);
  if (!reader || !reader->IsValid()) return kVORNFailure;
  std::vector<VORNString> links;
  const VORNResult got = reader->GetWaveLinkData(links);
  return got == kVORNSuccess ? AddComponentWaveLinkData(key, links) : got;
}

VORNResult VORNUgDocument::ProcessComponentPartFamilyTable(const VORNUgAssemblyComponentHandle& component) {
  if (!component) return kVORNFailure;
  VORNString key = KeyOf(component);
  const VORNUgDataReader* reader = GetComponentReader(key);
  if (!reader || !reader->IsValid()) return kVORNFailure;
  VORNUgPartFamilyTableHandle table;
  const VORNResult got = reader->GetPartFamilyTable(table);
  return got == kVORNSuccess ? AddComponentPartFamilyTable(key, table) : got;
}

VORNResult VORNUgDocument::ProcessComponentMaterialProps(const VORNUgAssemblyComponentHandle& component) {
  const VORNString key = KeyOf(component);
  const VORNUgDataReader* reader = GetComponentReader(key);
  if (!reader || !reader->IsValid()) return kVORNFailure;
  VORNUgMaterialProperties material;
  const VORNResult got = reader->GetMaterialProperties(material);
  return got == kVORNSuccess ? AddComponentMaterialProps(key, material) : got;
}

VORNResult VORNUgDocument::ProcessComponentFeatures(const VORNUgAssemblyComponentHandle& component) {
  const VORNString key = KeyOf(component);
  const VORNUgDataReader* reader = GetComponentReader(key);
  if (!reader || !reader->IsValid()) return kVORNFailure;
  VORNDynamicArray<VORNUgFeatureHandle> features;
  const VORNResult got = reader->GetAllFeaturesList(features);
  return got == kVORNSuccess ? AddComponentFeatures(key, features) : got;
}
