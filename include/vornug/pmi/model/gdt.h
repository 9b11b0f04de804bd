#pragma once

#include <memory>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/pmi/model/annotation.h"

// The tolerance family of a geometric tolerance.
enum VORNUgGDTSuperType : int {
  kGdtSuperNone = 0,
  kGdtSuperForm = 1,
  kGdtSuperOrientation = 2,
  kGdtSuperLocation = 3,
  kGdtSuperRunout = 4,
  kGdtSuperProfile = 5,
};

// The geometric characteristic of a tolerance; 13 and 14 are never given.
enum VORNUgGDTType : int {
  kGdtNone = 0,
  kGdtStraightness = 1,
  kGdtFlatness = 2,
  kGdtCircularity = 3,
  kGdtCylindricity = 4,
  kGdtProfileOfLine = 5,
  kGdtProfileOfSurface = 6,
  kGdtParallel = 7,
  kGdtPerpendicularity = 8,
  kGdtAngularity = 9,
  kGdtPositional = 10,
  kGdtConcentricity = 11,
  kGdtSymmetric = 12,
  kGdtCircularRunout = 15,
  kGdtTotalRunout = 16,
};

enum VORNUgAllAroundType : int { kAllAroundNone = 0, kAllAround = 1 };

// The kind of a row's tolerance value: 0 a plain value, 1, 3 and 4 the other value kinds of the frame text.
enum VORNUgValueType : int { kValuePlain = 0, kValueKind1 = 1, kValueKind3 = 3, kValueKind4 = 4 };

// A zone or material modifier; the builders give further values (13, 16, 17 and 20 to 42) from the frame text's
// modifier codes.
enum VORNUgZoneModifierType : int {
  kZoneNone = 0,
  kZoneMMC = 3,
  kZoneLMC = 4,
  kZoneRFS = 5,
  kZoneFreeState = 7,
  kZoneTangential = 11,
  kZoneStatistical = 12,
  kZoneProjected = 14,
};

// One zone or material modifier, with its magnitude when one was given.
class VORNUG_API VORNUgZoneModifierData : public VORNUgAnnotation {
 public:
  VORNUgZoneModifierData() = default;
  VORNUgZoneModifierData(VORNUgZoneModifierType type, double magnitude, bool magnitudeGiven)
      : type_(type), magnitude_(magnitude), magnitudeGiven_(magnitudeGiven) {}
  VORNUgZoneModifierData(const VORNUgZoneModifierData& other) = default;
  ~VORNUgZoneModifierData() override;

  const char* GetName() const override { return "VORNUgZoneModifierData"; }

  VORNUgZoneModifierType GetZoneModifierType() const { return type_; }
  void SetZoneModifierType(VORNUgZoneModifierType type) { type_ = type; }
  // Always writes the stored magnitude; true when one was given.
  bool GetZoneModifierMagnitude(double& out) const {
    out = magnitude_;
    return magnitudeGiven_;
  }
  void SetZoneModifierMagnitude(double magnitude) {
    magnitude_ = magnitude;
    magnitudeGiven_ = true;
  }

 private:
  VORNUgZoneModifierType type_ = kZoneNone;
  double magnitude_ = 0.0;
  bool magnitudeGiven_ = false;
};

// One datum reference of a compartment: the datum, its modifiers and an optional text piece, which it owns.
class VORNUG_API VORNUgAnnotationDatumRef : public VORNReferenceCount {
 public:
  // Takes over the text piece.
  VORNUgAnnotationDatumRef(int datumType, std::vector<VORNUgZoneModifierDataHandle> modifiers,
                           VORNUgAnnotationDatumHandle datum, VORNUgText* text);
  // The copy holds a copy of the text piece.
  VORNUgAnnotationDatumRef(const VORNUgAnnotationDatumRef& other);
  ~VORNUgAnnotationDatumRef() override;

  const char* GetName() const override { return "VORNUgAnnotationDatumRef"; }

