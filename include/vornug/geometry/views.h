#pragma once

#include <utility>

#include "platform/base/string.h"
#include "platform/geometry/transform.h"
#include "vornug/export.h"
#include "vornug/geometry/drawings.h"
#include "vornug/reader/record_objects.h"
#include "vornug/geometry/sketch.h"

class VORNUgDataReader;
class VORNUgVisualPMIEntityBase;

// A named view of the part (a modelling view, a user view or a view placed on a drawing sheet) as the exporters read
// it.
class VORNUG_API VORNUg_ModelView : public VORNUgReadBaseEntity {
 public:
  VORNUg_ModelView(const VORNString& className, VORNUgDataReader& reader);
  explicit VORNUg_ModelView(const VORNString& className);
  VORNUg_ModelView(const VORNUg_ModelView&) = default;
  ~VORNUg_ModelView() override;

  const char* GetName() const override { return "VORNUg_ModelView"; }
  void Dump() const override {}

  const VORNString& GetViewName() const { return viewName_; }
  void SetViewName(const VORNString& name) { viewName_ = name; }
  void SetViewName(VORNString&& name) { viewName_ = std::move(name); }
  // The decimal text of the record-manager id.
  const VORNString& GetViewID() const { return viewId_; }
  void SetViewID(const VORNString& id) { viewId_ = id; }
  void SetViewID(VORNString&& id) { viewId_ = std::move(id); }
  void GetRotationMatrix(VORNAffine3D& out) const { out = rotation_; }
  void SetRotationMatrix(const VORNAffine3D& rotation) { rotation_ = rotation; }
  // Set only for drawing views.
  VORNVector GetTranslationVector() const { return translation_; }
  void SetTranslationVector(VORNVector& v) { translation_ = v; }
  bool IsViewActive() const { return active_; }
  void SetAsActive(bool active) { active_ = active; }
  bool IsDrawingView() const { return drawingView_; }
  void SetIsDrawingView(bool value) { drawingView_ = value; }
  // The sketch the view shows; empty when it shows none.
  void GetSketch(VORNUGSkectchNewSketchHandle& sketch) const { sketch = sketch_; }
  void SetSketch(VORNUGSkectchNewSketch*& sketch) { sketch_ = sketch; }
  // The object position of the view's camera; -1 for none.
  int GetAttachedCameraID() const { return cameraId_; }
  void SetAttachedCameraID(int& id) { cameraId_ = id; }
  // Assigns only when a camera is attached.
  void GetAttachedCamera(VORNHandle<class VORNUg_Camera>& camera) const;
  void SetAttachedCamera(const VORNUgReadBaseEntityHandle& camera) { camera_ = camera; }
  // A drawing view shows any number of model bodies: the first is its drawing model body, the setter makes the
  // given one the only one, and AddDrwModelBody appends.
  void GetDrwModelBody(VORNUgDrawingModelBodyHandle& body) const;
  void SetDrwModelBody(VORNUgDrawingModelBody*& body);
  void AddDrwModelBody(const VORNUgDrawingModelBodyHandle& body);
  const VORNDynamicArray<VORNUgDrawingModelBodyHandle>& GetDrwModelBodies() const { return modelBodies_; }

  // The lines linked to the view. The view keeps them alive; the pointers stay valid while it lives.
  VORNDynamicArray<VORNUgDrawingEntity*> GetDrawingEntities() const;
  // Replaces the list, unless given the view's own list.
  void SetDrawingEntities(VORNDynamicArray<VORNUgDrawingEntity*>& entities);
  // The PMI records shown in the view, in the order they were added.
  // GAP(visual-pmi): the PMI record readers are not built yet, so a view read from a file shows none; these hold the
  // records that callers file before the views are read or add here.
  void AddVisualPMIEntity(VORNUgReadBaseEntityHandle& record) { visualPMI_.push_back(record); }
  const VORNDynamicArray<VORNUgReadBaseEntityHandle>& GetVisualPMIEntities() const { return visualPMI_; }
  // Appends the visual builder of each PMI record of the view that has one; the builders stay the records'.
  void GetAssociatedPMIEntities(VORNDynamicArray<VORNUgVisualPMIEntityBase*>& builders);
  // Appends the visual persistent id of each PMI record whose builder has made its visual entity, when that entity
  // has a text and a mechanical id other than -1.
  void GetAssociatedPMIEntities(VORNDynamicArray<VORNString>& ids) const;
  // Appends the annotations built from the view's PMI records, by their entity ids; none once the reader is gone.
  void GetAssociatedPMIEntities(VORNDynamicArray<VORNUgAnnotationHandle>& annotations) const;
  // The reader whose annotations the view lists; null once the reader is gone.
  void SetDataReader(VORNUgDataReader* reader) { reader_ = reader; }

