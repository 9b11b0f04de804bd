#pragma once

// The least of the leader record holders that the GD&T classification reads: the leader's all-around mark, and the
// leader reference that names a leader.

#include "vornug/reader/record_objects.h"

// A leader record of an annotation.
class VORNUg_Leader : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_Leader(const VORNString& className) : VORNUgReadBaseEntity(className, VORNUG_ENTITY_LEADER) {}

  const char* GetName() const override { return "VORNUg_Leader"; }
  void Dump() const override {}

  void SetAllAroundFlag(const bool& allAround) { allAround_ = allAround; }
  bool GetAllAroundFlag() const { return allAround_; }

 private:
  bool allAround_ = false;
};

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
