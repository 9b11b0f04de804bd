#include "platform/document/exporter_registry.h"

#include <map>
#include <string>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, VORNExportRepFactory>& Factories() {
  static std::map<Key, VORNExportRepFactory> factories;
  return factories;
}

Key KeyOf(const char* library, const char* factory) { return {library ? library : "", factory ? factory : ""}; }

}  // namespace

void VORNExporterRegistry::Register(const char* library, const char* factory, VORNExportRepFactory function) {
  if (!function) return Unregister(library, factory);
  Factories()[KeyOf(library, factory)] = function;
}

void VORNExporterRegistry::Unregister(const char* library, const char* factory) {
  Factories().erase(KeyOf(library, factory));
}

VORNExportRepFactory VORNExporterRegistry::Find(const char* library, const char* factory) {
  const auto it = Factories().find(KeyOf(library, factory));
  return it == Factories().end() ? nullptr : it->second;
}

void VORNExporterRegistry::Clear() { Factories().clear(); }

VORNResult VORNRepresentation::LoadRepresentation(const char* library, const char* factory, VORNDocument* document,
                                                  VORNExportRepresentation*& representation, const VORNRepType& type,
                                                  bool) {
  const VORNExportRepFactory function = VORNExporterRegistry::Find(library, factory);
  if (!function) return kVORNCannotOpen;
  return function(document, type, representation);
}
