/*
 * Gathers the geometry of a document that is not solid bodies into one `GeometryFacts`: points,
 * curves, coordinate systems, planes, views, cameras, drawing sheets and axes. `GeometryOf` asks
 * the document for one kind after another, and the helpers append to the lists or return a
 * finished fact. Items that are null or cannot be fetched are mostly passed over, so the lists may
 * be shorter than the document's counts. Camera points, sheet sizes, view positions on sheets and
 * axis points are divided by the reader's scale factor; curves, points and planes are taken as
 * they come.
 */
#include "geometry_report.h"

#include <typeinfo>
#include <utility>

#include "vornug/document/document.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/views.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/reader/data_reader.h"

namespace ugread {
namespace {

Point3 Of(const VORNPoint3D& p) { return {p[0], p[1], p[2]}; }

std::string NameOf(const VORNUgDrawingEntity& entity) {
  VORNString name;
  entity.GetAttribName(name);
  return name.ToUtf8();
}

void AddCurve(const VORNUgEdge& edge, const VORNUgDrawingEntity& entity, GeometryFacts& facts) {
  // The report evaluates the curve itself, so it converts the edge's entity without the end vertices an edge would
  // make and record for its topology.
  const VORNUgDrawingEntityHandle source = edge.GetDrawingEntity();
  if (!source) return;
  const VORNUgCurveHandle curve(new VORNUgCurve(source));
  // A wrapper that holds no curve is left out before its domain and points are asked for.
  if (!curve->GetCurve()) return;
  CurveFact fact;
  // The id is that of the entity the caller paired with the edge, while the shape comes from the
  // edge's own entity.
  fact.id = entity.GetEntityId();
  const Gk_Domain domain = curve->GetDomain();
  fact.start = Of(curve->Eval(domain.low(), nullptr));
  // The middle is taken in the parameter, not along the length: a domain from 0 to 2 is evaluated
  // at 0, 1 and 2. On a closed curve, where start and end meet, it is the one point that differs.
  fact.middle = Of(curve->Eval(domain.middle(), nullptr));
  fact.end = Of(curve->Eval(domain.high(), nullptr));
  const VORNBaseCurve3DHandle base = curve->GetBaseCurve();
  // Lines are the most of a part's curves: one of exactly that class is told by its type, with no search of its
  // bases for the others.
  const VORNBaseCurve3D* const raw = base.Get();
  // The null test must come first, since `typeid` of a dereferenced null pointer throws. A class
  // derived from the line fails this exact test, goes through the casts below and still ends as
  // "line" in the last branch.
  if (raw && typeid(*raw) == typeid(VORNLine3D)) {
    fact.kind = "line";
  } else if (const auto* ellipse = dynamic_cast<const VORNEllipse3D*>(raw)) {
    fact.kind = ellipse->GetCurveType() == VORNEllipse3D::kCircle ? "arc" : "ellipse";
    fact.centre = Of(ellipse->GetDefinition().centre());
    // The axes are vectors, so their lengths are what the report keeps.
    fact.major = ellipse->GetDefinition().major().Length();
    fact.minor = ellipse->GetDefinition().minor().Length();
  } else if (const auto* spline = dynamic_cast<const VORNBSCurve3D*>(raw)) {
    fact.kind = "spline";
    fact.degree = spline->bspline().spline.degree();
    fact.points = static_cast<int>(spline->bspline().spline.points().size());
  } else {
    fact.kind = "line";
  }
  facts.curves.push_back(std::move(fact));
}

void AddWireBody(VORNUgWireBody& body, GeometryFacts& facts) {
  for (int i = 0; i < body.GetNumberOfDotVertices(); ++i) {
    // Both pointers start at null for each index, so nothing from the vertex before can be taken
    // for this one.
    VORNUgDrawingEntity* entity = nullptr;
    VORNUgVertex* vertex = nullptr;
    if (body.GetDotVertexEntitiesAt(i, entity, vertex).IsSuccess() && entity && vertex) {
      facts.points.push_back({entity->GetEntityId(), NameOf(*entity), Of(vertex->GetPoint())});
    }
  }
  for (int i = 0; i < body.GetNumberOfWireEdges(); ++i) {
    VORNUgDrawingEntity* entity = nullptr;
    VORNUgEdge* edge = nullptr;
    if (body.GetWireEntitiesAt(i, entity, edge).IsSuccess() && entity && edge) AddCurve(*edge, *entity, facts);
  }
}

// Serves both the global system, wrapped in a body for the call, and the local ones. Without an
// entity the id and name keep their defaults, and without a placement the origin and rotation do.
CoordinateSystemFact SystemFact(const VORNUgWireBody& body) {
  CoordinateSystemFact fact;
  if (const VORNUgDrawingEntityHandle entity = body.GetDrawingEntity()) {
    fact.id = entity->GetEntityId();
    fact.name = NameOf(*entity);
    if (const auto* system = dynamic_cast<const VORNUgCSystem*>(entity.Get())) fact.global = system->GetGlobalFlag();
  }
  VORNMorph3D morph;
  if (body.GetMorph(morph).IsSuccess()) {
    fact.origin = Of(morph.GetOrigin());
    for (int r = 0; r < 3; ++r) {
      // The nine values are stored row by row: row 1, column 2 goes to index 5.
      for (int c = 0; c < 3; ++c) fact.rotation[static_cast<std::size_t>(3 * r + c)] = morph.GetFrame().At(r, c);
    }
  }
  body.IsActive(fact.active);
  return fact;
}

// Adds a surface only if it is a plane; an empty handle or another kind of surface adds nothing. A
// free surface has no entity and is listed with id 0 and no name.
void AddPlane(const Gk_BaseSurface3Handle& surface, const VORNUgDrawingEntity* entity, GeometryFacts& facts) {
  const auto* plane = dynamic_cast<const Gk_Plane3*>(surface.Get());
  if (!plane) return;
  facts.planes.push_back({entity ? entity->GetEntityId() : 0, entity ? NameOf(*entity) : std::string(),
                          Of(plane->GetPoint()), Of(plane->GetNormal())});
}

SheetViewFact SheetViewOf(VORNUg_ModelView& view, VORNUgDataReader* reader, double metres) {
  const VORNVector at = view.GetTranslationVector();
  SheetViewFact fact{view.GetViewName().ToUtf8(), view.GetViewID().ToUtf8(),
                     {at[0] * metres, at[1] * metres, at[2] * metres}, 0};
  VORNDynamicArray<VORNUgDrawingEntity*> curves;
  // Without a reader the list stays empty and the view reports no curves.
  if (reader) reader->ProcessAndGetDrwViewGeometry(&view, curves);
  fact.curves = static_cast<int>(curves.size());
  return fact;
}

// The drawing sheets, their sizes taken in the part's unit.
void AddSheets(VORNUgDocument& document, VORNUgDataReader* reader, double metres, GeometryFacts& facts) {
  for (const VORNUgDrawingSheetHandle& sheet : document.GetDrawingSheets()) {
    if (!sheet) continue;
    SheetFact fact;
    fact.name = sheet->GetSheetName().ToUtf8();
    // The size is kept twice, as the sheet gives it and converted: with `metres` at 0.001, a width
    // of 420 is also reported as 0.42.
    fact.unitWidth = sheet->GetWidth();
    fact.unitHeight = sheet->GetHeight();
    fact.width = fact.unitWidth * metres;
    fact.height = fact.unitHeight * metres;
    sheet->GetSheetScale(fact.scale);
    VORNDynamicArray<VORNUg_ModelView*> views;
    sheet->GetDrawingViews(views);
    for (VORNUg_ModelView* view : views) {
      if (view) fact.views.push_back(SheetViewOf(*view, reader, metres));
    }
    facts.sheets.push_back(std::move(fact));
  }
}

}  // namespace

GeometryFacts GeometryOf(VORNUgDocument& document) {
  GeometryFacts facts;
  for (int i = 0; i < document.GetNumberOfSolids(); ++i) {
    // The document's list of solids also holds wire bodies; the rest are left to the caller, which
    // reports them as bodies.
    if (auto* wire = dynamic_cast<VORNUgWireBody*>(static_cast<VORNUgBody*>(document.GetSolidAt(i)))) {
      AddWireBody(*wire, facts);
    }
  }
  // The result of the count is not looked at, so `n` starts at 0 and the loop does nothing if the
  // call leaves it alone.
  int n = 0;
  document.GetNoOfReferencePoints(n);
  for (int i = 0; i < n; ++i) {
    VORNUgWireBodyHandle body;
    if (document.GetReferencePointBodyAt(i, body).IsSuccess() && body) AddWireBody(*body, facts);
  }
  const VORNUgDataReader* reader = document.GetReader();
  if (reader) {
    if (const VORNUgCSystemHandle global = reader->GetGlobalWCS()) {
      facts.coordinateSystems.push_back(SystemFact(VORNUgWireBody(VORNUgDrawingEntityHandle(global.Get()))));
    }
  }
  for (const VORNUgBodyHandle& body : document.GetLocalCoordinateSystems()) {
    if (const auto* wire = dynamic_cast<const VORNUgWireBody*>(body.Get())) facts.coordinateSystems.push_back(SystemFact(*wire));
  }
  // Here the result is tested, because `n` still holds the number of reference points.
  if (document.GetNoOfReferencePlanes(n).IsSuccess()) {
    for (int i = 0; i < n; ++i) {
      VORNUgDPlane* plane = nullptr;
      VORNUgBodyHandle body;
      if (document.GetReferencePlaneAt(i, plane).IsFailure() || !plane) continue;
      // The plane gives the id and name, but its surface comes from the surface body at the same
      // index. If there is none, `surface` stays empty and `AddPlane` drops the plane.
      auto* surfaceBody = document.GetAssemblySurfaceBody(i, body).IsSuccess()
                              ? dynamic_cast<VORNUgSurfaceBody*>(body.Get())
                              : nullptr;
      Gk_BaseSurface3Handle surface;
      if (surfaceBody) surfaceBody->GetSurface(surface);
      AddPlane(surface, plane, facts);
    }
  }
  if (document.GetNoOfFreeSurfaces(n).IsSuccess()) {
    for (int i = 0; i < n; ++i) {
      Gk_BaseSurface3Handle surface;
      if (document.GetSurfaceAt(i, surface).IsSuccess()) AddPlane(surface, nullptr, facts);
    }
  }
  const double factor = reader ? reader->GetScaleFactor() : 1.0;
  VORNDynamicArray<VORNUg_ModelViewHandle> views;
  document.GetModelViews(VORNString(), views);
  facts.views.reserve(views.size());
  for (const VORNUg_ModelViewHandle& view : views) {
    if (!view) continue;
    // The empty braces are the rotation and the camera's id, both filled in below.
    ViewFact fact{view->GetViewName().ToUtf8(), view->GetViewID().ToUtf8(), {}, view->IsViewActive(), {}};
    VORNAffine3D rotation;
    view->GetRotationMatrix(rotation);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) fact.rotation[static_cast<std::size_t>(3 * r + c)] = rotation.At(r, c);
    }
    VORNUg_CameraHandle camera;
    view->GetAttachedCamera(camera);
    if (camera) fact.camera = camera->GetCameraID().ToUtf8();
    facts.views.push_back(std::move(fact));
  }
  VORNDynamicArray<VORNUg_CameraHandle> cameras;
  document.GetCameras(cameras);
  facts.cameras.reserve(cameras.size());
  // The factor counts part units in a metre: 1000 gives 0.001, so a coordinate of 2500 becomes
  // 2.5. A factor that is not positive leaves the lengths unscaled instead of dividing by zero or
  // turning their sign.
  const double metres = factor > 0.0 ? 1.0 / factor : 1.0;
  for (const VORNUg_CameraHandle& camera : cameras) {
    if (!camera) continue;
    facts.cameras.push_back({camera->GetCameraName().ToUtf8(), camera->GetCameraID().ToUtf8(),
                             camera->GetCameraType().ToUtf8(), Of(camera->GetTargetPoint().Scaled(metres)),
                             Of(camera->GetCameraPoint().Scaled(metres)), camera->GetMagnification(),
                             camera->GetViewAngle()});
  }
  // Working out a view's curves takes a reader that is not const, so it is asked for here instead
  // of using `reader`.
  AddSheets(document, document.GetDataReader(VORNString()), metres, facts);
  for (int i = 0; i < document.GetRefAxisCount(); ++i) {
    VORNUgBody* body = nullptr;
    const auto* wire = document.GetRefAxisAt(i, body).IsSuccess() ? dynamic_cast<VORNUgWireBody*>(body) : nullptr;
    VORNPoint3D first;
    VORNPoint3D second;
    // Axes are left out altogether when the factor is not positive, which also guards the
    // divisions below.
    if (!wire || wire->GetRefAxisData(first, second).IsFailure() || !(factor > 0.0)) continue;
    const VORNUgDrawingEntityHandle entity = wire->GetDrawingEntity();
    facts.axes.push_back({entity ? entity->GetEntityId() : 0, entity ? NameOf(*entity) : std::string(),
                          Of(first.Scaled(1.0 / factor)), Of(second.Scaled(1.0 / factor))});
  }
  return facts;
}

}  // namespace ugread
