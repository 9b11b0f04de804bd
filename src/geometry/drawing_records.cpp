// Drawing sheets, the wireframe and model bodies of drawing views, and how views and bodies reach their sheets.

#include <cmath>

#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "reader/filing_context.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/views.h"

namespace vornug {

namespace {

// The record-manager id of an object of the section; -1 outside it.
int RmIdOf(const FilingContext& context, int object) {
  return context.IsValidObjectLink(object) ? context.RmObjectId(object) : -1;
}

// Reads another object of the section with the cursor, bounded by that object, and comes back; false when there is
// no such object. A read past that object's end is reported as one of its class.
template <class Read>
bool AtObject(RecordCursor& in, int object, const Read& read) {
  long start = 0;
  long end = -1;
  if (!in.catalog() || !in.linkTo(object).isObject() || !in.catalog()->ObjectBounds(object, start, end)) return false;
  RecordCursor::Visit visit(in, object, start, end);
  read();
  in.stream().CheckObjectReadOutofBound(end, object, in.catalog()->ClassNameOfObject(object));
  return true;
}

// The record header and its attribute data: the record areas become the entity's, its attributes stay its own.
void ReadDrawingHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& entity) {
  const VORNDynamicArray<short> ids = ReadAttribIndexArray(in);
  ReadAttribIndexArrayDataOfOwnAttributes(in, context.HeadTables(), ids, &entity);
}

// The record header of a drawing body or view-dependent curve with its attribute data; its third value links the
// record to the next of a list (a model body to its wireframe body, a curve to the next of its chain).
int ReadLinkingHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& entity) {
  const long start = in.offset();
  in.skip(2 * Short);
  const int link = in.ulink(true).index();
  in.seek(start);
  ReadDrawingHead(context, in, entity);
  return link;
}

// The fields of a wireframe or model body up to and with its placement (a 4 × 4 matrix).
void SkipBodyPlacement(RecordCursor& in) { in.skip(Int, 2 * Short, Char, Int, Short, Int, 16 * Double); }

// What a view-dependent curve's header and attributes give, which nothing keeps.
class CurveHead final : public VORNUgReadBaseEntity {
 public:
  void Dump() const override {}
};

// A ratio that is not finite and positive (a denominator of 0 among them) leaves the scale at 1.
double SheetScale(double numerator, double denominator) {
  const double scale = numerator / denominator;
  return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

// The sheet's name, own view, view placements and scale, from its record areas.
void TakeSheetAreas(VORNUgDrawingSheet& sheet, int version) {
  const VORNString& name = ClassNameOf(Kind::NAMREC, version);
  const VORNString& oneLink = ClassNameOf(Kind::OneLinkRecordArea, version);
  const VORNString& doubles = ClassNameOf(Kind::DoubleRecordArea, version);
  const VORNString& placement = ClassNameOf(Kind::DRAWNG, version);
  double numerator = 1.0;
  double denominator = 1.0;
  bool first = true;
  for (const VORNUgReadUtilClassHandle& area : sheet.UtilClasses()) {
    if (!area) continue;
    const VORNDynamicArray<int> ints = area->GetIntArray();
    const VORNDynamicArray<double> values = area->GetDoubleArray();
    if (area->Name() == name) {
      sheet.SetSheetName(area->GetString());
    } else if (area->Name() == oneLink && !ints.empty()) {
      // A one-link area carries no values: it names the sheet's view and keeps a placement the view already has.
      sheet.SetSheetViewId(ints[0]);
      sheet.ViewTranslations().try_emplace(ints[0]);
    } else if (area->Name() == doubles && !values.empty()) {
      (first ? numerator : denominator) = values[0];
      first = false;
    } else if (area->Name() == placement && !ints.empty() && !values.empty()) {
      sheet.ViewTranslations()[ints[0]] = values;
    }
  }
  sheet.SetSheetScale(SheetScale(numerator, denominator));
}

void ReadDrawingSheet(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const int object = in.object();
  const VORNUgDrawingSheetHandle sheet(new VORNUgDrawingSheet(object, RmIdOf(context, object), in.version()));
  // A sheet enters the list whatever its record holds.
  tables.drawingSheets.push_back(sheet);
  sheet->SetEntityPosition(object);
  ReadDrawingHead(context, in, *sheet);
  context.File(object, sheet.Get());
  TakeSheetAreas(*sheet, in.version());
  in.skip(3 * Short);
  sheet->SetActive(in.i16());
  // After the Char three Ints, the second linking the sheet's number, then the boundary link.
  in.skip(2 * Short, 2 * Int, 2 * Short, Char, 3 * Int);
  const int boundary = in.i32();
  if (!in.linkTo(boundary).is(Kind::DrawingManualDrawingBoundary)) return;
  AtObject(in, boundary, [&] {
    in.skip(2 * Short);
    const double height = in.f64();
    sheet->SetSize(height, in.f64());
  });
}

void ReadDrawingWireframeBody(FilingContext& context, GeometryTables&, RecordCursor& in) {
  const int object = in.object();
  const VORNUgDrawingWireframeBodyHandle body(
      new VORNUgDrawingWireframeBody(object, RmIdOf(context, object), in.version()));
  body->SetEntityPosition(object);
  ReadLinkingHead(context, in, *body);
  SkipBodyPlacement(in);
  const int curve = in.link(true).index();
  if (in.linkTo(curve).is(Kind::DrawingDraftingWireframeVDCurve)) {
    AtObject(in, curve, [&] {
      ReadDrawingHead(context, in, *body);
      const VORNString& name = ClassNameOf(Kind::NAMREC, in.version());
      for (const VORNUgReadUtilClassHandle& area : body->UtilClasses()) {
        if (area && area->Name() == name) body->SetBodyName(area->GetString());
      }
      // Links to a point, a drafting arc and a wireframe body, which nothing uses.
      in.skip(Int, Char, 3 * Int);
    });
  }
  body->SetViewID(in.i32());
  context.File(object, body.Get());
}

// The view-dependent curve at a link of the chain, as its record has it.
struct ChainCurve {
  int next = -1;
  int curve = -1;
};

bool ReadChainCurve(FilingContext& context, RecordCursor& in, int link, ChainCurve& out) {
  const bool silhouette = in.linkTo(link).is(Kind::DrawingDraftingSilhouetteVDCurve);
  if (!silhouette && !in.linkTo(link).is(Kind::DrawingDraftingEdgeVDCurve)) return false;
  return AtObject(in, link, [&] {
    CurveHead head;
    out.next = ReadLinkingHead(context, in, head);
    in.skip(2 * Short, Int, Char);
    if (silhouette) {
      in.skip(2 * Int);
    } else {
      for (int n = in.count(in.compressed() ? 1 : 4); n > 0; --n) in.i32();
    }
    out.curve = in.link(true).index();
  });
}

void AddChainCurve(RecordCursor& in, VORNUgDrawingModelBody& body, int curve) {
  const Link target = in.linkTo(curve);
  if (!target.is(Kind::DrawingDraftingLine) && !target.is(Kind::DrawingDraftingArc)) return;
  auto* entity = target.as<VORNUgDrawingEntity>();
  if (!entity) return;
  const VORNUG_ENTITY_TYPE type = entity->GetEntityType();
  if (type == VORNUG_ENTITY_LINE || type == VORNUG_ENTITY_ARC) body.AddDrawingEntity(entity);
}

}  // namespace
}  // namespace vornug

