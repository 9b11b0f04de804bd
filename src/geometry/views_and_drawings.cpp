// The data reader's free points, views, cameras and drawing sheets, and the faceted bodies of its solid bodies.

#include <algorithm>
#include <filesystem>
#include <set>

#include "assembly/assembly_tables.h"
#include "file/class_names.h"
#include "file/section_info.h"
#include "platform/base/environment.h"
#include "platform/base/options.h"
#include "geometry/families.h"
#include "vornug/engine/options.h"
#include "geometry/geometry_tables.h"
#include "geometry/sketch_curves.h"
#include "geometry/view_records.h"
#include "file/record_cursor.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

// Gives the view, camera and drawing entities their basic behaviour and hands out what the data
// reader has filed in its geometry tables. The plain list getters do no reading of their own, so
// they show only what earlier steps stored. A view's lines, sketch curves and model bodies are
// flattened into one list of entities, and the external links of a drawing become file paths. The
// last functions decide whether a part counts as a drawing; they test classes of the current
// section, so their answers depend on which section is switched in.
VORNUg_ModelView::VORNUg_ModelView(const VORNString& className, VORNUgDataReader&)
    : VORNUgReadBaseEntity(className, VORNUG_ENTITY_MODEL_VIEW) {}

VORNUg_ModelView::VORNUg_ModelView(const VORNString& className)
    : VORNUgReadBaseEntity(className, VORNUG_ENTITY_MODEL_VIEW) {}

VORNUg_ModelView::~VORNUg_ModelView() = default;

void VORNUg_ModelView::GetDrwModelBody(VORNUgDrawingModelBodyHandle& body) const {
  body = modelBodies_.empty() ? VORNUgDrawingModelBodyHandle() : modelBodies_.front();
}

// Replaces the whole list, also when several bodies were added before; a null body leaves the view
// without one.
void VORNUg_ModelView::SetDrwModelBody(VORNUgDrawingModelBody*& body) {
  modelBodies_.clear();
  if (body) modelBodies_.emplace_back(body);
}

void VORNUg_ModelView::AddDrwModelBody(const VORNUgDrawingModelBodyHandle& body) {
  // A body held already is not added again, as ProcessAndGetDrwViewGeometry would otherwise append
  // its entities twice.
  if (body && std::find(modelBodies_.begin(), modelBodies_.end(), body) == modelBodies_.end()) {
    modelBodies_.push_back(body);
  }
}

void VORNUg_ModelView::GetAttachedCamera(VORNUg_CameraHandle& camera) const {
  // The handle is written only when the attached entity really is a camera; otherwise it keeps
  // what the caller passed in.
  if (auto* attached = dynamic_cast<VORNUg_Camera*>(camera_.Get())) camera = attached;
}

namespace vornug {

const VORNString& ConicCameraType() {
  // Built on the first call and kept at one address, which SetCameraType compares and knownType_
  // points to; returning a copy would break both.
  static const VORNString type("3D_CONIC_CAMERA");
  return type;
}

const VORNString& CylindricCameraType() {
  static const VORNString type("3D_CYLINDRIC_CAMERA");
  return type;
}

}  // namespace vornug

using vornug::ConicCameraType;
using vornug::CylindricCameraType;

// A new camera counts as conic until SetCameraType says otherwise.
VORNUg_Camera::VORNUg_Camera(const VORNString& className)
    : VORNUgReadBaseEntity(className, VORNUG_ENTITY_CAMERA), knownType_(&ConicCameraType()) {}

void VORNUg_Camera::SetCameraType(const VORNString& type) {
  // The reader hands over the held texts themselves, which need no comparison.
  if (&type == &ConicCameraType() || type == ConicCameraType()) {
    knownType_ = &ConicCameraType();
  } else if (&type == &CylindricCameraType() || type == CylindricCameraType()) {
    knownType_ = &CylindricCameraType();
  } else {
    // Null marks that the type text is in otherType_; the early return keeps that text from being
    // cleared below.
    knownType_ = nullptr;
    otherType_ = type;
    return;
  }
  // Drops the text that an earlier, unlisted type may have left behind.
  otherType_ = VORNString();
}

VORNUg_Camera::~VORNUg_Camera() = default;

