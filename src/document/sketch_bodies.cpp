// The sketch bodies the exporters ask for: the part's free curves and points as wire bodies, and the curves and the
// visual PMI a drawing view shows.

#include "vornug/document/document_contents.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/reader/data_reader.h"

namespace {

// A wire or point body that is no coordinate system.
VORNUgWireBody* SketchBody(VORNUgBody* body) {
  // A null body or one of another class gives null from the cast, so callers can pass what they
  // hold without a test of their own.
  auto* wire = dynamic_cast<VORNUgWireBody*>(body);
  if (!wire || wire->IsWCSBody() || !(wire->IsWireBody() || wire->IsVertexBody())) return nullptr;
  return wire;
}

}  // namespace

// Appends to `out`. Free geometry that is not yet processed is read first, because the loop finds
// only what is already in `solids_`; if that step fails, `out` is left as it was.
VORNResult VORNUgDocumentContents::ProcessAndGetSketchBodies(std::vector<VORNUgWireBodyHandle>& out) {
  VORNResult result = kVORNSuccess;
  if (!freeGeometryProcessed_) {
    VORNUgDataReader* reader = GetReader();
    if (!reader) return kVORNFailure;
    reader->ProcessFreeCurves();
    result &= ProcessFreeGeometries(reader);
  }
  if (result.IsFailure()) return result;
  // Room for the case that each solid passes the filter: 2 bodies already in `out` and 5 solids
  // reserve 7.
  out.reserve(out.size() + solids_.size());
  for (const VORNUgBodyHandle& body : solids_) {
    if (VORNUgWireBody* wire = SketchBody(body.Get())) out.emplace_back(wire);
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::ProcessAndGetSketchBodiesForDrwView(VORNUg_ModelView* view,
                                                                       std::vector<VORNUgWireBodyHandle>& out) {
  VORNUgDataReader* reader = GetReader();
  if (!reader) return kVORNFailure;
  VORNDynamicArray<VORNUgDrawingEntity*> curves;
  // The result is held back until the curves that did arrive have been wrapped, so `out` can grow
  // even when a failure is returned.
  const VORNResult result = reader->ProcessAndGetDrwViewGeometry(view, curves);
  for (VORNUgDrawingEntity* curve : curves) {
    if (!curve) continue;
    // Each call wraps the curves anew and does not add them to `solids_`.
    const VORNUgWireBodyHandle body(new VORNUgWireBody(VORNUgDrawingEntityHandle(curve)));
    if (SketchBody(body.Get())) out.push_back(body);
  }
  return result;
}

// Passes the reader's result on unchanged; only a missing reader is decided here.
VORNResult VORNUgDocumentContents::ProcessAndGetPMIBodiesForDrwView(VORNUg_ModelView* view,
                                                                    VORNDynamicArray<VORNUgVisualPMIEntityHandle>& out) {
  VORNUgDataReader* reader = GetReader();
  if (!reader) return kVORNFailure;
  return reader->ProcessAndGetDrwViewPMIs(view, out);
}
