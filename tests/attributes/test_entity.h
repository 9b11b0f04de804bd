/*
 * Stands in for a record entity in the attribute tests: property sets and the tolerance type
 * handed to it are stored in public members for a test to inspect, and Describe turns properties
 * into one comparable line of text.
 */
#pragma once

#include "vornug/attributes/property.h"
#include "vornug/reader/record_objects.h"

namespace vornug::testing {

// A record entity that keeps what the walkers hand it.
class TestEntity : public VORNUgReadBaseEntity {
 public:
  explicit TestEntity(int position, VORNUG_ENTITY_TYPE type = VORNUG_ENTITY_DEFAULT)
      : VORNUgReadBaseEntity(position, type) {}
  void Dump() const override {}
  bool AddUserProperties(VORNUgUserPropertiesHandle& properties) override {
    sets.push_back(properties);
    return true;
  }
  void SetTypeOftolerance(const int& type) override { tolerance = type; }

  VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
  // Stays at -100 until SetTypeOftolerance is called.
  int tolerance = -100;
};

// "name:type=value" of each property, in order.
inline std::string Describe(const VORNDynamicArray<VORNUgPropertyHandle>& properties) {
  std::string out;
  for (const auto& p : properties) {
    VORNString name, value;
    // Filled by GetData but not printed; the number in the text comes from getPropertyType.
    int kind = 0;
    p->GetData(name, value, kind);
    out += name.ToUtf8() + ":" + std::to_string(p->getPropertyType()) + "=" + value.ToUtf8() + ";";
  }
  return out;
}

}  // namespace vornug::testing
