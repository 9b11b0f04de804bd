#pragma once

// The leader reference that names a leader, which the GD&T classification reads; the leader holder is the PMI record
// family's.

#include "pmi/records/holders.h"
#include "vornug/reader/record_objects.h"

// A leader reference record: the object index of the leader it names.
class VORNUgLeaderReference : public VORNUgReadBaseEntity {
 public:
  explicit VORNUgLeaderReference(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_LEADER) {}

  const char* GetName() const override { return "VORNUgLeaderReference"; }
  void Dump() const override {}

  void SetObjectId(int link) { link_ = link; }
  // -1 when it names none.
  int GetObjectId() const { return link_; }

 private:
  int link_ = -1;
};
