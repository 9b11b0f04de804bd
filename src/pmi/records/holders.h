#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "platform/geometry/point.h"
#include "vornug/geometry/xform.h"
#include "vornug/reader/record_objects.h"

// Record holders of the PMI families: what a family reader took from one record, kept under the record's object
// index in the reader's position map. They read nothing themselves; links are object indices, -1 for none.

// A leader: its stub, offsets and angle, the matrix and annotation point that place it, and per segment an int and
// an object link.
class VORNUg_Leader : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_Leader(const VORNString& className) : VORNUgReadBaseEntity(className, VORNUG_ENTITY_LEADER) {}
  const char* GetName() const override { return "VORNUg_Leader"; }
  void Dump() const override {}

  // The record carries an extension value: the leader is drawn all around, the value its circle's size.
  void SetExtensionFlag(const bool& set) { extension_ = set; }
  bool IsExtensionFlagSet() const { return extension_; }
  void SetFlagB(const bool& set) { flagB_ = set; }
  bool IsFlagBSet() const { return flagB_; }
  // Stub length in file units; its sign tells the side.
  double GetLength() const { return length_; }
  void SetLength(const double& length) { length_ = length; }
  double GetSize() const { return size_; }
  void SetSize(const double& size) { size_ = size; }
  int GetMatrixLink() const { return matrixLink_; }
  void SetMatrixLink(int link) { matrixLink_ = link; }
  int GetAnnotationPointLink() const { return annotationPointLink_; }
  void SetAnnotationPointLink(int link) { annotationPointLink_ = link; }
  void SetOffsets(double first, double second) { offsets_ = {first, second}; }
  void GetOffsets(double& first, double& second) const {
    first = offsets_[0];
    second = offsets_[1];
  }
  double GetFirstOffset() const { return offsets_[0]; }
  double GetSecondOffset() const { return offsets_[1]; }
  // Radians.
  double GetAngle() const { return angle_; }
  void SetAngle(double angle) { angle_ = angle; }
  double GetExtensionValue() const { return extensionValue_; }
  void SetExtensionValue(const double& value) { extensionValue_ = value; }
  int GetAssociativityGroup() const { return associativityGroup_; }
  void SetAssociativityGroup(int group) { associativityGroup_ = group; }
  void AddLinkData(int value) { linkData_.push_back(value); }
  VORNDynamicArray<int> GetLinkData() const { return linkData_; }

 private:
  bool extension_ = false;
  bool flagB_ = false;
  double length_ = 0.0;
  double size_ = 1.8;
  int matrixLink_ = -1;
  int annotationPointLink_ = -1;
  std::array<double, 2> offsets_{};
  double angle_ = 0.0;
  double extensionValue_ = 0.0;
  int associativityGroup_ = -1;
  VORNDynamicArray<int> linkData_;
};

// A record that names one further record: an annotation point object, or a symbol instance on its way to the
// symbol's definition.
class VORNUg_LeaderLinkClass : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_LeaderLinkClass(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_SYMBOL) {}
  const char* GetName() const override { return "VORNUg_LeaderLinkClass"; }
  void Dump() const override {}

  int GetLink() const { return link_; }
  void SetLink(int link) { link_ = link; }

 private:
  int link_ = -1;
};

// A point that an annotation or leader is anchored at, in file units, and the object it is attached to.
class VORNUg_ASSOC_annotation_point : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_ASSOC_annotation_point(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_LEADER) {}
  const char* GetName() const override { return "VORNUg_ASSOC_annotation_point"; }
  void Dump() const override {}

  VORNPoint3D GetPoint() const { return point_; }
  void SetPoint(const VORNPoint3D& point) { point_ = point; }
  int GetObjectLink() const { return objectLink_; }
  void SetObjectLink(const int& link) { objectLink_ = link; }

 private:
  VORNPoint3D point_;
  int objectLink_ = -1;
};

// An associativity record (association, point, line, curve, screen position): its record areas are int arrays whose
// first value links the associated object.
class VORNUg_Annot_Associativity : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_Annot_Associativity(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_PMI_ATTRIBUTE) {}
  const char* GetName() const override { return "VORNUg_Annot_Associativity"; }
  void Dump() const override {}
};

// A symbol definition: its name.
class VORNUg_SYMBOL_master : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_SYMBOL_master(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_PMI_LABEL) {}
  const char* GetName() const override { return "VORNUg_SYMBOL_master"; }
  void Dump() const override {}

  VORNString GetText() const { return text_; }
  void SetText(const VORNString& text) { text_ = text; }

 private:
  VORNString text_;
};
