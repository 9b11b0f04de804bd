// Bodies over one wireframe entity or one datum plane, and the topology they carry.

#include "vornug/geometry/body_wrappers.h"

#include <algorithm>

#include "vornug/geometry/datums.h"
#include "vornug/geometry/free_point.h"

namespace {

template <class Pairs>
bool InRange(int i, const Pairs& pairs) {
  return i >= 0 && i < static_cast<int>(pairs.size());
}

// A wire body holds at most one edge or vertex: pair 0 when its handle is set.
template <class Handle>
bool Holds(int i, const std::pair<VORNUgDrawingEntity*, Handle>& pair) {
  return i == 0 && pair.second;
}

}  // namespace

// A vertex and an edge that records it hold plain links to each other; whichever dies first clears the other's.

VORNUgVertex::VORNUgVertex(const VORNUgVertex& other) : VORNUgEntity(other), point_(other.point_) {
  // Goes through SetEdge so that each edge also records the copy. Copying the list alone would
  // leave the copy with a dangling pointer once an edge died.
  for (VORNUgEdge* edge : other.edges_) SetEdge(edge);
}

VORNUgVertex::~VORNUgVertex() {
  for (VORNUgEdge* edge : edges_) std::erase(edge->recordedBy_, this);
}

VORNUgEdge* VORNUgVertex::GetEdgeAt(int i) const { return InRange(i, edges_) ? edges_[static_cast<std::size_t>(i)] : nullptr; }

// A null or already recorded edge changes nothing, so one link here matches one entry in the
// edge's recordedBy_.
void VORNUgVertex::SetEdge(VORNUgEdge* edge) {
  if (!edge || std::find(edges_.begin(), edges_.end(), edge) != edges_.end()) return;
  edges_.push_back(edge);
  edge->recordedBy_.push_back(this);
}

// Leaves the edge's own list alone, because the edge's destructor is walking that list when it
// calls this.
void VORNUgVertex::ForgetEdge(const VORNUgEdge* edge) { std::erase(edges_, edge); }

// The copy shares the entity, curve and vertices, but not recordedBy_: the vertices still link to
// the edge they were made for.
VORNUgEdge::VORNUgEdge(const VORNUgEdge& other)
    : VORNUgEntity(other), entity_(other.entity_), curve_(other.curve_), start_(other.start_), end_(other.end_) {}

VORNUgEdge::~VORNUgEdge() {
  // This body runs before the members go, so start_ and end_ are still alive here. When their
  // handles let go afterwards, their destructors no longer reach back into this edge.
  for (VORNUgVertex* vertex : recordedBy_) vertex->ForgetEdge(this);
}

void VORNUgEdge::MakeGkCurveData() {
  // Runs once, on the first getter that needs it. A set curve_ stops later calls even when its
  // conversion gave no curve, and the vertices then stay null.
  if (curve_ || !entity_) return;
  curve_ = new VORNUgCurve(entity_);
  if (!curve_->GetCurve()) return;
  const Gk_Domain domain = curve_->GetDomain();
  // The curve is already scaled to metres, so the vertices are too. A full circle still gets two
  // separate vertices at the same place.
  VORNPoint3D start = curve_->Eval(domain.low(), nullptr);
  VORNPoint3D end = curve_->Eval(domain.high(), nullptr);
  start_ = new VORNUgVertex(start);
  end_ = new VORNUgVertex(end);
  recordedBy_.reserve(2);
  for (VORNUgVertex* vertex : {start_.Get(), end_.Get()}) {
    vertex->SetUgId(entity_->GetEntityId());
    // The vertex's link back is a plain pointer while the edge holds the vertex by handle, so the
    // two do not keep each other alive.
    vertex->SetEdge(this);
  }
  SetUgId(entity_->GetEntityId());
}

VORNUgCurveHandle VORNUgEdge::GetUgCurve() {
  MakeGkCurveData();
  // Can be set while GetCurve gives null: the wrapper exists even for an entity that has no
  // conversion.
  return curve_;
}

VORNCurve3DHandle VORNUgEdge::GetCurve() {
  MakeGkCurveData();
  return curve_ ? curve_->GetCurve() : VORNCurve3DHandle();
}

Gk_Domain VORNUgEdge::GetDomain() {
  MakeGkCurveData();
  // Without a curve the domain is built from zeros, so test GetCurve before evaluating over it.
  return curve_ && curve_->GetCurve() ? curve_->GetDomain() : Gk_Domain(0, 0.0, 0.0, Gk_Def::FuzzKnot);
}

VORNUgVertexHandle VORNUgEdge::GetStartVertex() {
  MakeGkCurveData();
  return start_;
}

VORNUgVertexHandle VORNUgEdge::GetEndVertex() {
  MakeGkCurveData();
  return end_;
}

