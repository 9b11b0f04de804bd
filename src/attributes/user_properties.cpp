/*
 * Hands Attributes() to the vornug function of the same name to add or fetch user properties; the
 * vornug:: qualifier matters, since a plain name would find the member and not the free function.
 */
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
