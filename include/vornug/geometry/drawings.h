#pragma once

#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;

// A drawing sheet of the part.
// GAP(drawings): the sheet's record (name, size, scale, views and their placements) is read with the drawing-sheet
// reader; until then a sheet holds its position and record-manager id.
class VORNUG_API VORNUgDrawingSheet : public VORNUgReadBaseEntity {
 public:
  VORNUgDrawingSheet(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId);
  VORNUgDrawingSheet(const VORNUgDrawingSheet&) = default;
  ~VORNUgDrawingSheet() override;

  const char* GetName() const override { return "VORNUgDrawingSheet"; }
  void Dump() const override {}
};
