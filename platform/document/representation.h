#pragma once

#include <vector>

#include "platform/base/export.h"
#include "platform/base/result.h"
#include "platform/base/string.h"

// A kind of representation a document can be asked for, by its name ("BRep", "Assembly", "PMI", ...).
class VORN_PLATFORM_API VORNRepType {
 public:
  static constexpr const char* kBRep = "BRep";
  static constexpr const char* kAssembly = "Assembly";
  static constexpr const char* kDocumentFeature = "DocumentFeature";
  static constexpr const char* kPMI = "PMI";
  static constexpr const char* kVisualization = "Visualization";
  static constexpr const char* kManufacturing = "Manufacturing";
  static constexpr const char* kHeader = "Header";

  VORNRepType() = default;
  explicit VORNRepType(VORNString name) : name_(std::move(name)) {}

  const VORNString& GetName() const { return name_; }
  friend bool operator==(const VORNRepType&, const VORNRepType&) = default;

 private:
  VORNString name_;
};

// A list of representation types, in the order they were added.
class VORN_PLATFORM_API VORNRepTypes {
 public:
  void Add(const VORNRepType& type);
  bool Contains(const VORNString& name) const;
  std::size_t Count() const { return types_.size(); }
  const VORNRepType& At(std::size_t i) const { return types_[i]; }
  void Clear() { types_.clear(); }

 private:
  std::vector<VORNRepType> types_;
};

class VORNDocument;
class VORNExportRepresentation;
class VORNIdentifier;
class VORNPersistentIDProvider;

// Base of the representations that exporters produce; a representation can name the persistent id of an entity it
// reported, itself or through a provider it hands out.
class VORN_PLATFORM_API VORNRepresentation {
 public:
  virtual ~VORNRepresentation() = default;
  virtual VORNPersistentIDProvider* GetPersistentIDProvider() { return nullptr; }
  virtual bool GetPersistentIDText(const VORNIdentifier& id, VORNString& text) { return false; }

  // Loads the exporter factory `factory` of the exporter library `library` and runs it for the document and type;
  // its result, and the representation it made in `representation`. A library or factory that cannot be found
  // answers 0x100000d and leaves `representation` as it was.
  static VORNResult LoadRepresentation(const char* library, const char* factory, VORNDocument* document,
                                       VORNExportRepresentation*& representation, const VORNRepType& type,
                                       bool exporter);
};

class VORN_PLATFORM_API VORNPersistentIDProvider {
 public:
  virtual ~VORNPersistentIDProvider() = default;
  virtual bool GetPersistentIDText(const VORNIdentifier& id, VORNString& text) = 0;
};

// Representations that exporters and importers hand to the framework; what they hold is theirs.
class VORN_PLATFORM_API VORNExportRepresentation : public VORNRepresentation {};
class VORN_PLATFORM_API VORNImportRepresentation : public VORNRepresentation {};
