// Every real part file beside the checkout opens, holds to the invariants, and reads as what is known of it.
#include <gtest/gtest.h>

#include <algorithm>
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
    ASSERT_TRUE(part.reader->IsValid());
    EXPECT_EQ(part.reader->IsCompressedFile(), fact["compressed"].get<bool>());
    VORNString unit;
    part.reader->GetUnit(unit);
    EXPECT_EQ(unit.ToUtf8(), fact["units"].get<std::string>());
    static const std::map<std::string, int> kKinds{{"RM", 1}, {"CMOD", 3}, {"ESS", 4}, {"OCC", 6}, {"KF", 15}};
    // The sections that load are those the facts count, with their object counts.
    for (const auto& [section, kind] : kKinds) {
      const auto loaded = part.sections.find(kind);
      ASSERT_EQ(loaded != part.sections.end(), fact["objects"].contains(section)) << section;
      if (loaded == part.sections.end()) continue;
      const int expected = fact["objects"][section].get<int>();
      EXPECT_EQ(loaded->second->GetObjectCount(), expected) << section;
      EXPECT_EQ(static_cast<int>(loaded->second->GetObjectPositions().size()), expected) << section;
    }
    // Each section known to hold Parasolid data is a generic-data entry of the directory, of its type.
    for (const auto& body : fact["parasolid"]) {
      const int id = body["id"].get<int>();
      const auto entry = std::find_if(part.directory->begin(), part.directory->end(),
                                      [&](const auto& e) { return e->GetID() == id; });
      ASSERT_NE(entry, part.directory->end()) << "section " << id;
      EXPECT_EQ((*entry)->GetType(), body["type"].get<int>()) << "section " << id;
      EXPECT_TRUE((*entry)->IsGenericDataSection()) << "section " << id;
    }
  }
  EXPECT_EQ(containers["SPLMSSTR"], 196);
  EXPECT_EQ(containers["OLE"], 42);
  std::printf("[ corpus   ] opened and sectioned %d files in %.0f ms\n", files,
              std::chrono::duration<double, std::milli>(spent).count());
}

}  // namespace
}  // namespace vornug::test
