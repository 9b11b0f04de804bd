#pragma once

// The GD&T rows and zone modifiers that the GD&T classification fills are those of the annotation model.
#include "vornug/pmi/model/gdt.h"
