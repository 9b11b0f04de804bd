// Model views, cameras and layout caches.

#include "geometry/view_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <typeinfo>

#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "platform/base/options.h"
#include "reader/filing_context.h"
#include "vornug/geometry/free_point.h"
#include "vornug/engine/options.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// The standard view names stand behind a prefix.
VORNString ViewName(const VORNString& stored, bool keepRest) {
  static const std::pair<VORNString, VORNString> kStandard[] = {{"TFR-TRI", "Trimetric"}, {"TFR-ISO", "Isometric"}};
  for (const auto& [prefix, name] : kStandard) {
    if (stored.StartsWith(prefix)) return keepRest ? name + stored.Mid(prefix.Length()) : name;
  }
  return stored;
}

// The decimal digits of an id, which are ASCII: each byte is its UTF-16 unit.
VORNString DecimalText(int value) {
  std::array<char, 16> digits{};
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return VORNString(std::u16string(digits.data(), end));
}

// The text of a name holder, read in place from a plain string holder; `copy` holds it for any other.
const VORNString& TextOf(const VORNUgReadUtilClass& area, VORNString& copy) {
  if (typeid(area) == typeid(VORNUgReadUtilString)) return static_cast<const VORNUgReadUtilString&>(area).Text();
  copy = area.GetString();
  return copy;
}

// The head of a view or camera: its record header and attribute data, its ids and its filing under the object.
// The id is the decimal text of the record-manager id; empty when the object has none. `ids` receives the header's
// attribute ids.
VORNString ReadViewHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& entity,
                        VORNDynamicArray<short>& ids) {
  entity.SetEntityPosition(in.object());
  ReadAttribIndexArray(in, ids);
  // A view's attributes (its name, scale, letter) are the view's, not the part's properties.
  ReadAttribIndexArrayDataOfOwnAttributes(in, context.HeadTables(), ids, &entity);
  VORNString id;
  if (context.IsValidObjectLink(in.object())) {
    const int rmId = context.RmObjectId(in.object());
    entity.SetEntityId(rmId);
    id = DecimalText(rmId);
  }
  context.File(in.object(), &entity);
  return id;
}

// The projection Char: 1 a conic camera, whose view angle comes from the magnification and the distance d; 0 a
// cylindric one; other values leave the type.
void TakeProjection(VORNUg_Camera& camera, int projection, double d) {
  if (projection == 1) {
    camera.SetCameraType(ConicCameraType());
    // A magnification of 0 gives no angle.
    const double span = camera.GetMagnification() * d;
    if (std::fabs(d) > 0.0 && std::isfinite(span) && span != 0.0) {
      camera.SetViewAngle(std::atan(2.0 / span) * 180.0 / std::numbers::pi);
    }
  } else if (projection == 0) {
    camera.SetCameraType(CylindricCameraType());
  }
}

// A list after a flag: Int n, then n items.
template <class Item>
void FlaggedList(RecordCursor& in, int minBytes, const Item& item) {
  if (in.u8() != 1) return;
  for (int n = in.count(minBytes); n > 0 && !in.ended(); --n) item();
}

// A string after a kind Char, when the kind is 3.
void KindString(RecordCursor& in) {
  if (in.u8() == 3) in.text();
}

// The fields of a modelling view after its kind class; the link of its camera, or none when the record does not
// follow the layout.
bool ReadModellingView(RecordCursor& in, int& cameraId) {
  if (ClassIs(in, in.i16(), Kind::ViewParametric)) in.skip(5 * Double, from(30)(Double));
  if (!ClassIs(in, in.i16(), Kind::ViewPerspectiveRelative)) return false;
  in.skip(3 * Double, Char, Int, Short, 4 * Int, 7 * Short, from(40)(Char), from(44)(Char), Char, Char);
  in.skip(6 * Double, before(36)(2 * Double));
  FlaggedList(in, 2, [&] {
    if (!ClassIs(in, in.i16(), Kind::ViewLWShadingData)) return;
    in.skip(8 * Double);
    KindString(in);
    in.skip(from(30)(Short), 5 * Int, Char, from(40)(Char));
  });
  in.skip(4 * Short, Int);
  FlaggedList(in, 1, [&] { in.link(); });
  FlaggedList(in, 1, [&] { in.link(); });
  if (ClassIs(in, in.i16(), Kind::ViewReflectionData)) {
    in.skip(4 * Double);
    KindString(in);
    in.skip(Int);
  }
  cameraId = in.link(true).index();
  return true;
}

