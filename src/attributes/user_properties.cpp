#include "attributes/attribute_objects.h"
#include "attributes/attribute_tables.h"
#include "vornug/attributes/property.h"
#include "vornug/reader/data_reader.h"

void VORNUgDataReader::AddUserProperties(const VORNUgUserPropertiesHandle& properties) {
  vornug::AddUserProperties(Attributes(), properties);
}

VORNResult VORNUgDataReader::GetUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& out) const {
  return vornug::GetUserProperties(Attributes(), out);
}

VORNResult VORNUgDataReader::GetUserPropertiesFromGivenObjet(int objectNumber, VORNUgUserPropertiesHandle& out) const {
  return vornug::GetUserPropertiesFromGivenObjet(Attributes(), objectNumber, out);
}

VORNResult VORNUgDataReader::GetBodyUserProperties(int, int, VORNDynamicArray<VORNUgUserPropertiesHandle>&) const {
  // GAP(solid bodies): the n-th solid-body record of the section gives its property sets once those records are
  // built; until then the part has no body, so out stays as it was.
  return kVORNSuccess;
}
