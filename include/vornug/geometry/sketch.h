#pragma once

#include "platform/base/containers.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// The permanent constraint system of a sketch: the arcs and lines the sketch is made of, as object numbers of the
// record-manager section.
class VORNUG_API VORNUGCS2PermanentCS : public VORNUgReadBaseEntity {
 public:
  explicit VORNUGCS2PermanentCS(const VORNString& className) : VORNUgReadBaseEntity(className, VORNUG_ENTITY_NONE) {}
  VORNUGCS2PermanentCS(const VORNUGCS2PermanentCS&) = default;
  ~VORNUGCS2PermanentCS() override;

  const char* GetName() const override { return "VORNUGCS2PermanentCS"; }
  void Dump() const override {}

  void AddArcLink(int link) { arcLinks_.push_back(link); }
  void AddLineLink(int link) { lineLinks_.push_back(link); }
  VORNDynamicArray<int> GetArcLinks() const { return arcLinks_; }
  VORNDynamicArray<int> GetLineLinks() const { return lineLinks_; }

 private:
  VORNDynamicArray<int> arcLinks_;
  VORNDynamicArray<int> lineLinks_;
};
VORN_DECLARE_HANDLE(VORNUGCS2PermanentCS);

// A sketch: its constraint system and the arcs and lines gathered from it, as object numbers of the record-manager
// section. Model and drawing views show sketches.
class VORNUG_API VORNUGSkectchNewSketch : public VORNUgReadBaseEntity {
 public:
  explicit VORNUGSkectchNewSketch(const VORNString& className)
      : VORNUgReadBaseEntity(className, VORNUG_ENTITY_NONE) {}
  VORNUGSkectchNewSketch(const VORNUGSkectchNewSketch&) = default;
  ~VORNUGSkectchNewSketch() override;

  const char* GetName() const override { return "VORNUGSkectchNewSketch"; }
  void Dump() const override {}

  // The object number of the constraint system; -1 until one is found.
  int GetCS2Link() const { return cs2Link_; }
  void SetCS2Link(int link) { cs2Link_ = link; }
  void AddArcLink(int link) { arcLinks_.push_back(link); }
  void AddLineLink(int link) { lineLinks_.push_back(link); }
  VORNDynamicArray<int> GetArcLinks() const { return arcLinks_; }
  VORNDynamicArray<int> GetLineLinks() const { return lineLinks_; }

 private:
  int cs2Link_ = -1;
  VORNDynamicArray<int> arcLinks_;
  VORNDynamicArray<int> lineLinks_;
};
VORN_DECLARE_HANDLE(VORNUGSkectchNewSketch);
