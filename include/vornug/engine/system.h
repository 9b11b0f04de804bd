#pragma once

#include <memory>

#include "platform/base/engine.h"
#include "vornug/export.h"

// The reader's engine: the one object the framework starts and stops around its use of the library. Starts may nest;
// the first start reads the dump switch and registers the reader options, the last stop releases them and clears the
// process-wide class-name table.
class VORNUG_API VORNUgSystem : public Gk_Engine {
 public:
  // The one instance, built when the library is loaded.
  static VORNUgSystem Instance;

  VORNUgSystem(const VORNUgSystem&) = default;
  VORNUgSystem(VORNUgSystem&&) = default;
  VORNUgSystem& operator=(const VORNUgSystem&) = default;
  VORNUgSystem& operator=(VORNUgSystem&&) = default;
  ~VORNUgSystem() override;

  // Recorded only; nothing in the reader depends on it.
  void setAmbient(bool ambient) override { ambient_ = ambient; }
  void startEngine() override;
  // A stop without a matching start does nothing.
  void stopEngine() override;

  // Reads "VORNUGEnableDump" again (a variable that is not set leaves the switch as it was) and answers whether the
  // reader's diagnostic dumps are on.
  bool IsDebugDumpEnabled();
  VORNStreamFormatter& getSink() { return sink_; }

 private:
  VORNUgSystem();

  int startCount_ = 0;
  bool ambient_ = false;
  VORNStreamFormatter sink_;
  // Shared, so that copies of the engine never free the stream twice.
  std::shared_ptr<VORNOutputStream> outputStream_;
  bool dumpSwitch_ = false;
};

// The framework's start and stop entry points. Both answer 0.
extern "C" VORNUG_API int VORNUgLoader();
extern "C" VORNUG_API int VORNUgUnloader();
