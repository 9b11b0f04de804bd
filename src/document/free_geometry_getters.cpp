// The document's free surfaces, reference planes and reference points, and the getters that forward to a reader for
// the part's views, cameras, drawings and visual PMI.

#include "document/document_text.h"
#include "document/entity_filter.h"
#include "platform/base/options.h"
#include "platform/document/brep_exporter.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document_contents.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/views.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace {

// Checks the bounds alone: an entry in range can still be a null handle.
template <class T>
bool InRange(int i, const VORNDynamicArray<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

// index counts within curves and not within the document, so curve 5 may well become solid 0. No
// filter is applied here; ProcessFreeCurves decides before it calls.
VORNResult VORNUgDocumentContents::AddFreeCurve(const VORNDynamicArray<VORNUgDrawingEntityHandle>& curves, int index) {
  // An index outside the array names no curve: nothing is made.
  if (!InRange(index, curves)) return kVORNFailure;
  solids_.push_back(VORNUgBodyHandle(new VORNUgWireBody(curves[static_cast<std::size_t>(index)])));
  return kVORNSuccess;
}

// Reads both filter options again on each call. The passes over many entities make one
// EntityFilter and reuse it instead. A null entity is refused before it would be dereferenced.
bool VORNUgDocumentContents::IsEntityToRead(const VORNUgDrawingEntityHandle& entity) const {
  return entity && vornug::EntityFilter().Reads(*entity);
}

VORNResult VORNUgDocumentContents::GetSurfaceAt(int i, Gk_BaseSurface3Handle& surface) const {
  if (!InRange(i, freeSurfaces_)) return kVORNFailure;
  auto* body = dynamic_cast<VORNUgSurfaceBody*>(freeSurfaces_[static_cast<std::size_t>(i)].Get());
  if (!body) return kVORNFailure;
  // The surface is fetched into a local handle, so the caller's surface is replaced only when
  // there is one to give.
  Gk_BaseSurface3Handle made;
  body->GetSurface(made);
  if (!made) return kVORNFailure;
  surface = made;
  return kVORNSuccess;
}

// Zero does not mean that the part has no datum planes: ProcessFreeGeometries may have filed them
// as surface bodies in freeSurfaces_, or not taken them, depending on the mode.
VORNResult VORNUgDocumentContents::GetNoOfReferencePlanes(int& n) {
  n = static_cast<int>(referencePlanes_.size());
  return n >= 1 ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgDocumentContents::GetReferencePlaneAt(int i, VORNUgDPlane*& plane) const {
  if (!InRange(i, referencePlanes_) || !referencePlanes_[static_cast<std::size_t>(i)]) return kVORNFailure;
  plane = referencePlanes_[static_cast<std::size_t>(i)].Get();
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::GetAssemblySurfaceBody(const int& i, VORNUgBodyHandle& body) const {
  if (!InRange(i, referencePlanes_)) return kVORNFailure;
  VORNUgDrawingEntityHandle plane(referencePlanes_[static_cast<std::size_t>(i)].Get());
  // Each call makes a new body that the document does not keep, so asking twice for the same index
  // gives two bodies over one plane.
  body = VORNUgBodyHandle(new VORNUgSurfaceBody(plane));
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::GetNoOfReferencePoints(int& n) {
  // In this mode ProcessFreePoints puts all points among the solids, so none are counted here, and
  // an index for GetReferencePointBodyAt runs over solids_. Unlike the counts of surfaces and
  // planes, zero is a success.
  const bool hidden = VORNQ7System::IsActivated() && !IsVADOImportWorkFlow();
  n = hidden ? 0 : static_cast<int>(referencePoints_.size());
  return kVORNSuccess;
}

// Success does not promise a body. An entry that is no vertex body leaves the caller's handle as
// it was, so the caller should pass an empty handle and test it afterwards. Despite being const,
// the call fires an event each time a point with a drawing entity is fetched, so fetching the same
// index twice announces it twice.
VORNResult VORNUgDocumentContents::GetReferencePointBodyAt(const int& i, VORNUgWireBodyHandle& body) const {
  const bool host = VORNQ7System::IsActivated();
  // Under the framework's host without the VADO workflow the points were filed with the solids.
  const VORNDynamicArray<VORNUgBodyHandle>& list = host && !IsVADOImportWorkFlow() ? solids_ : referencePoints_;
  if (!InRange(i, list)) return kVORNFailure;
  VORNUgBody* element = list[static_cast<std::size_t>(i)].Get();
  // solids_ mixes points with curves and solid bodies, so the kind has to be checked before the
  // body is used as a point.
  auto* wire = element && element->IsVertexBody() ? dynamic_cast<VORNUgWireBody*>(element) : nullptr;
  // Only the body found here is announced, never one the caller passed in.
  if (!wire) return kVORNSuccess;
  body = VORNUgWireBodyHandle(wire);
  VORNUgDrawingEntity* entity = nullptr;
  VORNUgVertex* vertex = nullptr;
  // A point without a drawing entity is still handed out, but there is no source to name in the
  // event, so none is fired.
  if (wire->GetDotVertexEntitiesAt(0, entity, vertex) != kVORNSuccess || !entity) return kVORNSuccess;
  VORNExportRepresentation* rep = nullptr;
  GetExportRep(VORNRepType(VORNRepType::kBRep), rep);
  const VORNIdentifier target(rep, "VORNUgBody", wire, "VORNUgBody");
  const VORNIdentifier source(rep, "VORNUgReadBaseEntity", entity, "VORNUgReadBaseEntity");
  VORNEndProcessEntityEvent::Fire(kVORNSuccess, source, target, true, true);
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::GetBodiesIDForVisualization(VORNHashMap<int, int>& map) {
  const VORNUgDataReader* reader = GetDataReader(VORNString());
  return reader ? reader->GetBodiesIDForVisualization(map) : kVORNFailure;
}

VORNResult VORNUgDocumentContents::GetCameras(VORNDynamicArray<VORNUg_CameraHandle>& cameras) {
  const VORNUgDataReader* reader = GetDataReader(VORNString());
  return reader ? reader->GetCameras(cameras) : kVORNFailure;
}

// A component name without a reader of its own falls back to the main reader, so the views can be
// those of the main part. GetVisualPMIEntityList looks its reader up in the same way.
VORNResult VORNUgDocumentContents::GetModelViews(const VORNString& component,
                                                 VORNDynamicArray<VORNUg_ModelViewHandle>& views) {
  const VORNUgDataReader* reader = GetDataReader(component);
  return reader ? reader->GetModelViews(views) : kVORNFailure;
}

VORNResult VORNUgDocumentContents::GetVisualPMIEntityList(const VORNString& component, bool flag,
                                                          VORNDynamicArray<VORNUgVisualPMIEntityHandle>& entities,
                                                          VORNHashMap<int, VORNUgAnnotationViewHandle>& views) {
  VORNUgDataReader* reader = GetDataReader(component);
  return reader ? reader->ProcessVisualPMI(flag, entities, views) : kVORNFailure;
}

// A missing reader and a part without sheets look the same to the caller: both give an empty list.
VORNDynamicArray<VORNUgDrawingSheetHandle> VORNUgDocumentContents::GetDrawingSheets() const {
  const VORNUgDataReader* reader = GetReader();
  return reader ? reader->GetDrawingSheets() : VORNDynamicArray<VORNUgDrawingSheetHandle>();
}

VORNResult VORNUgDocumentContents::GetUGDrawingExternalLinks(std::vector<VORNString>& paths) const {
  VORNString type;
  GetDocumentType(type);
  VORNUgDataReader* reader = GetReader();
  // The type must be "Drawing" as a whole, apart from case, so "Part+Drawing" fails here.
  if (!reader || !vornug::EqualsIgnoringCase(type, "Drawing")) return kVORNFailure;
  return reader->GetDrawingExternalLinks(paths);
}

void VORNUgDocumentContents::GetComponentNameStoragePath(VORNFilePath& path) {
  // Without such a reader path stays as the caller passed it, and nothing else reports that.
  if (const VORNUgDataReader* reader = GetComponentNameReader()) path = reader->GetFilePath();
}
