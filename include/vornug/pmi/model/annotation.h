#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;

// One annotation of the part's PMI (a note, datum, dimension, surface finish or tolerance) as the PMI exporter
// reads it: its name, the record it was built from, the entities it is attached to and the object indices of the
// geometry it annotates.
// GAP(pmi): its display, file name, visual form and callout annotations come with the building of annotations.
class VORNUG_API VORNUgAnnotation : public VORNReferenceCount {
 public:
  // What `GetAnnotationType` answers: the base, and a datum target.
  enum AnnotationType : int { kBase = 0, kDatumTarget = 3 };

  VORNUgAnnotation() = default;
  VORNUgAnnotation(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id);
  VORNUgAnnotation(const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id);
  VORNUgAnnotation(const VORNUgAnnotation& other) = default;

  const char* GetName() const override { return "VORNUgAnnotation"; }
  virtual AnnotationType GetAnnotationType() const { return static_cast<AnnotationType>(annotationType_); }

  VORNString getName() const { return name_; }
  void setName(VORNString& name) { name_ = name; }
  // The entity id of the record the annotation was built from; -1 when it has none.
  int GetAnnotationId() const { return id_; }
  void SetAnnotationId(int id) { id_ = id; }
  const VORNDynamicArray<VORNUgReadBaseEntityHandle>& GetLinkedEntities() const { return linked_; }
  // Appends the entities; the list is never replaced.
  void SetLinkedEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked);
  int GetNumberOfOwners() const { return static_cast<int>(linked_.size()); }
  // Object indices of the annotated geometry, each once.
  const VORNDynamicArray<int>& GetSMSPGeomLinkArr() const { return smspGeomLinks_; }
  // Appends each index the list does not hold yet, in the given order.
  void SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links);

 private:
  int annotationType_ = kBase;
  VORNString name_;
  int id_ = -1;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> linked_;
  VORNDynamicArray<int> smspGeomLinks_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotation);

// A datum target: a point, line or area of a datum, with its label, its size text and two orientation points, and
// the record and reader it was read from.
class VORNUG_API VORNUgAnnotationDatumElement : public VORNUgAnnotation {
 public:
  // The file's datum-target type code: 1 point, 2 line, 3 circular area, 4 rectangular area, 7 annular area,
  // 8 cylindrical area, 0 and 9 user-defined area; 5 and 6 are unknown.
  enum DatumType : int {
    kUserDefined = 0,
    kPoint = 1,
    kLine = 2,
    kCircularArea = 3,
    kRectangularArea = 4,
    kUnknown5 = 5,
    kUnknown = 6,
    kAnnularArea = 7,
    kCylindricalArea = 8,
    kUserDefinedArea = 9,
  };

  // Without `first` both points are the origin; without `second` the second point is the first.
  VORNUgAnnotationDatumElement(const VORNString& name, const VORNString& label, const VORNString& note, DatumType type,
                               const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, double* first,
                               double* second, VORNUgDataReader* reader, VORNUgReadBaseEntityHandle record,
                               bool positionFromPSBody);
  VORNUgAnnotationDatumElement(const VORNUgAnnotationDatumElement& other) = default;
  ~VORNUgAnnotationDatumElement() override;

  const char* GetName() const override { return "VORNUgAnnotationDatumElement"; }
  AnnotationType GetAnnotationType() const override { return kDatumTarget; }

  VORNString GetLabel() const { return label_; }
  void SetLabel(const VORNString& label) { label_ = label; }
  VORNString getNote() const { return note_; }
  void setNote(const VORNString& note) { note_ = note; }
  DatumType getDatumTargetType() const { return type_; }
  // Lines, rectangular and user-defined areas give both points; points, circular, cylindrical and the unknown
  // type 5 give the first point twice; other types write nothing.
  void GetOrientPositions(double* const first, double* const second) const;
  bool IsGetPositionFromPSBody() const { return positionFromPSBody_; }
  VORNUgReadBaseEntityHandle GetBaseEntityHandle() const { return record_; }
  // The reader of the target's file; not owned.
  VORNUgDataReader* GetUgDataReader() const { return reader_; }
  bool GetIsIndependentTarget() const { return independent_; }
  void SetIsIndependentTarget(bool independent) { independent_ = independent; }

 private:
  VORNString label_;
  VORNString note_;
  DatumType type_;
  std::array<double, 3> first_{};
  std::array<double, 3> second_{};
  bool positionFromPSBody_;
  VORNUgReadBaseEntityHandle record_;
  VORNUgDataReader* reader_;
  bool independent_ = false;
};