// The walk is iterative and passes each curve record once, so a chain that loops ends at its first repeated link.
VORNResult VORNUgDrawingModelBody::ReadLinkedEntities(vornug::FilingContext& context, vornug::RecordCursor& in,
                                                      int& link) {
  while (true) {
    vornug::ChainCurve step;
    if (!vornug::ReadChainCurve(context, in, link, step)) return kVORNFailure;
    vornug::AddChainCurve(in, *this, step.curve);
    visited_.insert(link);
    if (visited_.count(step.next) != 0) return kVORNSuccess;
    link = step.next;
  }
}

namespace vornug {
namespace {

void ReadDrawingModelBody(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const int object = in.object();
  const VORNUgDrawingModelBodyHandle body(new VORNUgDrawingModelBody(object, RmIdOf(context, object), in.version()));
  body->SetEntityPosition(object);
  const int wireframe = ReadLinkingHead(context, in, *body);
  SkipBodyPlacement(in);
  if (in.linkTo(wireframe).is(Kind::DrawingWireframeBody)) {
    body->SetDrawWireframeBody(in.linkTo(wireframe).as<VORNUgDrawingWireframeBody>());
  }
  int chain = in.i32();
  body->ReadLinkedEntities(context, in, chain);
  body->SetViewID(in.link(true).index());
  int view = -1;
  body->GetViewID(view);
  // A view shows many bodies: each is kept.
  tables.modelBodies[view].push_back(body);
}

}  // namespace

void ReadDrawingSheets(FilingContext& context, GeometryTables& tables) {
  const auto read = [&](RecordCursor& in, int) { ReadDrawingSheet(context, tables, in); };
  context.ReadClass(Kind::DraftingDrawingSheet, read);
  // Sheets of the older class are walked and read no further.
  context.ReadClass(Kind::DWG, [](RecordCursor&, int) {});
}

void ReadDrawingWireframeBodies(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::DrawingWireframeBody,
                    [&](RecordCursor& in, int) { ReadDrawingWireframeBody(context, tables, in); });
}

void ReadDrawingModelBodies(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::DrawingModelBody, [&](RecordCursor& in, int) { ReadDrawingModelBody(context, tables, in); });
}

void ProcessDrawingViews(FilingContext& context, GeometryTables& tables) {
  for (const VORNUgDrawingSheetHandle& sheet : tables.drawingSheets) {
    VORNDynamicArray<VORNUg_ModelView*> views;
    for (const auto& [viewId, translation] : sheet->ViewTranslations()) {
      auto* view = context.LinkTo(viewId).as<VORNUg_ModelView>();
      if (!view || !view->IsDrawingView()) continue;
      views.push_back(view);
      if (translation.size() != 2) continue;
      VORNVector at(translation[0], translation[1], 0.0);
      view->SetTranslationVector(at);
    }
    sheet->SetDrawingViews(views);
  }
}

void ProcessDrawingModelBodies(FilingContext& context, GeometryTables& tables) {
  for (const auto& [viewId, bodies] : tables.modelBodies) {
    auto* view = context.LinkTo(viewId).as<VORNUg_ModelView>();
    if (!view || !view->IsDrawingView()) continue;
    for (const VORNUgDrawingModelBodyHandle& body : bodies) view->AddDrwModelBody(body);
  }
}

}  // namespace vornug
