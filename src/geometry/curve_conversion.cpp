// The framework's curves made from the wireframe entities: lines and arcs as they are, ellipses with their axes,
// parabolas and hyperbolas as exact rational quadratics, B-curves clamped at their ends; each placed by the entity's
// frame and scaled to metres.

#include <cmath>
#include <numbers>

#include "vornug/geometry/wireframe.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Arcs and ellipses run from the start angle up to the end angle, wrapped by whole turns; equal angles make a full
// turn. The entity's own parameters are left as they are.
Gk_Domain EllipseDomain(double s, double e) {
  if (s + Gk_Def::FuzzReal >= e) e += kTwoPi * std::ceil((s + Gk_Def::FuzzReal - e) / kTwoPi);
  if (s + Gk_Def::FuzzReal >= e) e += kTwoPi;
  if (std::fabs(e - s) <= Gk_Def::FuzzReal) e = s + kTwoPi;
  return Gk_Domain(s, e, Gk_Def::FuzzKnot);
}

VORNMorph3D FrameMorph(const VORNUgDrawingEntity& entity) {
  return VORNMorph3D(entity.GetTransformation(), VORNPoint3D(), entity.GetScale());
}

// The conic's own axes in the matrix frame: u along its rotated X axis, v along its rotated Y axis.
struct ConicAxes {
  VORNPoint3D centre;
  VORNPoint3D u;
  VORNPoint3D v;
  VORNPoint3D At(double x, double y) const { return centre + u.Scaled(x) + v.Scaled(y); }
  VORNPoint3D Direction(double x, double y) const { return u.Scaled(x) + v.Scaled(y); }
  double X(const VORNPoint3D& p) const { return (p - centre).Dot(u); }
  double Y(const VORNPoint3D& p) const { return (p - centre).Dot(v); }
};

ConicAxes AxesOf(const VORNUgConic& conic) {
  const double c = conic.GetRotationCos();
  const double n = conic.GetRotationSin();
  return {conic.GetCenter(), {c, n, 0}, {-n, c, 0}};
}

// A parabola y² = r·x about its vertex: tangent (2y, r), the middle point at the mean of the ends' y.
std::optional<VORNBSpline3D> GetConicParabola(const VORNUgConic& conic) {
  const ConicAxes axes = AxesOf(conic);
  const double r = conic.GetValueA();
  if (!(std::fabs(r) > Gk_Def::FuzzReal)) return std::nullopt;
  const VORNPoint3D a = conic.GetStartPoint();
  const VORNPoint3D b = conic.GetEndPoint();
  const double ya = axes.Y(a);
  const double yb = axes.Y(b);
  const double ym = 0.5 * (ya + yb);
  return Bola_2_Spline(a, axes.Direction(2.0 * ya, r), b, axes.Direction(2.0 * yb, r), axes.At(ym * ym / r, ym));
}

// A hyperbola x²/a² − y²/b² = 1 about its centre, on the branch of its start: x = ±a·cosh τ, y = b·sinh τ;
// tangent (a²·y, b²·x), the middle point at the mean τ.
std::optional<VORNBSpline3D> GetConicHyperbola(const VORNUgConic& conic) {
  const ConicAxes axes = AxesOf(conic);
  const double ha = conic.GetValueA();
  const double hb = conic.GetValueB();
  if (!(ha > Gk_Def::FuzzReal) || !(hb > Gk_Def::FuzzReal)) return std::nullopt;
  const VORNPoint3D a = conic.GetStartPoint();
  const VORNPoint3D b = conic.GetEndPoint();
  const double branch = axes.X(a) < 0.0 ? -1.0 : 1.0;
  const double ta = std::asinh(axes.Y(a) / hb);
  const double tb = std::asinh(axes.Y(b) / hb);
  const double tm = 0.5 * (ta + tb);
  const auto tangent = [&](const VORNPoint3D& p) { return axes.Direction(ha * ha * axes.Y(p), hb * hb * axes.X(p)); };
  return Bola_2_Spline(a, tangent(a), b, tangent(b), axes.At(branch * ha * std::cosh(tm), hb * std::sinh(tm)));
}

// Raises the multiplicity of the domain's ends to the degree, so that the curve starts and ends at control points;
// at most degree insertions per end.
void AddKnot(VORNBSpline3D& spline) {
  const Gk_Domain range = spline.domain();
  for (const double end : {range.low(), range.high()}) {
    for (int i = 0; i < spline.degree() && spline.Multiplicity(end) < spline.degree(); ++i) {
      if (!spline.InsertKnot(end)) break;
    }
  }
}

std::optional<VORNBSplineDef3D> BSpline(const VORNUgBCurve& curve) {
  const int d = curve.GetDegree();
  const int n = curve.GetNoOfVertices() / 4;
  if (n < 2 || curve.GetNoOfKnots() != n + d + 1) return std::nullopt;
  std::vector<double> knots(curve.GetKnots(), curve.GetKnots() + curve.GetNoOfKnots());
  VORNPolygonWeight3D points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double* v = curve.GetVertices() + 4 * i;
    points.push_back({{v[0], v[1], v[2]}, v[3]});
  }
  const auto near = [&points](int i, int j) {
    return points[static_cast<std::size_t>(i)].IsWithinTolerance(points[static_cast<std::size_t>(j)], Gk_Def::FuzzPos);
  };
  bool periodic = curve.IsClosed();
  if (n > 2) periodic = near(0, n - 1) || (d > 1 && near(0, n - d) && near(d - 1, n - 1));
  VORNBSpline3D spline(d, std::move(knots), std::move(points), periodic);
  if (!spline.Check()) return std::nullopt;
  if (!curve.IsClosed()) AddKnot(spline);
  return VORNBSplineDef3D{std::move(spline), periodic ? 4 : 0};
}

}  // namespace

