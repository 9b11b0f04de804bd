#pragma once

#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The family table of a part that is a part-family template: the directory of its members and, once read, a row
// of column names and one row per member.
// GAP(part families): the rows and their getters come with the reading of part-family records.
class VORNUG_API VORNUgPartFamilyTable : public VORNReferenceCount {
 public:
  VORNUgPartFamilyTable() = default;
  explicit VORNUgPartFamilyTable(const VORNString& directory) : directory_(directory) {}

  const char* GetName() const override { return "VORNUgPartFamilyTable"; }

  VORNString GetPartFamilyDirectory() const { return directory_; }

 private:
  VORNString directory_;
};
VORN_DECLARE_HANDLE(VORNUgPartFamilyTable);
