#pragma once

#include <functional>
#include <memory>

#include "platform/base/containers.h"
#include "platform/base/export.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"

class VORNRepresentation;

// An entity as the framework sees it: the representation that reported it, its type names and the entity itself.
class VORN_PLATFORM_API VORNIdentifier {
 public:
  VORNIdentifier() = default;
  VORNIdentifier(VORNRepresentation* representation, const char* typeName, VORNReferenceCount* entity,
                 const char* secondTypeName = nullptr)
      : representation_(representation), typeName_(typeName), secondTypeName_(secondTypeName), entity_(entity) {}

  VORNRepresentation* GetRepresentation() const { return representation_; }
  // Null when the identifier was made without one.
  const char* GetTypeName() const { return typeName_; }
  const char* GetSecondTypeName() const { return secondTypeName_; }
  VORNReferenceCount* GetEntity() const { return entity_; }
  // The identifier refers to an entity.
  bool IsValid() const { return entity_ != nullptr; }

  // Two identifiers are the same key when they refer to the same entity.
  friend bool operator==(const VORNIdentifier& a, const VORNIdentifier& b) { return a.entity_ == b.entity_; }
  friend bool operator<(const VORNIdentifier& a, const VORNIdentifier& b) {
    return std::less<const VORNReferenceCount*>{}(a.entity_, b.entity_);
  }

 private:
  VORNRepresentation* representation_ = nullptr;
  const char* typeName_ = nullptr;
  const char* secondTypeName_ = nullptr;
  VORNReferenceCount* entity_ = nullptr;
};

// A list of identifiers, in the order they were added.
using VORNIdentifiers = VORNDynamicArray<VORNIdentifier>;

// Where a persistent id comes from: the source system's name and the id's text.
class VORN_PLATFORM_API VORNPersistentIDSource {
 public:
  VORNPersistentIDSource(VORNString sourceName, VORNString text)
      : sourceName_(std::move(sourceName)), text_(std::move(text)) {}
  const VORNString& GetSourceName() const { return sourceName_; }
  const VORNString& GetText() const { return text_; }

 private:
  VORNString sourceName_;
  VORNString text_;
};

// An entity's id that stays the same when the same file is read again.
class VORN_PLATFORM_API VORNPersistentID {
 public:
  VORNPersistentID() = default;
  explicit VORNPersistentID(std::shared_ptr<const VORNPersistentIDSource> source) : source_(std::move(source)) {}
  const VORNPersistentIDSource* GetSource() const { return source_.get(); }

 private:
  std::shared_ptr<const VORNPersistentIDSource> source_;
};
