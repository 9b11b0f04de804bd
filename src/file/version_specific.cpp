#include "vornug/file/version_specific.h"

#include "file/class_names.h"
#include "platform/base/environment.h"

namespace {

std::unique_ptr<VORNUGVersionSpecific> g_instance;

}  // namespace

int VORNUGVersionSpecific::g_enableDraftingPMI = 0;

VORNUGVersionSpecific* VORNUGVersionSpecific::Instance() {
  if (!g_instance) g_instance.reset(new VORNUGVersionSpecific());
  return g_instance.get();
}

void VORNUGVersionSpecific::Clear() { g_instance.reset(); }

VORNUGVersionSpecific::VORNUGVersionSpecific() { EnableDraftingPMI(); }

void VORNUGVersionSpecific::EnableDraftingPMI() {
  // An unset or unreadable variable leaves 0, whatever the last object read.
  int value = 0;
  VORNEnvironment::GetVariable("VORNEnableNXDraftingPMI", value);
  g_enableDraftingPMI = value;
}

// Unindexed kinds bear one name at every index, so any index will do.
#define VORN_GETTER_Indexed(getter, kind) \
  VORNString VORNUGVersionSpecific::getter(int version) const { return vornug::ClassNameOf(vornug::Kind::kind, version); }
#define VORN_GETTER_Unindexed(getter, kind) \
  VORNString VORNUGVersionSpecific::getter() const { return vornug::ClassNameOf(vornug::Kind::kind, 0); }
#define VORN_CLASS_NAME(getter, kind, form, drafting, ...) VORN_GETTER_##form(getter, kind)
#include "vornug/file/class_name_table.inc"
#undef VORN_CLASS_NAME
#undef VORN_GETTER_Unindexed
#undef VORN_GETTER_Indexed
