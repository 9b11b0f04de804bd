// The data reader's free points, views, cameras and drawing sheets, and the faceted bodies of its solid bodies.

#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "geometry/sketch_curves.h"
#include "file/record_cursor.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

VORNUg_ModelView::VORNUg_ModelView(const VORNString& className, VORNUgDataReader&)
    : VORNUgReadBaseEntity(className, VORNUG_ENTITY_MODEL_VIEW) {}

VORNUg_ModelView::VORNUg_ModelView(const VORNString& className)
    : VORNUgReadBaseEntity(className, VORNUG_ENTITY_MODEL_VIEW) {}

VORNUg_ModelView::~VORNUg_ModelView() = default;

void VORNUg_ModelView::GetAttachedCamera(VORNUg_CameraHandle& camera) const {
  if (auto* attached = dynamic_cast<VORNUg_Camera*>(camera_.Get())) camera = attached;
}

VORNUg_Camera::VORNUg_Camera(const VORNString& className) : VORNUgReadBaseEntity(className, VORNUG_ENTITY_CAMERA) {}

VORNUg_Camera::~VORNUg_Camera() = default;

VORNUgDrawingSheet::VORNUgDrawingSheet(VORNUgDataReader&, int const& objectIndex, int const& rmObjectId) {
  SetEntityPosition(objectIndex);
  SetEntityId(rmObjectId);
}

VORNUgDrawingSheet::~VORNUgDrawingSheet() = default;

const VORNDynamicArray<VORNUgFreePointHandle>& VORNUgDataReader::GetFreePoints() const {
  return geometry_tables_->freePoints;
}

const VORNDynamicArray<VORNUgDrawingEntityHandle>& VORNUgDataReader::GetDatumPlanes() const {
  return geometry_tables_->datumPlanes;
}

const VORNDynamicArray<VORNUgDrawingEntityHandle>& VORNUgDataReader::GetReferenceAxis() const {
  return geometry_tables_->referenceAxes;
}

const VORNDynamicArray<VORNUgDrawingEntityHandle>& VORNUgDataReader::GetFreeCurves() const {
  return geometry_tables_->freeCurves;
}

bool VORNUgDataReader::AddCurveEntity(const VORNUgDrawingEntityHandle& entity) {
  geometry_tables_->freeCurves.push_back(entity);
  return true;
}

VORNUgCSystemHandle VORNUgDataReader::GetGlobalWCS() const { return geometry_tables_->globalWCS; }

VORNResult VORNUgDataReader::GetBodiesIDForVisualization(VORNHashMap<int, int>& map) const {
  for (const VORNUgReadSolidBodyHandle& body : geometry_tables_->solidBodies) {
    if (!body || body->GetAttribLinks().empty()) continue;
    const VORNUgPrtSectionInfo* section = body->GetPSSection();
    if (!section || !section->IsGenericDataSection() || !section->IsSelectedPart()) continue;
    for (const int link : body->GetAttribLinks()) {
      if (!IsValidObjectLink(link) || !Catalog().IsOfKind(link, vornug::Kind::FacetJTBody)) continue;
      map.Add(GetRmObjectId(link), body->GetEntityId());
    }
  }
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetCameras(VORNDynamicArray<VORNUg_CameraHandle>& cameras) const {
  cameras = geometry_tables_->cameras;
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetModelViews(VORNDynamicArray<VORNUg_ModelViewHandle>& views) const {
  views = geometry_tables_->modelViews;
  return kVORNSuccess;
}

const VORNDynamicArray<VORNUgDrawingSheetHandle>& VORNUgDataReader::GetDrawingSheets() const {
  return geometry_tables_->drawingSheets;
}

VORNResult VORNUgDataReader::GetDrawingExternalLinks(std::vector<VORNString>& paths) {
  // GAP(assembly): the assembly information is read here when it has not been, and the path of every part file the
  // drawing refers to is appended; until the occurrence readers exist a drawing refers to none.
  return paths.empty() ? kVORNFailure : kVORNSuccess;
}

VORNResult VORNUgDataReader::ProcessAndGetDrwViewGeometry(VORNUg_ModelView* view,
                                                          VORNDynamicArray<VORNUgDrawingEntity*>& out) {
  if (!view) return kVORNFailure;
  // GAP(views): the view's own lines (VORNUg_ModelView::GetDrawingEntities) are appended first.
  VORNResult result = kVORNFailure;
  VORNUGSkectchNewSketchHandle sketch;
  view->GetSketch(sketch);
  if (sketch && vornug::AppendSketchCurves(*sketch, GetObjectPosUgEntityMap(), out)) result = kVORNSuccess;
  // GAP(drawings): then the drafting lines and arcs of the view's model bodies.
  return result;
}
