#pragma once

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"

namespace vornug {

// The material library of one part file, by lower-cased name (MaterialKey); each entry keeps its own name as
// written. The built-in materials are built once per process and shared by every file's library, once
// InitializeMaterialPropertiesMap has brought them in; what a file adds stays in its own library.
class MaterialLibrary {
 public:
  using Entries = VORNHashMap<VORNString, VORNUgMaterialProperties>;

  // Brings in the built-in materials.
  void AddBuiltIn() { builtIn_ = &BuiltIn(); }
  // Adds a material the library does not know; false, and nothing changed, when it knows one under the key.
  bool Add(const VORNString& key, VORNUgMaterialProperties value) {
    return !(builtIn_ && builtIn_->Contains(key)) && added_.Add(key, std::move(value));
  }
  const VORNUgMaterialProperties* Lookup(const VORNString& key) const {
    if (const VORNUgMaterialProperties* entry = added_.Lookup(key)) return entry;
    return builtIn_ ? builtIn_->Lookup(key) : nullptr;
  }
  bool Contains(const VORNString& key) const { return Lookup(key) != nullptr; }
  std::size_t Count() const { return (builtIn_ ? builtIn_->Count() : 0) + added_.Count(); }

  // The built-in materials, made on the first call in the process.
  static const Entries& BuiltIn();

 private:
  const Entries* builtIn_ = nullptr;
  Entries added_;
};

// What the material records of one part file leave in its reader.
struct MaterialTables {
  // The built-in library and the materials the file adds to it.
  MaterialLibrary library;
  // Object number of a property table -> its values.
  VORNHashMap<int, VORNUgMaterialProperties> propertyTables;
  // Object number of a physical material -> its values, under the material's name.
  VORNHashMap<int, VORNUgMaterialProperties> materials;
  // Parasolid section id -> the material of its bodies; the first entry for a section stays.
  VORNHashMap<int, VORNUgMaterialProperties> sections;
  // The part's material as its attributes name it; empty when none names a library material.
  VORNString partMaterialName;
};

// The key under which the library files a material name: ASCII letters lower-cased, everything else as written.
VORNString MaterialKey(const VORNString& name);

// Brings the built-in materials into the library.
VORNResult InitializeMaterialPropertiesMap(MaterialTables& tables);
// How many materials the built-in library holds.
int BuiltInMaterialCount();

// Takes the part's material name from the first property of each property set that names a library material;
// a later set replaces the name of an earlier one. A failure when no set names one.
VORNResult ProcessDocumentMaterialProperties(MaterialTables& tables,
                                             const VORNDynamicArray<VORNUgUserPropertiesHandle>& partProperties);
// The library entry of the part's material, under the name as the part writes it.
VORNResult GetMaterialProperties(const MaterialTables& tables, VORNUgMaterialProperties& out);
// Records, for a section without a material yet, the values given; a failure (and the entry kept) otherwise.
VORNResult AddDefaultDensity(MaterialTables& tables, int sectionId, const VORNUgMaterialProperties& values);
VORNResult GetBodyMaterialProperties(const MaterialTables& tables, int sectionId, VORNUgMaterialProperties& out);

}  // namespace vornug
