#pragma once

#include "platform/base/export.h"
#include "platform/base/string.h"

// Progress events of the framework's host mode. Only the host listens to them; outside it nobody does, and the
// reader fires them only in host mode.
struct VORN_PLATFORM_API VORNConversionStageEvent {
  VORNString stage;
  int step = 0;
  double fraction = 0.0;
  bool started = false;
  bool finished = false;
};

class VORN_PLATFORM_API KELDEventBus {
 public:
  static void Fire(const VORNConversionStageEvent&) {}
};

class VORN_PLATFORM_API VORNStartTranslateRepairEvent {
 public:
  static void Fire(const VORNString& stage, const VORNString& kind, int step) {}
};

class VORN_PLATFORM_API VORNStartTranslateEntityEvent {
 public:
  static void Fire(const VORNString& stage, const VORNString& kind, int step) {}
};
