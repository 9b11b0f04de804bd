#pragma once

#include "platform/base/containers.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/record_objects.h"

class VORNUGSkectchNewSketch;

namespace vornug {

// Appends the curves filed at the sketch's arc links, then at its line links; a link with no curve filed adds
// nothing. True when one was appended.
bool AppendSketchCurves(const VORNUGSkectchNewSketch& sketch, const VORNUgDataReader::EntityMap& filed,
                        VORNDynamicArray<VORNUgDrawingEntity*>& out);

}  // namespace vornug