// The PMI record kinds a view shows.
bool IsPMIRecord(const VORNUgReadBaseEntity& record) {
  switch (record.GetEntityType()) {
    case VORNUG_ENTITY_PMI_ATTRIBUTE:
    case VORNUG_ENTITY_PMI_LABEL:
    case VORNUG_ENTITY_DIMENSION:
    case VORNUG_ENTITY_FCF:
    case VORNUG_ENTITY_NOTE:
    case VORNUG_ENTITY_COMBINED_INSTANCE:
    case VORNUG_ENTITY_USER_SYMBOL:
      return true;
    default:
      return false;
  }
}

bool HasVisualBuilder(const VORNUgReadBaseEntity& record) {
  VORNUgVisualPMIEntityBase* builder = nullptr;
  record.GetVisualPMI(builder);
  return builder != nullptr;
}

// A PMI record of a kind a view shows, with a visual builder.
bool IsShownPMIRecord(const VORNUgReadBaseEntity& record) { return IsPMIRecord(record) && HasVisualBuilder(record); }

bool HiddenEntitiesTranslated() {
  const auto& option = VORNUgOption::_pTranslateHiddenEntities;
  return option && VORNOptionUtils::GetBoolValue(option);
}

VORNString ClassOfObject(const RecordCursor& in, int object) {
  return in.catalog() ? in.catalog()->ClassNameOfObject(object) : VORNString();
}

// A holder that a walk made refers to its class name in the class-name table: the same entry is the same name, and
// only another is compared by its text.
bool Named(const VORNUgReadUtilClass& area, const VORNString& className) {
  const VORNString& name = area.Name();
  return &name == &className || name == className;
}

// The first int of a holder, read in place; none when it holds no ints. A one-link area's holder is a plain int
// holder, which its exact type tells without a search of the class tree.
std::optional<int> FirstInt(const VORNUgReadUtilClass& area) {
  const VORNDynamicArray<int>* ints = nullptr;
  if (typeid(area) == typeid(VORNUgReadUtilIntArray)) {
    ints = &static_cast<const VORNUgReadUtilIntArray&>(area).Ints();
  } else if (const auto* holder = dynamic_cast<const VORNUgReadUtilIntArray*>(&area)) {
    ints = &holder->Ints();
  } else if (const auto* mixed = dynamic_cast<const VORNUgReadUtilDoubleAndIntArray*>(&area)) {
    ints = &mixed->Ints();
  }
  if (!ints || ints->empty()) return std::nullopt;
  return ints->front();
}

// The first ints of the one-link record areas of a record that are positive.
VORNDynamicArray<int> PositiveOneLinks(const VORNUgReadBaseEntity& record, int version) {
  const VORNString& oneLink = ClassNameOf(Kind::OneLinkRecordArea, version);
  VORNDynamicArray<int> links;
  for (const VORNUgReadUtilClassHandle& area : record.UtilClasses()) {
    if (!area || !Named(*area, oneLink)) continue;
    if (const std::optional<int> link = FirstInt(*area); link && *link > 0) links.push_back(*link);
  }
  return links;
}

// The fields of a view record after its record areas; the kind decides whether the view is a modelling view.
enum class ViewKind { Modelling, Drawing, Unknown };

ViewKind ReadViewRecord(RecordCursor& in, int& cameraId) {
  in.skip(4 * Short);
  std::int16_t colour = 0, layer = 0, status = 0;
  ReadStandardData(in, colour, layer, status);
  in.skip(10 * Double);
  FlaggedList(in, 1, [&] { in.u32(); });
  const int kind = in.i16();
  if (ClassIsAny(in, kind, {Kind::ViewCanned, Kind::ViewModeling, Kind::LightweightSectionView,
                            Kind::ViewUserPredefined})) {
    return ReadModellingView(in, cameraId) ? ViewKind::Modelling : ViewKind::Unknown;
  }
  if (ClassIsAny(in, kind, {Kind::DrawingViewSheet, Kind::DrawingViewImported, Kind::DrawingViewOrthographic,
                            Kind::DrawingViewSection, Kind::DrawingViewDetail, Kind::DrawingViewAuxiliary})) {
    return ViewKind::Drawing;
  }
  return ViewKind::Unknown;
}

