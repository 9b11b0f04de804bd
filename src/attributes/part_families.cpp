// The part-family table the reader hands to the document.

#include "attributes/attribute_tables.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgDataReader::GetPartFamilyTable(VORNUgPartFamilyTableHandle& table) const {
  const VORNUgPartFamilyTableHandle& stored = attribute_tables_->partFamilyTable;
  if (!stored) return kVORNFailure;
  table = stored;
  return kVORNSuccess;
}
