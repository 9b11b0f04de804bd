#pragma once

#include "platform/base/options.h"
#include "vornug/engine/options.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

// The entity filter of the free geometry with its two options read when it is made: a pass over many entities makes
// one and asks it of each, the options staying as they are while the pass runs.
class EntityFilter {
 public:
  EntityFilter()
      : visibleOnly_(VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly)),
        hidden_(VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities)) {}

  // Layers 1 to 256, visible when only visible layers are read, and not blanked unless hidden entities are
  // translated.
  bool Reads(const VORNUgDrawingEntity& entity) const {
    if (visibleOnly_ && !entity.GetLayerVisibility()) return false;
    const int layer = entity.GetLayerNumber();
    if (layer < kFirstLayer || layer > kLastLayer) return false;
    return hidden_ || !entity.IsBlanked();
  }

 private:
  static constexpr int kFirstLayer = 1;
  static constexpr int kLastLayer = 256;

  bool visibleOnly_;
  bool hidden_;
};

}  // namespace vornug