VORNUgDrawingSheet::VORNUgDrawingSheet(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId)
    : VORNUgDrawingSheet(objectIndex, rmObjectId, reader.GetVersion()) {}

VORNUgDrawingSheet::VORNUgDrawingSheet(int objectIndex, int rmObjectId, int /*version*/) {
  SetEntityPosition(objectIndex);
  SetEntityId(rmObjectId);
}

VORNUgDrawingSheet::~VORNUgDrawingSheet() = default;

VORNUgDrawingWireframeBody::VORNUgDrawingWireframeBody(VORNUgDataReader& reader, int const& objectIndex,
                                                       int const& rmObjectId)
    : VORNUgDrawingWireframeBody(objectIndex, rmObjectId, reader.GetVersion()) {}

VORNUgDrawingWireframeBody::VORNUgDrawingWireframeBody(int objectIndex, int rmObjectId, int /*version*/) {
  SetEntityPosition(objectIndex);
  SetEntityId(rmObjectId);
}

VORNUgDrawingWireframeBody::~VORNUgDrawingWireframeBody() = default;

VORNUgDrawingModelBody::VORNUgDrawingModelBody(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId)
    : VORNUgDrawingModelBody(objectIndex, rmObjectId, reader.GetVersion()) {}

VORNUgDrawingModelBody::VORNUgDrawingModelBody(int objectIndex, int rmObjectId, int version)
    : objectIndex_(objectIndex), rmObjectId_(rmObjectId), version_(version) {
  SetEntityPosition(objectIndex);
  SetEntityId(rmObjectId);
}

VORNUgDrawingModelBody::~VORNUgDrawingModelBody() = default;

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