void ReadModelView(FilingContext& context, GeometryTables& tables, RecordCursor& in, ViewWalk& walk) {
  // The record object only reads: the holder it fills is what is kept.
  const VORNUgModelView record(context, in, tables, &walk);
  const VORNUg_ModelViewHandle view = record.GetModel_View();
  tables.views.push_back(view);
  if (record.IsValid() && !view->IsDrawingView()) tables.modelViews.push_back(view);
}

void ReadCamera(FilingContext& context, GeometryTables& tables, RecordCursor& in, ViewWalk& walk) {
  const VORNUgCamera record(context, in, &walk);
  if (record.IsValid()) tables.cameras.push_back(record.GetCamera());
}

}  // namespace

// Views.

bool ToleranceFeatureClasses::Is(const FilingContext& context, const VORNString& className) {
  for (const auto& [name, is] : known_) {
    if (name == className) return is;
  }
  const bool is = context.IsTolFeatTypeClass(className);
  // A part's views link to a few classes; past that many the search would cost more than the test.
  constexpr std::size_t kMostKept = 32;
  if (known_.size() < kMostKept) known_.emplace_back(className, is);
  return is;
}

VORNUgModelView::VORNUgModelView(FilingContext& context, RecordCursor& in, const GeometryTables& tables,
                                 ViewWalk* walk)
    : view_(new VORNUg_ModelView(in.className())), walk_(walk) {
  SetPosition(in.object());
  view_->SetDataReader(&context.HolderReader());
  VORNDynamicArray<short> ownIds;
  if (RestoreFrom(context, in, tables, walk ? walk->ids : ownIds) != kVORNSuccess) SetValid(false);
}

VORNResult VORNUgModelView::RestoreFrom(FilingContext& context, RecordCursor& in, const GeometryTables& tables,
                                        VORNDynamicArray<short>& ids) {
  view_->SetViewID(ReadViewHead(context, in, *view_, ids));
  ReadRecordAreas(context, in, tables);
  view_->SetDrawingEntities(lines_);
  AddPMIEntities(in);
  int cameraId = -1;
  const ViewKind kind = ReadViewRecord(in, cameraId);
  view_->SetAttachedCameraID(cameraId);
  if (kind == ViewKind::Drawing) view_->SetIsDrawingView(true);
  return kind == ViewKind::Modelling ? kVORNSuccess : kVORNFailure;
}

void VORNUgModelView::ReadRecordAreas(FilingContext& context, RecordCursor& in, const GeometryTables& tables) {
  const VORNString& oneLink = ClassNameOf(Kind::OneLinkRecordArea, in.version());
  const VORNString& name = ClassNameOf(Kind::NAMREC, in.version());
  for (const VORNUgReadUtilClassHandle& area : view_->UtilClasses()) {
    if (!area) continue;
    if (Named(*area, name)) {
      VORNString copy;
      view_->SetViewName(ViewName(TextOf(*area, copy), false));
    } else if (Named(*area, oneLink)) {
      if (const std::optional<int> link = FirstInt(*area)) TakeOneLink(context, in, tables, *link);
    }
  }
}

