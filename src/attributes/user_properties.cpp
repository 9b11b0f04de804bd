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
