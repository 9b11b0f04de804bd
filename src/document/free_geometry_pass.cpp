// The free-geometry pass: the part's free points, curves, coordinate systems, datum axes and datum planes become
// document bodies, each through the entity filter and the reference-set filter of the configuration asked for.

#include <set>
#include <string_view>

#include "document/document_text.h"
#include "document/entity_filter.h"
#include "platform/base/options.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document_contents.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/views.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/reader/data_reader.h"

namespace {

// Files with a version index of 25 or less have their "REP" entries passed over when reference
// sets are compared; from 26 on "REP" counts like other names.
constexpr int kVersionOfRepSets = 26;
// The start of a view's class name, and of the name of a curve that a flat-pattern export made (left out). Held as
// string views, so that their lengths are not counted again for every curve.
constexpr std::u16string_view kViewClassPrefix = u"UGS::VIEW";
constexpr std::u16string_view kFlatPatternPrefix = u"Flat Pattern Export";

// An option that does not exist counts as off.
bool OptionIsOn(const std::shared_ptr<VORNOption>& option) { return option && VORNOptionUtils::GetBoolValue(option); }

// No reference set, or "None": every entity passes on the entity filter alone.
bool IsOpen(const VORNString& name) { return name.IsEmpty() || vornug::EqualsIgnoringCase(name, "None"); }

// Used for points and axes. Unlike IsEntityRefered it takes no version and so makes no exception
// for "REP".
bool ListsName(const VORNUgDrawingEntity& entity, const VORNString& name) {
  for (int i = 0; i < entity.GetNumberOfReferenceSets(); ++i) {
    if (vornug::EqualsIgnoringCase(entity.GetReferenceSetNameAt(i), name.ToUtf8())) return true;
  }
  return false;
}

// The views that curves name. The curves of one view follow one another, so the last view asked for is kept and not
// looked up again for the next curve.
class CurveViews {
 public:
  explicit CurveViews(const VORNUgDataReader& reader) : reader_(reader) {}

  // The view a record names by its view object id, or else the first view among its attribute links.
  const VORNUg_ModelView* Of(const VORNUgDrawingEntity& entity) {
    // A view object id of 1 or more settles the matter: if that record is no view the answer is
    // null, and the attribute links are not tried.
    if (entity.GetViewObjectId() >= 1) return At(entity.GetViewObjectId());
    for (const int link : entity.GetAttribLinks()) {
      if (const VORNUg_ModelView* view = At(link)) return view;
    }
    return nullptr;
  }

 private:
  const VORNUg_ModelView* At(int id) {
    // A null answer is remembered as well, so an id that is no view is not looked up again for the
    // next curve. asked_ is needed because lastId_ starts at 0, which an attribute link could also
    // hold.
    if (asked_ && id == lastId_) return lastView_;
    asked_ = true;
    lastId_ = id;
    // Cleared before the lookups, so that the early returns below leave null as the remembered
    // answer for this id.
    lastView_ = nullptr;
    VORNUgReadBaseEntityHandle record;
    if (!reader_.GetEntityHandlefromObjectMap(id, record) || !record) return nullptr;
    if (!record->GetClassNameW().Utf16().starts_with(kViewClassPrefix)) return nullptr;
    // The reader keeps the record for as long as the pass runs.
    lastView_ = dynamic_cast<const VORNUg_ModelView*>(record.Get());
    return lastView_;
  }

  // Held by reference, and lastView_ points into the reader's records, so the reader has to
  // outlive this object. ProcessFreeCurves makes one per pass as a local.
  const VORNUgDataReader& reader_;
  bool asked_ = false;
  int lastId_ = 0;
  const VORNUg_ModelView* lastView_ = nullptr;
};

// The curves of drawing views stay on their sheets unless 2-D drawing sheets are translated.
bool IsDrawingViewCurve(CurveViews& views, const VORNUgDrawingEntity& curve) {
  // Tested first, so that no view is looked up when sheets are translated.
  if (OptionIsOn(VORNUgOption::_pTranslate2DDrawingSheet)) return false;
  const VORNUg_ModelView* view = views.Of(curve);
  return view && view->IsDrawingView();
}

}  // namespace

bool VORNUgDocumentContents::IsEntityRefered(VORNUgDrawingEntity*& entity, int versionIndex, int referenceSetCount,
                                             VORNString& name) const {
  if (!entity || referenceSetCount == 0) return false;
  for (int i = 0; i < referenceSetCount; ++i) {
    const VORNString set = entity->GetReferenceSetNameAt(i);
    // With version index 25 an entity listed only under "REP" is not found even when "REP" is the
    // name asked for; with 26 it is.
    if (versionIndex < kVersionOfRepSets && vornug::EqualsIgnoringCase(set, "REP")) continue;
    if (vornug::EqualsIgnoringCase(set, name.ToUtf8())) return true;
  }
  return false;
}