namespace {

// The linked object is a record of any of the kinds.
bool IsAnyOf(const RecordCursor& in, const Link& target, std::span<const Kind> kinds) {
  return target.isObject() && in.catalog() && in.catalog()->IsOfAnyKind(target.index(), kinds);
}

// The instance kinds whose links a view's PMI record follows.
constexpr Kind kInstanceKinds[] = {Kind::TOL_FEAT_tolerance_instance, Kind::TOL_FEAT_ident_instance,
                                   Kind::TOL_FEAT_dir_ident_instance};

// The kinds that a view's one-link area takes as they are; a link to any other record is to a PMI record.
constexpr Kind kViewLinkKinds[] = {Kind::Matrix, Kind::UGS_sketch_new_sketch, Kind::ANN_NOTE, Kind::ANN_CLINE_cyl,
                                   Kind::ANN_CLINE_line, Kind::Line, Kind::DraftingDrawingSheet,
                                   Kind::DrawingViewAlignment};
// Those whose records the view takes as lines or notes, by their entity type.
constexpr Kind kLineOrNoteKinds[] = {Kind::ANN_NOTE, Kind::ANN_CLINE_cyl, Kind::ANN_CLINE_line, Kind::Line};

// What a view makes of the record a one-link area links to, which its class decides.
enum class ViewLinkTarget : std::uint8_t {
  PMIRecord,
  ToleranceInstance,
  IdentInstance,
  Matrix,
  Sketch,
  LineOrNote,
  Passed,
};

ViewLinkTarget TargetByKinds(const RecordCursor& in, const Link& target) {
  if (!IsAnyOf(in, target, kViewLinkKinds)) {
    if (!IsAnyOf(in, target, kInstanceKinds)) return ViewLinkTarget::PMIRecord;
    // The other instances are identification instances, of either kind.
    return target.is(Kind::TOL_FEAT_tolerance_instance) ? ViewLinkTarget::ToleranceInstance
                                                        : ViewLinkTarget::IdentInstance;
  }
  if (target.is(Kind::Matrix)) return ViewLinkTarget::Matrix;
  if (target.is(Kind::UGS_sketch_new_sketch)) return ViewLinkTarget::Sketch;
  if (IsAnyOf(in, target, kLineOrNoteKinds)) return ViewLinkTarget::LineOrNote;
  return ViewLinkTarget::Passed;
}

// The views of a part link to thousands of records of a few classes: the catalog keeps the answer by class id.
ViewLinkTarget TargetOf(const RecordCursor& in, const Link& target) {
  const ObjectCatalog* catalog = in.catalog();
  if (!catalog || !target.isObject()) return ViewLinkTarget::PMIRecord;
  const int cls = catalog->ClassIdOfObject(target.index());
  return KeptAnswer<ViewLinkTarget>(catalog->ClassAnswers(ClassQuestion::ViewLinkTarget), cls,
                                    [&] { return TargetByKinds(in, target); });
}

}  // namespace

void VORNUgModelView::TakeOneLink(FilingContext& context, RecordCursor& in, const GeometryTables& tables, int link) {
  const Link target = in.linkTo(link);
  switch (TargetOf(in, target)) {
    // Most links are to PMI records.
    case ViewLinkTarget::PMIRecord: AddShownPMIRecord(context, in, link); break;
    case ViewLinkTarget::ToleranceInstance: AddToleranceInstance(context, in, link); break;
    case ViewLinkTarget::IdentInstance: AddIdentInstance(in, link); break;
    case ViewLinkTarget::Matrix: {
      VORNAffine3D rotation;
      tables.GetAffineMatrix(link, rotation);
      view_->SetRotationMatrix(rotation);
      break;
    }
    case ViewLinkTarget::Sketch: {
      auto* sketch = target.as<VORNUGSkectchNewSketch>();
      view_->SetSketch(sketch);
      break;
    }
    case ViewLinkTarget::LineOrNote: {
      // The record is looked up once and taken as a line from there.
      VORNUgReadBaseEntity* record = context.LinkedRecord(in, link);
      if (!record) return;
      if (record->GetEntityType() == VORNUG_ENTITY_LINE) {
        if (auto* line = dynamic_cast<VORNUgDrawingEntity*>(record)) lines_.push_back(line);
      } else if (record->GetEntityType() == VORNUG_ENTITY_NOTE) {
        AddPMIEntity(link, *record);
      }
      break;
    }
    case ViewLinkTarget::Passed: break;
  }
}

void VORNUgModelView::AddAssociatedPMI(FilingContext& context, RecordCursor& in, int link) {
  switch (TargetOf(in, in.linkTo(link))) {
    case ViewLinkTarget::ToleranceInstance: AddToleranceInstance(context, in, link); break;
    case ViewLinkTarget::IdentInstance: AddIdentInstance(in, link); break;
    default: AddShownPMIRecord(context, in, link); break;
  }
}

void VORNUgModelView::AddShownPMIRecord(FilingContext& context, RecordCursor& in, int link) {
  // Most links are to no PMI record a view shows: the record's kind is looked at before its class name.
  const VORNUgReadBaseEntity* record = context.LinkedRecord(in, link);
  if (record && IsShownPMIRecord(*record) && !IsToleranceFeatureClass(context, ClassOfObject(in, link))) {
    AddPMIEntity(link, *record);
  }
}

void VORNUgModelView::AddToleranceInstance(FilingContext& context, RecordCursor& in, int link) {
  const auto* record = in.linkTo(link).as<VORNUgReadBaseEntity>();
  if (!record) return;
  for (const int feature : PositiveOneLinks(*record, in.version())) {
    const Link f = in.linkTo(feature);
    if (!f.is(Kind::FCF) && !IsToleranceFeatureClass(context, ClassOfObject(in, feature))) continue;
    AddPMIEntity(in, feature);
    AddPMIEntity(link, *record);
  }
}

