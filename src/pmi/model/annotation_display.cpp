// Annotation displays, leaders, views and sets.

#include <algorithm>

#include "vornug/geometry/views.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"

VORNUgPMILeader::~VORNUgPMILeader() = default;

// An index outside 0 to size-1 gives a default-constructed point, which a caller can't tell from a
// stored point of the same value.
VORNPoint2D VORNUgPMILeader::GetPointAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= points2D_.size()) return {};
  return points2D_[static_cast<std::size_t>(i)];
}

// Fails for a leader that isn't 3D even if points3D_ has entries. On failure, out keeps what the
// caller had in it.
bool VORNUgPMILeader::Get3DPointAt(int i, VORNPoint3D& out) const {
  if (!is3D_ || i < 0 || static_cast<std::size_t>(i) >= points3D_.size()) return false;
  out = points3D_[static_cast<std::size_t>(i)];
  return true;
}

VORNUgAnnotationDisplay::VORNUgAnnotationDisplay(double* plane, const VORNPoint2D& displayPoint, double zDepth,
                                                 double horizontalAngle,
                                                 const VORNDynamicArray<VORNUgPMILeaderHandle>& leaders)
    : leaders_(leaders), horizontalAngle_(horizontalAngle), zDepth_(zDepth), displayPoint_(displayPoint) {
  // A non-null plane must point to nine readable doubles; with null, plane_ keeps its initial
  // contents.
  if (plane) std::copy(plane, plane + 9, plane_.begin());
}

VORNUgAnnotationDisplay::~VORNUgAnnotationDisplay() = default;

// The caller supplies room for nine doubles; out isn't tested for null.
void VORNUgAnnotationDisplay::GetDisplayPlane(double out[9]) const { std::copy(plane_.begin(), plane_.end(), out); }

VORNUgPMILeaderHandle VORNUgAnnotationDisplay::GetAnnotationLeaderAt(int i) const {
  // Out of range gives a default handle, so test the result before using it.
  if (i < 0 || static_cast<std::size_t>(i) >= leaders_.size()) return {};
  return leaders_[static_cast<std::size_t>(i)];
}

// Passes an empty leader list to the base. Each end point is two doubles, and a null one leaves
// that member at its initial value.
VORNUgDimensionDisplay::VORNUgDimensionDisplay(double* first, double* second, double* plane,
                                               VORNPoint2D& displayPoint, double zDepth, double horizontalAngle)
    : VORNUgAnnotationDisplay(plane, displayPoint, zDepth, horizontalAngle, {}) {
  if (first) std::copy(first, first + 2, first_.begin());
  if (second) std::copy(second, second + 2, second_.begin());
}

VORNUgDimensionDisplay::~VORNUgDimensionDisplay() = default;

VORNResult VORNUgDimensionDisplay::GetDimLineExtremities(float out1[2], float out2[2]) const {
  // Two end points at the origin count as no line: (0,0)-(0,0) fails without touching the outputs,
  // while (0,0)-(5,0) succeeds.
  const bool offOrigin = VORNPoint2D(first_[0], first_[1]).Length() > 0.0 ||
                         VORNPoint2D(second_[0], second_[1]).Length() > 0.0;
  if (!offOrigin) return kVORNFailure;
  for (int i = 0; i < 2; ++i) {
    out1[i] = static_cast<float>(first_[static_cast<std::size_t>(i)]);
    out2[i] = static_cast<float>(second_[static_cast<std::size_t>(i)]);
  }
  return kVORNSuccess;
}

VORNUgAnnotationView::VORNUgAnnotationView(const VORNUgAnnotationHandle& annotation) {
  // IsValid comes first because the second test already goes through the handle. Without display
  // information the view stays empty, with neither plane nor annotation.
  if (!annotation.IsValid() || !annotation->GetDisplayInfo().IsValid()) return;
  // May start uninitialised, since GetDisplayPlane fills all nine values.
  double plane[9];
  annotation->GetDisplayInfo()->GetDisplayPlane(plane);
  std::copy(plane, plane + 9, plane_.begin());
  annotations_.push_back(annotation);
}

VORNUgAnnotationView::VORNUgAnnotationView(const VORNUgAnnotationView& other) = default;

VORNUgAnnotationView::~VORNUgAnnotationView() = default;

VORNDynamicArray<VORNUgVisualPMIEntityHandle> VORNUgAnnotationView::GetVisualPMIEntities() const {
  return visualEntities_;
}

// Invalid handles are dropped silently, so this path adds no empty entries to the list.
void VORNUgAnnotationView::AddVisualPMIEntity(const VORNUgVisualPMIEntityHandle& entity) {
  if (entity.IsValid()) visualEntities_.push_back(entity);
}

void VORNUgAnnotationView::SetPlaneInfo(double* row1, double* row2, double* row3) {
  const double* rows[3] = {row1, row2, row3};
  for (std::size_t r = 0; r < 3; ++r) {
    // Each row is three doubles, and row r starts at index r*3, so row3 fills 6 to 8. A null row
    // keeps its old values, which allows partial updates.
    if (rows[r]) std::copy(rows[r], rows[r] + 3, plane_.begin() + static_cast<std::ptrdiff_t>(r * 3));
  }
}

void VORNUgAnnotationView::GetPlaneInfo(float out[9]) const {
  // Narrows to float, so a plane read back here can differ slightly from the one that was set.
  for (std::size_t i = 0; i < 9; ++i) out[i] = static_cast<float>(plane_[i]);
}

VORNUgAnnotationSet::VORNUgAnnotationSet(const VORNDynamicArray<VORNUgAnnotationViewHandle>& views,
                                         const VORNDynamicArray<VORNUg_ModelViewHandle>& captures)
    : views_(views), captures_(captures) {}

// Leaves captures_ empty, so GetCaptures returns an empty array.
VORNUgAnnotationSet::VORNUgAnnotationSet(const VORNDynamicArray<VORNUgAnnotationViewHandle>& views) : views_(views) {}

VORNUgAnnotationSet::VORNUgAnnotationSet(const VORNUgAnnotationSet& other) = default;

VORNUgAnnotationSet::~VORNUgAnnotationSet() = default;

VORNDynamicArray<VORNUg_ModelViewHandle> VORNUgAnnotationSet::GetCaptures() const { return captures_; }
