#pragma once

namespace vornug {

// What the occurrence, reference-set and external-link readers give the data reader.
struct AssemblyTables {};

}  // namespace vornug