void VORNUgModelView::AddIdentInstance(RecordCursor& in, int link) {
  const auto* record = in.linkTo(link).as<VORNUgReadBaseEntity>();
  if (!record) return;
  for (const int symbol : PositiveOneLinks(*record, in.version())) {
    if (in.linkTo(symbol).is(Kind::ANN_GDT)) AddPMIEntity(in, symbol);
  }
}

bool VORNUgModelView::IsToleranceFeatureClass(const FilingContext& context, const VORNString& className) {
  return walk_ ? walk_->classes.Is(context, className) : context.IsTolFeatTypeClass(className);
}

void VORNUgModelView::AddPMIEntity(RecordCursor& in, int objectIndex) {
  if (const auto* record = in.linkTo(objectIndex).as<VORNUgReadBaseEntity>()) AddPMIEntity(objectIndex, *record);
}

void VORNUgModelView::AddPMIEntity(int objectIndex, const VORNUgReadBaseEntity& record) {
  if (!IsShownPMIRecord(record)) return;
  if (std::find(pmiObjects_.begin(), pmiObjects_.end(), objectIndex) == pmiObjects_.end()) {
    pmiObjects_.push_back(objectIndex);
  }
}

void VORNUgModelView::AddPMIEntities(RecordCursor& in) {
  const bool hidden = HiddenEntitiesTranslated();
  for (const int index : pmiObjects_) {
    auto* record = in.linkTo(index).as<VORNUgReadBaseEntity>();
    if (!record || (record->IsBlanked() && !hidden)) continue;
    VORNUgReadBaseEntityHandle handle(record);
    view_->AddVisualPMIEntity(handle);
  }
}

// Cameras.

VORNUgCamera::VORNUgCamera(FilingContext& context, RecordCursor& in, ViewWalk* walk)
    : camera_(new VORNUg_Camera(in.className())) {
  SetPosition(in.object());
  VORNDynamicArray<short> ownIds;
  if (RestoreFrom(context, in, walk ? walk->ids : ownIds) != kVORNSuccess) SetValid(false);
}

VORNResult VORNUgCamera::RestoreFrom(FilingContext& context, RecordCursor& in, VORNDynamicArray<short>& ids) {
  camera_->SetCameraID(ReadViewHead(context, in, *camera_, ids));
  const VORNString& name = ClassNameOf(Kind::NAMREC, in.version());
  const VORNString& doubles = ClassNameOf(Kind::DoubleRecordArea, in.version());
  for (const VORNUgReadUtilClassHandle& area : camera_->UtilClasses()) {
    if (!area) continue;
    if (Named(*area, name)) {
      VORNString copy;
      camera_->SetCameraName(ViewName(TextOf(*area, copy), true));
    }
    // One area of nine values is the target matrix, column by column.
    if (!Named(*area, doubles)) continue;
    const auto* values = dynamic_cast<const VORNUgReadUtilDoubleArray*>(area.Get());
    if (values && values->Doubles().size() == 9) {
      const VORNDynamicArray<double>& d = values->Doubles();
      VORNAffine3D m;
      for (int c = 0; c < 3; ++c) m.SetColumn(c, {d[3 * c], d[3 * c + 1], d[3 * c + 2]});
      camera_->SetTargetMatrix(m);
    }
  }
  in.skip(4 * Short, Double);
  camera_->SetMagnification(in.f64());
  camera_->SetFrontClipDistance(in.f64());
  camera_->SetBackClipDistance(in.f64());
  in.skip(2 * Double, from(40)(2 * Double), Short);
  const double d = in.f64();
  TakeProjection(*camera_, in.u8(), d);
  in.skip(2 * Double);
  cameraPointLink_ = in.link(false).index();
  targetPointLink_ = in.link(false).index();
  in.skip(4 * Int);
  in.link(true);
  in.skip(from(40)(Int));
  return ProcessCamera(in);
}

VORNResult VORNUgCamera::ProcessCamera(RecordCursor& in) {
  // The points are free points filed before.
  const auto point = [&in](int link, VORNPoint3D& out) {
    if (const auto* p = in.linkTo(link).as<VORNUgFreePoint>(); p && p->GetData()) out = *p->GetData();
  };
  VORNPoint3D at = camera_->GetTargetPoint();
  point(targetPointLink_, at);
  camera_->SetTargetPoint(at);
  VORNPoint3D from = camera_->GetCameraPoint();
  point(cameraPointLink_, from);
  camera_->SetCameraPoint(from);
  return kVORNSuccess;
}

