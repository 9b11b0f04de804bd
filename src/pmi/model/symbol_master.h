#pragma once

// The least of the symbol master record holder that the GD&T classification reads.

#include "vornug/reader/record_objects.h"

// A symbol definition of a frame: its name is a plain word ("Straightness", "MMC").
class VORNUg_SYMBOL_master : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_SYMBOL_master(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_PMI_LABEL) {}

  const char* GetName() const override { return "VORNUg_SYMBOL_master"; }
  void Dump() const override {}

  void SetSymbolName(const VORNString& name) { name_ = name; }
  VORNString GetSymbolName() const { return name_; }

 private:
  VORNString name_;
};
