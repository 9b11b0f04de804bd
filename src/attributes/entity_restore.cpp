// The attribute block that every record entity starts with, read by the entity's own restore.

#include "attributes/attribute_tables.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/record_objects.h"

VORNResult VORNUgReadBaseEntity::RestoreCommon(VORNUgDataReader& reader) {
  // At the stream's position, bounded by the object's end.
  auto in = vornug::FilingContext(reader).CursorHere(GetPosition(), &ClassName());
  if (!in) return kVORNSuccess;
  return RestoreCommon(reader, *in);
}

VORNResult VORNUgReadBaseEntity::RestoreCommon(VORNUgDataReader& reader, vornug::RecordCursor& in) {
  const VORNDynamicArray<short> ids = vornug::ReadAttribIndexArray(in);
  VORNString name;
  GetAttribName(name);
  vornug::ReadUgEntityAttribute(in, reader.Attributes(), ids, GetPosition(), GetAttribLinks(), name, viewObjectId_,
                                false, this, 0);
  SetAttribName(name);
  return kVORNSuccess;
}
