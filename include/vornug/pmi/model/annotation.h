#pragma once

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"

// One annotation of the part's PMI (a note, datum, dimension, surface finish or tolerance) as the PMI exporter
// reads it, with the object indices of the geometry it annotates.
// GAP(pmi): its type, name, id, display, linked entities and visual form come with the building of annotations.
class VORNUG_API VORNUgAnnotation : public VORNReferenceCount {
 public:
  VORNUgAnnotation() = default;
  VORNUgAnnotation(const VORNUgAnnotation& other) = default;

  const char* GetName() const override { return "VORNUgAnnotation"; }

  // Object indices of the annotated geometry, each once.
  const VORNDynamicArray<int>& GetSMSPGeomLinkArr() const { return smspGeomLinks_; }
  // Appends each index the list does not hold yet, in the given order.
  void SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links);

 private:
  VORNDynamicArray<int> smspGeomLinks_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotation);