 private:
  VORNUgDataReader* reader_ = nullptr;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> visualPMI_;
  VORNDynamicArray<VORNUgDrawingEntityHandle> drawingEntities_;
  VORNString viewName_;
  VORNString viewId_;
  VORNAffine3D rotation_;
  VORNVector translation_;
  VORNUGSkectchNewSketchHandle sketch_;
  bool active_ = false;
  int cameraId_ = -1;
  VORNUgReadBaseEntityHandle camera_;
  bool drawingView_ = false;
  VORNDynamicArray<VORNUgDrawingModelBodyHandle> modelBodies_;
};

// A display camera of the part as the exporters read it.
// Points are in file units.
class VORNUG_API VORNUg_Camera : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_Camera(const VORNString& className);
  VORNUg_Camera(const VORNUg_Camera&) = default;
  ~VORNUg_Camera() override;

  const char* GetName() const override { return "VORNUg_Camera"; }
  void Dump() const override {}

  const VORNString& GetCameraName() const { return name_; }
  void SetCameraName(const VORNString& name) { name_ = name; }
  void SetCameraName(VORNString&& name) { name_ = std::move(name); }
  const VORNString& GetCameraID() const { return id_; }
  void SetCameraID(const VORNString& id) { id_ = id; }
  void SetCameraID(VORNString&& id) { id_ = std::move(id); }
  // "3D_CONIC_CAMERA" or "3D_CYLINDRIC_CAMERA".
  const VORNString& GetCameraType() const { return knownType_ ? *knownType_ : otherType_; }
  void SetCameraType(const VORNString& type);
  VORNAffine3D GetTargetMatrix() const { return targetMatrix_; }
  void SetTargetMatrix(const VORNAffine3D& m) { targetMatrix_ = m; }
  VORNPoint3D GetTargetPoint() const { return target_; }
  void SetTargetPoint(const VORNPoint3D& p) { target_ = p; }
  VORNPoint3D GetCameraPoint() const { return eye_; }
  void SetCameraPoint(const VORNPoint3D& p) { eye_ = p; }
  // The stored value / 100.
  double GetMagnification() const { return magnification_ / 100.0; }
  void SetMagnification(const double& value) { magnification_ = value; }
  const double& GetFrontClipDistance() const { return frontClip_; }
  const double& GetBackClipDistance() const { return backClip_; }
  void SetFrontClipDistance(const double& d) { frontClip_ = d; }
  void SetBackClipDistance(const double& d) { backClip_ = d; }
  // Degrees; 0 for a cylindric camera.
  double GetViewAngle() const { return viewAngle_; }
  void SetViewAngle(const double& angle) { viewAngle_ = angle; }

 private:
  VORNString name_;
  VORNString id_;
  VORNAffine3D targetMatrix_;
  VORNPoint3D target_;
  VORNPoint3D eye_;
  // "3D_CONIC_CAMERA" until the record says otherwise. Either kind's text is one held for the process, referred to
  // and not copied into each camera; any other type is the camera's own.
  const VORNString* knownType_;
  VORNString otherType_;
  double magnification_ = 1.0;
  double frontClip_ = 0.0;
  double backClip_ = 0.0;
  double viewAngle_ = 0.0;
};
