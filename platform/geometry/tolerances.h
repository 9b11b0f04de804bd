#pragma once

#include <cmath>

// Tolerances of the geometry.
struct Gk_Def {
  // Lengths nearer to zero than this count as zero.
  static constexpr double FuzzReal = 1e-12;
  // Knot values nearer than this are one knot.
  static constexpr double FuzzKnot = 1e-10;
  // Points nearer than this coincide.
  static constexpr double FuzzPos = 1e-9;
  static constexpr double VORNPI = 3.14159265358979323846;
};

// Comparisons within a tolerance.
struct Gk_Func {
  static bool equal(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }
  static bool lesseq(double a, double b, double tolerance) { return a <= b + tolerance; }
};
