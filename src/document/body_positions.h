#pragma once

#include <array>

namespace vornug {

using Point3 = std::array<double, 3>;

// The mirror image of q through p: the point on the line from p through q at the same distance on the other side.
// When p and q coincide there is no direction, and the mirror image is p itself.
Point3 MirrorThrough(const Point3& p, const Point3& q);

}  // namespace vornug
