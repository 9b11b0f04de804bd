#pragma once

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "vornug/export.h"
#include "vornug/pmi/model/annotation.h"

// The annotations shown on one annotation plane.
// GAP(pmi): its name, id, plane and visual PMI entities come with the building of annotations.
class VORNUG_API VORNUgAnnotationView : public VORNReferenceCount {
 public:
  VORNUgAnnotationView() = default;
  explicit VORNUgAnnotationView(const VORNDynamicArray<VORNUgAnnotationHandle>& annotations)
      : annotations_(annotations) {}
  VORNUgAnnotationView(const VORNUgAnnotationView& other) = default;

  const char* GetName() const override { return "VORNUgAnnotationView"; }

  VORNDynamicArray<VORNUgAnnotationHandle> GetAnnotations() const { return annotations_; }

 private:
  VORNDynamicArray<VORNUgAnnotationHandle> annotations_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationView);

// The PMI of one part file as the document hands it on: its annotation views.
// GAP(pmi, views): the captures (the part's model views) come with the model views.
class VORNUG_API VORNUgAnnotationSet : public VORNReferenceCount {
 public:
  explicit VORNUgAnnotationSet(const VORNDynamicArray<VORNUgAnnotationViewHandle>& views) : views_(views) {}
  VORNUgAnnotationSet(const VORNUgAnnotationSet& other) = default;

  const char* GetName() const override { return "VORNUgAnnotationSet"; }

  VORNDynamicArray<VORNUgAnnotationViewHandle> GetViews() const { return views_; }

 private:
  VORNDynamicArray<VORNUgAnnotationViewHandle> views_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationSet);