VORNUgCurve::VORNUgCurve(VORNUgDrawingEntityHandle entity) : entity_(std::move(entity)) { MakeGkCurve(); }

VORNUgCurve::~VORNUgCurve() = default;

void VORNUgCurve::MakeGkCurve() {
  if (!entity_ || !entity_->IsValid()) return;
  if (curve_) return;
  CreateBaseCurve();
  if (baseCurve_) {
    curve_ = VORNCurve3D::Create(baseCurve_);
  } else {
    kind_ = kNone;
  }
}

// The entity's kind decides the curve; a kind without a conversion makes none.
void VORNUgCurve::CreateBaseCurve() {
  struct Conversion {
    VORNUG_ENTITY_TYPE type;
    VORNBaseCurve3DHandle (VORNUgCurve::*make)();
    int kind;
  };
  static constexpr Conversion kConversions[] = {
      {VORNUG_ENTITY_LINE, &VORNUgCurve::GetLine, kLine},
      {VORNUG_ENTITY_ARC, &VORNUgCurve::GetEllipse, kArc},
      {VORNUG_ENTITY_CONIC_ELLIPSE, &VORNUgCurve::GetConicEllipse, kEllipse},
      {VORNUG_ENTITY_CONIC_PARABOLA, &VORNUgCurve::GetConicSpline, kBSpline},
      {VORNUG_ENTITY_CONIC_HYPERBOLA, &VORNUgCurve::GetConicSpline, kBSpline},
      {VORNUG_ENTITY_BCURVE, &VORNUgCurve::GetBSpline, kBSpline},
  };
  for (const Conversion& conversion : kConversions) {
    if (conversion.type != entity_->GetEntityType()) continue;
    baseCurve_ = (this->*conversion.make)();
    if (baseCurve_) kind_ = conversion.kind;
    return;
  }
}

VORNBaseCurve3DHandle VORNUgCurve::GetLine() {
  const auto* line = dynamic_cast<const VORNUgLine*>(entity_.Get());
  if (!line) return {};
  VORNLineDef3D def(line->GetStartPoint(), line->GetEndPoint() - line->GetStartPoint());
  def.Transform(VORNMorph3D(line->GetScale()));
  domain_ = Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot);
  return VORNBaseCurve3DHandle(new VORNLine3D(def, domain_));
}

VORNBaseCurve3DHandle VORNUgCurve::GetEllipse() {
  const auto* arc = dynamic_cast<const VORNUgArc*>(entity_.Get());
  if (!arc) return {};
  const double r = arc->GetRadius();
  VORNEllipseDef3D def(arc->GetCenter(), {r, 0, 0}, {0, r, 0});
  def.Transform(FrameMorph(*arc));
  domain_ = EllipseDomain(arc->GetStartParam(), arc->GetEndParam());
  return VORNBaseCurve3DHandle(new VORNEllipse3D(def, domain_, VORNEllipse3D::kCircle));
}

VORNBaseCurve3DHandle VORNUgCurve::GetConicEllipse() {
  const auto* conic = dynamic_cast<const VORNUgConic*>(entity_.Get());
  if (!conic) return {};
  const ConicAxes axes = AxesOf(*conic);
  const double a = conic->GetValueA();
  const double b = conic->GetValueB();
  double s = conic->GetStartParam();
  double e = conic->GetEndParam();
  VORNEllipseDef3D def(axes.centre, axes.u.Scaled(a), axes.v.Scaled(b));
  if (b > a) {
    // The longer axis leads: the point at θ stays the point at θ − π/2 of the turned ellipse. The entity keeps
    // its own parameters, so that a second conversion gives the same curve.
    def = VORNEllipseDef3D(axes.centre, axes.v.Scaled(b), axes.u.Scaled(-a));
    s -= 0.5 * std::numbers::pi;
    e -= 0.5 * std::numbers::pi;
  }
  def.Transform(FrameMorph(*conic));
  domain_ = EllipseDomain(s, e);
  return VORNBaseCurve3DHandle(new VORNEllipse3D(def, domain_));
}

// A parabola or a hyperbola, as an exact rational quadratic.
VORNBaseCurve3DHandle VORNUgCurve::GetConicSpline() {
  const auto* conic = dynamic_cast<const VORNUgConic*>(entity_.Get());
  if (!conic) return {};
  std::optional<VORNBSpline3D> spline =
      conic->GetEntityType() == VORNUG_ENTITY_CONIC_PARABOLA ? GetConicParabola(*conic) : GetConicHyperbola(*conic);
  if (!spline) return {};
  spline->Transform(FrameMorph(*conic));
  domain_ = spline->domain();
  return VORNBaseCurve3DHandle(new VORNBSCurve3D(VORNBSplineDef3D{std::move(*spline), 0}));
}

VORNBaseCurve3DHandle VORNUgCurve::GetBSpline() {
  const auto* curve = dynamic_cast<const VORNUgBCurve*>(entity_.Get());
  if (!curve) return {};
  std::optional<VORNBSplineDef3D> def = BSpline(*curve);
  if (!def) return {};
  def->spline.Transform(VORNMorph3D(curve->GetScale()));
  domain_ = def->spline.domain();
  return VORNBaseCurve3DHandle(new VORNBSCurve3D(std::move(*def)));
}

VORNPoint3D VORNUgCurve::Eval(double t, VORNCurveDerivatives3D* derivatives) const {
  return curve_ ? curve_->Eval(t, derivatives) : VORNPoint3D();
}
