#pragma once

#include "platform/base/reference.h"
#include "vornug/export.h"

// A group of annotations that share a view plane, with their visual forms for the visualization exporter.
// GAP(pmi-model): its annotations, visual PMI entities, names and plane come with the annotation model.
class VORNUG_API VORNUgAnnotationView : public VORNReferenceCount {
 public:
  VORNUgAnnotationView() = default;
  ~VORNUgAnnotationView() override;

  const char* GetName() const override { return "VORNUgAnnotationView"; }
};
