// The annotations of an assembly: the sets of every component file filed in the document, and a component entity for
// each piece of geometry an assembly's annotation links to, naming the instance path of the component that holds it.

#include <algorithm>

#include "platform/document/brep_exporter.h"
#include "platform/document/identifier.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document_contents.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/reader/data_reader.h"

namespace {

constexpr std::size_t kOccurrenceDataSize = 3;

bool Holds(const VORNDynamicArray<VORNUgAnnotationSetHandle>& sets, const VORNUgAnnotationSetHandle& set) {
  return std::find(sets.begin(), sets.end(), set) != sets.end();
}

}  // namespace

// Files each component's annotation sets, then walks the links of those that are assemblies. A
// part's sets are filed under its component name, an assembly's under an empty name. It also fills
// subAssemblySets_, which ProcessAnnotationDataForAssem needs to tell the main assembly's sets
// from the others, so it has to run before that walk. The outcome of one sub-assembly does not
// stop the loop.
VORNResult VORNUgDocumentContents::ProcessCompAnnotations() {
  for (const auto& [name, reader] : GetComponentReaders()) {
    if (!reader) continue;
    const bool assembly = reader->IsAssembly();
    if (assembly) reader->SetIsSubAssembly(true);
    const VORNDynamicArray<VORNUgAnnotationSetHandle> sets = reader->GetAnnotationSets();
    AddAnnotationSets(sets, assembly ? VORNString() : name);
    if (!assembly) continue;
    // The sets join the part's own, but their links are the sub-assembly file's: its own reader walks them.
    for (const VORNUgAnnotationSetHandle& set : sets) {
      if (set) subAssemblySets_.push_back(set);
    }
    ProcessAnnotationDataForAssem(*reader, VORNString(), true);
  }
  return kVORNSuccess;
}

// Walks sets, views and annotations down to the geometry links. For the main assembly the
// sub-assemblies' sets are left out: with A, B and C filed and B from a sub-assembly, A and C are
// walked. The value returned is that of the last annotation walked.
VORNResult VORNUgDocumentContents::ProcessAnnotationDataForAssem(VORNUgDataReader& reader, const VORNString&,
                                                                bool subAssembly) {
  VORNDynamicArray<VORNUgAnnotationSetHandle> sets;
  if (!subAssembly) {
    for (const VORNUgAnnotationSetHandle& set : annotationSets_) {
      if (!Holds(subAssemblySets_, set)) sets.push_back(set);
    }
  }
  // Reached with no sets for every sub-assembly, and for a main assembly when the filter leaves
  // none; the reader's own sets are taken then.
  if (sets.empty()) sets = reader.GetAnnotationSets();
  if (sets.empty()) return kVORNNothingToDo;
  // An assembly whose sets hold no annotation has nothing to do, which is no failure.
  VORNResult result = kVORNNothingToDo;
  for (const VORNUgAnnotationSetHandle& set : sets) {
    if (!set) continue;
    for (const VORNUgAnnotationViewHandle& view : set->GetViews()) {
      if (!view) continue;
      for (const VORNUgAnnotationHandle& annotation : view->GetAnnotations()) {
        if (annotation) result = ProcessAnnotationsForAssem(reader, annotation->GetSMSPGeomLinkArr(), subAssembly);
      }
    }
  }
  return result;
}

// Turns each link into one component entity: link to occurrence, occurrence to component file, and
// from there to the geometry in that file. Links without an occurrence go to
// ProcessAnnotationsForFreeParts.
VORNResult VORNUgDocumentContents::ProcessAnnotationsForAssem(VORNUgDataReader& reader,
                                                             VORNDynamicArray<int> const& links, bool subAssembly) {
  if (links.empty()) return kVORNSuccess;
  VORNResult result = kVORNFailure;
  bool lost = false;
  const VORNString file = reader.GetFileName();
  // The file's entry has to exist before the loop, which dereferences the result of Lookup without
  // a test.
  componentEntitiesByFile_.Add(file, {});
  for (const int link : links) {
    // Several annotations may link to the same geometry; the first one makes the entity and later
    // ones pass over it.
    if (componentEntitiesByFile_.Lookup(file)->Contains(link)) continue;
    const int occurrence = reader.GetEntityOccIdFromRMExtRef(link);
    if (occurrence == -1) {
      result = ProcessAnnotationsForFreeParts(reader, link, subAssembly);
      continue;
    }
    const VORNDynamicArray<int> data = reader.GetOccEntityData(occurrence);
    // The size test also guards the reads of data[0] below.
    if (data.size() != kOccurrenceDataSize) continue;
    const int componentId = reader.GetComponentId(data[0]);
    VORNUgDataReader* component = ReaderOfFileIndex(reader, reader.GetFileIDIndexForInstanceName(data[0]));
    if (!component) continue;
    VORNDynamicArray<VORNUgReadBaseEntityHandle> linked;
    // The lookup runs on the component's reader, not the assembly's, because object positions
    // belong to the file that holds the geometry.
    component->GetPMILinkedEntities(component->GetObjPosFromCompId(componentId), linked, -1, false, false, false);
    // Geometry not found for one link leaves the others to be taken.
    if (linked.empty()) {
      // One lost link makes the whole call return failure, yet entities made for other links stay
      // filed. With links 5 and 7 and nothing found for 5, the entity of 7 is still added.
      lost = true;
      continue;
    }
    for (VORNUgReadBaseEntityHandle& entity : linked) VerifyLinkedEntities(component, entity);
    const VORNDynamicArray<VORNFilePath> path = subAssembly ? GetPathArrayForCompEntityForSubAssembly(reader, data)
                                                            : GetPathArrayForCompEntity(reader, data, false);
    VORNUgPartHandle part;
    GetUgAssemblyPartHandle(reader, subAssembly, part);
    // All linked entities are verified above, but only the first goes into the component entity.
    const VORNUgComponentEntityHandle entity(new VORNUgComponentEntity(path, linked.front(), part, file, !subAssembly));
    componentEntitiesByFile_.Lookup(file)->Add(link, entity);
    componentEntities_.push_back(entity);
    result = kVORNSuccess;
  }
  return lost ? VORNResult(kVORNFailure) : result;
}

