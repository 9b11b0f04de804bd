#pragma once

#include "platform/base/string.h"
#include "vornug/export.h"

// Where the framework keeps a user option the document maps onto the reader options: among the translation's options
// (walked when the document processes them) or among the document's own (asked by name).
enum class VORNUgUserOptionPlace { kUnknown, kTranslation, kDocument };

// The place of a user option by its name; kUnknown for a name the document does not map.
VORNUG_API VORNUgUserOptionPlace VORNUgFindUserOptionPlace(const VORNString& name);
