#pragma once

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/entity.h"

class VORNIdentifier;
class VORNUgPrtSectionInfo;
VORN_DECLARE_HANDLE(VORNUgPart);
VORN_DECLARE_HANDLE(VORNUgBody);

// A part of the product structure: the node of a part file, or of a body of one. A component's part holds the parts
// (bodies) that make up its geometry as its part definitions.
class VORNUG_API VORNUgPart : public VORNUgEntity {
 public:
  VORNUgPart() { Init(); }
  VORNUgPart(const VORNUgPart& other) = default;
  VORNUgPart& operator=(const VORNUgPart& other) = default;
  ~VORNUgPart() override = default;

  const char* GetName() const override { return "VORNUgPart"; }

  // 0 for a part; an assembly counts its components.
  virtual int GetNumberOfComponents() const { return 0; }

  void AddPartDef(const VORNUgPartHandle& part) { partDefinitions_.push_back(part); }
  // A null handle outside 0 .. count - 1.
  VORNUgPartHandle GetPartDef(int i) const;
  int GetPartDefCount() const { return static_cast<int>(partDefinitions_.size()); }

  // The full path of the part file the node stands for, or a name the reader made up.
  const VORNString& GetComponentName() const { return componentName_; }
  void SetComponentName(const VORNString& name) { componentName_ = name; }
  const VORNString& GetReferenceSetName() const { return referenceSetName_; }
  // An empty name keeps the old one.
  void SetReferenceSetName(const VORNString& name);

  bool IsAssembly() const { return !plainPart_; }
  bool IsGenerated() const { return generated_; }
  void SetGenerated(bool generated) { generated_ = generated; }
  bool IsPartFileRead() const { return partFileRead_; }
  void SetPartFileReadFlag(const bool& read) { partFileRead_ = read; }
  bool IsTopPart() const { return topPart_; }
  void SetIsTopPart(const bool& top) { topPart_ = top; }
  bool IsSubAssemlbyFreePart() const { return subAssemblyFreePart_; }
  void SetSubAssemlbyFreePart(const bool& value) { subAssemblyFreePart_ = value; }
  bool IsPartMissing() const { return missing_; }
  void SetPartMissing() { missing_ = true; }

 protected:
  // Assemblies are not plain parts.
  void SetPlainPart(bool plain) { plainPart_ = plain; }

 private:
  void Init();

  VORNDynamicArray<VORNUgPartHandle> partDefinitions_;
  VORNString componentName_;
  VORNString referenceSetName_;
  bool partFileRead_ = true;
  bool topPart_ = false;
  bool plainPart_ = true;
  bool missing_ = false;
  bool subAssemblyFreePart_ = false;
  bool generated_ = false;
};

// A body of a part: the node of one Parasolid section of the part file, whose colour, name, layer and visibility its
// section-directory entry carries. Wire, surface and other bodies derive from it and override its kind tests.
class VORNUG_API VORNUgBody : public VORNUgPart {
 public:
  VORNUgBody() { SetType(VORNUG_ENTITY_TYPE_BODY); }
  // A body of the section; the entry stays the reader's.
  explicit VORNUgBody(VORNUgPrtSectionInfo* section) : VORNUgBody() { section_ = section; }
  VORNUgBody(const VORNUgBody& other) = default;
  VORNUgBody& operator=(const VORNUgBody& other) = default;
  ~VORNUgBody() override { section_ = nullptr; }

  const char* GetName() const override { return "VORNUgBody"; }

  virtual bool IsWireBody() const { return false; }
  virtual bool IsWCSBody() const { return false; }
  virtual bool IsRefAxis() const { return false; }
  virtual bool IsVertexBody() const { return false; }
  virtual bool IsPSBody() const { return false; }
  virtual bool IsSurfaceBody() const { return false; }
  // The Parasolid body the node stands for; 0x1000005, not provided by this class.
  virtual VORNResult GetPSBody(VORNIdentifier& body) const { return kVORNNotProvided; }
  // The section-directory entry of the body's Parasolid section, or null.
  virtual VORNUgPrtSectionInfo* GetSectionInfo() const { return section_; }
  void SetSectionInfo(VORNUgPrtSectionInfo* section) { section_ = section; }
  // Red, green, blue (0 to 1) of the section, or null.
  virtual const double* GetColor() const;
  // Empty without a section.
  virtual VORNString GetSectionName() const;
  // -1 without a section.
  virtual int GetLayerNum() const;
  // The section's layer is visible and the body is not blanked; false without a section.
  virtual bool GetShow() const;

 private:
  VORNUgPrtSectionInfo* section_ = nullptr;
};
