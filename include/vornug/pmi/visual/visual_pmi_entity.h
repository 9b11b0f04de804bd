#pragma once

#include "platform/base/reference.h"
#include "vornug/export.h"

// The tessellated presentation of one annotation that the visualization exporter draws.
// GAP(visual-pmi): its texts, polylines, arrows, plane, colour and ids come with the visual PMI builders.
class VORNUG_API VORNUgVisualPMIEntity : public VORNReferenceCount {
 public:
  VORNUgVisualPMIEntity() = default;
  ~VORNUgVisualPMIEntity() override;

  const char* GetName() const override { return "VORNUgVisualPMIEntity"; }
};
