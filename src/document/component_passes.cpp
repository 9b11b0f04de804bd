// The component passes: what each component file holds, filed in the document under the file's key, where the
// exporters find it through the component getters.

#include "document/entity_filter.h"
#include "platform/base/options.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/attributes/material.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/reader/data_reader.h"

namespace {

VORNString KeyOf(const VORNUgAssemblyComponentHandle& component) {
  return component ? component->GetStoragePath().ToString() : VORNString();
}

}  // namespace

namespace {

constexpr int kVersionOfRepSets = 26;

bool OptionIsOn(const std::shared_ptr<VORNOption>& option) { return option && VORNOptionUtils::GetBoolValue(option); }

// The bodies of one pass over a component file's free geometry: each gets the file's path as its component name and,
// in a file that is an assembly, the sub-assembly free-part mark.
struct FreeGeometryPass {
  VORNUgDocument& document;
  const VORNString& key;
  const VORNUgDataReader& reader;
  // Below version index 26 a curve listed under "REP" enters no reference set.
  bool skipRep = false;
  VORNDynamicArray<VORNUgPartHandle> shown;

  void Take(VORNUgBody* made, const VORNUgDrawingEntity& entity, bool show) {
    const VORNUgPartHandle body(made);
    body->SetComponentName(reader.GetFilePath().ToString());
    if (reader.IsAssembly()) body->SetSubAssemlbyFreePart(true);
    if (show) shown.push_back(body);
    for (int i = 0; i < entity.GetNumberOfReferenceSets(); ++i) {
      const VORNString name = entity.GetReferenceSetNameAt(i);
      if (skipRep && name == VORNString("REP")) continue;
      document.AddComponentReferenceSet(key, name, {body});
    }
  }
  // The shown bodies belong to the sets that show the whole file.
  VORNResult Finish() {
    if (shown.empty()) return kVORNSuccess;
    document.AddComponentReferenceSet(key, "None", shown);
    document.AddComponentReferenceSet(key, "Entire Part", shown);
    return kVORNSuccess;
  }
};

// The component file's own reader (no "FreeParts" rule here), or null.
VORNUgDataReader* OwnReader(const VORNUgDocument& document, const VORNUgAssemblyComponentHandle& component) {
  const auto* reader = component ? document.GetComponentReaders().Lookup(KeyOf(component)) : nullptr;
  return reader ? reader->get() : nullptr;
}

bool IsActiveSystem(const VORNUgDrawingEntity& curve) {
  bool active = false;
  if (const auto* system = dynamic_cast<const VORNUgCSystem*>(&curve)) system->IsActive(active);
  return active;
}

}  // namespace

// The free curves of the component file: every curve that is no construction geometry gets a wire body in the
// reference sets that list it (a coordinate system only when it is active or passes the entity filter); those that
// pass the entity filter are also shown in "None" and "Entire Part".
VORNResult VORNUgDocument::ProcessComponentFreeCurves(const VORNUgAssemblyComponentHandle& component) {
  VORNUgDataReader* reader = OwnReader(*this, component);
  if (!reader) return kVORNFailure;
  reader->ProcessFreeCurves();
  const VORNDynamicArray<VORNUgDrawingEntityHandle> curves = reader->GetFreeCurves();
  if (curves.empty()) return kVORNNothingToDo;
  FreeGeometryPass pass{*this, KeyOf(component), *reader, reader->GetVersion() < kVersionOfRepSets, {}};
  const vornug::EntityFilter filter;
  for (const VORNUgDrawingEntityHandle& curve : curves) {
    if (!curve || curve->GetConstructionGeomFlag()) continue;
    const bool read = filter.Reads(*curve);
    if (curve->GetEntityType() == VORNUG_ENTITY_CSYSTEM && !IsActiveSystem(*curve) && !read) continue;
    pass.Take(new VORNUgWireBody(curve), *curve, read);
  }
  return pass.Finish();
}

// The free points, when free points are translated: each that passes the entity filter gets a wire body, shown.
VORNResult VORNUgDocument::ProcessComponentFreePoints(const VORNUgAssemblyComponentHandle& component) {
  VORNUgDataReader* reader = OwnReader(*this, component);
  if (!reader) return kVORNFailure;
  if (!OptionIsOn(VORNUgOption::ReadFreePoint) || reader->GetFreePoints().empty()) return kVORNNothingToDo;
  FreeGeometryPass pass{*this, KeyOf(component), *reader, false, {}};
  const vornug::EntityFilter filter;
  for (const VORNUgFreePointHandle& point : reader->GetFreePoints()) {
    if (!point || point->GetConstructionGeomFlag() || !filter.Reads(*point)) continue;
    pass.Take(new VORNUgWireBody(VORNUgDrawingEntityHandle(point.Get())), *point, true);
  }
  return pass.Finish();
}

// The datum planes: each gets a surface body, shown when it passes the entity filter.
VORNResult VORNUgDocument::ProcessComponentFreeSurfaces(const VORNUgAssemblyComponentHandle& component) {
  VORNUgDataReader* reader = OwnReader(*this, component);
  if (!reader) return kVORNFailure;
  const VORNDynamicArray<VORNUgDrawingEntityHandle> planes = reader->GetDatumPlanes();
  if (planes.empty()) return kVORNNothingToDo;
  FreeGeometryPass pass{*this, KeyOf(component), *reader, false, {}};
  const vornug::EntityFilter filter;
  for (VORNUgDrawingEntityHandle plane : planes) {
    if (!plane) continue;
    const bool read = filter.Reads(*plane);
    pass.Take(new VORNUgSurfaceBody(plane), *plane, read);
  }
  return pass.Finish();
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
