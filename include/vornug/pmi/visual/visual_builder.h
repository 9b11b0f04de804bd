#pragma once

#include <memory>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/pmi/visual/visual_arrow.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"

class VORNUgDataReader;
class VORNUgReadBaseEntity;
class VORNUgReadUtilClass;

// Collects, while one annotation record and its record areas are read, what its presentation needs, and builds its
// visual PMI entity from it. Owned by the record entity it was made for.
class VORNUG_API VORNUgVisualPMIEntityBase {
 public:
  // Kinds of presentation.
  enum PMIType : int { kBase = 0, kGTol = 3, kDimension = 5, kRoughness = 6, kNote = 7, kUserSymbol = 8, kBalloon = 9 };

  explicit VORNUgVisualPMIEntityBase(VORNUgReadBaseEntity* owner, int type = kBase) : type_(type), record_(owner) {}
  VORNUgVisualPMIEntityBase(const VORNUgVisualPMIEntityBase&) = delete;
  VORNUgVisualPMIEntityBase& operator=(const VORNUgVisualPMIEntityBase&) = delete;
  virtual ~VORNUgVisualPMIEntityBase();

  // The kind's geometry; the base only classifies the annotation by its record's class.
  virtual void ProcessGeometry(VORNUgDataReader* reader, Gk_Plane3* plane);
  // The kind's texts.
  virtual void ProcessText(VORNResult& result, Gk_Plane3* plane, VORNUgDataReader* reader);

  int GetPMIType() const { return type_; }
  void SetPMIType(int type) { type_ = type; }
  // The record entity the builder belongs to; not owned.
  VORNUgReadBaseEntity* GetOwner() const { return record_; }

  // What the readers hand over.
  void SetOriginLink(int link) { originLink_ = link; }
  int GetOriginLink() const { return originLink_; }
  void SetMatrixLink(int link) { matrixLink_ = link; }
  int GetMatrixLink() const { return matrixLink_; }
  void SetAnnotationPlaneMatrixLink(int link) { planeMatrixLink_ = link; }
  int GetAnnotationPlaneMatrixLink() const { return planeMatrixLink_; }
  void SetTextAttributeLink(int link) { textAttributeLink_ = link; }
  void SetToleranceInstanceLink(int link) { toleranceInstanceLink_ = link; }
  int GetToleranceInstanceLink() const { return toleranceInstanceLink_; }
  void AddLeaderLink(int link) { leaderLinks_.push_back(link); }
  const VORNDynamicArray<int>& GetLeaderLinks() const { return leaderLinks_; }
  // The first int of a line-block area.
  void AddLineLink(const VORNUgReadUtilClass* area);
  const VORNDynamicArray<int>& GetLineLinks() const { return lineLinks_; }
  // A text-block area: its values, and from its ints the text link (the first) and the colour number (the last, or
  // the third from last in the old format). The three lists stay in step: -1 stands for an int the area lacks.
  void AddTextBlock(const VORNUgReadUtilClass* area, bool oldFormat);
  // The first n values; nothing for null values or n <= 0.
  void AddDisplayAttributes(int n, const int* values);
  const VORNDynamicArray<int>& GetDisplayAttributes() const { return displayAttributes_; }
  // A dimension-parameter area: the arrow size (its first double, when it has six) and the text anchor position
  // (its first int, when it has one).
  void SetDimensionParameters(const VORNUgReadUtilClass* area);
  double GetArrowSize() const { return arrowSize_; }
  int GetTextAnchorPosition() const { return textAnchor_; }
  void AddName(const VORNString& name) { names_.push_back(name); }
  void GetNames(VORNDynamicArray<VORNString>& out) const { out = names_; }
  // Keeps only a valid arrow.
  void AddArrowHandle(VORNUgVisualArrowHandle arrow);
  const VORNDynamicArray<VORNUgVisualArrowHandle>& GetArrows() const { return arrows_; }
  VORNString GetDisplayName() const { return displayName_; }

