#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/solid_body_records.h"
#include "attributes/object_fixture.h"
#include "file/class_names.h"
#include "geometry/families.h"
#include "reader/filing_context.h"
#include "support/part_builder.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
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

// Edge records, read by their family from a part written with the builder, against what an entity made for each as
// it is read would answer: by object number and by body, the same entity each time, before and after its fields
// are asked for.
TEST(EdgeRecords, AnswerByObjectAndByBodyWithOneEntityEach) {
  constexpr int kVersion = 34;
  // Objects 0 to 4 are edges, and another entity is filed under object 0 first. Edge 2 repeats edge 1's identifier.
  const auto edge = [](std::int16_t revision, std::uint32_t body, std::uint32_t ps) {
    Record r;
    r.Short(revision).Short(0).UInt(0).Short(-1);
    r.Short(1).Short(2).Short(3).Short(4).Short(9).Short(0).Short(0);
    return r.UInt(body).UInt(ps);
  };
  PartBuilder part;
  part.RawVersion(kVersion + 20);
  part.Section(test::kRecordManager)
      .Class(ClassNameOf(Kind::SolidEdge, kVersion).ToUtf8(),
             {edge(1, 17, 5), edge(3, 17, 4242), edge(5, 17, 4242), edge(7, 18, 6), edge(9, 18, 7)});
  const test::ScratchFile file(part.Build());
  VORNUgDataReader reader(file.Path(), false);
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  const VORNUgReadSolidFaceEdgeHandle first(new VORNUgReadSolidFaceEdge(0, VORNUG_ENTITY_EDGE, 1, 2));
  reader.AddToPosUgEntityMap(0, first.Get());
  FilingContext context(reader);
  ReadEdgeAttributes(context, reader.Geometry());

  const auto atObject = [&reader](int n) {
    VORNUgReadBaseEntityHandle entity;
    return reader.GetEntityHandlefromObjectMap(n, entity) ? entity.Get() : nullptr;
  };
  const VORNUgSolidFaceEdgeRecords* body = reader.GetSolidFaceEdgeMapOfBody(17);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->size(), 2u);  // the first record of an identifier stays
  EXPECT_EQ(reader.GetEdgeFaceUgId(17, 4242), 2);  // the builder's record-manager id, before any entity is made
  EXPECT_EQ(body->begin()->second->GetEntityType(), VORNUG_ENTITY_EDGE);
  EXPECT_EQ(body->begin()->second->GetBodyId(), 17);
  // A number filed before keeps its entity; the edge record there has its own.
  EXPECT_EQ(atObject(0), first.Get());
  EXPECT_NE(body->at(5).Get(), first.Get());
  EXPECT_EQ(body->at(5)->GetRevision(), 1);

  const auto* one = dynamic_cast<VORNUgReadSolidFaceEdge*>(atObject(1));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one, body->at(4242).Get());
  EXPECT_EQ(one, atObject(1));
  EXPECT_EQ(one->GetEntityType(), VORNUG_ENTITY_EDGE);
  EXPECT_EQ(one->GetEntityPosition(), 1);
  EXPECT_EQ(one->GetEntityId(), 2);
  EXPECT_EQ(one->GetRevision(), 3);
  EXPECT_EQ(one->GetBodyId(), 17);
  EXPECT_EQ(one->GetPSIdentifier(), 4242);
  EXPECT_EQ(one->GetPSEntityType(), VORNUgReadSolidFaceEdge::kPSEdgeType);
  EXPECT_EQ(one->GetClassNameW(), VORNString("SOLID_edge"));
  EXPECT_EQ(reader.GetEdgeFacePersistentId(17, 4242), one->GetPersistantID());

  // The record dropped from its body's list is still its object's entity.
  const auto* two = dynamic_cast<VORNUgReadSolidFaceEdge*>(atObject(2));
  ASSERT_NE(two, nullptr);
  EXPECT_NE(two, one);
  EXPECT_EQ(two->GetRevision(), 5);

  // What is set on an entity once made is what its record answers.
  VORNUgReadBaseEntityHandle found;
  ASSERT_TRUE(reader.GetEdgeFaceUgEntity(18, 7, found));
  EXPECT_EQ(found.Get(), atObject(4));
  found->SetEntityId(99);
  EXPECT_EQ(reader.GetEdgeFaceUgId(18, 7), 99);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(18)->size(), 2u);

  // Once the reader lets its objects go, an edge is found through its body alone.
  const VORNUgReadSolidFaceEdgeHandle kept(reader.GetSolidFaceEdgeMapOfBody(18)->at(6));
  reader.ReleaseFinalMemory();
  EXPECT_EQ(atObject(3), nullptr);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(18)->at(6), kept);
}

}  // namespace
}  // namespace vornug
