// Datum planes and axes, and the final list of work planes.

#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "platform/base/options.h"
#include "reader/filing_context.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/wireframe.h"

namespace vornug {

namespace {

int IntOption(const std::shared_ptr<VORNOption>& option) { return option ? VORNOptionUtils::GetIntValue(option) : 0; }
bool BoolOption(const std::shared_ptr<VORNOption>& option, bool absent) {
  return option ? VORNOptionUtils::GetBoolValue(option) : absent;
}

}  // namespace

void ReadDPlane(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNUgDPlaneHandle plane(new VORNUgDPlane(context, in));
  if (!plane->IsValid()) return;
  context.File(in.object(), plane.Get());
  plane->SetEntityId(context.RmObjectId(in.object()));
  tables.datumPlanes.push_back(VORNUgDrawingEntityHandle(plane.Get()));
}

void ReadDPlanes(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::DPlane, [&](RecordCursor& in, int) { ReadDPlane(context, tables, in); });
}

// Keeps the default work planes (the three planes of each datum coordinate system) by the option and the part's
// kind, and the other datum planes when work planes are translated.
void MakeFinalArrayOfWorkplanes(FilingContext& context, GeometryTables& tables) {
  if (tables.datumPlanes.empty()) return;
  const int defaults = IntOption(VORNUgOption::_pTranslateDefaultWorkplanes);
  const bool workplanes = BoolOption(VORNUgOption::TranslateWorkPlanes, true);
  const bool assembly = context.IsAssembly();
  const bool keepDefaults = defaults == 1 || (defaults == 2 && !assembly) || (defaults == 3 && assembly);
  if (keepDefaults && workplanes) return;
  VORNDynamicArray<VORNUgDrawingEntityHandle> kept;
  for (const VORNUgDrawingEntityHandle& plane : tables.datumPlanes) {
    if (!plane || !plane->IsValid()) continue;
    const bool isDefault = context.IsDefaultWorkplane(plane->GetEntityId());
    if (isDefault ? keepDefaults : workplanes) kept.push_back(plane);
  }
  tables.datumPlanes = std::move(kept);
}

// A rejected axis has its to-be-translated flag cleared.
void ReadReferenceAxis(FilingContext& context, GeometryTables& tables, RecordCursor& in) {
  const VORNUgDAxisHandle axis(new VORNUgDAxis(context, in));
  if (!axis->GetToBeTranslatedFlag()) return;
  context.File(in.object(), axis.Get());
  axis->SetEntityId(context.RmObjectId(in.object()));
  tables.referenceAxes.push_back(VORNUgDrawingEntityHandle(axis.Get()));
}

void ReadDAxis(FilingContext& context, GeometryTables& tables) {
  context.ReadClass(Kind::DAxis, [&](RecordCursor& in, int) { ReadReferenceAxis(context, tables, in); });
}

}  // namespace vornug
