#pragma once

// The symbol master holder that the GD&T classification reads is the PMI record family's.
#include "pmi/records/holders.h"
