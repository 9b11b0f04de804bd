#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/pmi/model/font_info.h"
#include "vornug/reader/handles.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
class VORNUgVisualPMIEntity;

// One annotation of the part's PMI (a note, datum, datum target, dimension, surface finish or geometric tolerance) as
// the PMI exporter reads it: its name, the record it was built from, the entities it is attached to, the object
// indices of the geometry it annotates, its placement and its visual form.
// GAP(pmi): annotations are built from the PMI records with the semantic PMI; until then only callers make them.
class VORNUG_API VORNUgAnnotation : public VORNReferenceCount {
 public:
  // What `GetAnnotationType` answers.
  enum AnnotationType : int {
    kBase = 0,
    kText = 1,
    kDatum = 2,
    kDatumTarget = 3,
    kSurfaceRoughness = 4,
    kGeometricTolerance = 5,
    kDimension = 6,
  };

  VORNUgAnnotation();
  VORNUgAnnotation(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id);
  VORNUgAnnotation(const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id);
  // The copy is a new annotation: it gets its own persistent identifier.
  VORNUgAnnotation(const VORNUgAnnotation& other);
  ~VORNUgAnnotation() override;

  const char* GetName() const override { return "VORNUgAnnotation"; }
  virtual AnnotationType GetAnnotationType() const { return static_cast<AnnotationType>(annotationType_); }
  // A number unique among the annotations of the process, given at construction; not the same on every run, and
  // never an address.
  virtual std::uint64_t GetPersistentIdentifier() const { return persistentId_; }

  VORNString getName() const { return name_; }
  void setName(VORNString& name) { name_ = name; }
  // The entity id of the record the annotation was built from; -1 when it has none.
  int GetAnnotationId() const { return id_; }
  void SetAnnotationId(int id) { id_ = id; }
  const VORNUgAnnotationDisplayHandle& GetDisplayInfo() const { return display_; }
  void SetDisplayInfo(const VORNUgAnnotationDisplayHandle& display);
  const VORNDynamicArray<VORNUgReadBaseEntityHandle>& GetLinkedEntities() const { return linked_; }
  // Appends the entities; the list is never replaced.
  void SetLinkedEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked);
  int GetNumberOfOwners() const { return static_cast<int>(linked_.size()); }
  // Object indices of the annotated geometry, each once.
  const VORNDynamicArray<int>& GetSMSPGeomLinkArr() const { return smspGeomLinks_; }
  // Appends each index the list does not hold yet, in the given order.
  void SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links);
  VORNString GetFileName() const { return fileName_; }
  void SetFileName(const VORNString& name) { fileName_ = name; }
  // The annotation's visual form; not owned.
  VORNUgVisualPMIEntity* GetVisualPMI() const { return visualPMI_; }
  void SetVisualPMI(VORNUgVisualPMIEntity* entity) { visualPMI_ = entity; }
  // 0x1000001 for a null handle, which is not kept.
  VORNResult AddCalloutAnnotationArray(VORNUgAnnotationHandle& annotation);
  // 0x1000001 and `out` untouched when there are none.
  VORNResult GetCalloutAnnotationArray(VORNDynamicArray<VORNUgAnnotationHandle>& out) const;

 private:
  int annotationType_ = kBase;
  VORNString name_;
  int id_ = -1;
  VORNUgAnnotationDisplayHandle display_;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> linked_;
  VORNDynamicArray<int> smspGeomLinks_;
  VORNString fileName_;
  VORNUgVisualPMIEntity* visualPMI_ = nullptr;
  VORNDynamicArray<VORNUgAnnotationHandle> callouts_;
  std::uint64_t persistentId_;
};

// One piece of annotation text with its font. End-of-text and carriage-return characters become U+0000.
class VORNUG_API VORNUgText {
 public:
  VORNUgText(const VORNString& text, const VORNUgFontInfo& font);

  const VORNString& GetText() const { return text_; }
  const VORNUgFontInfo& GetFontInfo() const { return font_; }

