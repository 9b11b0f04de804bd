// Where an annotation stands: the orientation of its plane and the points its associativity records fix.

#include "pmi/visual/orientation.h"

#include <algorithm>
#include <cmath>

#include "pmi/records/holders.h"
#include "vornug/file/version_specific.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/line.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

constexpr OrientationBlock kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

// The ends of a line record; false for a record of another kind.
bool LineEnds(const VORNUgReadBaseEntity& record, VORNPoint3D& start, VORNPoint3D& end) {
  const auto* line = dynamic_cast<const VORNUgLine*>(&record);
  if (!line) return false;
  start = line->GetStartPoint();
  end = line->GetEndPoint();
  return true;
}

// Walks the record areas of an association: each links a point (or, for lines, a line) record. A link to anything
// else ends the walk; what was found before stands.
VORNResult WalkAssociation(const VORNUgDataReader& reader, const VORNUgReadBaseEntity& record, bool lines,
                           const VORNPoint3D* reference, VORNPoint3D& out) {
  const int version = reader.GetVersion();
  const VORNUGVersionSpecific& names = *VORNUGVersionSpecific::Instance();
  const VORNString wanted = lines ? names.GetLine(version) : names.GetPoint(version);
  VORNResult result = kVORNFailure;
  for (const VORNUgReadUtilClassHandle& area : record.UtilClasses()) {
    if (!area.IsValid()) continue;
    const VORNDynamicArray<int> ints = area->GetIntArray();
    if (ints.empty()) continue;
    VORNUgReadBaseEntityHandle linked;
    if (!reader.GetEntityHandlefromObjectMap(ints.front(), linked) || !linked ||
        !reader.IsObjectOfClass(ints.front(), wanted)) {
      break;
    }
    if (!lines) {
      const auto* point = dynamic_cast<const VORNUgFreePoint*>(linked.Get());
      if (point && point->GetData()) {
        out = *point->GetData();
        result = kVORNSuccess;
      }
      continue;
    }
    VORNPoint3D start, end;
    if (!LineEnds(*linked, start, end)) continue;
    out = start;
    if (reference && Distance(start, *reference) > Distance(end, *reference)) {
      out = end;
      result = kVORNSuccess;
    }
  }
  return result;
}

bool Usable(const VORNPoint3D& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && p.Length() > Gk_Def::FuzzReal;
}

}  // namespace

VORNResult GetOrientationMatrixFromLink(const VORNUgDataReader* reader, int matrixLink, OrientationBlock& block) {
  block = kIdentity;
  if (!reader) return kVORNFailure;
  VORNUgReadBaseEntityHandle record;
  if (!reader->GetEntityHandlefromObjectMap(matrixLink, record) || !record) {
    VORNAffine3D matrix;
    if (!reader->GetAffineMatrix(matrixLink, matrix)) return kVORNFailure;
    block = {0, 0, 0, matrix(0, 0), matrix(1, 0), matrix(2, 0), matrix(0, 1), matrix(1, 1), matrix(2, 1)};
    return kVORNSuccess;
  }
  if (record->GetEntityType() != VORNUG_ENTITY_XFORM) return kVORNFailure;
  const auto* transform = dynamic_cast<const VORNUg_XFORM*>(record.Get());
  if (!transform) return kVORNFailure;
  std::copy_n(transform->GetMatrix(), block.size(), block.begin());
  return kVORNSuccess;
}

Gk_Plane3 AnnotationPlaneOf(const OrientationBlock& block) {
  const VORNPoint3D x(block[3], block[4], block[5]);
  const VORNPoint3D y(block[6], block[7], block[8]);
  // The rows come from the file: a plane needs two directions that are not parallel, else every point built on it
  // is not a number or collapses onto a line.
  if (!Usable(x) || !Usable(y) || Cross(x, y).Length() <= Gk_Def::FuzzReal * x.Length() * y.Length()) {
    return Gk_Plane3({}, {0, 1, 0}, {0, 0, 1});
  }
  return Gk_Plane3({}, x, y);
}

VORNResult GetAssociativityPoint(const VORNUgDataReader* reader, int link, const VORNPoint3D* reference,
                                 VORNPoint3D& out) {
  if (!reader) return kVORNFailure;
  VORNUgReadBaseEntityHandle record;
  if (!reader->GetEntityHandlefromObjectMap(link, record) || !record) return kVORNFailure;
  const int version = reader->GetVersion();
  const VORNUGVersionSpecific& names = *VORNUGVersionSpecific::Instance();
  if (reader->IsObjectOfClass(link, names.GetAnnot_AnnotationPoint(version))) {
    // The object's link names the annotation point record; the class of the holder is checked, not assumed.
    const auto* holder = dynamic_cast<const VORNUg_LeaderLinkClass*>(record.Get());
    VORNUgReadBaseEntityHandle target;
    if (!holder || !reader->GetEntityHandlefromObjectMap(holder->GetLink(), target)) return kVORNFailure;
    const auto* point = dynamic_cast<const VORNUg_ASSOC_annotation_point*>(target.Get());
    if (!point) return kVORNFailure;
    out = point->GetPoint();
    return kVORNSuccess;
  }
  if (reader->IsObjectOfClass(link, names.GetAnnotScreenPositionAssociativity(version))) {
    const auto* point = dynamic_cast<const VORNUg_ASSOC_annotation_point*>(record.Get());
    if (!point) return kVORNFailure;
    out = point->GetPoint();
    return kVORNSuccess;
  }
  if (reader->IsObjectOfClass(link, names.GetAnnot_Association(version)) ||
      reader->IsObjectOfClass(link, names.GetAnnot_PointAssociativity(version))) {
    return WalkAssociation(*reader, *record, false, reference, out);
  }
  if (reader->IsObjectOfClass(link, names.GetAnnot_LineAssociativity(version))) {
    return WalkAssociation(*reader, *record, true, reference, out);
  }
  return kVORNFailure;
}

}  // namespace vornug
