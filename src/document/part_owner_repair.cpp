// Component entities, and the repair of their part owners: an entity reached through a PMI link of an assembly
// takes the matching entity of the component's own reader as its owner.

#include "vornug/document/document_contents.h"
#include "vornug/reader/data_reader.h"

// Finds the file's entity map, then appends the entity of each id to out, which is not cleared
// first. An unknown file is a success that adds nothing, while an empty id list is a failure. With
// ids 4, 9, 9 and only 9 known, out gains the entity of 9 twice.
VORNResult VORNUgDocumentContents::GetComponentEntityHandleArray(
    const VORNString& file, VORNDynamicArray<int> ids, VORNDynamicArray<VORNUgComponentEntityHandle>& out) const {
  if (ids.empty()) return kVORNFailure;
  const auto* entities = componentEntitiesByFile_.Lookup(file);
  if (!entities) return kVORNSuccess;
  for (const int id : ids) {
    const VORNUgComponentEntityHandle* entity = entities->Lookup(id);
    if (entity && *entity) out.push_back(*entity);
  }
  return kVORNSuccess;
}

// Handles the single link at index k. A bad index, or a link without an entity under the link
// reader's file name, is a failure; the other dead ends count as success and change nothing.
VORNResult VORNUgDocumentContents::SetPartOwnerEnitity(VORNUgDataReader* linkReader,
                                                       VORNUgDataReader* componentReader, int k,
                                                       VORNDynamicArray<int>& links) {
  if (!linkReader || !componentReader) return kVORNSuccess;
  if (k < 0 || k >= static_cast<int>(links.size())) return kVORNFailure;
  const int link = links[static_cast<std::size_t>(k)];
  // An answer of -1 means this reader has no occurrence for the link. The overload below relies on
  // the same value to choose its readers.
  const int occurrence = linkReader->GetEntityOccIdFromRMExtRef(link);
  if (occurrence == -1) return kVORNSuccess;
  const VORNDynamicArray<int> data = linkReader->GetOccEntityData(occurrence);
  if (data.size() != 3) return kVORNSuccess;

  // The link reader turns the first of the three values into a component id, and the component
  // reader turns that id into its own object position, so the two readers cannot be exchanged
  // here.
  const int position = componentReader->GetObjPosFromCompId(linkReader->GetComponentId(data[0]));
  VORNDynamicArray<VORNUgReadBaseEntityHandle> linked;
  componentReader->GetPMILinkedEntities(position, linked, -1, false, false, false);
  if (linked.empty()) return kVORNSuccess;

  const auto* entities = componentEntitiesByFile_.Lookup(linkReader->GetFileName());
  if (!entities) return kVORNSuccess;
  const VORNUgComponentEntityHandle* entity = entities->Lookup(link);
  if (!entity || !*entity) return kVORNFailure;
  const VORNUgReadBaseEntityHandle owner = (*entity)->GetPartOwnerEnitity();
  const VORNUgReadBaseEntityHandle& first = linked.front();
  // The owner is replaced only by an object with the same id: owner 57 gives way to a first linked
  // entity 57, but not to 58. An entity without an owner gets none, and later linked entities are
  // not compared.
  if (owner && first && owner->GetEntityId() == first->GetEntityId()) (*entity)->SetPartOwnerEnitity(first);
  return kVORNSuccess;
}

// The main reader has first claim on each link; the component readers are tried only when it knows
// no occurrence for it. Results of single links are dropped, so one failure does not stop the
// rest.
VORNResult VORNUgDocumentContents::SetPartOwnerEnitity(VORNDynamicArray<int>& links,
                                                       VORNUgDataReader* componentReader) {
  VORNUgDataReader* mainReader = GetReader();
  if (!mainReader) return kVORNFailure;
  for (int k = 0; k < static_cast<int>(links.size()); ++k) {
    if (mainReader->GetEntityOccIdFromRMExtRef(links[static_cast<std::size_t>(k)]) != -1) {
      SetPartOwnerEnitity(mainReader, componentReader, k, links);
      continue;
    }
    // The search does not end at the first match: each assembly reader gets its turn, and one
    // without the occurrence returns early.
    for (const auto& [name, reader] : GetComponentReaders()) {
      if (reader && reader->IsAssembly()) SetPartOwnerEnitity(reader.get(), componentReader, k, links);
    }
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::SetComponentPartOwnerEntity(VORNUgDataReader*& componentReader) {
  VORNUgDataReader* mainReader = GetReader();
  if (!mainReader) return kVORNFailure;
  // Sets held by the document take precedence; the reader is asked only when there are none.
  const VORNDynamicArray<VORNUgAnnotationSetHandle> sets =
      annotationSets_.empty() ? mainReader->GetAnnotationSets() : annotationSets_;
  if (sets.empty()) return kVORNNothingToDo;
  for (const VORNUgAnnotationSetHandle& set : sets) {
    if (!set) continue;
    for (const VORNUgAnnotationViewHandle& view : set->GetViews()) {
      if (!view) continue;
      for (const VORNUgAnnotationHandle& annotation : view->GetAnnotations()) {
        if (!annotation) continue;
        VORNDynamicArray<int> links = annotation->GetSMSPGeomLinkArr();
        SetPartOwnerEnitity(links, componentReader);
      }
    }
  }
  return kVORNSuccess;
}