 private:
  VORNString text_;
  VORNUgFontInfo font_;
};

// A note: its text pieces, which it owns.
class VORNUG_API VORNUgAnnotationText : public VORNUgAnnotation {
 public:
  // Takes over the pieces; null pieces are dropped.
  VORNUgAnnotationText(const VORNString& name, const VORNDynamicArray<VORNUgText*>& texts,
                       const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked);
  // The copy holds copies of the pieces.
  VORNUgAnnotationText(const VORNUgAnnotationText& other);
  ~VORNUgAnnotationText() override;

  const char* GetName() const override { return "VORNUgAnnotationText"; }
  AnnotationType GetAnnotationType() const override { return kText; }
  // The pieces stay the annotation's.
  VORNDynamicArray<VORNUgText*> getUgTextArray() const;

 private:
  VORNDynamicArray<std::unique_ptr<VORNUgText>> texts_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationText);

// A datum feature symbol: its label and the datum targets that stand behind it. A datum that only stands behind
// targets is not valid and answers the base type.
class VORNUG_API VORNUgAnnotationDatum : public VORNUgAnnotation {
 public:
  VORNUgAnnotationDatum(const VORNString& name, const VORNString& label, const VORNString& secondText,
                        const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked);
  VORNUgAnnotationDatum(const VORNString& name, const VORNString& label, const VORNString& secondText,
                        const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                        VORNDynamicArray<VORNUgAnnotationDatumElementHandle>& targets);
  VORNUgAnnotationDatum(const VORNString& name, const VORNString& label, const VORNString& secondText,
                        const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, const bool& valid);
  VORNUgAnnotationDatum(const VORNString& name, const VORNString& label);
  VORNUgAnnotationDatum(const VORNUgAnnotationDatum& other);
  ~VORNUgAnnotationDatum() override;

  const char* GetName() const override { return "VORNUgAnnotationDatum"; }
  AnnotationType GetAnnotationType() const override { return valid_ ? kDatum : kBase; }

  // The datum letters; a compound label joins them with "-".
  VORNString GetLabel() const { return label_; }
  void SetLabel(const VORNString& label) { label_ = label; }
  bool IsValidDatum() const { return valid_; }
  void SetValidDatumFlag(const bool& valid) { valid_ = valid; }
  // Keeps only a valid handle.
  void addToDatumTargetArray(VORNUgAnnotationDatumElementHandle& target);
  VORNDynamicArray<VORNUgAnnotationDatumElementHandle> getDatumTargetArray() const;

 private:
  VORNDynamicArray<VORNUgAnnotationDatumElementHandle> targets_;
  VORNString label_;
  VORNString secondText_;
  bool valid_ = true;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationDatum);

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

// A dimension: its kind, value and tolerance limits (metres, or degrees for angles), precisions and the texts
// around it.
class VORNUG_API VORNUgAnnotationDimension : public VORNUgAnnotation {
 public:
  // The kinds are the dimension builders' numbers.
  enum DIMType : int { kDimTypeNone = 0 };
  enum DIMSubType : int { kDimSubTypeNone = 0 };
  // 0 none, 1 to 17 the feature callout kinds.
  enum CalloutFeatureAnnotationType : int { kCalloutNone = 0 };

  VORNUgAnnotationDimension(DIMType type, DIMSubType subType, double& value, const VORNString& name,
                            const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, double& upper, double& lower,
                            double& precision, double& valuePrecision, VORNString& lowerAlphaNum,
                            VORNString& upperAlphaNum);
  VORNUgAnnotationDimension(DIMType type, DIMSubType subType, CalloutFeatureAnnotationType callout, double& value,
                            const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                            double& upper, double& lower, double& precision, double& valuePrecision,
                            VORNString& lowerAlphaNum, VORNString& upperAlphaNum);
  VORNUgAnnotationDimension(const VORNUgAnnotationDimension& other);
  ~VORNUgAnnotationDimension() override;

