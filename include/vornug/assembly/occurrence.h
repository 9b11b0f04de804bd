#pragma once

#include <map>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/attributes/property.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"
#include "vornug/reader/record_objects.h"

VORN_DECLARE_HANDLE(VORNUgOccPartOccurence);

// One node of an assembly's occurrence tree: the placement of one component instance under its parent node, with
// the reference set, layer, colour, blank state and user properties that apply to that placement. The occurrence
// reader fills it field by field.
class VORNUG_API VORNUgOccPartOccurence : public VORNUgReadBaseEntity {
 public:
  explicit VORNUgOccPartOccurence(int objectNumber) : VORNUgReadBaseEntity(objectNumber, VORNUG_ENTITY_TYPE(-1)) {
    id_ = objectNumber;
  }
  VORNUgOccPartOccurence(const VORNUgOccPartOccurence& other) = default;

  const char* GetName() const override { return "VORNUgOccPartOccurence"; }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNSuccess; }
  void Dump() const override {}

  // The record's own object number.
  int GetId() const { return id_; }
  // The object number of the parent occurrence; -1 for a root-level occurrence.
  int GetParentLink() const { return parentLink_; }
  // The record-manager id of the instance this occurrence places.
  int GetComponentId() const { return componentId_; }
  int GetFileIndexIdForCompName() const { return fileIndex_; }
  int GetBasicInstance() const { return basicInstance_; }
  int GetCompDataLink() const { return componentDataLink_; }
  bool IsPMIAttached() const { return pmiAttached_; }
  int GetFirstLink() const { return firstLink_; }
  int GetSecondLink() const { return secondLink_; }
  int GetTrailingLink() const { return trailingLink_; }

  // The reference set the option "_configName" names when it is set, else the stored one.
  VORNString GetReferenceSetName() const;
  const VORNString& GetStoredReferenceSetName() const { return referenceSetName_; }
  // The one-int record value when it lies in 0 .. 100, else -1.
  int GetTransparency() const;
  // The assembly name, "-" and the component id.
  VORNString GetInstanceKey() const;
  const VORNString& GetAssemblyName() const { return assemblyName_; }
  void SetAssemblyName(const VORNString& name) { assemblyName_ = name; }

  // A child keyed by its component id; a key already present keeps its child. Always 0.
  VORNResult AddChild(const VORNUgOccPartOccurenceHandle& child);
  // Invalid when there is none.
  VORNUgOccPartOccurenceHandle GetChildOccurence(int componentId) const;
  int GetChildOccMapSize() const { return static_cast<int>(children_.size()); }
  const std::map<int, VORNUgOccPartOccurenceHandle>& Children() const { return children_; }

  bool AddUserProperties(VORNUgUserPropertiesHandle& properties) override;
  const VORNDynamicArray<VORNUgUserPropertiesHandle>& GetUserProperties() const { return userProperties_; }
  bool IsChildInstancesLayerDiffernt(const int& layer) const;
  bool IsComponentEntitiesHaveDifferentLayer(const int& layer) const;
  // Only layers above 0 are kept.
  void AddComponentEntityLayerNum(const int& layer);

  // Filled by the occurrence reader.
  void SetLinks(int first, int second) {
    firstLink_ = first;
    secondLink_ = second;
  }
  void SetParentLink(int link) { parentLink_ = link; }
  void SetComponentId(int id) { componentId_ = id; }
  void SetFileIndex(int index) { fileIndex_ = index; }
  void SetBasicInstance(int link) { basicInstance_ = link; }
  void SetCompDataLink(int link) { componentDataLink_ = link; }
  void SetPMIAttached(bool attached) { pmiAttached_ = attached; }
  void SetTrailingLink(int link) { trailingLink_ = link; }
  void SetReferenceSetName(const VORNString& name) { referenceSetName_ = name; }

 private:
  int id_ = -1;
  int firstLink_ = -1;
  int secondLink_ = -1;
  int parentLink_ = -1;
  int componentId_ = -1;
  int trailingLink_ = -1;
  VORNString referenceSetName_ = "None";
  // By component id, in key order.
  std::map<int, VORNUgOccPartOccurenceHandle> children_;
  bool pmiAttached_ = false;
  int fileIndex_ = -1;
  VORNString assemblyName_;
  VORNDynamicArray<VORNUgUserPropertiesHandle> userProperties_;
  VORNDynamicArray<int> componentEntityLayers_;
  int basicInstance_ = -1;
  int componentDataLink_ = -1;
};

