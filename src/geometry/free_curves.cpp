// The free curves of a part, read in one pass: coordinate systems (choosing the global and the active one), lines,
// arcs, conics, B-curves and the lines and arcs of drawings; and the names that feature records give free points and
// datum axes.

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
bool ReadDrawingDataOn() {
  const auto& option = VORNUgOption::ReadDrawingData;
  return !option || VORNOptionUtils::GetBoolValue(option);
}

void AddToCurveArrayAndUpdateUGMap(FilingContext& context, GeometryTables& tables,
                                   const VORNUgDrawingEntityHandle& curve, int objectNumber) {
  if (!curve || !curve->IsValid()) return;
  context.File(objectNumber, curve.Get());
  if (ReadDrawingDataOn()) tables.freeCurves.push_back(curve);
}

void ReadAllCSYSTEM(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::Csystem, [&](RecordCursor& in, int) {
    const VORNUgCSystemHandle system(new VORNUgCSystem(context, in, tables));
    if (!system->IsValid()) return;
    if (system->GetGlobalFlag() && !tables.globalWCS) {
      tables.globalWCS = system;
      return;
    }
    tables.freeCurves.push_back(VORNUgDrawingEntityHandle(system.Get()));
  });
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
  context.ReadClass(kind, [&](RecordCursor& in, int objectNumber) {
    AddToCurveArrayAndUpdateUGMap(context, tables, make(in), objectNumber);
  });
}

}  // namespace

void ProcessFreeCurves(FilingContext& context, GeometryTables& tables) {
  if (!tables.freeCurves.empty()) return;
  ReadAllCSYSTEM(context, tables);
  const auto line = [&](RecordCursor& in) { return VORNUgDrawingEntityHandle(new VORNUgLine(context, in)); };
  const auto arc = [&](RecordCursor& in) { return VORNUgDrawingEntityHandle(new VORNUgArc(context, in, tables)); };
  const auto conic = [&](VORNUG_ENTITY_TYPE type) {
    return [&context, &tables, type](RecordCursor& in) {
      return VORNUgDrawingEntityHandle(new VORNUgConic(context, in, tables, type));
    };
  };
  ReadCurves(context, tables, Kind::Line, line);
  ReadCurves(context, tables, Kind::Arc, arc);
  ReadCurves(context, tables, Kind::Ellipse, conic(VORNUG_ENTITY_CONIC_ELLIPSE));
  ReadCurves(context, tables, Kind::Parabola, conic(VORNUG_ENTITY_CONIC_PARABOLA));
  ReadCurves(context, tables, Kind::Hyperbola, conic(VORNUG_ENTITY_CONIC_HYPERBOLA));
  ReadCurves(context, tables, Kind::BCurve,
             [&](RecordCursor& in) { return VORNUgDrawingEntityHandle(new VORNUgBCurve(context, in)); });
  ReadCurves(context, tables, Kind::DrawingDraftingLine, line);
  ReadCurves(context, tables, Kind::DrawingDraftingArc, arc);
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
