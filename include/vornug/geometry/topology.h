#pragma once

#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/entity.h"
#include "vornug/reader/handles.h"
#include "vornug/geometry/wireframe.h"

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

// An edge of the exported topology over one wireframe curve: the framework's curve made from it, in metres.
class VORNUG_API VORNUgEdge : public VORNUgEntity {
 public:
  VORNUgEdge() { SetType(VORNUG_ENTITY_TYPE_EDGE); }
  explicit VORNUgEdge(VORNUgDrawingEntityHandle entity) : VORNUgEdge() { entity_ = std::move(entity); }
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
};
