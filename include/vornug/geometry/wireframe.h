#pragma once

#include <optional>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/geometry/curves.h"
#include "platform/geometry/point.h"
#include "platform/geometry/transform.h"
#include "vornug/export.h"
#include "vornug/geometry/arc.h"
#include "vornug/geometry/line.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class FilingContext;
class RecordCursor;
struct GeometryTables;
}  // namespace vornug

// The wireframe entities of a part: lines, arcs, conics, B-curves, coordinate systems and datum axes. Each reads
// itself from its record when it is built from a cursor, keeps the file's lengths and carries its entity scale
// (metres per file unit) and orientation frame; a record that cannot be taken leaves the entity invalid.

// An ellipse, parabola or hyperbola in the frame of its matrix record, from the 13 values of its double record area.
class VORNUG_API VORNUgConic : public VORNUgDrawingEntity {
 public:
  // `type` is the ellipse, parabola or hyperbola code by the class the record was found in.
  VORNUgConic(vornug::FilingContext& context, vornug::RecordCursor& in, const vornug::GeometryTables& tables,
              VORNUG_ENTITY_TYPE type);
  VORNUgConic(const VORNUgConic&) = default;
  ~VORNUgConic() override;

  const char* GetName() const override { return "VORNUgConic"; }
  VORNPoint3D GetCenter() const { return centre_; }
  VORNPoint3D GetStartPoint() const { return startPoint_; }
  VORNPoint3D GetEndPoint() const { return endPoint_; }
  double GetValueA() const { return valueA_; }
  double GetValueB() const { return valueB_; }
  double GetRotationSin() const { return rotationSin_; }
  double GetRotationCos() const { return rotationCos_; }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in,
                         const vornug::GeometryTables& tables);
  double valueA_ = 0.0;
  double valueB_ = 0.0;
  double rotationSin_ = 0.0;
  double rotationCos_ = 1.0;
  VORNPoint3D centre_;
  VORNPoint3D startPoint_;
  VORNPoint3D endPoint_;
};

// A B-spline curve: degree, knots and control points with weights, absolute, in file units.
class VORNUG_API VORNUgBCurve : public VORNUgDrawingEntity {
 public:
  VORNUgBCurve(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNUgBCurve(int degree, std::vector<double> knots, std::vector<double> vertices, bool closed);
  VORNUgBCurve(const VORNUgBCurve&) = default;
  ~VORNUgBCurve() override;

  const char* GetName() const override { return "VORNUgBCurve"; }
  int GetDegree() const { return degree_; }
  int GetNoOfKnots() const { return static_cast<int>(knots_.size()); }
  const double* GetKnots() const { return knots_.data(); }
  // Four doubles per control point: x, y, z (already divided by the weight) and w.
  int GetNoOfVertices() const { return static_cast<int>(vertices_.size()); }
  const double* GetVertices() const { return vertices_.data(); }
  bool IsClosed() const { return closed_; }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);
  bool closed_ = false;
  int degree_ = 0;
  std::vector<double> knots_;
  std::vector<double> vertices_;
};

// A coordinate system: origin in metres and the orientation of its matrix record.
class VORNUG_API VORNUgCSystem : public VORNUgDrawingEntity {
 public:
  VORNUgCSystem(vornug::FilingContext& context, vornug::RecordCursor& in, const vornug::GeometryTables& tables);
  VORNUgCSystem(const VORNUgCSystem&) = default;
  ~VORNUgCSystem() override;

  const char* GetName() const override { return "VORNUgCSystem"; }
  // The orientation, the origin in metres, scale 1.
  VORNResult GetMorph(VORNMorph3D& morph) const;
  bool IsGlobalCSystem() const;
  bool GetGlobalFlag() const { return global_; }
  VORNResult IsActive(bool& active) const {
    active = active_;
    return kVORNSuccess;
  }
  void SetActiveFlag(bool active) { active_ = active; }
  // Origins within 0.0001 m in each coordinate; false for null.
  bool CheckOriginCoincidenceOf(const VORNUgCSystem* other) const;
  // Metres.
  VORNPoint3D GetOrigin() const { return origin_; }
  VORNAffine3D GetOrientation() const { return orientation_; }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in,
                         const vornug::GeometryTables& tables);
  bool active_ = false;
  bool global_ = false;
  VORNPoint3D origin_;
  VORNAffine3D orientation_;
};

// A datum axis through two points, in file units.
class VORNUG_API VORNUgDAxis : public VORNUgDrawingEntity {
 public:
  // A rejected axis also has its to-be-translated flag cleared.
  VORNUgDAxis(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNUgDAxis(const VORNUgDAxis&) = default;
  ~VORNUgDAxis() override;

  const char* GetName() const override { return "VORNUgDAxis"; }
  VORNResult GetAxisData(VORNPoint3D& first, VORNPoint3D& second) const {
    first = first_;
    second = second_;
    return kVORNSuccess;
  }

 protected:
  VORNResult Restore(VORNUgDataReader&) override { return kVORNFailure; }

 private:
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);
  VORNPoint3D first_;
  VORNPoint3D second_;
};

// The framework's curve made from one line, arc, conic or B-curve: placed by the entity's frame and scaled to
// metres, with its parameter domain. An entity of another kind, or data that make no curve, give none.
class VORNUG_API VORNUgCurve : public VORNReferenceCount {
 public:
  enum Kind { kNone = 0, kLine = 1, kEllipse = 2, kArc = 3, kBSpline = 4 };

  VORNUgCurve() = default;
  explicit VORNUgCurve(VORNUgDrawingEntityHandle entity);
  ~VORNUgCurve() override;

  const char* GetName() const override { return "VORNUgCurve"; }
  VORNCurve3DHandle GetCurve() const { return curve_; }
  VORNBaseCurve3DHandle GetBaseCurve() const { return baseCurve_; }
  Gk_Domain GetDomain() const { return domain_; }
  VORNUgDrawingEntityHandle GetUgEntity() const { return entity_; }
  int GetCurveKind() const { return kind_; }
  // Metres; the origin when no curve was made.
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const;

 private:
  void MakeGkCurve();
  void CreateBaseCurve();
  // Each makes the curve of its kind of entity and sets the domain; none for data that make no curve.
  VORNBaseCurve3DHandle GetLine();
  VORNBaseCurve3DHandle GetEllipse();
  VORNBaseCurve3DHandle GetConicEllipse();
  VORNBaseCurve3DHandle GetConicSpline();
  VORNBaseCurve3DHandle GetBSpline();

  VORNUgDrawingEntityHandle entity_;
  VORNCurve3DHandle curve_;
  VORNBaseCurve3DHandle baseCurve_;
  Gk_Domain domain_{0, 0.0, 0.0, Gk_Def::FuzzKnot};
  int kind_ = kNone;
};

VORN_DECLARE_HANDLE(VORNUgConic);
VORN_DECLARE_HANDLE(VORNUgCSystem);
