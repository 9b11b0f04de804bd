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

// Skips a test without the corpus, except under CI, where the corpus is part of what is tested.
#define REQUIRE_CORPUS(dir)                                                                            \
  do {                                                                                                 \
    if (!(dir).empty()) break;                                                                         \
    if (CorpusRequired()) FAIL() << "CI=true and no corpus at " << VORNUG_SHARED_DIR << "/corpus";     \
    GTEST_SKIP() << "no corpus beside the checkout (" << VORNUG_SHARED_DIR << "/corpus)";              \
  } while (false)

TEST(Corpus, IsThereWhereCiRuns) { REQUIRE_CORPUS(CorpusDirectory()); }

TEST(Corpus, EveryFileOpensAsItsFactsSay) {
  const auto dir = CorpusDirectory();
  REQUIRE_CORPUS(dir);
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
    // A file that holds component instances is an assembly; one without is not.
    VORNString type;
    part.reader->GetDocumentType(type);
    EXPECT_EQ(type.ToUtf8().find("Assembly") != std::string::npos, fact["instances"].get<int>() > 0) << type.ToUtf8();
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

// The release and the user's name of parts saved by NX itself, through a STEP translator and through another program,
// as the texts stand in the files (decoded by hand from their bytes).
TEST(Corpus, ReleaseAndAuthorAreReadFromTheirOwnTexts) {
  const auto dir = CorpusDirectory();
  REQUIRE_CORPUS(dir);
  struct Known {
    const char* file;
    const char* version;
    const char* author;
  };
  const Known known[] = {
      {"exercises/new1.prt", "NX Student Edition 2212.3001", "elanc"},
      {"nist-mtc/NIST mtc crada box.prt", "NX 1953.1700", "kuans"},
      {"command-module/CAD/Box_v4/boxPlatev4.prt", "NX 1980.1700", "jmolter"},
      {"manipulator/Cad/Gears/HeliGearM8x15x17x9xHex.prt", "NX 2306.7002", "Nonso"},
      // A comment, the translator's text, an empty text, the user.
      {"clock-case/Binary Display/C_0603.prt", "NX V12.0", "andre"},
      {"clock-case/Binary Display/COMPOUND.prt", "NX V12.0", "andre"},
      {"command-module/CAD/Electronics/53261-04.prt", "NX 1926", "Bryan"},
      // A comment, the user, the translator's text.
      {"chrisbox/CAD/Electric/PCB Components/D_SMA.prt", "NX2312.3002", "domwe"},
      // A release glued to a translator's text is one text, kept as it stands.
      {"command-module/CAD/Fasteners/91225A111_PHENOLIC FLAT WASHER_step.prt", "NX 1872.1500", "Blaire Weinberg"},
      {"exoskeleton/CAD/Hexagon socket countersunk head screw ISO 10642 M5x16.prt",
       "NX 2027.5020STEP214TOUG NX 2027", "mande"},
      // Another program's text first.
      {"exoskeleton/CAD/LEVER_2.prt", "NX 2506.4001", "mande"},
      {"exoskeleton/CAD/SERVO_MINI.prt", "Mechatronics Concept Designer 2506.4001", "mande"},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.file);
    const OpenedPart part = OpenPart(dir / k.file);
    ASSERT_TRUE(part.reader && part.reader->IsValid());
    part.reader->ReadFileInfoData();
    EXPECT_EQ(part.reader->GetVersionString().ToUtf8(), k.version);
    EXPECT_EQ(part.reader->GetAuthorName().ToUtf8(), k.author);
  }
}

}  // namespace
}  // namespace vornug::test