void ReadModelViews(FilingContext& context, GeometryTables& tables) {
  // Both passes of a parse may ask; the views are read once.
  if (!tables.views.empty()) return;
  const auto count = static_cast<std::size_t>(std::max(context.CountObjects(Kind::View), 0));
  tables.views.reserve(count);
  tables.modelViews.reserve(count);
  ViewWalk walk;
  context.ReadClass(Kind::View, [&](RecordCursor& in, int) { ReadModelView(context, tables, in, walk); });
}

void ReadCameras(FilingContext& context, GeometryTables& tables) {
  if (!tables.cameras.empty()) return;
  tables.cameras.reserve(static_cast<std::size_t>(std::max(context.CountObjects(Kind::Camera), 0)));
  ViewWalk walk;
  context.ReadClass(Kind::Camera, [&](RecordCursor& in, int) { ReadCamera(context, tables, in, walk); });
}

void ReadLayoutCacheObjects(FilingContext& context, GeometryTables&) {
  context.ReadClass(Kind::LayoutCache, [&](RecordCursor& in, int) {
    in.skip(Int);
    const Link view = in.link(true);
    if (!view.is(Kind::View)) return;
    if (auto* modelView = view.as<VORNUg_ModelView>()) modelView->SetAsActive(true);
  });
}

void ProcessModelViews(FilingContext&, GeometryTables& tables) {
  for (const VORNUg_ModelViewHandle& view : tables.modelViews) {
    if (!view) continue;
    for (const VORNUg_CameraHandle& camera : tables.cameras) {
      if (camera && camera->GetEntityPosition() == view->GetAttachedCameraID()) {
        view->SetAttachedCamera(VORNUgReadBaseEntityHandle(camera.Get()));
        break;
      }
    }
  }
}

bool HasModelViews(const GeometryTables& tables) { return !tables.modelViews.empty(); }

}  // namespace vornug

// The holders' lists.

VORNDynamicArray<VORNUgDrawingEntity*> VORNUg_ModelView::GetDrawingEntities() const {
  VORNDynamicArray<VORNUgDrawingEntity*> entities;
  for (const VORNUgDrawingEntityHandle& entity : drawingEntities_) entities.push_back(entity.Get());
  return entities;
}

void VORNUg_ModelView::SetDrawingEntities(VORNDynamicArray<VORNUgDrawingEntity*>& entities) {
  VORNDynamicArray<VORNUgDrawingEntityHandle> kept;
  for (VORNUgDrawingEntity* entity : entities) kept.emplace_back(entity);
  drawingEntities_ = std::move(kept);
}

void VORNUg_ModelView::GetAssociatedPMIEntities(VORNDynamicArray<VORNUgVisualPMIEntityBase*>& builders) {
  for (const VORNUgReadBaseEntityHandle& record : visualPMI_) {
    VORNUgVisualPMIEntityBase* builder = nullptr;
    if (record) record->GetVisualPMI(builder);
    if (builder) builders.push_back(builder);
  }
}

void VORNUg_ModelView::GetAssociatedPMIEntities(VORNDynamicArray<VORNString>& ids) const {
  for (const VORNUgReadBaseEntityHandle& record : visualPMI_) {
    VORNUgVisualPMIEntityBase* builder = nullptr;
    if (record) record->GetVisualPMI(builder);
    const VORNUgVisualPMIEntityHandle entity = builder ? builder->GetEntity() : VORNUgVisualPMIEntityHandle();
    if (entity && entity->GetPMIText() && entity->GetMechanicalID() != -1) ids.push_back(entity->GetVisualPID());
  }
}

void VORNUg_ModelView::GetAssociatedPMIEntities(VORNDynamicArray<VORNUgAnnotationHandle>& annotations) const {
  if (!reader_) return;
  const auto& byEntity = reader_->GetPMIEntIDToAnnotationHandleMap();
  for (const VORNUgReadBaseEntityHandle& record : visualPMI_) {
    const VORNDynamicArray<VORNUgAnnotationHandle>* built = record ? byEntity.Lookup(record->GetEntityId()) : nullptr;
    if (!built) continue;
    for (const VORNUgAnnotationHandle& annotation : *built) {
      if (annotation) annotations.push_back(annotation);
    }
  }
}
