#pragma once

#include "platform/base/export.h"

// The framework's host mode. Outside the framework's own host the reader never runs in it.
class VORN_PLATFORM_API VORNQ7System {
 public:
  static bool IsActivated() { return false; }
  static int GetSystemType() { return 0; }
};

// The framework's multi-process import. Here a translation always runs in one process.
class VORN_PLATFORM_API VORNMProcSystemBase {
 public:
  static bool IsParentProcessAndMultiProcessEnabledAndAllowed() { return false; }
  static void SetMultiProcessMode(bool) {}
};