// Maps the record-manager id of each facet body to the entity id of the solid body linking to it:
// a facet with id 812 on a body with id 40 gives 812 to 40. A body with several facet links gives
// several keys, and finding none is still a success.
VORNResult VORNUgDataReader::GetBodiesIDForVisualization(VORNHashMap<int, int>& map) const {
  for (const VORNUgReadSolidBodyHandle& body : geometry_tables_->solidBodies) {
    if (!body || body->GetAttribLinks().empty()) continue;
    const VORNUgPrtSectionInfo* section = body->GetPSSection();
    if (!section || !section->IsGenericDataSection() || !section->IsSelectedPart()) continue;
    for (const int link : body->GetAttribLinks()) {
      // The link is checked first, so the catalog is asked only about valid object links.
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

// Paths are appended and the result tests the whole vector, so success tells that a path was found
// only when the vector came in empty.
VORNResult VORNUgDataReader::GetDrawingExternalLinks(std::vector<VORNString>& paths) {
  if (Assembly().instancePartLinks.empty()) ReadAssemblyInformation();
  // The set names each part once, in ascending link order: instance links 7, 3, 7 are looked up as
  // 3, 7.
  const std::set<int> links(Assembly().instancePartLinks.begin(), Assembly().instancePartLinks.end());
  for (const int link : links) {
    // A link that names no entry of the external-reference table, or an entry without a name, gives no path.
    const int file = GetFileIDIndexForInstanceName(link);
    VORNString name;
    if (file < 0 || GetCompNameFromId(file, name).IsFailure()) continue;
    // The path text of a file path leaves out its extension.
    const VORNFilePath folder = GetCompPathFromId(file);
    paths.push_back(VORNFilePath(folder.Native() / name.ToUtf8()).GetPath());
  }
  return paths.empty() ? kVORNFailure : kVORNSuccess;
}

// Entities are appended to the output in the order lines, sketch curves, model bodies. A failure
// does not mean that nothing was added.
VORNResult VORNUgDataReader::ProcessAndGetDrwViewGeometry(VORNUg_ModelView* view,
                                                          VORNDynamicArray<VORNUgDrawingEntity*>& out) {
  if (!view) return kVORNFailure;
  // The view's own lines first; only sketch curves make the result a success.
  for (VORNUgDrawingEntity* line : view->GetDrawingEntities()) out.push_back(line);
  VORNResult result = kVORNFailure;
  VORNUGSkectchNewSketchHandle sketch;
  view->GetSketch(sketch);
  if (sketch && vornug::AppendSketchCurves(*sketch, GetObjectPosUgEntityMap(), out)) result = kVORNSuccess;
  // The bodies are used without a null test because SetDrwModelBody and AddDrwModelBody both leave
  // null ones out.
  for (const VORNUgDrawingModelBodyHandle& body : view->GetDrwModelBodies()) {
    const VORNDynamicArray<VORNUgDrawingEntity*> entities = body->GetDrawingEntities();
    out.insert(out.end(), entities.begin(), entities.end());
  }
  return result;
}

VORNResult VORNUgDataReader::ProcessAndGetDrwViewPMIs(VORNUg_ModelView* view,
                                                      VORNDynamicArray<VORNUgVisualPMIEntityHandle>&) {
  if (!view) return kVORNFailure;
  // GAP(visual-pmi): the visual PMI entity of each visual builder of the view's PMI records
  // (GetAssociatedPMIEntities) is appended, and the result is 0 once one was; until then a view has none.
  return kVORNFailure;
}

bool VORNUgDataReader::IsPresent(const VORNString& className) {
  if (className.IsEmpty() || !current_) return false;
  const int c = current_->GetClassIndex(className);
  // A class that the section lists but has no objects of counts as absent.
  if (c < 0 || current_->GetNoOfObjectsOfClass(c) < 1) return false;
  // For the point class, having records is not enough: it is present only when the geometry also
  // holds a free point.
  return className != vornug::ClassNameOf(vornug::Kind::Point, GetVersion()) || vornug::HasFreeGeometryPoint(Geometry());
}

bool VORNUgDataReader::AreViewsImportedFromExtPRTFile() {
  const int v = GetVersion();
  if (FindIndexInClassNameArray(vornug::ClassNameOf(vornug::Kind::DrawingViewImported, v)) < 0) return false;
  // These tests look at the section current on entry and return before any switch, so a false
  // answer here leaves that section in place.
  if (!IsPresent(vornug::ClassNameOf(vornug::Kind::DrawingModelBody, v)) || !occurrence_ || !stream_) return false;
  if (occurrence_->GetObjectCount() == 0) {
    // Loading the section can move the shared stream, so its offset is put back for whoever reads
    // on from there.
    const int offset = stream_->GetOffset();
    LoadSection(kOccurrence, false);
    stream_->SetOffsetAt(offset);
  }
  // IsPresent looks only at the current section, so the occurrence section must be switched in
  // before the next tests.
  SwitchSection(kOccurrence);
  // Occurrence entities are required; shadow parts among them turn the answer to false unless
  // configuration occurrence data is present too.
  const bool imported = IsPresent(vornug::ClassNameOf(vornug::Kind::OCCEntityOccurence, v)) &&
                        (!IsPresent(vornug::ClassNameOf(vornug::Kind::OccShadowPart, v)) ||
                         IsPresent(vornug::ClassNameOf(vornug::Kind::ConfigPartOccData, v)));
  // Goes back to the record manager whatever was current before, so callers must start from that
  // section.
  SwitchSection(kRecordManager);
  return imported;
}

// Step with the record-manager section current.
void VORNUgDataReader::ApplyDrawingDocumentType(VORNString& type, bool hasInstances) {
  const int v = GetVersion();
  if (!IsPresent(vornug::ClassNameOf(vornug::Kind::DrawingSheetNumber, v))) return;
  const int allowed = VORNOptionUtils::GetIntValue(VORNUgOption::_pAllowDrawingAsDocumentType);
  // With this variable set, an option value of 1 leaves the type alone, and the drawing data flag
  // is set whether or not the type changes.
  if (VORNEnvironment::IsSet("VORNEnableNXDrawings")) {
    if (allowed == 2 && AreViewsImportedFromExtPRTFile()) type = "Drawing";
    drawingData_ = true;
  } else if (allowed == 2) {
    if (AreViewsImportedFromExtPRTFile()) type = "Drawing";
  } else if (allowed == 1) {
    const bool facets = IsPresent(vornug::ClassNameOf(vornug::Kind::FacetJTBody, v));
    // Without instances and facet bodies the drawing replaces the type; with either, it is added
    // to it, so "Assembly" becomes "Assembly+Drawing".
    type = !hasInstances && !facets ? VORNString("Drawing") : type + VORNString("+Drawing");
  }
}
