/*
 * Evaluates, transforms and refines lines, ellipses and rational B-splines, and builds a rational
 * quadratic from end tangents and a point. Spline evaluation checks the data, clamps the
 * parameter, finds the knot span and runs de Boor's scheme on the points that span uses. Work on
 * weighted points happens in homogeneous form, with the division by the weight left to the end.
 * Span and Point index without checks, so they rely on Check having passed.
 */
#include "platform/geometry/curves.h"

#include <algorithm>
#include <cmath>

namespace {

// A weighted point in homogeneous form (w · p, w).
struct Homogeneous {
  VORNPoint3D wp;
  double w = 1.0;
};

Homogeneous Lift(const VORNWeightPoint3D& p) { return {p.point.Scaled(p.weight), p.weight}; }

// Point and weight are blended alike, which keeps a rational curve exact; blending the unweighted
// points would give another curve.
Homogeneous Blend(const Homogeneous& a, const Homogeneous& b, double alpha) {
  return {a.wp.Scaled(1.0 - alpha) + b.wp.Scaled(alpha), (1.0 - alpha) * a.w + alpha * b.w};
}

}  // namespace

VORNBaseCurve3D::~VORNBaseCurve3D() = default;
VORNLine3D::~VORNLine3D() = default;
VORNEllipse3D::~VORNEllipse3D() = default;
VORNBSCurve3D::~VORNBSCurve3D() = default;
VORNCurve3D::~VORNCurve3D() = default;

void VORNLineDef3D::Transform(const VORNMorph3D& morph) {
  start_ = morph.Apply(start_);
  direction_ = morph.ApplyDirection(direction_);
}

// The direction is not normalised here, so its length is the speed along t. The parameter is not
// clamped to the domain.
VORNPoint3D VORNLine3D::Eval(double t, VORNCurveDerivatives3D* derivatives) const {
  if (derivatives) derivatives->first = def_.direction();
  return def_.start() + def_.direction().Scaled(t);
}

void VORNEllipseDef3D::Transform(const VORNMorph3D& morph) {
  centre_ = morph.Apply(centre_);
  major_ = morph.ApplyDirection(major_);
  minor_ = morph.ApplyDirection(minor_);
}

// The angle t is in radians: 0 gives centre + major, a quarter turn gives centre + minor. The
// lengths of the two vectors act as the radii.
VORNPoint3D VORNEllipse3D::Eval(double t, VORNCurveDerivatives3D* derivatives) const {
  const double c = std::cos(t);
  const double s = std::sin(t);
  if (derivatives) derivatives->first = def_.major().Scaled(-s) + def_.minor().Scaled(c);
  return def_.centre() + def_.major().Scaled(c) + def_.minor().Scaled(s);
}

Gk_Partition::Gk_Partition(int degree, const std::vector<double>& knots, double tolerance)
    : degree_(degree), knots_(knots) {
  for (const double k : knots_) {
    // Compared with the break's first value, not the preceding knot, so a chain of close knots
    // cannot drift. Knots 0,0,0,1,1,1 give breaks 0 and 1, each with multiplicity 3.
    if (!breaks_.empty() && std::fabs(k - breaks_.back()) <= tolerance) {
      ++multiplicities_.back();
    } else {
      breaks_.push_back(k);
      multiplicities_.push_back(1);
    }
  }
}

// With multiplicities 3 and 3, index 4 lies in break 1 at place 1. An index past the last knot
// gives -1 for both results.
int Gk_Partition::breakIndex(int k, int& place) const {
  int first = 0;
  for (int b = 0; b < n_breaks(); ++b) {
    if (k < first + mltp(b)) {
      place = k - first;
      return b;
    }
    first += mltp(b);
  }
  place = -1;
  return -1;
}

bool VORNBSpline3D::Check() const {
  const int n = static_cast<int>(points_.size());
  if (degree_ < 1 || degree_ > n - 1) return false;
  if (static_cast<int>(knots_.size()) != n + degree_ + 1) return false;
  for (std::size_t i = 0; i < knots_.size(); ++i) {
    if (!std::isfinite(knots_[i])) return false;
    if (i > 0 && knots_[i] < knots_[i - 1]) return false;
  }
  // The domain must have positive length, otherwise Span would have no non-empty span to find.
  if (!(knots_[static_cast<std::size_t>(degree_)] < knots_[static_cast<std::size_t>(n)])) return false;
  return std::all_of(points_.begin(), points_.end(), [](const VORNWeightPoint3D& p) {
    return p.point.IsFinite() && std::isfinite(p.weight) && p.weight > 0.0;
  });
}

