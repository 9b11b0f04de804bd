#pragma once

#include <vector>

#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The kind of a family member's value; only 0 is given out.
enum VORNUgPartFamilyDataType : int { kVORNUgPartFamilyText = 0 };

// The family table of a part that is a part-family template: the directory of its members, a row of column names and
// one row per member, its texts in column order.
class VORNUG_API VORNUgPartFamilyTable : public VORNReferenceCount {
 public:
  using Row = std::vector<VORNString>;

  VORNUgPartFamilyTable() = default;
  explicit VORNUgPartFamilyTable(const VORNString& directory) : directory_(directory) {}
  VORNUgPartFamilyTable(const VORNString& directory, const std::vector<Row>& rows)
      : directory_(directory), rows_(rows) {}

  const char* GetName() const override { return "VORNUgPartFamilyTable"; }

  void AddPartFamilyMemberTableRow(Row& row) { rows_.push_back(row); }
  // The member count: the rows after the column names; -1 for a table without rows.
  int GetPartFamilyTableSize() const { return static_cast<int>(rows_.size()) - 1; }
  // The member's text in the second column: 0, or 0x1000001 and both outputs untouched when there is no such
  // member or it has no second column.
  VORNResult GetPartFamilyData(int i, VORNString& value, VORNUgPartFamilyDataType& type) const;
  VORNString GetPartFamilyDirectory() const { return directory_; }
  void SetPartFamilyDirectory(VORNString& directory) { directory_ = directory; }
  // Row 0 holds the column names.
  const std::vector<Row>& GetRows() const { return rows_; }

 private:
  VORNString directory_;
  std::vector<Row> rows_;
};
VORN_DECLARE_HANDLE(VORNUgPartFamilyTable);
