#pragma once

#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/entity.h"
#include "vornug/reader/handles.h"

// A vertex of the exported topology: one point, in metres.
class VORNUG_API VORNUgVertex : public VORNUgEntity {
 public:
  VORNUgVertex() { SetType(VORNUG_ENTITY_TYPE_VERTEX); }
  explicit VORNUgVertex(VORNPoint3D& point) : VORNUgVertex() { point_ = point; }
  ~VORNUgVertex() override;

  const char* GetName() const override { return "VORNUgVertex"; }

  VORNPoint3D GetPoint() const { return point_; }

 private:
  VORNPoint3D point_;
};

// An edge of the exported topology over one wireframe curve.
// GAP(curves): the edge's curve, domain and end vertices come with the curve conversion; until then an edge holds
// only its entity.
class VORNUG_API VORNUgEdge : public VORNUgEntity {
 public:
  VORNUgEdge() { SetType(VORNUG_ENTITY_TYPE_EDGE); }
  explicit VORNUgEdge(VORNUgDrawingEntityHandle entity) : VORNUgEdge() { entity_ = std::move(entity); }
  ~VORNUgEdge() override;

  const char* GetName() const override { return "VORNUgEdge"; }

  VORNUgDrawingEntityHandle GetDrawingEntity() const { return entity_; }

 private:
  VORNUgDrawingEntityHandle entity_;
};
