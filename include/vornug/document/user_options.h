#pragma once

#include <string>
#include <vector>

#include "platform/base/string.h"
#include "vornug/export.h"

// Where the framework keeps a user option the document maps onto the reader options: among the translation's options
// (walked when the document processes them) or among the document's own (asked by name).
enum class VORNUgUserOptionPlace { kUnknown, kTranslation, kDocument };

// The place of a user option by its name; kUnknown for a name the document does not map.
VORNUG_API VORNUgUserOptionPlace VORNUgFindUserOptionPlace(const VORNString& name);

// A user option as a caller can set it: its name, the default of the reader option it sets (as text; empty for a text
// option), and what it does.
struct VORNUgUserOptionNote {
  std::string name;
  std::string byDefault;
  std::string note;
};

// Every user option the document maps, translation options first, in the order they are matched. The library must be
// started (VORNUgLoader) for the defaults to be known.
VORNUG_API std::vector<VORNUgUserOptionNote> VORNUgListUserOptions();