VORNResult VORNUgDocumentContents::ProcessFreePoints(const VORNUgDataReader& reader, const VORNString& set) {
  if (!OptionIsOn(VORNUgOption::ReadFreePoint) || reader.GetFreePoints().empty()) return kVORNNothingToDo;
  // The ids of the points that belong to reference point features. They decide below which list a
  // point goes to.
  std::set<int> referencePointIds;
  reader.GetRefPointFeatures(referencePointIds);
  const bool host = VORNQ7System::IsActivated();
  const vornug::EntityFilter filter;
  for (const VORNUgFreePointHandle& point : reader.GetFreePoints()) {
    if (!point || !filter.Reads(*point) || point->GetConstructionGeomFlag()) continue;
    if (!IsOpen(set) && !ListsName(*point, set)) continue;
    const VORNUgBodyHandle body(new VORNUgWireBody(VORNUgDrawingEntityHandle(point.Get())));
    const bool referencePoint = referencePointIds.contains(point->GetEntityId());
    // With host and VADO workflow both on, a point of a reference point feature becomes a
    // reference point. With the host alone all points go to solids_. Without the host such a point
    // becomes a reference point unless partAsAssembly_ is set. GetNoOfReferencePoints and
    // GetReferencePointBodyAt rely on this same split, so a change here has to be made there too.
    const bool asReference = IsVADOImportWorkFlow() && host ? referencePoint
                                                            : !host && !partAsAssembly_ && referencePoint;
    (asReference ? referencePoints_ : solids_).push_back(body);
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::ProcessFreeCurves(const VORNUgDataReader& reader, const VORNString& set) {
  const VORNDynamicArray<VORNUgDrawingEntityHandle>& curves = reader.GetFreeCurves();
  if (curves.empty()) return kVORNNothingToDo;
  VORNResult result = kVORNSuccess;
  const vornug::EntityFilter filter;
  CurveViews views(reader);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const VORNUgDrawingEntityHandle& curve = curves[i];
    if (!curve) continue;
    VORNString name;
    curve->GetAttribName(name);
    // This comes before the construction test, so a flat-pattern curve is not parked either and
    // cannot come back in a later call.
    if (name.Utf16().starts_with(kFlatPatternPrefix)) continue;
    // Construction curves are set aside without a filter or set test. ProcessFreeGeometries turns
    // them into bodies in a later call, once their flags allow it.
    if (curve->GetConstructionGeomFlag()) {
      freeCurveEntities_.push_back(curve);
      continue;
    }
    if (IsDrawingViewCurve(views, *curve)) continue;
    if (curve->GetEntityType() != VORNUG_ENTITY_CSYSTEM) {
      VORNUgDrawingEntity* entity = curve.Get();
      // The entity filter counts only while no set is named. With a named set, being listed in it
      // is enough, so a blanked curve that lists the set is still taken. name has served its
      // purpose by now and is reused, because IsEntityRefered wants a string it may write to.
      const bool taken = (filter.Reads(*curve) && IsOpen(set)) ||
                         (!set.IsEmpty() && entity->GetNumberOfReferenceSets() > 0 &&
                          IsEntityRefered(entity, reader.GetVersion(), entity->GetNumberOfReferenceSets(), name = set));
      if (taken) result = AddFreeCurve(curves, static_cast<int>(i));
      continue;
    }
    bool active = false;
    if (const auto* system = dynamic_cast<const VORNUgCSystem*>(curve.Get())) system->IsActive(active);
    // An active coordinate system gets past the entity filter, for example when its layer is not
    // visible; an inactive one has to pass it.
    if (!active && !filter.Reads(*curve)) continue;
    if (IsOpen(set) || (!set.IsEmpty() && curve->GetNumberOfReferenceSets() > 0)) {
      coordinateSystems_.push_back(VORNUgBodyHandle(new VORNUgWireBody(curve)));
    }
  }
  return result;
}

VORNResult VORNUgDocumentContents::ProcessReferenceAxis(const VORNUgDataReader& reader, const VORNString& set) {
  if (reader.GetReferenceAxis().empty()) return kVORNNothingToDo;
  for (const VORNUgDrawingEntityHandle& axis : reader.GetReferenceAxis()) {
    if (!axis || axis->GetConstructionGeomFlag()) continue;
    if (!IsOpen(set) && !ListsName(*axis, set)) continue;
    const VORNUgBodyHandle body(new VORNUgWireBody(axis));
    // Axes do not go through EntityFilter: the show state is asked of the finished body, which is
    // why it is made first. A body that is not filed goes away with its handle.
    if (body->GetShow() || OptionIsOn(VORNUgOption::_pTranslateHiddenEntities)) AddBody(body.Get());
  }
  return kVORNSuccess;
}

// Each plane has to pass both the entity filter and the set test, whereas a curve listed in a
// named set skips the filter. If there are datum planes but none passes, the result is a failure;
// ProcessReferencePlanes reports success in the same case.
VORNResult VORNUgDocumentContents::ProcessFreeSurfaces(const VORNUgDataReader& reader, const VORNString& set) {
  if (reader.GetDatumPlanes().empty()) return kVORNNothingToDo;
  bool last = false;
  const vornug::EntityFilter filter;
  for (VORNUgDrawingEntityHandle plane : reader.GetDatumPlanes()) {
    if (!plane || !filter.Reads(*plane)) continue;
    VORNUgDrawingEntity* entity = plane.Get();
    // A copy, because set is const and IsEntityRefered takes its name by a non-const reference.
    VORNString name = set;
    if (!IsOpen(set) && (set.IsEmpty() || entity->GetNumberOfReferenceSets() == 0 ||
                         !IsEntityRefered(entity, reader.GetVersion(), entity->GetNumberOfReferenceSets(), name))) {
      continue;
    }
    const VORNUgBodyHandle body(new VORNUgSurfaceBody(plane));
    last = AddBody(body.Get());
  }
  return last ? kVORNSuccess : kVORNFailure;
}

// Keeps the datum planes themselves and makes no body; GetAssemblySurfaceBody builds one from them
// on request. The tests are those of ProcessFreeSurfaces, plus one on the entity type.
VORNResult VORNUgDocumentContents::ProcessReferencePlanes(const VORNUgDataReader& reader, const VORNString& set) {
  if (reader.GetDatumPlanes().empty()) return kVORNNothingToDo;
  const vornug::EntityFilter filter;
  for (const VORNUgDrawingEntityHandle& plane : reader.GetDatumPlanes()) {
    if (!plane || !filter.Reads(*plane) || plane->GetEntityType() != VORNUG_ENTITY_DATUM_PLANE) continue;
    VORNUgDrawingEntity* entity = plane.Get();
    VORNString name = set;
    if (!IsOpen(set) && (set.IsEmpty() || entity->GetNumberOfReferenceSets() == 0 ||
                         !IsEntityRefered(entity, reader.GetVersion(), entity->GetNumberOfReferenceSets(), name))) {
      continue;
    }
    if (auto* datum = dynamic_cast<VORNUgDPlane*>(entity)) referencePlanes_.push_back(VORNUgDPlaneHandle(datum));
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::ProcessFreeGeometries(VORNUgDataReader*& reader) {
  if (!reader) return kVORNFailure;
  VORNResult result = kVORNSuccess;
  if (freeGeometryProcessed_) {
    // Later calls take the construction curves that a caller has released since.
    for (std::size_t i = 0; i < freeCurveEntities_.size();) {
      VORNUgDrawingEntityHandle& curve = freeCurveEntities_[i];
      // A parked curve is ready when its construction flag has been cleared and its
      // to-be-translated flag set. The index moves on only past a curve that stays, because taking
      // one shifts the rest down: once entry 1 is erased, the old entry 2 stands at 1.
      if (!curve || curve->GetConstructionGeomFlag() || !curve->GetToBeTranslatedFlag()) {
        ++i;
        continue;
      }
      // Clearing the flag uses up the request.
      curve->SetToBeTranslatedFlag(false);
      // The body must be made before the erase, since curve refers to the vector element that the
      // erase removes.
      solids_.push_back(VORNUgBodyHandle(new VORNUgWireBody(curve)));
      freeCurveEntities_.erase(freeCurveEntities_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
  }
  // Set before the passes run, so a pass that fails is not repeated by a later call and nothing is
  // filed twice. A null reader returned earlier and does not use up the first run.
  freeGeometryProcessed_ = true;
  VORNString set;
  // set starts out empty, so without the configuration option no reference set restricts the
  // passes.
  GetCompReferenceName(*reader, set);
  // Each pass runs whatever the earlier ones returned. Their order shows in the indexes: in
  // solids_ the free points stand before the free curves.
  result &= ProcessFreePoints(*reader, set);
  result &= ProcessFreeCurves(*reader, set);
  result &= ProcessReferenceAxis(*reader, set);
  const bool host = VORNQ7System::IsActivated();
  // Datum planes take one route at most, so that none is filed twice. Host with VADO workflow, or
  // the work-plane option with partAsAssembly_ off and system type 0, keeps them as reference
  // planes. Otherwise the host or partAsAssembly_ turns them into surface bodies. With no host,
  // the option off and partAsAssembly_ false, they are not taken.
  if (IsVADOImportWorkFlow() && host) {
    result &= ProcessReferencePlanes(*reader, set);
  } else if (OptionIsOn(VORNUgOption::TranslateWorkPlanes) && !partAsAssembly_ && VORNQ7System::GetSystemType() == 0) {
    result &= ProcessReferencePlanes(*reader, set);
  } else if (host || partAsAssembly_) {
    result &= ProcessFreeSurfaces(*reader, set);
  }
  return result;
}
