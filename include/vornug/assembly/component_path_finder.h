#pragma once

#include "platform/document/component_path_finder.h"
#include "vornug/export.h"

// Finds a component's part file by the searches its preference allows, in their order.
class VORNUG_API VORNUgAssemblyCompPathFinder : public VORNAssemblyCompPathFinder {
 public:
  enum VORNUgAssemblyCompPathError : int { kNoError = 0, kNotFound = 1, kNotAllowedByPreference = 2 };

  using VORNAssemblyCompPathFinder::VORNAssemblyCompPathFinder;

  // 0 and the file found; else 0x1000001 and the error: 1 not found, 2 found only by the absolute-and-relative
  // search, which the preference does not allow (preference 3 allows it).
  VORNResult GetActualStoragePath(VORNFilePath& out, VORNUgAssemblyCompPathError& error) const;
};
