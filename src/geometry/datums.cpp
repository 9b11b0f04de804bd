// Free points and datum planes as the reader makes them, and the plane surface of a datum plane.

#include "vornug/geometry/datums.h"

#include "vornug/file/version_specific.h"
#include "vornug/geometry/free_point.h"
#include "vornug/reader/data_reader.h"

namespace {

// Builds free points and datum planes from a reader's object index, scale and version, and turns a
// datum plane into a surface on request. GetSurface works from the record areas attached to the
// entity, so these must be in place before it is called.
constexpr const char* kPointClass = "POINT";
constexpr const char* kDPlaneClass = "DPLANE";

}  // namespace

VORNUgFreePoint::VORNUgFreePoint(VORNUgDataReader& reader, int objectIndex)
    : VORNUgDrawingEntity(kPointClass, VORNUG_ENTITY_POINT) {
  SetEntityPosition(objectIndex);
  double factor = reader.GetScaleFactor();
  SetScale(factor);
}

// The copy gets its own vertex name string; a null name stays null.
VORNUgFreePoint::VORNUgFreePoint(const VORNUgFreePoint& other)
    : VORNUgDrawingEntity(other),
      hasPoint_(other.hasPoint_),
      point_(other.point_),
      vertexName_(other.vertexName_ ? std::make_unique<VORNString>(*other.vertexName_) : nullptr) {}

VORNUgFreePoint::~VORNUgFreePoint() = default;

// The plane scale is the reciprocal of the reader's factor: 4.0 gives 0.25. A zero or negative
// factor leaves the member's initial value.
VORNUgDPlane::VORNUgDPlane(VORNUgDataReader& reader, int objectIndex)
    : VORNUgDrawingEntity(kDPlaneClass, VORNUG_ENTITY_DATUM_PLANE), version_(reader.GetVersion()) {
  SetEntityPosition(objectIndex);
  // A datum plane keeps the entity scale at 1.0 and a plane scale of its own.
  if (const double factor = reader.GetScaleFactor(); factor > 0.0) planeScale_ = 1.0 / factor;
}

VORNUgDPlane::~VORNUgDPlane() = default;

VORNResult VORNUgDPlane::GetSurface(Gk_Surface3Handle& surface) {
  // The area's class name depends on the file version, kept at construction so that no reader is
  // needed here.
  const VORNString areaClass = VORNUGVersionSpecific::Instance()->GetDoubleRecordArea(version_);
  for (const VORNUgReadUtilClassHandle& area : GetUtilClasses()) {
    if (!area || area->Name() != areaClass) continue;
    const VORNDynamicArray<double> values = area->GetDoubleArray();
    // Only six values are used, yet a seventh must be present: an area of exactly six is passed
    // over.
    if (values.size() <= 6) continue;
    VORNPoint3D point(values[0], values[1], values[2]);
    VORNPoint3D normal(values[3], values[4], values[5]);
    // A normal of almost no length gives no direction, so the search moves on to the next area.
    if (normal.Length() <= Gk_Def::FuzzReal) continue;
    VORNUgDrawingEntityHandle self(this);
    auto* plane = new VORNUgSurface(point, normal, self);
    VORNMorph3D morph;
    GetMorph(morph);
    // Placed before it is wrapped, so the caller receives the surface already transformed.
    plane->Transform(morph);
    Gk_Surface3::Create(Gk_BaseSurface3Handle(plane), surface);
    // The first usable area decides the result; later ones are not tried if creation fails.
    return surface ? kVORNSuccess : kVORNFailure;
  }
  return kVORNFailure;
}

VORNUgSurface::VORNUgSurface(VORNPoint3D& point, VORNPoint3D& normal, VORNUgDrawingEntityHandle& datumPlane)
    : Gk_Plane3(point, normal), datumPlane_(datumPlane) {}

VORNUgSurface::~VORNUgSurface() = default;
