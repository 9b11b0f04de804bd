// The part-family table the reader hands to the document.

#include "attributes/attribute_tables.h"
#include "attributes/families.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgDataReader::GetPartFamilyTable(VORNUgPartFamilyTableHandle& table) const {
  const VORNUgPartFamilyTableHandle& stored = attribute_tables_->partFamilyTable;
  if (!stored) return kVORNFailure;
  table = stored;
  return kVORNSuccess;
}

namespace vornug {

// GAP(part families): reads nothing until the part-family records are built here.
void ReadPartFamilyTable(FilingContext&, AttributeTables&) {}

}  // namespace vornug
