// The platform's curves: rational B-splines by de Boor, knot insertion, the rational quadratic through five data,
// and placements.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geometry/curves.h"
#include "platform/geometry/surfaces.h"

namespace {


// A quarter of the unit circle as a rational quadratic.
VORNBSpline3D QuarterCircle() {
  return VORNBSpline3D(2, {0, 0, 0, 1, 1, 1}, {{{1, 0, 0}, 1.0}, {{1, 1, 0}, std::sqrt(0.5)}, {{0, 1, 0}, 1.0}});
}

TEST(BSpline, ARationalQuadraticStaysOnItsCircleAndKeepsItsShapeUnderInsertion) {
  VORNBSpline3D spline = QuarterCircle();
  ASSERT_TRUE(spline.Check());
  VORNBSpline3D refined = spline;
  ASSERT_TRUE(refined.InsertKnot(0.3));
  ASSERT_TRUE(refined.InsertKnot(0.3));
  EXPECT_FALSE(refined.InsertKnot(0.3));  // multiplicity reached the degree
  EXPECT_FALSE(refined.InsertKnot(1.5));  // outside the domain
  for (double t = 0.0; t <= 1.0; t += 0.125) {
    EXPECT_NEAR(spline.Eval(t, nullptr).Length(), 1.0, 1e-12) << t;
    EXPECT_LT(Distance(spline.Eval(t, nullptr), refined.Eval(t, nullptr)), 1e-12) << t;
  }
}

TEST(BSpline, CheckRefusesWhatMakesNoCurve) {
  const VORNPolygonWeight3D three = {{{0, 0, 0}, 1}, {{1, 0, 0}, 1}, {{2, 0, 0}, 1}};
  EXPECT_TRUE(VORNBSpline3D(2, {0, 0, 0, 1, 1, 1}, three).Check());
  EXPECT_FALSE(VORNBSpline3D(3, {0, 0, 0, 0, 1, 1, 1}, three).Check());       // degree above points - 1
  EXPECT_FALSE(VORNBSpline3D(2, {0, 0, 0, 1, 1}, three).Check());             // a knot short
  EXPECT_FALSE(VORNBSpline3D(2, {0, 0, 1, 0, 1, 1}, three).Check());          // decreasing
  EXPECT_FALSE(VORNBSpline3D(2, {0, 0, 0, 0, 0, 0}, three).Check());          // empty domain
  EXPECT_FALSE(VORNBSpline3D(2, {0, 0, 0, NAN, 1, 1}, three).Check());        // not finite
  VORNPolygonWeight3D weightless = three;
  weightless[1].weight = 0.0;
  EXPECT_FALSE(VORNBSpline3D(2, {0, 0, 0, 1, 1, 1}, weightless).Check());
  // An evaluation of data that make no curve gives the origin rather than reading outside them.
  EXPECT_EQ(VORNBSpline3D(2, {0, 0, 0, 1, 1}, three).Eval(0.5, nullptr), VORNPoint3D());
}

TEST(Bola, AHyperbolaArcIsExactWithTheWeightOfItsHalfAngle) {
  // x = a cosh τ, y = b sinh τ from τ = -0.4 to 0.9.
  const double a = 2.0, b = 1.5, ta = -0.4, tb = 0.9, tm = 0.5 * (ta + tb);
  const auto at = [&](double t) { return VORNPoint3D(a * std::cosh(t), b * std::sinh(t), 0); };
  const auto tangent = [&](double t) { return VORNPoint3D(a * std::sinh(t), b * std::cosh(t), 0); };
  const auto spline = Bola_2_Spline(at(ta), tangent(ta), at(tb), tangent(tb), at(tm));
  ASSERT_TRUE(spline);
  EXPECT_NEAR(spline->points()[1].weight, std::cosh(0.5 * (tb - ta)), 1e-12);
  for (double u = 0.0; u <= 1.0; u += 0.1) {
    const VORNPoint3D p = spline->Eval(u, nullptr);
    EXPECT_NEAR(p[0] * p[0] / (a * a) - p[1] * p[1] / (b * b), 1.0, 1e-12) << u;
  }
  // Parallel tangents meet nowhere.
  EXPECT_FALSE(Bola_2_Spline({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0.5, 0.5, 0}));
}

TEST(Morph, AFrameTurnsThenTheScaleShrinksThenTheOriginMoves) {
  VORNAffine3D frame;
  frame.SetColumn(0, {0, 1, 0});
  frame.SetColumn(1, {-1, 0, 0});
  frame.SetColumn(2, {0, 0, 1});
  const VORNMorph3D morph(frame, {1, 0, 0}, 0.001);
  EXPECT_LT(Distance(morph.Apply({1000, 0, 0}), {1, 1, 0}), 1e-15);
  EXPECT_FALSE(morph.IsIdentity());
  EXPECT_TRUE(VORNMorph3D().IsIdentity());
  Gk_Plane3 plane({0, 0, 10}, {1, 0, 0});
  plane.Transform(morph);
  EXPECT_LT(Distance(plane.GetNormal(), {0, 1, 0}), 1e-15);
  EXPECT_LT(Distance(plane.GetPoint(), {1, 0, 0.01}), 1e-15);
}

}  // namespace