// Handles a link whose geometry lies in the assembly's own file. There is no instance path to
// name, so the path is a single element made from the file's name. Both failure returns come
// before anything is filed.
VORNResult VORNUgDocumentContents::ProcessAnnotationsForFreeParts(VORNUgDataReader& reader, int link,
                                                                 bool subAssembly) {
  if (!reader.IsValidObjectLink(link)) return kVORNFailure;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> linked;
  reader.GetPMILinkedEntities(link, linked, -1, false, false, false);
  if (linked.empty()) return kVORNFailure;
  const VORNString file = reader.GetFileName();
  VORNString stem = VORNFilePath(file).GetName();
  // Only the path element gets the suffix; the map key and the entity's file keep the plain file
  // name.
  if (VORNQ7System::IsActivated()) stem += VORNString("_VORNFreeParts");
  VORNUgPartHandle part;
  GetUgAssemblyPartHandle(reader, subAssembly, part);
  const VORNUgComponentEntityHandle entity(
      new VORNUgComponentEntity({VORNFilePath(stem)}, linked.front(), part, file, false));
  VORNUgAnnotationHandle annotation;
  // The event pairs the entity with its annotation, so it fires only when one is found; the entity
  // is filed either way.
  if (reader.GetLinkedAnnotation(linked.front(), annotation)) {
    const VORNIdentifier source(nullptr, "VORNUgComponentEntity", entity.Get());
    const VORNIdentifier target(nullptr, "VORNUgAnnotation", annotation.Get(), "Unigraphics");
    VORNEndProcessEntityEvent::Fire(kVORNSuccess, source, target, false, true);
  }
  componentEntitiesByFile_.Add(file, {});
  componentEntitiesByFile_.Lookup(file)->Add(link, entity);
  componentEntities_.push_back(entity);
  featuredPartEntities_.push_back(entity->GetPartOwnerEnitity());
  return kVORNSuccess;
}

namespace {

// The name under which both the features and the material of the main file are filed, in place of
// a component name.
constexpr const char* kFreeParts = "FreeParts";

}  // namespace

// Takes the features from the main reader when there is one, otherwise from those stored under the
// document's component name.
VORNResult VORNUgDocumentContents::ProcessFreePartFeatures() {
  VORNDynamicArray<VORNUgFeatureHandle> features;
  VORNResult found = kVORNFailure;
  if (const VORNUgDataReader* reader = GetReader()) {
    found = reader->GetAllFeaturesList(features);
  } else {
    VORNString name;
    GetComponentName(name);
    found = GetComponentFeatures(name, features);
  }
  // A main file without features has nothing to file; that is no failure of the assembly.
  if (found != kVORNSuccess) return kVORNNothingToDo;
  return AddComponentFeatures(kFreeParts, features);
}

VORNResult VORNUgDocumentContents::ProcessFreePartMaterialProps() {
  VORNUgMaterialProperties material;
  VORNResult found = kVORNFailure;
  if (const VORNUgDataReader* reader = GetReader()) {
    found = reader->GetMaterialProperties(material);
  } else {
    VORNString name;
    GetComponentName(name);
    found = GetComponentMaterialProps(name, material);
  }
  // As with the features, finding no material is reported as nothing to do, not as a failure.
  if (found != kVORNSuccess) return kVORNNothingToDo;
  return AddComponentMaterialProps(kFreeParts, material);
}
