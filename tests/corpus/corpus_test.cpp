// Every real part file beside the checkout opens, holds to the invariants, and reads as what is known of it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "corpus/corpus_files.h"
#include "platform/base/diagnostics.h"
#include "support/invariants.h"

namespace vornug::test {
namespace {

TEST(Corpus, EveryFileOpensAsItsFactsSay) {
  const auto dir = CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout (" << VORNUG_SHARED_DIR << "/corpus)";
  const auto facts = CorpusFacts(dir);
  ASSERT_EQ(facts.size(), 238u);

  std::map<std::string, int> containers;
  int files = 0;
  std::chrono::steady_clock::duration spent{};
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    VORNDiagnostics::Instance().Reset();
    const auto start = std::chrono::steady_clock::now();
    const OpenedPart part = OpenPart(dir / name);
    spent += std::chrono::steady_clock::now() - start;
    ++files;

    for (const auto& violation : CheckInvariants(part, true)) ADD_FAILURE() << violation;
    ASSERT_TRUE(part.stream && part.stream->IsStreamValid());
    EXPECT_EQ(part.container, fact["container"].get<std::string>());
    ++containers[part.container];

    EXPECT_TRUE(part.identity.found);
    EXPECT_EQ(part.identity.rawVersion, fact["raw_version"].get<int>());
    EXPECT_EQ(part.identity.inch ? "INCH" : "MM", fact["units"].get<std::string>());
    EXPECT_EQ(part.compressed, fact["compressed"].get<bool>());
    static const std::map<std::string, int> kKinds{{"RM", 1}, {"CMOD", 3}, {"ESS", 4}, {"OCC", 6}, {"KF", 15}};
    for (const auto& [section, kind] : kKinds) {
      const int expected = fact["objects"].value(section, 0);
      EXPECT_EQ(part.sections.at(kind)->GetObjectCount(), expected) << section;
      EXPECT_EQ(static_cast<int>(part.sections.at(kind)->GetObjectPositions().size()), expected) << section;
    }
  }
  EXPECT_EQ(containers["SPLMSSTR"], 196);
  EXPECT_EQ(containers["OLE"], 42);
  std::printf("[ corpus   ] opened and sectioned %d files in %.0f ms\n", files,
              std::chrono::duration<double, std::milli>(spent).count());
}

}  // namespace
}  // namespace vornug::test
