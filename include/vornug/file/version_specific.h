#pragma once

#include <memory>

#include "platform/base/string.h"
#include "vornug/export.h"

// The class names that each kind of record bears in the files of each version: the one place that knows them.
// Readers ask `Instance()` for the name of their kind at their file's version index; the empty name means that files
// of that version hold no class of the kind.
class VORNUG_API VORNUGVersionSpecific {
 public:
  // The process-wide object, created on the first call.
  static VORNUGVersionSpecific* Instance();
  // Frees the object, if there is one; a later `Instance()` makes a new one and reads the drafting switch again.
  static void Clear();

  VORNUGVersionSpecific(const VORNUGVersionSpecific&) = delete;
  // Holds no data, so there is nothing to copy.
  VORNUGVersionSpecific& operator=(const VORNUGVersionSpecific&) { return *this; }

#define VORN_GETTER_Indexed(getter) VORNString getter(int version) const;
#define VORN_GETTER_Unindexed(getter) VORNString getter() const;
#define VORN_CLASS_NAME(getter, kind, form, drafting, ...) VORN_GETTER_##form(getter)
#include "vornug/file/class_name_table.inc"
#undef VORN_CLASS_NAME
#undef VORN_GETTER_Unindexed
#undef VORN_GETTER_Indexed

  // "VORNEnableNXDraftingPMI" as read when the object was created (0 before that): exactly 1 gives drafting records
  // their PMI names from version index 47 on.
  static int g_enableDraftingPMI;

 private:
  friend struct std::default_delete<VORNUGVersionSpecific>;

  VORNUGVersionSpecific();
  ~VORNUGVersionSpecific() = default;

  // Reads the drafting switch again.
  static void EnableDraftingPMI();
};
