#pragma once

#include <optional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/reference.h"
#include "platform/geometry/point.h"
#include "platform/geometry/tolerances.h"
#include "platform/geometry/transform.h"

// A parameter interval [low, high] with the tolerance its ends are compared with.
class Gk_Domain {
 public:
  Gk_Domain() = default;
  Gk_Domain(double low, double high, double tolerance) : low_(low), high_(high), tolerance_(tolerance) {}
  // With an end condition first, which the reader's curves leave at 0.
  Gk_Domain(int, double low, double high, double tolerance) : Gk_Domain(low, high, tolerance) {}

  double low() const { return low_; }
  double high() const { return high_; }
  double middle() const { return 0.5 * (low_ + high_); }
  double tolerance() const { return tolerance_; }

 private:
  double low_ = 0.0;
  double high_ = 0.0;
  double tolerance_ = Gk_Def::FuzzKnot;
};

// The first derivative at a parameter, when an evaluation asks for it.
struct VORNCurveDerivatives3D {
  VORNPoint3D first;
};

// A curve of the geometry library before it is wrapped for the exporters.
class VORN_PLATFORM_API VORNBaseCurve3D : public VORNReferenceCount {
 public:
  ~VORNBaseCurve3D() override;
  const char* GetName() const override { return "VORNBaseCurve3D"; }
  virtual VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const = 0;
  virtual Gk_Domain GetDomain() const = 0;
};
VORN_DECLARE_HANDLE(VORNBaseCurve3D);

// p(t) = start + t · direction.
class VORN_PLATFORM_API VORNLineDef3D {
 public:
  VORNLineDef3D() = default;
  VORNLineDef3D(const VORNPoint3D& start, const VORNPoint3D& direction) : start_(start), direction_(direction) {}
  void Transform(const VORNMorph3D& morph);
  const VORNPoint3D& start() const { return start_; }
  const VORNPoint3D& direction() const { return direction_; }

 private:
  VORNPoint3D start_;
  VORNPoint3D direction_{1, 0, 0};
};

class VORN_PLATFORM_API VORNLine3D : public VORNBaseCurve3D {
 public:
  VORNLine3D(const VORNLineDef3D& def, const Gk_Domain& domain) : def_(def), domain_(domain) {}
  ~VORNLine3D() override;
  const char* GetName() const override { return "VORNLine3D"; }
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const override;
  Gk_Domain GetDomain() const override { return domain_; }
  const VORNLineDef3D& GetDefinition() const { return def_; }

 private:
  VORNLineDef3D def_;
  Gk_Domain domain_;
};

// p(t) = centre + cos t · major + sin t · minor.
class VORN_PLATFORM_API VORNEllipseDef3D {
 public:
  VORNEllipseDef3D() = default;
  VORNEllipseDef3D(const VORNPoint3D& centre, const VORNPoint3D& major, const VORNPoint3D& minor)
      : centre_(centre), major_(major), minor_(minor) {}
  void Transform(const VORNMorph3D& morph);
  const VORNPoint3D& centre() const { return centre_; }
  const VORNPoint3D& major() const { return major_; }
  const VORNPoint3D& minor() const { return minor_; }

 private:
  VORNPoint3D centre_;
  VORNPoint3D major_{1, 0, 0};
  VORNPoint3D minor_{0, 1, 0};
};

class VORN_PLATFORM_API VORNEllipse3D : public VORNBaseCurve3D {
 public:
  // Curve type 3 marks a circle.
  static constexpr int kCircle = 3;
  VORNEllipse3D(const VORNEllipseDef3D& def, const Gk_Domain& domain, int curveType = 0)
      : def_(def), domain_(domain), curveType_(curveType) {}
  ~VORNEllipse3D() override;
  const char* GetName() const override { return "VORNEllipse3D"; }
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const override;
  Gk_Domain GetDomain() const override { return domain_; }
  const VORNEllipseDef3D& GetDefinition() const { return def_; }
  int GetCurveType() const { return curveType_; }

 private:
  VORNEllipseDef3D def_;
  Gk_Domain domain_;
  int curveType_ = 0;
};

// A point with its weight, as a rational B-spline holds it (not multiplied by the weight).
struct VORNWeightPoint3D {
  VORNPoint3D point;
  double weight = 1.0;
  bool IsWithinTolerance(const VORNWeightPoint3D& other, double tolerance) const {
    return (point - other.point).Length() <= tolerance;
  }
};
using VORNPolygonWeight3D = std::vector<VORNWeightPoint3D>;

