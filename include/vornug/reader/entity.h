#pragma once

#include <cstdint>

#include "platform/base/reference.h"
#include "vornug/export.h"

// The kind of a product-structure node.
enum VORNUgEntityType : int {
  VORNUG_ENTITY_TYPE_BODY = 1,
  VORNUG_ENTITY_TYPE_EDGE = 2,
  VORNUG_ENTITY_TYPE_VERTEX = 5,
  VORNUG_ENTITY_TYPE_PART = 6,
  VORNUG_ENTITY_TYPE_ASSEMBLY = 7,
  VORNUG_ENTITY_TYPE_COMPONENT = 9,
  // A node before a subclass set its own kind, and after it was destroyed.
  VORNUG_ENTITY_TYPE_DEFAULT = 12,
};

// Base of the nodes that the exporters see: parts, bodies, assemblies, components and topology. A node has a kind,
// the NX entity id it stands for, and a persistent identifier that stays the same when the same file is read again.
class VORNUG_API VORNUgEntity : public VORNReferenceCount {
 public:
  VORNUgEntity() = default;
  VORNUgEntity(const VORNUgEntity& other) = default;
  VORNUgEntity& operator=(const VORNUgEntity& other) = default;
  ~VORNUgEntity() override { type_ = VORNUG_ENTITY_TYPE_DEFAULT; }

  const char* GetName() const override { return "VORNUgEntity"; }

  virtual VORNUgEntityType GetType() const { return type_; }
  virtual void SetType(const VORNUgEntityType& type) { type_ = type; }
  // The identifier that whoever made the node gave it from the position of the record it stands for; 0 while it has
  // none. It is never made from the node's address, which differs from run to run.
  virtual std::uint64_t GetPersistentIdentifier() { return persistentId_; }
  virtual void SetPersistentIdentifierULL(std::uint64_t& id) { persistentId_ = id; }
  virtual int GetUgId() const { return ugId_; }
  virtual void SetUgId(const int& id) { ugId_ = id; }

 private:
  VORNUgEntityType type_ = VORNUG_ENTITY_TYPE_DEFAULT;
  int ugId_ = 0;
  std::uint64_t persistentId_ = 0;
};

VORN_DECLARE_HANDLE(VORNUgEntity);
