#include <gtest/gtest.h>

#include <string>

#include "geometry/solid_body_records.h"
#include "attributes/object_fixture.h"

namespace vornug {
namespace {

using test::Record;
using testing::ObjectFixture;

// The fields after a face's or edge's attributes, each behind its version gates; the transparency ends a face and
// the Parasolid id an edge, so a wrong gate misplaces them.
Record FaceOrEdge(int version, bool face, short colour, std::int16_t transparency) {
  Record r;
  r.Short(1).Short(2).Short(3).Short(4);
  if (version < 30) {
    r.Short(colour).Short(0).Short(0);
  } else {
    r.UInt(0x1FF).Short(colour).Short(0);
  }
  r.UInt(17).UInt(4242);
  if (!face) return r;
  r.Short(0).Short(0);
  if (version >= 49) r.Short(0);
  r.Int(0);
  if (version >= 33) r.Int(0);
  return r.Short(transparency);
}

struct FieldCase {
  int version;
  bool compressed;
};

class FaceEdgeLayout : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FaceEdgeLayout, ReadsTheFieldsBehindTheirGates) {
  const FieldCase c = GetParam();
  ObjectFixture f(c.version, c.compressed);
  f.Add(Kind::SolidFace, FaceOrEdge(c.version, true, 7, static_cast<std::int16_t>(0x0A1E)));
  f.Add(Kind::SolidFace, FaceOrEdge(c.version, true, 8, static_cast<std::int16_t>(0x00FF)));
  f.Add(Kind::SolidEdge, FaceOrEdge(c.version, false, 9, 0));

  RecordCursor& face = f.At(0);
  const FaceEdgeFields a = ReadFaceFields(face);
  EXPECT_TRUE(face.ended());
  EXPECT_FALSE(face.overran());
  EXPECT_EQ(a.colour, 7);
  EXPECT_EQ(a.bodyId, 17u);
  EXPECT_EQ(a.parasolidId, 4242u);
  EXPECT_EQ(a.transparency, 30);  // the low byte
  EXPECT_EQ(ReadFaceFields(f.At(1)).transparency, -1);

  RecordCursor& edge = f.At(2);
  const FaceEdgeFields e = ReadEdgeFields(edge);
  EXPECT_TRUE(edge.ended());
  EXPECT_EQ(e.colour, 9);
  EXPECT_EQ(e.parasolidId, 4242u);
}

INSTANTIATE_TEST_SUITE_P(Versions, FaceEdgeLayout,
                         ::testing::Values(FieldCase{29, false}, FieldCase{30, false}, FieldCase{32, true},
                                           FieldCase{33, false}, FieldCase{48, true}, FieldCase{49, false},
                                           FieldCase{49, true}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           return "v" + std::to_string(info.param.version) +
                                  (info.param.compressed ? "_compressed" : "_plain");
                         });

TEST(FaceColours, AFaceShowsItsTableColourAndItsTransparency) {
  AttributeTables t;
  t.colors.Add(7, "Seven", 0.1, 0.2, 0.3);
  FileFaceColorAndName(t, 100, {7, 0, 0, -1}, "Top");
  FileFaceColorAndName(t, 101, {0, 0, 0, 30}, "");
  FileFaceColorAndName(t, 102, {0, 0, 0, -1}, "Side");
  FileFaceColorAndName(t, 100, {7, 0, 0, 5}, "Again");  // the first entry for an id stays

  ASSERT_EQ(t.faceColors.Count(), 2u);
  EXPECT_EQ(*t.faceColors.Lookup(100), (std::array<double, 4>{0.1, 0.2, 0.3, -1}));
  EXPECT_EQ(*t.faceColors.Lookup(101), (std::array<double, 4>{-1, -1, -1, 30}));
  EXPECT_EQ(*t.entityNames.Lookup(100), VORNString("Top"));
  EXPECT_EQ(*t.entityNames.Lookup(102), VORNString("Side"));
  EXPECT_FALSE(t.entityNames.Contains(101));
}

}  // namespace
}  // namespace vornug