VORNUgWireBody::VORNUgWireBody(VORNUgDrawingEntityHandle entity) : entity_(std::move(entity)) {
  if (!entity_) return;
  std::uint64_t id = entity_->GetPersistentIdentifier();
  // Any entity but a point gets an edge, coordinate systems and datum axes included. No curve is
  // made yet; the edge converts when first asked.
  if (entity_->GetEntityType() != VORNUG_ENTITY_POINT) {
    VORNUgEdgeHandle edge(new VORNUgEdge(entity_));
    edge->SetPersistentIdentifierULL(id);
    // The first member is a plain pointer, kept valid by entity_, which this body holds.
    wireEdge_ = {entity_.Get(), edge};
    return;
  }
  const auto* point = dynamic_cast<const VORNUgFreePoint*>(entity_.Get());
  // A point without data leaves both pairs empty, so index 0 fails as well.
  if (!point || !point->GetData()) return;
  // The entity keeps its file units; the vertex stands in metres.
  VORNPoint3D at = point->GetData()->Scaled(entity_->GetScale());
  VORNUgVertexHandle vertex(new VORNUgVertex(at));
  vertex->SetPersistentIdentifierULL(id);
  vertex->SetUgId(entity_->GetEntityId());
  dotVertex_ = {entity_.Get(), vertex};
}

VORNUgWireBody::~VORNUgWireBody() = default;

bool VORNUgWireBody::IsWCSBody() const { return entity_ && entity_->GetEntityType() == VORNUG_ENTITY_CSYSTEM; }

VORNResult VORNUgWireBody::GetMorph(VORNMorph3D& morph) const {
  // Both the type code and the class must match; otherwise the call fails and morph is left
  // untouched.
  const auto* system = IsWCSBody() ? dynamic_cast<const VORNUgCSystem*>(entity_.Get()) : nullptr;
  return system ? system->GetMorph(morph) : kVORNFailure;
}

VORNResult VORNUgWireBody::IsActive(bool& active) const {
  const auto* system = IsWCSBody() ? dynamic_cast<const VORNUgCSystem*>(entity_.Get()) : nullptr;
  return system ? system->IsActive(active) : kVORNFailure;
}

VORNResult VORNUgWireBody::GetRefAxisData(VORNPoint3D& first, VORNPoint3D& second) const {
  const auto* axis = IsRefAxis() ? dynamic_cast<const VORNUgDAxis*>(entity_.Get()) : nullptr;
  return axis ? axis->GetAxisData(first, second) : kVORNFailure;
}

bool VORNUgWireBody::IsRefAxis() const { return entity_ && entity_->GetEntityType() == VORNUG_ENTITY_DATUM_AXIS; }

const double* VORNUgWireBody::GetColor() const { return entity_ ? entity_->GetRGB() : nullptr; }

// Shown means that the layer is visible and the entity itself is not blanked; a body without an
// entity is hidden.
bool VORNUgWireBody::GetShow() const { return entity_ && entity_->GetLayerVisibility() && !entity_->IsBlanked(); }

VORNResult VORNUgWireBody::GetWireEntitiesAt(int i, VORNUgDrawingEntity*& entity, VORNUgEdge*& edge) const {
  // On failure the caller's pointers keep their old values, so check the result first. On success
  // they are borrowed from this body.
  if (!Holds(i, wireEdge_)) return kVORNFailure;
  const auto& [e, w] = wireEdge_;
  entity = e;
  edge = w.Get();
  return kVORNSuccess;
}

VORNResult VORNUgWireBody::GetDotVertexEntitiesAt(int i, VORNUgDrawingEntity*& entity, VORNUgVertex*& vertex) const {
  if (!Holds(i, dotVertex_)) return kVORNFailure;
  const auto& [e, v] = dotVertex_;
  entity = e;
  vertex = v.Get();
  return kVORNSuccess;
}

VORNUgSurfaceBody::~VORNUgSurfaceBody() = default;

bool VORNUgSurfaceBody::IsSurfaceBody() const {
  return entity_ && entity_->GetEntityType() == VORNUG_ENTITY_DATUM_PLANE;
}

void VORNUgSurfaceBody::GetSurface(Gk_BaseSurface3Handle& surface) {
  // The plane's surface is fetched once and kept in surface_. For an entity that is not a datum
  // plane, the caller's handle stays as it was.
  if (!surface_ && entity_) {
    if (auto* plane = dynamic_cast<VORNUgDPlane*>(entity_.Get())) plane->GetSurface(surface_);
  }
  if (surface_) surface = surface_->GetBaseSurface();
}

VORNUgVertexHandle VORNUgWireBody::GetDotVertexAt(int i) const {
  return Holds(i, dotVertex_) ? dotVertex_.second : VORNUgVertexHandle();
}

std::uint64_t VORNUgWireBody::GetPersistantIdOfWireEdgeAt(int i) const {
  // 0 stands for no edge, as for index 1 or a body over a point.
  return Holds(i, wireEdge_) ? wireEdge_.second->GetPersistentIdentifier() : 0;
}

std::uint64_t VORNUgWireBody::GetPersistantIdOfDotVertexAt(int i) const {
  return Holds(i, dotVertex_) ? dotVertex_.second->GetPersistentIdentifier() : 0;
}
