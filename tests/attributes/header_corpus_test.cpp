// The object record header and the value blocks it lists stand before an object's own fields, so reading them never
// passes the object's end. The objects of families that read a header are read that way in every real file.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "attributes/attribute_tables.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "attributes/optional_values.h"
#include "corpus/corpus_files.h"
#include "platform/base/diagnostics.h"
#include "file/record_cursor.h"
#include "test_entity.h"
#include "file/mem_stream.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

// Kinds read with the full header and the value walk, and kinds read with the short header and the attribute walk.
constexpr Kind kFullHeaderKinds[] = {
    Kind::ANN_NOTE,     Kind::PMILW_NOTE, Kind::ANN_GDT,       Kind::PMILW_FCF, Kind::PMILW_DATUM, Kind::FACE_SET,
    Kind::PMTEXT,       Kind::DIM_DIAM,   Kind::DIM_HORIZ,     Kind::DIM_VERT,  Kind::DIM_PARA,    Kind::DIM_RAD,
    Kind::PMILW_DIM_horizontal, Kind::PMILW_DIM_vertical, Kind::PMILW_DIM_diameter, Kind::ANN_LABEL,
};
constexpr Kind kShortHeaderKinds[] = {
    Kind::Point, Kind::Line, Kind::Arc, Kind::DPlane, Kind::Solidbody, Kind::SolidFace, Kind::SolidEdge,
    Kind::ESPartAtribute,
};

TEST(HeaderCorpus, HeadersAndValueBlocksStayInsideTheirObjects) {
  const auto dir = test::CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = test::CorpusFacts(dir);
  std::map<std::string, int> overruns;
  long objects = 0;
  int files = 0;
  for (const auto& [name, fact] : facts.items()) {
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(VORNString((dir / name).string())), false);
    if (!reader.IsValid() || !reader.GetStream()) continue;
    ++files;
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    VORNUgMemStream& stream = *reader.GetStream();
    const bool compressed = stream.IsCompressed();
    stream.SetCompressedFlag(reader.IsCompressedFile());
    AttributeTables tables;
    auto walk = [&](Kind kind, bool full) {
      reader.ReadClass(kind, [&](RecordCursor& in, int n) {
        // Objects whose place the section cannot give are the section's concern, not the header's.
        if (in.end() >= 0 && in.end() <= in.offset()) return;
        ++objects;
        VORNUgReadBaseEntityHandle entity(new testing::TestEntity(n));
        if (full) {
          ReadAttribIndexArrayData(in, tables, ReadAttribIndexArray(in), entity.Get());
        } else {
          VORNDynamicArray<int> links;
          VORNString text;
          int view = 0;
          short revision = 0;
          ReadIndexArrayAndUgEntityAttribute(in, tables, n, links, text, view, revision, true, entity.Get());
        }
        if (in.overran()) ++overruns[in.className().ToUtf8() + " v" + std::to_string(in.version()) + " " + name];
      });
    };
    for (Kind k : kFullHeaderKinds) walk(k, true);
    for (Kind k : kShortHeaderKinds) walk(k, false);
    stream.SetCompressedFlag(compressed);
  }
  int total = 0;
  for (const auto& [cls, n] : overruns) {
    std::printf("[ headers  ] %s: %d objects overran\n", cls.c_str(), n);
    total += n;
  }
  std::printf("[ headers  ] %ld objects of %d files\n", objects, files);
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace vornug
