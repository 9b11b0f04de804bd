// Body references of the CMOD section: each carries a body's density, which a body without a material of its own
// takes as its default.
// The configured-component records of an assembly's configurations are read here too.

#include "attributes/class_ids.h"
#include "geometry/families.h"
#include "reader/filing_context.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/geometry/solid_body.h"

#include <algorithm>
#include <cstdint>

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

VORNUgConfigComponentHandle ReadConfigComponentRecord(FilingContext& context, RecordCursor& in, int n) {
  VORNUgConfigComponentHandle record(new VORNUgConfigComponent(n));
  record->Set(context.SectionRmObjectId(n), -1, 1);
  in.skip(2 * Short, 3 * Int);
  if (static_cast<std::int8_t>(in.u8()) > 0) {
    const int length = in.i32();
    const int stated = length == 1 ? 1 : length;
    // A name longer than the record is no name: the fields after it cannot be found, and the record keeps its
    // initial values.
    if (stated > 0 && CountInObject(in, stated) < stated) return record;
    in.skip(std::max(stated, 0) * Char);
  }
  const int linked = in.linkFrom(n, false);
  in.skip(Short);
  record->Set(context.SectionRmObjectId(n), linked, in.i32());
  return record;
}

void ReadBodyReferences(FilingContext& context, GeometryTables&) {
  context.ReadClass(Kind::BREF, [&](RecordCursor& in, int) { ReadBodyReference(context, in); });
}

}  // namespace vornug
