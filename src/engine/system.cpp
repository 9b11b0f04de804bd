/*
 * Starts and stops the reader engine through one static instance, which the two exported C
 * functions drive; a start count lets nested starts share the setup until the last stop clears it.
 */
#include "vornug/engine/system.h"

#include "platform/base/environment.h"
#include "vornug/engine/options.h"
#include "vornug/file/version_specific.h"

namespace {

constexpr const char* kDumpSwitch = "VORNUGEnableDump";

}  // namespace

VORNUgSystem VORNUgSystem::Instance;

VORNUgSystem::VORNUgSystem() : Gk_Engine(Gk_Marker("XUg", kVORNSuccess)) {}

VORNUgSystem::~VORNUgSystem() = default;

void VORNUgSystem::startEngine() {
  if (startCount_++ == 0) {
    bool enabled = false;
    if (VORNEnvironment::GetVariable(kDumpSwitch, enabled) && enabled) dumpSwitch_ = true;
  }
  VORNUgOption::Initialize();
}

void VORNUgSystem::stopEngine() {
  if (startCount_ <= 0) return;
  // Runs on each counted stop, not just the last, because startEngine calls Initialize on each
  // start; this keeps the two counts in step.
  VORNUgOption::Finalize();
  if (--startCount_ > 0) return;
  if (outputStream_) {
    outputStream_.reset();
    sink_.SetOutputStream(nullptr);
  }
  VORNUGVersionSpecific::Clear();  // the next start reads the drafting switch again
}

bool VORNUgSystem::IsDebugDumpEnabled() {
  VORNEnvironment::GetVariable(kDumpSwitch, dumpSwitch_);
  return dumpSwitch_;
}

extern "C" int VORNUgLoader() {
  VORNUgSystem::Instance.startEngine();
  return 0;
}

extern "C" int VORNUgUnloader() {
  VORNUgSystem::Instance.stopEngine();
  return 0;
}
