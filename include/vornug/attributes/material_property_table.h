#pragma once

#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/attributes/material.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class RecordCursor;
}

// A property table of a part file: a material name and the values of its properties, converted into the units of
// VORNUgMaterialProperties (a value the table does not give is not available). It reads itself where it is
// constructed, and is invalid when that fails.
class VORNUG_API VORNUgMaterialPropertyTable : public VORNUgObject {
 public:
  // Reads the table at the reader's stream position.
  VORNUgMaterialPropertyTable(VORNUgDataReader& reader, int objectNumber);
  // Reads the table at the cursor, whose object it is.
  explicit VORNUgMaterialPropertyTable(vornug::RecordCursor& in);
  VORNUgMaterialPropertyTable(const VORNUgMaterialPropertyTable&) = default;

  VORNResult Restore(VORNUgDataReader& reader) override;
  const char* GetName() const override { return "VORNUgMaterialPropertyTable"; }

  void GetMaterialProperties(VORNUgMaterialProperties& out) const { out = values_; }

 private:
  VORNUgMaterialProperties values_;
};

// One property of a property table: its key ("MassDensity", ...) and its value converted into the unit that
// VORNUgMaterialProperties reports for the key. Invalid when the property holds no scalar value.
class VORNUG_API VORNUgMaterialProperty : public VORNUgObject {
 public:
  // Reads the property at the reader's stream position.
  VORNUgMaterialProperty(VORNUgDataReader& reader, int objectNumber);
  explicit VORNUgMaterialProperty(vornug::RecordCursor& in);
  VORNUgMaterialProperty(const VORNUgMaterialProperty&) = default;

  VORNResult Restore(VORNUgDataReader& reader) override;
  const char* GetName() const override { return "VORNUgMaterialProperty"; }

  const VORNString& GetPropertyName() const { return name_; }
  double GetPropertyValue() const { return value_; }

 private:
  VORNString name_;
  double value_ = 0.0;
};