// A single entity of a component seen through an occurrence, with what PMI needs to name its owner. The occurrence
// reader fills it and copies its three links into the reader's entity-occurrence map.
class VORNUG_API VORNUgOccEntityOccurence : public VORNUgReadBaseEntity {
 public:
  explicit VORNUgOccEntityOccurence(int objectNumber) : VORNUgReadBaseEntity(objectNumber, VORNUG_ENTITY_TYPE(-1)) {}
  VORNUgOccEntityOccurence(const VORNUgOccEntityOccurence& other) = default;

  const char* GetName() const override { return "VORNUgOccEntityOccurence"; }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNSuccess; }
  void Dump() const override {}

  // The external reference of the entity's owner, made absolute in compressed files.
  int GetIndexIDForPMIOwner() const { return pmiOwner_; }
  int GetAssemblyPosition() const { return assemblyPosition_; }
  // The object number of the part occurrence the entity is seen through.
  int GetInstancePosition() const { return instancePosition_; }
  // The record-manager id of the record itself.
  int GetCompId() const { return componentId_; }

  void Set(int pmiOwner, int assemblyPosition, int instancePosition, int componentId) {
    pmiOwner_ = pmiOwner;
    assemblyPosition_ = assemblyPosition;
    instancePosition_ = instancePosition;
    componentId_ = componentId;
  }

 private:
  int pmiOwner_ = -1;
  int assemblyPosition_ = -1;
  int instancePosition_ = -1;
  int componentId_ = -1;
};

// A body of a component promoted into the assembly: the body's external reference and the occurrence it is
// promoted through.
class VORNUG_API VORNUgOccPromotion : public VORNUgReadBaseEntity {
 public:
  explicit VORNUgOccPromotion(int objectNumber) : VORNUgReadBaseEntity(objectNumber, VORNUG_ENTITY_TYPE(-1)) {}
  VORNUgOccPromotion(const VORNUgOccPromotion& other) = default;

  const char* GetName() const override { return "VORNUgOccPromotion"; }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNSuccess; }
  void Dump() const override {}

  // The object number of the external reference to the record-manager solid body; -1 without one.
  int GetExternalRefForRMSolidBodyObject() const { return externalReference_; }
  // The object number of the part occurrence; -1 without one.
  int GetOCCPartOccurrenceLink() const { return occurrenceLink_; }

  void Set(int externalReference, int occurrenceLink) {
    externalReference_ = externalReference;
    occurrenceLink_ = occurrenceLink;
  }

 private:
  int externalReference_ = -1;
  int occurrenceLink_ = -1;
};

VORN_DECLARE_HANDLE(VORNUgConfigComponent);

// A configured component of an assembly's configuration: the instance it names and its state there.
class VORNUG_API VORNUgConfigComponent : public VORNUgReadBaseEntity {
 public:
  explicit VORNUgConfigComponent(int objectNumber) : VORNUgReadBaseEntity(objectNumber, VORNUG_ENTITY_TYPE(-1)) {}
  VORNUgConfigComponent(const VORNUgConfigComponent& other) = default;

  const char* GetName() const override { return "VORNUgConfigComponent"; }
  VORNResult Restore(VORNUgDataReader&) override { return kVORNSuccess; }
  void Dump() const override {}

  // The record-manager id of the record's own object.
  int GetComponentId() const { return componentId_; }
  // The object the record configures (an instance), -1 for none.
  int GetLinkedObject() const { return linkedObject_; }
  int GetState() const { return state_; }

  void Set(int componentId, int linkedObject, int state) {
    componentId_ = componentId;
    linkedObject_ = linkedObject;
    state_ = state;
  }

 private:
  int componentId_ = -1;
  int linkedObject_ = -1;
  int state_ = 1;
};
