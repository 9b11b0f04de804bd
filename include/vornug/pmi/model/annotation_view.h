#pragma once

#include <array>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"

// One leader of an annotation: its points on the annotation plane, or in space.
class VORNUG_API VORNUgPMILeader : public VORNReferenceCount {
 public:
  VORNUgPMILeader() = default;
  VORNUgPMILeader(const VORNPoint2D& a, const VORNPoint2D& b) : points2D_{a, b} {}
  VORNUgPMILeader(const VORNPoint3D& a, const VORNPoint3D& b) : points3D_{a, b}, is3D_(true) {}
  VORNUgPMILeader(const VORNUgPMILeader& other) = default;
  ~VORNUgPMILeader() override;

  const char* GetName() const override { return "VORNUgPMILeader"; }

  // The points of the list the leader holds.
  int GetPointCount() const { return static_cast<int>(is3D_ ? points3D_.size() : points2D_.size()); }
  // Plane point i; (0, 0) outside 0 .. count - 1.
  VORNPoint2D GetPointAt(int i) const;
  // False, and `out` untouched, for a leader on the plane or i outside 0 .. count - 1.
  bool Get3DPointAt(int i, VORNPoint3D& out) const;

 private:
  VORNDynamicArray<VORNPoint2D> points2D_;
  VORNDynamicArray<VORNPoint3D> points3D_;
  bool is3D_ = false;
};
VORN_DECLARE_HANDLE(VORNUgPMILeader);

// Where an annotation stands: the orientation block of its plane (nine doubles, row by row; rows 2 and 3 are the
// plane's directions), the text position on that plane, the depth, the text angle and the leaders.
class VORNUG_API VORNUgAnnotationDisplay : public VORNReferenceCount {
 public:
  VORNUgAnnotationDisplay() = default;
  // Copies nine plane values; a null plane leaves zeros.
  VORNUgAnnotationDisplay(double* plane, const VORNPoint2D& displayPoint, double zDepth, double horizontalAngle,
                          const VORNDynamicArray<VORNUgPMILeaderHandle>& leaders);
  VORNUgAnnotationDisplay(const VORNUgAnnotationDisplay& other) = default;
  ~VORNUgAnnotationDisplay() override;

  const char* GetName() const override { return "VORNUgAnnotationDisplay"; }
  // True only for the base type.
  virtual bool IsOf(VORNUgAnnotation::AnnotationType type) const { return type == VORNUgAnnotation::kBase; }

  void GetDisplayPlane(double out[9]) const;
  VORNPoint2D GetDisplayPoint() const { return displayPoint_; }
  double GetZDepth() const { return zDepth_; }
  double GetHorizontalAngle() const { return horizontalAngle_; }
  int GetAnnotationLeaderCount() const { return static_cast<int>(leaders_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgPMILeaderHandle GetAnnotationLeaderAt(int i) const;
  void Initialize() { plane_.fill(0.0); }

 private:
  std::array<double, 9> plane_{};
  VORNDynamicArray<VORNUgPMILeaderHandle> leaders_;
  double horizontalAngle_ = 0.0;
  double zDepth_ = 0.0;
  VORNPoint2D displayPoint_;
  VORNPoint2D secondPoint_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationDisplay);

// The display of a dimension: a display without leaders and the two ends of its dimension line on the plane.
class VORNUG_API VORNUgDimensionDisplay : public VORNUgAnnotationDisplay {
 public:
  VORNUgDimensionDisplay(double* first, double* second, double* plane, VORNPoint2D& displayPoint, double zDepth,
                         double horizontalAngle);
  VORNUgDimensionDisplay(const VORNUgDimensionDisplay& other) = default;
  ~VORNUgDimensionDisplay() override;

  const char* GetName() const override { return "VORNUgDimensionDisplay"; }
  bool IsOf(VORNUgAnnotation::AnnotationType type) const override { return type == VORNUgAnnotation::kDimension; }

  // Both ends, x then y; 0x1000001 and nothing written when both lie at the plane's origin.
  VORNResult GetDimLineExtremities(float out1[2], float out2[2]) const;

 private:
  std::array<double, 2> first_{};
  std::array<double, 2> second_{};
};
VORN_DECLARE_HANDLE(VORNUgDimensionDisplay);

// The annotations shown on one annotation plane, and their visual forms.
class VORNUG_API VORNUgAnnotationView : public VORNReferenceCount {
 public:
  VORNUgAnnotationView() = default;
  explicit VORNUgAnnotationView(const VORNDynamicArray<VORNUgAnnotationHandle>& annotations)
      : annotations_(annotations) {}
  // The annotation and its plane when it has a display; an empty view otherwise.
  explicit VORNUgAnnotationView(const VORNUgAnnotationHandle& annotation);
  VORNUgAnnotationView(const VORNUgAnnotationView& other);
  ~VORNUgAnnotationView() override;

  const char* GetName() const override { return "VORNUgAnnotationView"; }

  VORNDynamicArray<VORNUgAnnotationHandle> GetAnnotations() const { return annotations_; }
  VORNDynamicArray<VORNUgVisualPMIEntityHandle> GetVisualPMIEntities() const;
  // Keeps only a valid handle.
  void AddVisualPMIEntity(const VORNUgVisualPMIEntityHandle& entity);
  const VORNString& GetViewName() const { return name_; }
  void SetViewName(VORNString& name) { name_ = name; }
  const VORNString& GetViewID() const { return id_; }
  void SetViewID(const VORNString& id) { id_ = id; }
  // Three values from each row, in order.
  void SetPlaneInfo(double* row1, double* row2, double* row3);
  void GetPlaneInfo(float out[9]) const;

 private:
  void Initialize() { plane_.fill(0.0); }

  VORNDynamicArray<VORNUgAnnotationHandle> annotations_;
  VORNDynamicArray<VORNUgVisualPMIEntityHandle> visualEntities_;
  VORNString name_;
  VORNString id_;
  std::array<double, 9> plane_{};
};
VORN_DECLARE_HANDLE(VORNUgAnnotationView);

// The PMI of one part file as the document hands it on: its annotation views and the part's model views.
class VORNUG_API VORNUgAnnotationSet : public VORNReferenceCount {
 public:
  explicit VORNUgAnnotationSet(const VORNDynamicArray<VORNUgAnnotationViewHandle>& views);
  VORNUgAnnotationSet(const VORNDynamicArray<VORNUgAnnotationViewHandle>& views,
                      const VORNDynamicArray<VORNUg_ModelViewHandle>& captures);
  VORNUgAnnotationSet(const VORNUgAnnotationSet& other);
  ~VORNUgAnnotationSet() override;

  const char* GetName() const override { return "VORNUgAnnotationSet"; }

  VORNDynamicArray<VORNUgAnnotationViewHandle> GetViews() const { return views_; }
  VORNDynamicArray<VORNUg_ModelViewHandle> GetCaptures() const;

 private:
  VORNDynamicArray<VORNUgAnnotationViewHandle> views_;
  VORNDynamicArray<VORNUg_ModelViewHandle> captures_;
};
VORN_DECLARE_HANDLE(VORNUgAnnotationSet);
