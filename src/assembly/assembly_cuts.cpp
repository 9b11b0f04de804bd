// The data reader's answers on the bodies that the part's assembly cuts touch.

#include "assembly/assembly_tables.h"
#include "geometry/geometry_tables.h"
#include "vornug/reader/data_reader.h"

bool VORNUgDataReader::IsAMemberOfAssemblyCut(int sectionId) const {
  int body = 0;
  if (!geometry_tables_->sectionBodyIds.Find(sectionId, body)) return false;
  return IsBodyAMemberOfAssemblyCut(body);
}

bool VORNUgDataReader::IsBodyAMemberOfAssemblyCut(int id) const {
  return assembly_tables_->assemblyCutMembers.contains(id);
}