  void GetTextBlocks(VORNDynamicArray<VORNDynamicArray<double>>& values, VORNDynamicArray<int>& textLinks,
                     VORNDynamicArray<int>& colourNumbers) const;
  // Appends the blocks; a block without a text link or colour number gets -1, so the lists stay in step.
  void SetTextBlocks(const VORNDynamicArray<VORNDynamicArray<double>>& values, const VORNDynamicArray<int>& textLinks,
                     const VORNDynamicArray<int>& colourNumbers);
  // Character height, angle (radians) and line-pitch factor of the annotation's text settings; the values stay when
  // it has none.
  void GetTextSettings(VORNUgDataReader* reader, float& height, float& angle, float& pitch) const;

  // Builds the annotation's visual entity; the builder keeps it.
  VORNUgVisualPMIEntity* CreateVisualPMIEntity(VORNUgDataReader* reader);
  // The entity of a datum target named by `datumLink`.
  VORNUgVisualPMIEntity* CreateDatumTargetVisualPMIEntity(VORNUgDataReader* reader, int datumLink);

  // The entity built from the builder; null until it is made.
  const VORNUgVisualPMIEntityHandle& GetEntity() const { return entity_; }
  void SetEntity(const VORNUgVisualPMIEntityHandle& entity) { entity_ = entity; }
  void SetAnnotationPlane(const Gk_Plane3& plane);
  // The plane texts and lines are placed on; null until set.
  const Gk_Plane3* GetAnnotationPlane() const { return plane_.Get(); }

  // Drawing steps shared by the kinds. They draw into the built entity and do nothing before it exists.
  // The model point of plane coordinates u, v: on the annotation plane, else on the identity's plane.
  VORNPoint3D PlaneToModel(double u, double v) const;
  // One segment as a set of one polyline, black, the segment coloured with rgb when given.
  void AddSegment(const VORNPoint3D& start, const VORNPoint3D& end, const double* rgb);
  // A line of a symbol with the symbol's transformation applied to both ends.
  void AddSymbolLine(const VORNPoint3D& start, const VORNPoint3D& end, const VORNAffine3D& transformation,
                     const double* rgb);
  // An arc of a symbol: centre and plane taken through the symbol's transformation, so that it still meets the
  // symbol's lines. rgb may be null.
  void AddSymbolArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
                    const VORNDynamicArray<double>& parameters, const VORNAffine3D& transformation, short colourNumber,
                    const double* rgb);

 private:
  int type_;
  int originLink_ = -1;
  VORNDynamicArray<int> textLinks_;
  VORNDynamicArray<int> textColourNumbers_;
  VORNDynamicArray<VORNDynamicArray<double>> textBlocks_;
  VORNUgVisualPMIEntityHandle entity_;
  VORNHandle<Gk_Plane3> plane_;
  VORNUgReadBaseEntity* record_;
  VORNString displayName_;
  int matrixLink_ = -1;
  int textAnchor_ = -1;
  int toleranceInstanceLink_ = -1;
  VORNDynamicArray<int> leaderLinks_;
  int textAttributeLink_ = -1;
  double arrowSize_ = -1.0;
  VORNDynamicArray<int> lineLinks_;
  VORNDynamicArray<int> displayAttributes_;
  VORNDynamicArray<VORNString> names_;
  VORNDynamicArray<VORNUgVisualArrowHandle> arrows_;
  int planeMatrixLink_ = -1;
};

// Dimension records.
class VORNUG_API VORNUgVisualDimesnsionEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualDimesnsionEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kDimension) {}
};

// Feature control frames.
class VORNUG_API VORNUgVisualGTolEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualGTolEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kGTol) {}
};

// Surface-finish symbols.
class VORNUG_API VORNUgVisualRoughnessEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualRoughnessEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kRoughness) {}
};

// Notes and the symbols of product definitions.
// GAP(visual-pmi): its symbol geometry and user-attribute texts come with the visual notes.
class VORNUG_API VORNUgVisualNoteEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualNoteEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kNote) {}
};

// Balloons.
// GAP(visual-pmi): the balloon outlines come with the visual balloons.
class VORNUG_API VORNUgVisualBalloonEntity : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualBalloonEntity(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kBalloon) {}
};

// PMI user symbols.
class VORNUG_API VORNUgVisualUserSymbol : public VORNUgVisualPMIEntityBase {
 public:
  explicit VORNUgVisualUserSymbol(VORNUgReadBaseEntity* owner) : VORNUgVisualPMIEntityBase(owner, kUserSymbol) {}
};
