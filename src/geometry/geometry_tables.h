#pragma once

namespace vornug {

// What the geometry, view and drawing readers give the data reader.
struct GeometryTables {};

}  // namespace vornug
