#pragma once

#include <utility>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/geometry/surfaces.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"
#include "vornug/geometry/topology.h"
#include "vornug/reader/record_objects.h"

// A body over one wireframe entity, as the exporters take free curves, points, coordinate systems and datum axes: a
// curve becomes one wire edge, a point one dot vertex. It has no section-directory entry.
class VORNUG_API VORNUgWireBody : public VORNUgBody {
 public:
  VORNUgWireBody() = default;
  explicit VORNUgWireBody(VORNUgDrawingEntityHandle entity);
  VORNUgWireBody(const VORNUgWireBody&) = default;
  ~VORNUgWireBody() override;

  const char* GetName() const override { return "VORNUgWireBody"; }

  // A coordinate system.
  bool IsWCSBody() const override;
  // A datum axis.
  bool IsRefAxis() const override;
  // The body has a dot vertex.
  bool IsVertexBody() const override { return GetNumberOfDotVertices() != 0; }
  bool IsWireBody() const override { return !IsWCSBody() && !IsVertexBody(); }
  // The entity's red, green and blue (0 to 1); null without entity or colour.
  const double* GetColor() const override;
  // The entity exists, its layer is visible and it is not blanked.
  bool GetShow() const override;

  VORNUgDrawingEntityHandle GetDrawingEntity() const { return entity_; }
  // A coordinate system's placement (origin in metres): 0, or 0x1000001 for another body.
  VORNResult GetMorph(VORNMorph3D& morph) const;
  // A coordinate system's active flag: 0, or 0x1000001 for another body.
  VORNResult IsActive(bool& active) const;
  // A datum axis's two points, in file units: 0, or 0x1000001 for another body.
  VORNResult GetRefAxisData(VORNPoint3D& first, VORNPoint3D& second) const;
  int GetNumberOfWireEdges() const { return wireEdge_.second ? 1 : 0; }
  int GetNumberOfDotVertices() const { return dotVertex_.second ? 1 : 0; }
  // Pair i: 0, or 0x1000001 and the outputs untouched outside 0 .. count - 1.
  VORNResult GetWireEntitiesAt(int i, VORNUgDrawingEntity*& entity, VORNUgEdge*& edge) const;
  VORNResult GetDotVertexEntitiesAt(int i, VORNUgDrawingEntity*& entity, VORNUgVertex*& vertex) const;
  // Dot vertex i; an empty handle outside 0 .. count - 1.
  VORNUgVertexHandle GetDotVertexAt(int i) const;
  // The persistent identifier of wire edge or dot vertex i; 0 outside 0 .. count - 1.
  std::uint64_t GetPersistantIdOfWireEdgeAt(int i) const;
  std::uint64_t GetPersistantIdOfDotVertexAt(int i) const;

 private:
  VORNUgDrawingEntityHandle entity_;
  // The body's one wire edge or one dot vertex, with the entity it stands for; the other's handle is empty. A copy
  // shares the edge or vertex of the body it was made from.
  std::pair<VORNUgDrawingEntity*, VORNUgEdgeHandle> wireEdge_{};
  std::pair<VORNUgDrawingEntity*, VORNUgVertexHandle> dotVertex_{};
};

// A body over one datum plane, as the exporters take free surfaces. It has no section-directory entry.
class VORNUG_API VORNUgSurfaceBody : public VORNUgBody {
 public:
  VORNUgSurfaceBody() = default;
  explicit VORNUgSurfaceBody(VORNUgDrawingEntityHandle& plane) : entity_(plane) {}
  VORNUgSurfaceBody(const VORNUgSurfaceBody&) = default;
  ~VORNUgSurfaceBody() override;

  const char* GetName() const override { return "VORNUgSurfaceBody"; }

  // The entity is a datum plane.
  bool IsSurfaceBody() const override;
  // The datum plane's surface, made on the first call and kept; `surface` untouched when there is none.
  void GetSurface(Gk_BaseSurface3Handle& surface);
  VORNUgDrawingEntityHandle GetDrawingEntity() const { return entity_; }

 private:
  VORNUgDrawingEntityHandle entity_;
  Gk_Surface3Handle surface_;
};