// A knot vector seen as its distinct values (breaks) and their multiplicities.
class VORN_PLATFORM_API Gk_Partition {
 public:
  Gk_Partition() = default;
  // Knot values closer than the tolerance to the previous break join it.
  Gk_Partition(int degree, const std::vector<double>& knots, double tolerance);

  int degree() const { return degree_; }
  int n_knots() const { return static_cast<int>(knots_.size()); }
  int n_breaks() const { return static_cast<int>(breaks_.size()); }
  double brk(int b) const { return breaks_[static_cast<std::size_t>(b)]; }
  int mltp(int b) const { return multiplicities_[static_cast<std::size_t>(b)]; }
  // The break that holds knot index k, and k's place in it.
  int breakIndex(int k, int& place) const;
  const std::vector<double>& knotList() const { return knots_; }

 private:
  int degree_ = 0;
  std::vector<double> knots_;
  std::vector<double> breaks_;
  std::vector<int> multiplicities_;
};

// A rational B-spline: degree, knots and weighted control points, evaluated by de Boor's algorithm in homogeneous
// coordinates over [knot degree, knot n].
class VORN_PLATFORM_API VORNBSpline3D {
 public:
  VORNBSpline3D() = default;
  // Nothing is checked here; Check tells whether the data make a curve.
  VORNBSpline3D(int degree, std::vector<double> knots, VORNPolygonWeight3D points, bool periodic = false)
      : degree_(degree), knots_(std::move(knots)), points_(std::move(points)), periodic_(periodic) {}

  // Degree 1 to points - 1, points + degree + 1 finite non-decreasing knots over a non-empty domain, finite points
  // and finite positive weights.
  bool Check() const;
  int degree() const { return degree_; }
  const std::vector<double>& knots() const { return knots_; }
  const VORNPolygonWeight3D& points() const { return points_; }
  bool periodic() const { return periodic_; }
  Gk_Domain domain() const;
  // Inserts the value once (Boehm); false when it lies outside the domain or already has multiplicity degree.
  bool InsertKnot(double u);
  // The multiplicity of a value among the knots.
  int Multiplicity(double u) const;
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const;
  void Transform(const VORNMorph3D& morph);

 private:
  // The span k with knot k <= t < knot k + 1 inside the domain, by bisection.
  int Span(double t) const;
  VORNPoint3D Point(double t, int span) const;

  int degree_ = 0;
  std::vector<double> knots_;
  VORNPolygonWeight3D points_;
  bool periodic_ = false;
};

// The definition a B-spline curve is made from: the spline and its closure type (4 periodic, 0 open).
struct VORNBSplineDef3D {
  VORNBSpline3D spline;
  int closure = 0;
};

class VORN_PLATFORM_API VORNBSCurve3D : public VORNBaseCurve3D {
 public:
  explicit VORNBSCurve3D(VORNBSplineDef3D def) : def_(std::move(def)) {}
  ~VORNBSCurve3D() override;
  const char* GetName() const override { return "VORNBSCurve3D"; }
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const override;
  Gk_Domain GetDomain() const override { return def_.spline.domain(); }
  const VORNBSplineDef3D& bspline() const { return def_; }

 private:
  VORNBSplineDef3D def_;
};

// The rational quadratic from a to b with the given end tangents, through the fifth point m at its middle
// parameter: its middle control point is where the tangents meet, its weight the one that puts m on the curve.
// None when the tangents are parallel or m gives no positive weight.
VORN_PLATFORM_API std::optional<VORNBSpline3D> Bola_2_Spline(const VORNPoint3D& a, const VORNPoint3D& ta,
                                                            const VORNPoint3D& b, const VORNPoint3D& tb,
                                                            const VORNPoint3D& m);

// A curve as the exporters take it: a base curve without a parameter map.
class VORN_PLATFORM_API VORNCurve3D : public VORNReferenceCount {
 public:
  static VORNHandle<VORNCurve3D> Create(const VORNBaseCurve3DHandle& base);
  ~VORNCurve3D() override;
  const char* GetName() const override { return "VORNCurve3D"; }
  const VORNBaseCurve3DHandle& GetBaseCurve() const { return base_; }
  VORNPoint3D Eval(double t, VORNCurveDerivatives3D* derivatives) const { return base_->Eval(t, derivatives); }

 private:
  explicit VORNCurve3D(VORNBaseCurve3DHandle base) : base_(std::move(base)) {}
  VORNBaseCurve3DHandle base_;
};
VORN_DECLARE_HANDLE(VORNCurve3D);
