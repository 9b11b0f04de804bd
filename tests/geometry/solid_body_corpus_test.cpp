// Solid-body records of every real part file: each restores onto its Parasolid section, or is a body that has no
// Parasolid data; and no body whose faces or edges carry attributes is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "corpus/corpus_files.h"
#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "platform/base/diagnostics.h"
#include "file/record_cursor.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

// A body with no Parasolid data names this section; the directory never holds it.
constexpr int kNoSection = 0;

TEST(SolidBodyCorpus, EveryRecordRestoresOrNamesNoSection) {
  const auto dir = test::CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = test::CorpusFacts(dir);

  int records = 0, restored = 0, withoutData = 0;
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(dir / name), false);
    if (!reader.IsValid()) continue;
    reader.ParseForAll();
    for (const Kind kind : {Kind::Solidbody, Kind::ESSolidbody}) {
      const std::string className = ClassNameOf(kind, reader.GetVersion()).ToUtf8();
      EXPECT_FALSE(VORNDiagnostics::Instance().Overruns().count(className)) << className << " read past its end";
    }

    // The records once more, each on its own: one that does not restore must name no section at all, since an
    // undamaged file names no section that its directory lacks. The parse leaves the stream in the mode of the
    // section it read last.
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    reader.GetStream()->SetCompressedFlag(reader.IsCompressedFile());
    std::set<int> bodySections;
    int restoredHere = 0;
    reader.ReadClass({ClassNameOf(Kind::Solidbody, reader.GetVersion()),
                      ClassNameOf(Kind::ESSolidbody, reader.GetVersion())},
                     [&](RecordCursor& in, int n) {
                       const VORNUgReadSolidBodyHandle body(new VORNUgReadSolidBody(reader, in));
                       ++records;
                       if (body->IsValid()) {
                         ++restoredHere;
                         bodySections.insert(body->GetPSSectionId());
                       } else {
                         ++withoutData;
                         EXPECT_EQ(body->GetPSSectionId(), kNoSection) << "object " << n;
                       }
                     });
    restored += restoredHere;
    // The parse kept exactly the records that restore.
    EXPECT_EQ(static_cast<int>(reader.GetSolidBodyArr().size()), restoredHere);

    // Faces and edges name the section of their body (no section when their body has no data).
    for (const auto& [section, faces] : reader.Geometry().solidFaceEdges) {
      if (section == kNoSection) continue;
      EXPECT_TRUE(bodySections.count(section)) << faces.size() << " faces and edges name section " << section
                                               << ", which no solid-body record restores";
    }
  }
  std::printf("[ corpus   ] %d solid-body records: %d restore, %d are bodies without Parasolid data\n", records,
              restored, withoutData);
}

}  // namespace
}  // namespace vornug
