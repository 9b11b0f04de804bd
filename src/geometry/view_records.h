#pragma once

// The record objects that restore a model view and a camera from their records into the holders the exporters read.

#include <utility>

#include "platform/base/containers.h"
#include "vornug/geometry/views.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

class FilingContext;
class RecordCursor;
struct GeometryTables;

// Whether a class name is one of a tolerance feature, kept for each name asked over a walk: the answer depends on the
// name and the file's version alone.
class ToleranceFeatureClasses {
 public:
  bool Is(const FilingContext& context, const VORNString& className);

 private:
  VORNDynamicArray<std::pair<VORNString, bool>> known_;
};

// What a walk over the views or cameras of a part keeps from one record to the next: the tolerance-feature answers
// and the list that each record's head names its attribute ids in.
struct ViewWalk {
  ToleranceFeatureClasses classes;
  VORNDynamicArray<short> ids;
};

// The two camera kinds' texts, held for the process: a camera refers to them rather than keeping a copy.
const VORNString& ConicCameraType();
const VORNString& CylindricCameraType();

// One view record: the view's name, rotation, lines and PMI records from its record areas, then its kind and camera
// link. A drawing view and a record that does not follow the layout leave the object invalid; the view stays filed
// under its object either way, where the drawing sheets find it.
class VORNUgModelView : public VORNUgObject {
 public:
  // `walk` keeps the tolerance-feature test and the head's id list over the walk that reads the view; null: the
  // view's own are made.
  VORNUgModelView(FilingContext& context, RecordCursor& in, const GeometryTables& tables, ViewWalk* walk = nullptr);

  const char* GetName() const override { return "VORNUgModelView"; }
  VORNUg_ModelViewHandle GetModel_View() const { return view_; }
  // The object indexes of the view's PMI records, each once, in the order they were added.
  const VORNDynamicArray<int>& GetPMIObjectIndices() const { return pmiObjects_; }

  // The PMI records that the object at the link stands for: a tolerance instance its frames and tolerance features
  // and then itself, an identification instance its GD&T symbols, any other record but a tolerance feature itself.
  void AddAssociatedPMI(FilingContext& context, RecordCursor& in, int link);
  // Adds the record at the object index when it is a PMI record with a visual builder, once.
  void AddPMIEntity(RecordCursor& in, int objectIndex);
  // The same for the record at the object index, found already.
  void AddPMIEntity(int objectIndex, const VORNUgReadBaseEntity& record);
  // The gathered PMI records become the view's visual PMI entities; blanked ones only when hidden entities are
  // translated.
  void AddPMIEntities(RecordCursor& in);

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(FilingContext& context, RecordCursor& in, const GeometryTables& tables,
                         VORNDynamicArray<short>& ids);
  void ReadRecordAreas(FilingContext& context, RecordCursor& in, const GeometryTables& tables);
  void TakeOneLink(FilingContext& context, RecordCursor& in, const GeometryTables& tables, int link);
  // What AddAssociatedPMI does for each kind of record: any record but a tolerance feature itself, a tolerance
  // instance its frames and tolerance features and then itself, an identification instance its GD&T symbols.
  void AddShownPMIRecord(FilingContext& context, RecordCursor& in, int link);
  void AddToleranceInstance(FilingContext& context, RecordCursor& in, int link);
  void AddIdentInstance(RecordCursor& in, int link);

  bool IsToleranceFeatureClass(const FilingContext& context, const VORNString& className);

  VORNDynamicArray<int> pmiObjects_;
  VORNDynamicArray<VORNUgDrawingEntity*> lines_;
  VORNUg_ModelViewHandle view_;
  ViewWalk* walk_ = nullptr;
};

// One camera record: its name and target matrix from its record areas, magnification, clip distances, projection
// and the free points it looks from and at.
class VORNUgCamera : public VORNUgObject {
 public:
  // `walk` keeps the head's id list over the walk that reads the camera; null: the camera's own is made.
  VORNUgCamera(FilingContext& context, RecordCursor& in, ViewWalk* walk = nullptr);

  const char* GetName() const override { return "VORNUgCamera"; }
  VORNUg_CameraHandle GetCamera() const { return camera_; }
  // The free points at the camera-point and target-point links become the camera's points; a link to anything else
  // keeps the point it has.
  VORNResult ProcessCamera(RecordCursor& in);

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(FilingContext& context, RecordCursor& in, VORNDynamicArray<short>& ids);

  VORNUg_CameraHandle camera_;
  int cameraPointLink_ = -1;
  int targetPointLink_ = -1;
};

}  // namespace vornug
