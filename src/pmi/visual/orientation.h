#pragma once

#include <array>

#include "platform/base/result.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"

class VORNUgDataReader;

namespace vornug {

// The orientation block of an annotation: nine doubles, row by row; rows 2 and 3 are the first and second direction
// of its plane.
using OrientationBlock = std::array<double, 9>;

// The block of the orientation record under the link: a transform record's nine values as stored, else the
// reader's matrix map (row 1 zero, rows 2 and 3 the matrix's first two columns). The identity and 0x1000001 when
// neither gives one.
VORNResult GetOrientationMatrixFromLink(const VORNUgDataReader* reader, int matrixLink, OrientationBlock& block);

// The plane through the origin spanned by rows 2 and 3 of the block. A zero, not finite or parallel pair of rows
// gives the plane of the identity's rows.
Gk_Plane3 AnnotationPlaneOf(const OrientationBlock& block);

// The point, in file units, that the associativity record under the link fixes. `reference` chooses the nearer end
// of a line. 0x1000001 when nothing was found; `out` is written only as the record's kind says.
VORNResult GetAssociativityPoint(const VORNUgDataReader* reader, int link, const VORNPoint3D* reference,
                                 VORNPoint3D& out);

}  // namespace vornug
