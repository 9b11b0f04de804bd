#pragma once

namespace vornug {

// What the PMI record families give the data reader.
struct PmiTables {};

}  // namespace vornug