  int getDatumType() const { return datumType_; }
  void setDatumType(int type) { datumType_ = type; }
  VORNUgAnnotationDatumHandle getAnnotationDatum() const { return datum_; }
  void setAnnotationDatum(VORNUgAnnotationDatumHandle datum) { datum_ = std::move(datum); }
  // Null when there is none; it stays the reference's.
  VORNUgText* GetDrefText() const { return text_.get(); }
  int GetDatumModifierCount() const { return static_cast<int>(modifiers_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgZoneModifierDataHandle GetDatumModifiers(int i) const;
  void SetDatumModifiers(std::vector<VORNUgZoneModifierDataHandle> modifiers) { modifiers_ = std::move(modifiers); }

 private:
  int datumType_;
  VORNUgAnnotationDatumHandle datum_;
  std::unique_ptr<VORNUgText> text_;
  std::vector<VORNUgZoneModifierDataHandle> modifiers_;
};

// One compartment of a datum reference frame: its datum references and their label (datum letters, circled modifier
// letters after each, joined by "-").
class VORNUG_API VORNUgAnnotationDatumRefBox : public VORNReferenceCount {
 public:
  explicit VORNUgAnnotationDatumRefBox(const VORNDynamicArray<VORNUgAnnotationDatumRefHandle>& references);
  VORNUgAnnotationDatumRefBox(const VORNUgAnnotationDatumRefBox& other) = default;
  ~VORNUgAnnotationDatumRefBox() override;

  const char* GetName() const override { return "VORNUgAnnotationDatumRefBox"; }

  VORNDynamicArray<VORNUgAnnotationDatumRefHandle> getDatumRefBox() const { return references_; }
  // Keeps the label.
  void setDatumRefBox(const VORNDynamicArray<VORNUgAnnotationDatumRefHandle>& references) { references_ = references; }
  VORNString GetLabel() const { return label_; }

 private:
  VORNDynamicArray<VORNUgAnnotationDatumRefHandle> references_;
  VORNString label_;
};

// A datum reference frame: its compartments, primary first, and their labels joined by U+25C6.
class VORNUG_API VORNUgAnnotationDRF : public VORNReferenceCount {
 public:
  explicit VORNUgAnnotationDRF(const VORNDynamicArray<VORNUgAnnotationDatumRefBoxHandle>& compartments);
  VORNUgAnnotationDRF(const VORNUgAnnotationDRF& other) = default;
  ~VORNUgAnnotationDRF() override;

  const char* GetName() const override { return "VORNUgAnnotationDRF"; }

  VORNDynamicArray<VORNUgAnnotationDatumRefBoxHandle> getDatumRefBox() const { return compartments_; }
  // Keeps the label.
  void setDatumRefBox(const VORNDynamicArray<VORNUgAnnotationDatumRefBoxHandle>& compartments) {
    compartments_ = compartments;
  }
  VORNString GetLabel() const { return label_; }
  // The compartments joined by "-" instead.
  void ModifyLableForUnOrderedDatum();

 private:
  VORNDynamicArray<VORNUgAnnotationDatumRefBoxHandle> compartments_;
  VORNString label_;
};

// One row of a feature control frame: the tolerance value (metres) and its kind, the zone modifiers after it and the
// datum reference frame.
class VORNUG_API VORNUgAnnotationGDTRow : public VORNReferenceCount {
 public:
  VORNUgAnnotationGDTRow() = default;
  VORNUgAnnotationGDTRow(VORNUgValueType type, double value, double refineTol, double unitBasis1, double unitBasis2,
                         std::vector<VORNUgZoneModifierDataHandle>& modifiers, const VORNUgAnnotationDRFHandle& frame);
  VORNUgAnnotationGDTRow(const VORNUgAnnotationGDTRow& other) = default;
  ~VORNUgAnnotationGDTRow() override;
  // Copies everything but the refinement tolerance, which stays.
  void operator=(const VORNUgAnnotationGDTRow& other);

  const char* GetName() const override { return "VORNUgAnnotationGDTRow"; }

  VORNUgValueType GetValueType() const { return valueType_; }
  void SetValueType(VORNUgValueType type) { valueType_ = type; }
  double GetValue() const { return value_; }
  void SetValue(double value) { value_ = value; }
  double GetRefineTol() const { return refineTol_; }
  void SetRefineTol(double value) { refineTol_ = value; }
  void GetUnitBasisValue(double& first, double& second) const {
    first = unitBasis_[0];
    second = unitBasis_[1];
  }
  void SetUnitBasisValue(double first, double second) { unitBasis_ = {first, second}; }
  void AddZoneModifier(const VORNUgZoneModifierDataHandle& modifier) { modifiers_.push_back(modifier); }
  int GetZoneModifierCount() const { return static_cast<int>(modifiers_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgZoneModifierDataHandle GetZoneModifierAt(int i) const;
  // Null when the row names no datums.
  VORNUgAnnotationDRF* GetDRF() const { return frame_.Get(); }
  void SetDRF(VORNUgAnnotationDRFHandle frame) { frame_ = std::move(frame); }

 private:
  VORNUgValueType valueType_ = kValuePlain;
  double value_ = 0.0;
  double refineTol_ = 0.0;
  std::array<double, 2> unitBasis_{};
  std::vector<VORNUgZoneModifierDataHandle> modifiers_;
  VORNUgAnnotationDRFHandle frame_;
};

// A geometric tolerance (feature control frame): its characteristic, its rows, top first, the texts around the
// frame and the all-around mark.
class VORNUG_API VORNUgAnnotationGDT : public VORNUgAnnotation {
 public:
  VORNUgAnnotationGDT(VORNUgGDTSuperType superType, VORNUgGDTType type,
                      std::vector<VORNUgAnnotationGDTRowHandle>& rows, VORNUgAllAroundType& allAround,
                      const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked);
  VORNUgAnnotationGDT(const VORNUgAnnotationGDT& other) = default;
  ~VORNUgAnnotationGDT() override;

  const char* GetName() const override { return "VORNUgAnnotationGDT"; }
  AnnotationType GetAnnotationType() const override { return kGeometricTolerance; }

  VORNUgGDTSuperType getSuperType() const { return superType_; }
  VORNUgGDTType getTolType() const { return type_; }
  VORNUgAllAroundType GetAllAroundSymbolType() const { return allAround_; }
  int GetGDTRowCount() const { return static_cast<int>(rows_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgAnnotationGDTRowHandle GetGDTRowDataAt(int i) const;

  void setAdditionalTextOnRight(const VORNString& text) { textOnRight_ = text; }
  void setBeforeTexts(const VORNString& text) { before_ = text; }
  void setAfterTexts(const VORNString& text) { after_ = text; }
  void setUpperTexts(const VORNString& text) { upper_ = text; }
  void setLowerTexts(const VORNString& text) { lower_ = text; }
  bool getNoteStringDiffOrder() const { return diffOrder_; }
  void setNoteStringDiffOrder(bool set) { diffOrder_ = set; }
  // The reader's version index.
  void setUGVersion(int version) { version_ = version; }
  // Files below version index 29 with none of the four texts keep their text on the right only: then the before,
  // after and lower texts answer false (out untouched) and the upper text is the text on the right.
  bool getBeforeTexts(VORNString& out) const;
  bool getAfterTexts(VORNString& out) const;
  bool getLowerTexts(VORNString& out) const;
  bool getUpperTexts(VORNString& out) const;

 private:
  bool ShouldReturnConcatenatedNoteForOldVersion() const;

  VORNUgGDTSuperType superType_;
  VORNUgGDTType type_;
  VORNString textOnRight_;
  VORNString before_;
  VORNString after_;
  VORNString upper_;
  VORNString lower_;
  bool diffOrder_ = false;
  VORNUgAllAroundType allAround_;
  std::vector<VORNUgAnnotationGDTRowHandle> rows_;
  int version_ = 0;
};
