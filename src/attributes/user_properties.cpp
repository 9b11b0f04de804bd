#include "attributes/attribute_tables.h"
#include "vornug/attributes/property.h"
#include "vornug/reader/data_reader.h"

void VORNUgDataReader::AddUserProperties(const VORNUgUserPropertiesHandle& properties) {
  if (properties.IsValid()) Attributes().partProperties.push_back(properties);
}

VORNResult VORNUgDataReader::GetUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& out) const {
  if (Attributes().partProperties.empty()) return kVORNFailure;
  out = Attributes().partProperties;
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetUserPropertiesFromGivenObjet(int objectNumber, VORNUgUserPropertiesHandle& out) const {
  return Attributes().objectProperties.Find(objectNumber, out) ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgDataReader::GetBodyUserProperties(int, int, VORNDynamicArray<VORNUgUserPropertiesHandle>&) const {
  // GAP(solid bodies): the n-th solid-body record of the section gives its property sets once those records are
  // built; until then the part has no body, so out stays as it was.
  return kVORNSuccess;
}
