#pragma once

#include "platform/base/reference.h"

// Shared objects of the reader are held through counted handles, one alias per class, named after it with "Handle".
VORN_DECLARE_HANDLE(VORNUgObject);
VORN_DECLARE_HANDLE(VORNUgReadBaseEntity);
VORN_DECLARE_HANDLE(VORNUgDrawingEntity);
