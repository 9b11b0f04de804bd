#pragma once

#include "platform/base/export.h"
#include "platform/base/reference.h"

// The framework's entity of a component file as it is placed in an assembly: the base of the reader's component
// entities, through which the assembly exporter reads them.
// GAP(occurrence data): the colour, visibility, suppression, owner definition and instance path that the framework
// keeps for such an entity come with the occurrence data that sets them.
class VORN_PLATFORM_API VORNComponentEntity : public VORNReferenceCount {
 public:
  const char* GetName() const override { return "VORNComponentEntity"; }
};
