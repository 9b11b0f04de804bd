#pragma once

#include "platform/base/export.h"
#include "platform/base/result.h"
#include "platform/document/representation.h"

class VORNDocument;

// A factory function of an exporter library: makes the exporter of one representation type for a document. The
// representation it stores in `representation` belongs to the caller.
using VORNExportRepFactory = VORNResult (*)(VORNDocument* document, const VORNRepType& type,
                                            VORNExportRepresentation*& representation);

// The exporter factories that can be loaded, by library and function name. The framework would open the named
// library and look the function up in it; here whoever hosts the reader registers the factories it provides before
// any document asks for one, and a name that nobody registered cannot be loaded.
class VORN_PLATFORM_API VORNExporterRegistry {
 public:
  // A second registration under the same names replaces the first.
  static void Register(const char* library, const char* factory, VORNExportRepFactory function);
  static void Unregister(const char* library, const char* factory);
  // Null when nothing is registered under the names.
  static VORNExportRepFactory Find(const char* library, const char* factory);
  static void Clear();
};
