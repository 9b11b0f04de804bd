#pragma once

#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The presentation of one datum target: its label, note and placement.
// GAP(visual-pmi): its members and `GetTargetData` come with the visual datum targets; until then it gives nothing.
class VORNUG_API VORNUgVisualDatumTarget : public VORNReferenceCount {
 public:
  VORNUgVisualDatumTarget() = default;
  ~VORNUgVisualDatumTarget() override;

  const char* GetName() const override { return "VORNUgVisualDatumTarget"; }

  // Writes nothing yet.
  void GetTargetData(VORNString& label, VORNString& note, float, float, float* origin, float* firstAxis,
                     float* secondAxis) const;
};
