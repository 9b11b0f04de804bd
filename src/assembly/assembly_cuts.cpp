// The data reader's answers on the bodies that the part's assembly cuts touch.

#include "assembly/assembly_tables.h"
#include "vornug/reader/data_reader.h"

bool VORNUgDataReader::IsBodyAMemberOfAssemblyCut(int id) const {
  return assembly_tables_->assemblyCutMembers.contains(id);
}