Gk_Domain VORNBSpline3D::domain() const {
  const auto n = points_.size();
  // Callable on data that has not passed Check: too few knots or a bad degree gives the default
  // domain from 0 to 0.
  if (knots_.size() < n + 1 || degree_ < 0 || static_cast<std::size_t>(degree_) >= knots_.size()) return {};
  return Gk_Domain(knots_[static_cast<std::size_t>(degree_)], knots_[n], Gk_Def::FuzzKnot);
}

int VORNBSpline3D::Span(double t) const {
  const int n = static_cast<int>(points_.size());
  int low = degree_;
  int high = n;  // the span lies in [degree, n - 1]
  if (t >= knots_[static_cast<std::size_t>(n)]) {
    // The last non-empty span closes the domain.
    int k = n - 1;
    while (k > degree_ && knots_[static_cast<std::size_t>(k)] >= knots_[static_cast<std::size_t>(n)]) --k;
    return k;
  }
  // Steps over knots repeated at the start so that the span returned is not an empty one.
  if (t <= knots_[static_cast<std::size_t>(degree_)]) {
    int k = degree_;
    while (k < n - 1 && knots_[static_cast<std::size_t>(k + 1)] <= t) ++k;
    return k;
  }
  // Throughout the loop, knot low <= t < knot high.
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    if (t < knots_[static_cast<std::size_t>(mid)]) {
      high = mid;
    } else {
      low = mid;
    }
  }
  return low;
}

// Needs a span from degree to n - 1, as it reads control points span - p to span. With degree 1,
// knots 0,0,1,1, points at 0 and 10 and weights 1 and 3, t = 0.5 blends (0, 1) and (30, 3) to (15,
// 2), which is 7.5.
VORNPoint3D VORNBSpline3D::Point(double t, int span) const {
  const int p = degree_;
  std::vector<Homogeneous> d(static_cast<std::size_t>(p + 1));
  for (int j = 0; j <= p; ++j) d[static_cast<std::size_t>(j)] = Lift(points_[static_cast<std::size_t>(span - p + j)]);
  for (int r = 1; r <= p; ++r) {
    // Runs downwards because entry j needs entry j - 1 from the previous round, before it is
    // overwritten.
    for (int j = p; j >= r; --j) {
      const int i = span - p + j;
      const double lo = knots_[static_cast<std::size_t>(i)];
      const double hi = knots_[static_cast<std::size_t>(i + p - r + 1)];
      const double alpha = hi > lo ? (t - lo) / (hi - lo) : 0.0;
      d[static_cast<std::size_t>(j)] = Blend(d[static_cast<std::size_t>(j - 1)], d[static_cast<std::size_t>(j)], alpha);
    }
  }
  const Homogeneous& h = d[static_cast<std::size_t>(p)];
  return h.w != 0.0 ? h.wp.Scaled(1.0 / h.w) : VORNPoint3D();
}

VORNPoint3D VORNBSpline3D::Eval(double t, VORNCurveDerivatives3D* derivatives) const {
  // Data that makes no curve gives a default point and leaves the derivatives unwritten.
  if (!Check()) return {};
  const Gk_Domain range = domain();
  t = std::clamp(t, range.low(), range.high());
  const VORNPoint3D at = Point(t, Span(t));
  if (derivatives) {
    // A central difference inside the domain; the exporters ask for directions only.
    const double h = std::max(1e-7 * (range.high() - range.low()), 1e-12);
    // At an end of the domain the clamp makes the difference one-sided, so the divisor is the
    // actual width b - a, not 2h.
    const double a = std::max(range.low(), t - h);
    const double b = std::min(range.high(), t + h);
    derivatives->first = b > a ? (Point(b, Span(b)) - Point(a, Span(a))).Scaled(1.0 / (b - a)) : VORNPoint3D();
  }
  return at;
}

int VORNBSpline3D::Multiplicity(double u) const {
  return static_cast<int>(
      std::count_if(knots_.begin(), knots_.end(), [u](double k) { return std::fabs(k - u) <= Gk_Def::FuzzKnot; }));
}

