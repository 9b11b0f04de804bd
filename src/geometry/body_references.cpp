// Body references of the CMOD section: each carries a body's density, which a body without a material of its own
// takes as its default.
// GAP(assembly): the configured-component records (VORNUgConfigComponent, GetConfigComponentList) come with the
// assemblies.

#include "geometry/families.h"
#include "reader/filing_context.h"
#include "vornug/geometry/solid_body.h"

namespace vornug {

namespace {

// The file keeps densities in kg/m³, the material tables in kg/mm³.
constexpr double kDensityScale = 1e-9;

}  // namespace

void ReadBodyReference(FilingContext& context, RecordCursor& in) {
  in.skip(Short, Short, Int, Int);
  const double density = in.f64();
  // From version index 34 two one-byte fields stand before the body link.
  in.skip(Int, Int, from(32)(Short), from(34)(2 * Char));
  const int rmId = context.ExternalReferenceId(in.i32());
  if (rmId == -1) return;
  // A record of another class than a solid body counts as absent.
  const auto* body = dynamic_cast<const VORNUgReadSolidBody*>(context.RecordManagerEntity(rmId));
  if (!body) return;
  context.FileDefaultDensity(body->GetPSSectionId(), density * kDensityScale);
}

void ReadBodyReferences(FilingContext& context, GeometryTables&) {
  context.ReadClass(Kind::BREF, [&](RecordCursor& in, int) { ReadBodyReference(context, in); });
}

}  // namespace vornug
