// The free curves of a part, read in one pass: coordinate systems (choosing the global and the active one), lines,
// arcs, conics, B-curves and the lines and arcs of drawings; and the names that feature records give free points and
// datum axes.

#include <functional>

#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "platform/base/options.h"
#include "reader/filing_context.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/wireframe.h"

namespace vornug {

namespace {

// Curves join the free-curve list only while drawing data are read; they are filed by object either way.
bool IsReadDrawingDataOn() {
  const auto& option = VORNUgOption::ReadDrawingData;
  return !option || VORNOptionUtils::GetBoolValue(option);
}

void AddToCurveArrayAndUpdateUGMap(FilingContext& context, GeometryTables& tables,
                                   const VORNUgDrawingEntityHandle& curve, int objectNumber, bool listed) {
  if (!curve || !curve->IsValid()) return;
  context.File(objectNumber, curve.Get());
  if (listed) tables.freeCurves.push_back(curve);
}

// The first system marked global is the part's global work coordinate system; the others are free curves.
void ReadCSYSTEM(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNUgCSystemHandle system(new VORNUgCSystem(context, in, tables));
  if (!system->IsValid()) return;
  if (system->GetGlobalFlag() && !tables.globalWCS) {
    tables.globalWCS = system;
    return;
  }
  tables.freeCurves.push_back(VORNUgDrawingEntityHandle(system.Get()));
}

void ReadAllCSYSTEM(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::Csystem, [&](RecordCursor& in, int) { ReadCSYSTEM(context, tables, in); });
  if (!tables.globalWCS) return;
  // The active system is the first free one at the global one's origin.
  for (const VORNUgDrawingEntityHandle& curve : tables.freeCurves) {
    auto* system = dynamic_cast<VORNUgCSystem*>(curve.Get());
    if (system && system->CheckOriginCoincidenceOf(tables.globalWCS.Get())) {
      system->SetActiveFlag(true);
      break;
    }
  }
}

template <class Make>
void ReadCurves(FilingContext& context, GeometryTables& tables, Kind kind, const Make& make) {
  // The option holds for the whole walk.
  const bool listed = IsReadDrawingDataOn();
  const auto file = [&](RecordCursor& in, int objectNumber) {
    AddToCurveArrayAndUpdateUGMap(context, tables, make(in), objectNumber, listed);
  };
  // The walk is handed a reference to the reader, which takes no storage of its own to hold.
  context.ReadClass(kind, std::cref(file));
}

VORNUgDrawingEntityHandle ReadLineEntity(FilingContext& context, RecordCursor& in) {
  return VORNUgDrawingEntityHandle(new VORNUgLine(context, in));
}
VORNUgDrawingEntityHandle ReadArcEntity(FilingContext& context, const GeometryTables& tables, RecordCursor& in) {
  return VORNUgDrawingEntityHandle(new VORNUgArc(context, in, tables));
}
VORNUgDrawingEntityHandle ReadConicEntity(FilingContext& context, const GeometryTables& tables, RecordCursor& in,
                                          VORNUG_ENTITY_TYPE type) {
  return VORNUgDrawingEntityHandle(new VORNUgConic(context, in, tables, type));
}
VORNUgDrawingEntityHandle ReadBCurveEntity(FilingContext& context, RecordCursor& in) {
  return VORNUgDrawingEntityHandle(new VORNUgBCurve(context, in));
}

void ReadLineEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::Line, [&](RecordCursor& in) { return ReadLineEntity(c, in); });
}
void ReadArcEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::Arc, [&](RecordCursor& in) { return ReadArcEntity(c, t, in); });
}
void ReadEllipseEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::Ellipse,
             [&](RecordCursor& in) { return ReadConicEntity(c, t, in, VORNUG_ENTITY_CONIC_ELLIPSE); });
}
void ReadParabolaEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::Parabola,
             [&](RecordCursor& in) { return ReadConicEntity(c, t, in, VORNUG_ENTITY_CONIC_PARABOLA); });
}
void ReadHyperbolaEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::Hyperbola,
             [&](RecordCursor& in) { return ReadConicEntity(c, t, in, VORNUG_ENTITY_CONIC_HYPERBOLA); });
}
void ReadBCurveEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::BCurve, [&](RecordCursor& in) { return ReadBCurveEntity(c, in); });
}
// Drafting lines and arcs are read as lines and arcs.
void ReadDrawingLineEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::DrawingDraftingLine, [&](RecordCursor& in) { return ReadLineEntity(c, in); });
}
void ReadDrawingArcEntities(FilingContext& c, GeometryTables& t) {
  ReadCurves(c, t, Kind::DrawingDraftingArc, [&](RecordCursor& in) { return ReadArcEntity(c, t, in); });
}

}  // namespace

// The families in their order, only while no free curve has been read.
void ProcessFreeCurves(FilingContext& context, GeometryTables& tables) {
  if (!tables.freeCurves.empty()) return;
  ReadAllCSYSTEM(context, tables);
  ReadLineEntities(context, tables);
  ReadArcEntities(context, tables);
  ReadEllipseEntities(context, tables);
  ReadParabolaEntities(context, tables);
  ReadHyperbolaEntities(context, tables);
  ReadBCurveEntities(context, tables);
  ReadDrawingLineEntities(context, tables);
  ReadDrawingArcEntities(context, tables);
}

void FixNameAttribute(FilingContext& context, GeometryTables& tables) {
  const auto name = [&context](VORNUgDrawingEntity& entity) {
    if (const auto record = context.FeatureRecordFor(entity.GetEntityId()); record && !record->name.IsEmpty()) {
      entity.SetAttribName(record->name);
    }
  };
  for (const VORNUgFreePointHandle& point : tables.freePoints) {
    if (point) name(*point);
  }
  for (const VORNUgDrawingEntityHandle& axis : tables.referenceAxes) {
    if (axis) name(*axis);
  }
}

}  // namespace vornug
