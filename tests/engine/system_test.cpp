#include "vornug/engine/system.h"
#include "vornug/file/version_specific.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "vornug/engine/options.h"

namespace {

constexpr const char* kDump = "VORNUGEnableDump";

// Leaves the dump switch off and the variable unset.
void ResetDumpSwitch() {
  setenv(kDump, "0", 1);
  EXPECT_FALSE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  unsetenv(kDump);
}

TEST(Engine, IsTheXUgEngine) {
  EXPECT_EQ(VORNUgSystem::Instance.shortName(), VORNString("XUg"));
  EXPECT_EQ(VORNUgSystem::Instance.GetResult().Code(), kVORNSuccess);
}

TEST(Engine, NestedStartsShareOneRegistration) {
  ResetDumpSwitch();
  EXPECT_EQ(VORNUgLoader(), 0);
  ASSERT_TRUE(VORNUgOption::TransferLayer);
  VORNUgOption::_isPMIRep = true;

  // Only the first start reads the dump switch or registers the options.
  setenv(kDump, "1", 1);
  EXPECT_EQ(VORNUgLoader(), 0);
  unsetenv(kDump);
  EXPECT_FALSE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  EXPECT_TRUE(VORNUgOption::_isPMIRep);

  EXPECT_EQ(VORNUgUnloader(), 0);
  EXPECT_TRUE(VORNUgOption::TransferLayer);
  EXPECT_TRUE(VORNUgOption::_isPMIRep);
  EXPECT_EQ(VORNUgUnloader(), 0);
  EXPECT_FALSE(VORNUgOption::TransferLayer);
  EXPECT_FALSE(VORNUgOption::_isPMIRep);
}

TEST(Engine, StopWithoutStartDoesNothing) {
  ResetDumpSwitch();
  EXPECT_EQ(VORNUgUnloader(), 0);
  EXPECT_EQ(VORNUgUnloader(), 0);

  // The next start is a first start again: it reads the switch and registers the options, and one stop ends it.
  setenv(kDump, "1", 1);
  EXPECT_EQ(VORNUgLoader(), 0);
  unsetenv(kDump);
  EXPECT_TRUE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  EXPECT_TRUE(VORNUgOption::TransferLayer);
  EXPECT_EQ(VORNUgUnloader(), 0);
  EXPECT_FALSE(VORNUgOption::TransferLayer);
  ResetDumpSwitch();
}

TEST(Engine, DumpSwitchIsReadAgainOnEveryQuery) {
  ResetDumpSwitch();
  EXPECT_EQ(VORNUgLoader(), 0);
  EXPECT_FALSE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  setenv(kDump, "true", 1);
  EXPECT_TRUE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  // An unset variable leaves the switch as it was, across the stop too.
  unsetenv(kDump);
  EXPECT_EQ(VORNUgUnloader(), 0);
  EXPECT_TRUE(VORNUgSystem::Instance.IsDebugDumpEnabled());
  ResetDumpSwitch();
}

}  // namespace

TEST(EngineStartStop, TheLastStopClearsTheClassNameTable) {
  setenv("VORNEnableNXDraftingPMI", "0", 1);
  VORNUgLoader();
  EXPECT_EQ(VORNUGVersionSpecific::Instance()->GetDraftFCF(47), VORNString("DraftFCF"));
  setenv("VORNEnableNXDraftingPMI", "1", 1);
  VORNUgLoader();
  VORNUgUnloader();  // not the last stop: the table keeps the switch it read
  EXPECT_EQ(VORNUGVersionSpecific::Instance()->GetDraftFCF(47), VORNString("DraftFCF"));
  VORNUgUnloader();
  VORNUgLoader();
  EXPECT_EQ(VORNUGVersionSpecific::Instance()->GetDraftFCF(47), VORNString("UGS::Annot::FCF"));
  VORNUgUnloader();
  unsetenv("VORNEnableNXDraftingPMI");
  VORNUGVersionSpecific::Clear();
}
