// Model views, cameras and layout caches.

#include <cmath>
#include <numbers>

#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "platform/base/number_format.h"
#include "reader/filing_context.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/views.h"

namespace vornug {

namespace {

// The standard view names stand behind a prefix.
VORNString ViewName(const VORNString& stored, bool keepRest) {
  for (const auto& [prefix, name] : {std::pair{"TFR-TRI", "Trimetric"}, std::pair{"TFR-ISO", "Isometric"}}) {
    if (stored.StartsWith(VORNString(prefix))) {
      return keepRest ? VORNString(name) + stored.Mid(7) : VORNString(name);
    }
  }
  return stored;
}

// The head of a view or camera: its record header and attribute data, its ids and its filing under the object.
void ReadViewHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& entity, VORNString& id) {
  entity.SetEntityPosition(in.object());
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  // A view's attributes (its name, scale, letter) are the view's, not the part's properties.
  ReadAttribIndexArrayDataOfOwnAttributes(in, context.HeadTables(), ids, &entity);
  if (context.IsValidObjectLink(in.object())) {
    const int rmId = context.RmObjectId(in.object());
    entity.SetEntityId(rmId);
    id = VORNString(VORNNumberFormat::Int(rmId));
  }
  context.File(in.object(), &entity);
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
  const int v = in.version();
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
  (void)v;
  return true;
}

void ReadModelView(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNUg_ModelViewHandle view(new VORNUg_ModelView(in.className()));
  VORNString id;
  ReadViewHead(context, in, *view, id);
  view->SetViewID(id);
  const VORNString oneLink = ClassNameOf(Kind::OneLinkRecordArea, in.version());
  const VORNString name = ClassNameOf(Kind::NAMREC, in.version());
  for (const VORNUgReadUtilClassHandle& area : view->UtilClasses()) {
    if (!area) continue;
    if (area->Name() == name) {
      view->SetViewName(ViewName(area->GetString(), false));
      continue;
    }
    if (area->Name() != oneLink || area->GetIntArray().empty()) continue;
    const int link = area->GetIntArray().front();
    if (link != -1 && in.linkTo(link).is(Kind::Matrix)) {
      VORNAffine3D rotation;
      tables.GetAffineMatrix(link, rotation);
      view->SetRotationMatrix(rotation);
    }
    if (in.linkTo(link).is(Kind::UGS_sketch_new_sketch)) {
      auto* sketch = in.linkTo(link).as<VORNUGSkectchNewSketch>();
      view->SetSketch(sketch);
    }
    // GAP(views): the view's lines and notes, and its associated PMI records come with the visual-PMI readers.
  }
  in.skip(4 * Short);
  std::int16_t colour = 0, layer = 0, status = 0;
  ReadStandardData(in, colour, layer, status);
  in.skip(10 * Double);
  FlaggedList(in, 1, [&] { in.u32(); });
  const int kind = in.i16();
  int cameraId = -1;
  if (ClassIsAny(in, kind, {Kind::ViewCanned, Kind::ViewModeling, Kind::LightweightSectionView,
                            Kind::ViewUserPredefined})) {
    if (!ReadModellingView(in, cameraId)) return;
    view->SetAttachedCameraID(cameraId);
    tables.modelViews.push_back(view);
    return;
  }
  if (ClassIsAny(in, kind, {Kind::DrawingViewSheet, Kind::DrawingViewImported, Kind::DrawingViewOrthographic,
                            Kind::DrawingViewSection, Kind::DrawingViewDetail, Kind::DrawingViewAuxiliary})) {
    // A drawing view stays filed by object, where the drawing sheets find it, and is no model view.
    view->SetIsDrawingView(true);
  }
}

void ReadCamera(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNUg_CameraHandle camera(new VORNUg_Camera(in.className()));
  VORNString id;
  ReadViewHead(context, in, *camera, id);
  camera->SetCameraID(id);
  const VORNString name = ClassNameOf(Kind::NAMREC, in.version());
  const VORNString doubles = ClassNameOf(Kind::DoubleRecordArea, in.version());
  for (const VORNUgReadUtilClassHandle& area : camera->UtilClasses()) {
    if (!area) continue;
    if (area->Name() == name) camera->SetCameraName(ViewName(area->GetString(), true));
    // One area of nine values is the target matrix, column by column.
    if (const VORNDynamicArray<double> d = area->GetDoubleArray(); area->Name() == doubles && d.size() == 9) {
      VORNAffine3D m;
      for (int c = 0; c < 3; ++c) m.SetColumn(c, {d[3 * c], d[3 * c + 1], d[3 * c + 2]});
      camera->SetTargetMatrix(m);
    }
  }
  in.skip(4 * Short, Double);
  camera->SetMagnification(in.f64());
  camera->SetFrontClipDistance(in.f64());
  camera->SetBackClipDistance(in.f64());
  in.skip(2 * Double, from(40)(2 * Double), Short);
  const double d = in.f64();
  const int projection = in.u8();
  if (projection == 1) {
    camera->SetCameraType("3D_CONIC_CAMERA");
    // A magnification of 0 gives no angle.
    const double span = camera->GetMagnification() * d;
    if (std::fabs(d) > 0.0 && std::isfinite(span) && span != 0.0) {
      camera->SetViewAngle(std::atan(2.0 / span) * 180.0 / std::numbers::pi);
    }
  } else if (projection == 0) {
    camera->SetCameraType("3D_CYLINDRIC_CAMERA");
  }
  in.skip(2 * Double);
  const int eye = in.link(false).index();
  const int target = in.link(false).index();
  in.skip(4 * Int);
  in.link(true);
  in.skip(from(40)(Int));
  // The points are free points filed before.
  const auto point = [&in](int link, VORNPoint3D& out) {
    if (const auto* p = in.linkTo(link).as<VORNUgFreePoint>(); p && p->GetData()) out = *p->GetData();
  };
  VORNPoint3D at = camera->GetTargetPoint();
  point(target, at);
  camera->SetTargetPoint(at);
  VORNPoint3D from = camera->GetCameraPoint();
  point(eye, from);
  camera->SetCameraPoint(from);
  tables.cameras.push_back(camera);
}

}  // namespace

void ReadModelViews(FilingContext& context, GeometryTables& tables) {
  // Both passes of a parse may ask; the views are read once.
  if (!tables.modelViews.empty()) return;
  context.ReadClass(Kind::View, [&](RecordCursor& in, int) { ReadModelView(context, tables, in); });
}

void ReadCameras(FilingContext& context, GeometryTables& tables) {
  if (!tables.cameras.empty()) return;
  context.ReadClass(Kind::Camera, [&](RecordCursor& in, int) { ReadCamera(context, tables, in); });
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
