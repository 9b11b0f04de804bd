#pragma once

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// A machining feature of a part (a hole or a thread): its kind, its name and the faces it made.
// GAP(features): the hole and thread classes with their parameters come with the reading of feature records.
class VORNUG_API VORNUgFeature : public VORNReferenceCount {
 public:
  enum featureType : int { kHole = 0, kThread = 1 };

  VORNUgFeature(featureType type, VORNString& name, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces)
      : type_(type), faces_(faces), name_(name) {}
  VORNUgFeature(const VORNUgFeature& other) = default;

  const char* GetName() const override { return "VORNUgFeature"; }

  featureType GetFeatureType() const { return type_; }
  VORNString GetFeatureName() const { return name_; }

 private:
  featureType type_;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces_;
  VORNString name_;
};
VORN_DECLARE_HANDLE(VORNUgFeature);
