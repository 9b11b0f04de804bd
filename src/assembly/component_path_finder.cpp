/*
 * Finds a component's file by trying the lookups in the order the path preference sets, then falls
 * back on the absolute and relative paths, whose result only preference 3 accepts.
 */
#include "vornug/assembly/component_path_finder.h"

VORNResult VORNUgAssemblyCompPathFinder::GetActualStoragePath(VORNFilePath& out,
                                                               VORNUgAssemblyCompPathError& error) const {
  error = kNoError;
  VORNResult result = kVORNFailure;
  const int p = GetAssemblyPathPref();
  if (p == 0 || p == 3) {
    result = GetRelativePathAbsoluteRootPathMissing(out);
    if (result != kVORNSuccess) result = GetRuntimeRootFilePath(out);
  } else if (p == 1) {
    result = GetRuntimeRootFilePath(out);
  } else if (p == 2) {
    result = GetRuntimeRootFilePath(out);
    if (result != kVORNSuccess) result = GetRelativePathAbsoluteRootPathMissing(out);
  }
  if (result == kVORNSuccess) return result;
  result = GetActualStoragePathUsingAbsoluteAndRelativePath(out);
  if (result == kVORNSuccess) {
    if (p == 3) return result;
    error = kNotAllowedByPreference;
    return kVORNFailure;
  }
  // Only a plain failure is reported as not found; other result codes reach the caller with
  // kNoError.
  if (result == kVORNFailure) error = kNotFound;
  return result;
}