bool VORNBSpline3D::InsertKnot(double u) {
  if (!Check()) return false;
  const Gk_Domain range = domain();
  // Multiplicity counts within the knot tolerance, so a value very close to existing knots counts
  // as a repeat of them.
  if (u < range.low() || u > range.high() || Multiplicity(u) >= degree_) return false;
  const int p = degree_;
  // The span that holds u, taking the last knot equal to u as its start.
  int k = p;
  while (k + 1 < static_cast<int>(points_.size()) && knots_[static_cast<std::size_t>(k + 1)] <= u) ++k;
  // The p new points replace the p - 1 old ones with indices k - p + 1 to k - 1, so the count
  // grows by one. With degree 1, knots 0,0,1,1 and u = 0.5, k is 1, alpha is 0.5 and the one new
  // point is the midpoint when the weights are equal.
  std::vector<Homogeneous> q(static_cast<std::size_t>(p));
  for (int j = 0; j < p; ++j) {
    const int i = k - p + 1 + j;
    const double lo = knots_[static_cast<std::size_t>(i)];
    const double hi = knots_[static_cast<std::size_t>(i + p)];
    const double alpha = hi > lo ? (u - lo) / (hi - lo) : 0.0;
    q[static_cast<std::size_t>(j)] = Blend(Lift(points_[static_cast<std::size_t>(i - 1)]),
                                           Lift(points_[static_cast<std::size_t>(i)]), alpha);
  }
  VORNPolygonWeight3D next;
  next.reserve(points_.size() + 1);
  for (int i = 0; i <= k - p; ++i) next.push_back(points_[static_cast<std::size_t>(i)]);
  for (const Homogeneous& h : q) next.push_back({h.wp.Scaled(1.0 / h.w), h.w});
  for (std::size_t i = static_cast<std::size_t>(k); i < points_.size(); ++i) next.push_back(points_[i]);
  // Placed after knot k, which keeps the knots in order. This has to follow the blending above,
  // whose indices refer to the old knots.
  knots_.insert(knots_.begin() + k + 1, u);
  points_ = std::move(next);
  return true;
}

void VORNBSpline3D::Transform(const VORNMorph3D& morph) {
  // The weights stay as they are: they sit beside unweighted points, and moving those points moves
  // the curve with them.
  for (VORNWeightPoint3D& p : points_) p.point = morph.Apply(p.point);
}

VORNPoint3D VORNBSCurve3D::Eval(double t, VORNCurveDerivatives3D* derivatives) const {
  return def_.spline.Eval(t, derivatives);
}

std::optional<VORNBSpline3D> Bola_2_Spline(const VORNPoint3D& a, const VORNPoint3D& ta, const VORNPoint3D& b,
                                           const VORNPoint3D& tb, const VORNPoint3D& m) {
  // a + s · ta = b + u · tb, solved in the plane of the two tangents by least squares.
  const double aa = ta.Dot(ta);
  const double ab = ta.Dot(tb);
  const double bb = tb.Dot(tb);
  const double det = aa * bb - ab * ab;
  // The determinant is |ta|² |tb|² sin² of the angle between the tangents, so scaling the limit by
  // aa * bb makes the test independent of their lengths. The negated comparison also turns NaN
  // away.
  if (!(std::fabs(det) > Gk_Def::FuzzReal * aa * bb) || !std::isfinite(det)) return std::nullopt;
  const VORNPoint3D d = b - a;
  const double s = (d.Dot(ta) * bb - d.Dot(tb) * ab) / det;
  const VORNPoint3D p1 = a + ta.Scaled(s);
  // The middle point of the quadratic with weights 1, w, 1 is (a + b + 2w · p1) / (2 + 2w).
  const VORNPoint3D toControl = m - p1;
  const double denominator = 2.0 * toControl.Dot(toControl);
  if (!(denominator > 0.0)) return std::nullopt;
  // Rearranging gives 2w (m - p1) = a + b - 2m, projected here onto m - p1. For a unit quarter
  // circle from (1,0) to (0,1), p1 is (1,1), m is about (0.7071, 0.7071) and w comes out near
  // 0.7071.
  const double w = (a + b - m.Scaled(2.0)).Dot(toControl) / denominator;
  if (!(w > 0.0) || !std::isfinite(w)) return std::nullopt;
  return VORNBSpline3D(2, {0, 0, 0, 1, 1, 1}, {{a, 1.0}, {p1, w}, {b, 1.0}});
}

VORNHandle<VORNCurve3D> VORNCurve3D::Create(const VORNBaseCurve3DHandle& base) {
  // A null base gives a null handle, so a curve made here has a base for its Eval to dereference.
  return base ? VORNHandle<VORNCurve3D>(new VORNCurve3D(base)) : VORNHandle<VORNCurve3D>();
}
