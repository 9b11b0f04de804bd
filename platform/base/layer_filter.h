#pragma once

#include "platform/base/containers.h"
#include "platform/base/export.h"
#include "platform/base/string.h"

// A named set of layers that an exporter may offer as a filter: either every layer (type kAllLayers, no numbers) or
// the listed layer numbers (type kListedLayers).
class VORN_PLATFORM_API VORNLayerFilterC {
 public:
  enum FilterType : int { kAllLayers = 0, kListedLayers = 2 };

  VORNLayerFilterC(int count, VORNDynamicArray<int> layers, const VORNString& name, bool active, int type)
      : count_(count), layers_(std::move(layers)), name_(name), active_(active), type_(type) {}

  int GetCount() const { return count_; }
  // The layer numbers, in ascending order.
  const VORNDynamicArray<int>& GetLayers() const { return layers_; }
  const VORNString& GetName() const { return name_; }
  bool IsActive() const { return active_; }
  int GetType() const { return type_; }

 private:
  int count_;
  VORNDynamicArray<int> layers_;
  VORNString name_;
  bool active_;
  int type_;
};