  const char* GetName() const override { return "VORNUgAnnotationDimension"; }
  AnnotationType GetAnnotationType() const override { return kDimension; }

  DIMType GetDimType() const { return type_; }
  DIMSubType GetDimSubType() const { return subType_; }
  CalloutFeatureAnnotationType GetCalloutFeatureAnnotationType() const { return callout_; }
  double GetDimValue() const { return value_; }
  double GetTolUpperLimit() const { return upper_; }
  double GetTolLowerLimit() const { return lower_; }
  double GetPrecision() const { return precision_; }
  void SetPrecision(const double& precision) { precision_ = precision; }
  double GetDimValuePrecision() const { return valuePrecision_; }
  void SetDimValuePrecision(const double& precision) { valuePrecision_ = precision; }
  VORNString GetRootModelName() const { return rootModelName_; }
  void SetRootModelName(const VORNString& text) { rootModelName_ = text; }
  VORNString GetPrefixNote() const { return prefixNote_; }
  void SetPrefixNote(const VORNString& text) { prefixNote_ = text; }
  VORNString GetSuffixNote() const { return suffixNote_; }
  void SetSuffixNote(const VORNString& text) { suffixNote_ = text; }
  VORNString GetAfterText() const { return afterText_; }
  void SetAfterText(const VORNString& text) { afterText_ = text; }
  VORNString GetBeforeText() const { return beforeText_; }
  void SetBeforeText(const VORNString& text) { beforeText_ = text; }
  VORNString GetBelowText() const { return belowText_; }
  void SetBelowText(const VORNString& text) { belowText_ = text; }
  VORNString GetAboveText() const { return aboveText_; }
  void SetAboveText(const VORNString& text) { aboveText_ = text; }
  VORNString GetHoleCalloutDimText() const { return holeCalloutText_; }
  void SetHoleCalloutDimText(const VORNString& text) { holeCalloutText_ = text; }
  VORNString GetLowerAplhaNumVal() const { return lowerAlphaNum_; }
  VORNString GetUpperAplhaNumVal() const { return upperAlphaNum_; }

 private:
  DIMType type_;
  DIMSubType subType_;
  CalloutFeatureAnnotationType callout_;
  double value_;
  double upper_;
  double lower_;
  double precision_;
  double valuePrecision_;
  VORNString rootModelName_;
  VORNString prefixNote_;
  VORNString suffixNote_;
  VORNString afterText_;
  VORNString beforeText_;
  VORNString belowText_;
  VORNString aboveText_;
  VORNString holeCalloutText_;
  VORNString lowerAlphaNum_;
  VORNString upperAlphaNum_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationDimension);

// A surface-finish symbol: its texts in order and how the surface is obtained and where the symbol applies.
class VORNUG_API VORNUgAnnotationSurfRoughness : public VORNUgAnnotation {
 public:
  enum ObtentionType : int { kObtentionDefault = 1 };
  enum ApplicabilityType : int { kApplicabilityDefault = 1 };

  VORNUgAnnotationSurfRoughness(const VORNString& name, const VORNDynamicArray<VORNString>& parameters,
                                const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, ObtentionType obtention,
                                ApplicabilityType applicability);
  VORNUgAnnotationSurfRoughness(const VORNUgAnnotationSurfRoughness& other);
  ~VORNUgAnnotationSurfRoughness() override;

  const char* GetName() const override { return "VORNUgAnnotationSurfRoughness"; }
  AnnotationType GetAnnotationType() const override { return kSurfaceRoughness; }

  unsigned GetParamsSize() const { return static_cast<unsigned>(parameters_.size()); }
  // Empty outside 0 .. count - 1.
  VORNString GetParamAt(const int& i) const;
  ObtentionType GetObtentionType() const { return obtention_; }
  ApplicabilityType GetApplicabilityType() const { return applicability_; }

 private:
  VORNDynamicArray<VORNString> parameters_;
  ObtentionType obtention_;
  ApplicabilityType applicability_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationSurfRoughness);
