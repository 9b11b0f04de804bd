#pragma once

#include <array>
#include <optional>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "platform/document/document.h"
#include "platform/geometry/transform.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"

class VORNDocument;
class VORNUgAssemblyCutFeature;
class VORNUgDataReader;
VORN_DECLARE_HANDLE(VORNUgAssembly);
VORN_DECLARE_HANDLE(VORNUgComponent);
#include "vornug/attributes/property.h"

// A part that holds components: the node of an assembly file, or a node the reader makes up (the free parts, the
// bodies of one instance gathered in one part). A dummy node whose components are all parts is dissolved into its
// parent.
class VORNUG_API VORNUgAssembly : public VORNUgPart {
 public:
  VORNUgAssembly(bool dummyNode, VORNUnit unit);
  VORNUgAssembly() : VORNUgAssembly(false, kVORNUnitUnknown) {}
  VORNUgAssembly(const VORNUgAssembly& other) = default;

  const char* GetName() const override { return "VORNUgAssembly"; }

  int GetNumberOfComponents() const override { return static_cast<int>(components_.size()); }
  // Only a valid handle is added.
  void AddComponent(const VORNUgComponentHandle& component);
  // A null handle outside 0 .. count - 1.
  VORNUgComponentHandle GetComponent(int i) const;

  VORNUnit Getunit() const { return unit_; }
  // The reader of the part file the assembly was read from; not owned.
  VORNUgDataReader* GetComponentDataReader() const { return reader_; }
  void SetComponentDataReader(VORNUgDataReader* reader) { reader_ = reader; }

  // A dummy node whose components are all part components (or that has none).
  bool IsADummyPartNode() const;
  // Puts the replacement in the old one's place, placed where the old one was and then where it placed itself.
  void ReplaceComponent(const VORNUgComponentHandle& old, VORNUgComponentHandle& replacement);
  // Dissolves dummy part nodes into their parents, from this assembly down.
  bool FixAssembly(VORNUgAssemblyHandle parent, VORNUgComponentHandle& component, bool fireEvents);

  // The assembly cuts of the file the assembly was read from, resolved first against the document's components; 0
  // without a reader or a document.
  int GetAssemblyFeatureCount(VORNDocument*& document);
  // Cut i, or null; the reader keeps it.
  VORNUgAssemblyCutFeature* GetAssemblyFeatureAt(int i);

 private:
  bool dummyNode_ = false;
  VORNDynamicArray<VORNUgComponentHandle> components_;
  VORNUgDataReader* reader_ = nullptr;
  VORNUnit unit_ = kVORNUnitUnknown;
};

// A placed instance of a part definition in an assembly, known by the file name of its part.
class VORNUG_API VORNUgComponent : public VORNUgEntity {
 public:
  VORNUgComponent();
  VORNUgComponent(const VORNString& name, const VORNString& referenceSetName, const VORNUgPartHandle& partDefinition,
                  const VORNMorph3D& transformation, bool suppressed, bool dummyPartNode);
  // Without a part definition, so with an empty reference-set name.
  VORNUgComponent(const VORNString& name, const VORNString& referenceSetName, bool suppressed);
  VORNUgComponent(const VORNUgComponent& other) = default;

  using VORNUgEntity::GetName;
  const char* GetName() const override { return "VORNUgComponent"; }
  // The file name of the component's part. Always 0.
  VORNResult GetName(VORNString& name) const;
  const VORNString& FileName() const { return name_; }

  // The reference set the instance chose; the part definition, which other instances may share, keeps its own.
  const VORNString& GetReferenceSetName() const { return referenceSetName_; }

  const VORNUgPartHandle& GetPartDefinition() const { return partDefinition_; }
  void SetPartdefinition(const VORNUgPartHandle& part) { partDefinition_ = part; }
  // A valid part definition that is no assembly.
  bool IsPartComponent() const;

  // The placement in the parent; translation in metres.
  const VORNMorph3D& GetMorph() const { return transformation_; }
  void SetMorph(const VORNMorph3D& morph) { transformation_ = morph; }

  VORNResult GetSuppressed(bool& suppressed) const {
    suppressed = suppressed_;
    return kVORNSuccess;
  }
  VORNResult SetSuppressed(bool suppressed) {
    suppressed_ = suppressed;
    return kVORNSuccess;
  }
  bool IsADummyPartNode() const { return dummyPartNode_; }
  void SetDummyPartNode(bool dummy) { dummyPartNode_ = dummy; }

  // Red, green, blue (0 to 1), or null.
  const double* GetRGB() const { return colour_ ? colour_->data() : nullptr; }
  // -1 without one.
  int GetTransparency() const { return transparency_; }
  // A null colour keeps the colour; an alpha of -1 or less keeps the transparency.
  void SetRGBA(const double* rgb, const int& alpha);
  // 0x1000001, and `layer` untouched, below layer 1.
  VORNResult GetLayerNumber(int& layer) const;
  void SetLayerNum(const int& layer) { layer_ = layer; }
  bool GetShow() const { return show_; }
  void SetShow(bool show) { show_ = show; }

  VORNDynamicArray<VORNUgUserPropertiesHandle> GetUserProperties() const { return userProperties_; }
  // Appends to the properties already held.
  void SetUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& properties);

  // The first non-empty id set stays.
  const VORNString& GetPID() const { return pid_; }
  void SetPID(const VORNString& pid);
  const VORNString& GetPNAME() const { return pname_; }
  void SetPName(const VORNString& name);
  const VORNString& GetCADUUID() const { return cadUuid_; }
  void SetCADUUID(const VORNString& id) { cadUuid_ = id; }

  // The instance of the occurrence section that placed the component; null for a component the reader made up.
  const VORNUgAssemblyComponentHandle& GetAssemblyComponent() const { return instance_; }
  void SetAssemblyComponent(const VORNUgAssemblyComponentHandle& instance) { instance_ = instance; }

 private:
  VORNUgPartHandle partDefinition_;
  VORNMorph3D transformation_;
  VORNString name_;
  VORNString referenceSetName_;
  bool suppressed_ = false;
  bool dummyPartNode_ = false;
  std::optional<std::array<double, 3>> colour_;
  int transparency_ = -1;
  int layer_ = -1;
  VORNDynamicArray<VORNUgUserPropertiesHandle> userProperties_;
  bool show_ = true;
  VORNString pid_;
  VORNString pname_;
  VORNString cadUuid_;
  VORNUgAssemblyComponentHandle instance_;
};
