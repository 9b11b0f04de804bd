#pragma once

#include "platform/base/containers.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/entity.h"
#include "vornug/reader/handles.h"
#include "vornug/geometry/wireframe.h"

class VORNUgEdge;

// A vertex of the exported topology: one point, in metres, and the edges that meet it. The vertex does not keep its
// edges alive: an edge that dies leaves the vertex's list, and a vertex that dies leaves its edges' records.
class VORNUG_API VORNUgVertex : public VORNUgEntity {
 public:
  VORNUgVertex() { SetType(VORNUG_ENTITY_TYPE_VERTEX); }
  explicit VORNUgVertex(VORNPoint3D& point) : VORNUgVertex() { point_ = point; }
  // The copy records the same edges.
  VORNUgVertex(const VORNUgVertex& other);
  VORNUgVertex& operator=(const VORNUgVertex&) = delete;
  ~VORNUgVertex() override;

  const char* GetName() const override { return "VORNUgVertex"; }

  VORNPoint3D GetPoint() const { return point_; }
  int GetNumberOfEdges() const { return static_cast<int>(edges_.size()); }
  // Edge i; null outside 0 .. count - 1.
  VORNUgEdge* GetEdgeAt(int i) const;
  // Records an edge that meets the vertex; null, or an edge recorded already, changes nothing.
  void SetEdge(VORNUgEdge* edge);

 private:
  friend class VORNUgEdge;
  void ForgetEdge(const VORNUgEdge* edge);

  VORNPoint3D point_;
  VORNDynamicArray<VORNUgEdge*> edges_;
};

// An edge of the exported topology over one wireframe curve: the framework's curve made from it, in metres.
class VORNUG_API VORNUgEdge : public VORNUgEntity {
 public:
  VORNUgEdge() { SetType(VORNUG_ENTITY_TYPE_EDGE); }
  explicit VORNUgEdge(VORNUgDrawingEntityHandle entity) : VORNUgEdge() { entity_ = std::move(entity); }
  // The copy shares the entity, curve and vertices; the vertices record only the original.
  VORNUgEdge(const VORNUgEdge& other);
  VORNUgEdge& operator=(const VORNUgEdge&) = delete;
  // The vertices that record the edge forget it.
  ~VORNUgEdge() override;

  const char* GetName() const override { return "VORNUgEdge"; }

  VORNUgDrawingEntityHandle GetDrawingEntity() const { return entity_; }
  // The converted curve, made on the first call; it holds no curve for an entity that makes none.
  VORNUgCurveHandle GetUgCurve();
  VORNCurve3DHandle GetCurve();
  VORNCurve3DHandle GetWrappedCurve() { return GetCurve(); }
  // Without a curve (0, 0).
  Gk_Domain GetDomain();
  // The vertices at the domain's ends, in metres; they carry the entity's id. Empty without a curve.
  VORNUgVertexHandle GetStartVertex();
  VORNUgVertexHandle GetEndVertex();
  // Drops the converted curve; the next getter makes it again. The vertices stay.
  void ReleaseGeometry() { curve_ = VORNUgCurveHandle(); }

 private:
  void MakeGkCurveData();

  VORNUgDrawingEntityHandle entity_;
  VORNUgCurveHandle curve_;
  VORNUgVertexHandle start_;
  VORNUgVertexHandle end_;
  // The vertices whose lists hold the edge (not owned).
  friend class VORNUgVertex;
  VORNDynamicArray<VORNUgVertex*> recordedBy_;
};
