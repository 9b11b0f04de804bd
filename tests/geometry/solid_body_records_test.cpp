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

// Face and edge records, read by their families from a part written with the builder at version index 34, against
// what an entity made for each as it is read would answer.
constexpr int kRecordVersion = 34;

// The short head and the fields after it; a face's end with its transparency. A head given the class id of the
// one-int record area lists it, and its block holds 77.
Record FaceEdgeRecord(bool face, std::int16_t revision, std::uint32_t body, std::uint32_t ps, short oneInt = 0) {
  Record r;
  r.Short(revision).Short(0).UInt(0);
  if (oneInt > 0) {
    r.Short(oneInt).Short(-1).UInt(0).UInt(77);
  } else {
    r.Short(-1);
  }
  r.Short(1).Short(2).Short(3).Short(4).UInt(0).Short(9).Short(0);
  r.UInt(body).UInt(ps);
  if (face) r.Short(0).Short(0).Int(0).Int(0).Short(-1);
  return r;
}

class FaceEdgePart {
 public:
  // The classes in this order, the face and edge classes with the records given.
  FaceEdgePart(std::vector<Record> faces, std::vector<Record> edges) {
    file_ = std::make_unique<test::ScratchFile>(Build(std::move(faces), std::move(edges)).Build());
    reader_ = std::make_unique<VORNUgDataReader>(file_->Path(), false);
    reader_->SwitchSection(VORNUgDataReader::kRecordManager);
  }
  // The class id of the one-int record area, from a part with no records.
  static short OneIntId() {
    const test::ScratchFile file(Build({}, {}).Build());
    VORNUgDataReader reader(file.Path(), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    return static_cast<short>(
        reader.FindIndexInClassNameArray(ClassNameOf(Kind::OneIntRecordArea, kRecordVersion)));
  }
  VORNUgDataReader& reader() { return *reader_; }
  VORNUgReadBaseEntity* At(int n) const {
    VORNUgReadBaseEntityHandle entity;
    return reader_->GetEntityHandlefromObjectMap(n, entity) ? entity.Get() : nullptr;
  }

 private:
  static PartBuilder Build(std::vector<Record> faces, std::vector<Record> edges) {
    PartBuilder part;
    part.RawVersion(kRecordVersion + 20);
    test::ObjectSection& section = part.Section(test::kRecordManager);
    section.Class("UNUSED_1", {});
    section.Class(ClassNameOf(Kind::OneIntRecordArea, kRecordVersion).ToUtf8(), {});
    section.Class(ClassNameOf(Kind::SolidFace, kRecordVersion).ToUtf8(), std::move(faces));
    section.Class(ClassNameOf(Kind::SolidEdge, kRecordVersion).ToUtf8(), std::move(edges));
    return part;
  }

  std::unique_ptr<test::ScratchFile> file_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

// Edges are kept as their fields: by object number and by body each answers with one entity, made when asked for.
TEST(EdgeRecords, AnswerByObjectAndByBodyWithOneEntityEach) {
  // Objects 0 to 4 are edges, and another entity is filed under object 0 first. Edge 2 repeats edge 1's identifier.
  FaceEdgePart part({}, {FaceEdgeRecord(false, 1, 17, 5), FaceEdgeRecord(false, 3, 17, 4242),
                         FaceEdgeRecord(false, 5, 17, 4242), FaceEdgeRecord(false, 7, 18, 6),
                         FaceEdgeRecord(false, 9, 18, 7)});
  VORNUgDataReader& reader = part.reader();
  const VORNUgReadSolidFaceEdgeHandle first(new VORNUgReadSolidFaceEdge(0, VORNUG_ENTITY_EDGE, 1, 2));
  reader.AddToPosUgEntityMap(0, first.Get());
  FilingContext context(reader);
  ReadEdgeAttributes(context, reader.Geometry());

  const VORNUgSolidFaceEdgeRecords* body = reader.GetSolidFaceEdgeMapOfBody(17);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->size(), 2u);  // the first record of an identifier stays
  EXPECT_EQ(reader.GetEdgeFaceUgId(17, 4242), 2);  // the builder's record-manager id, before any entity is made
  EXPECT_EQ(body->begin()->second->GetEntityType(), VORNUG_ENTITY_EDGE);
  EXPECT_EQ(body->begin()->second->GetBodyId(), 17);
  // A number filed before keeps its entity; the edge record there has its own.
  EXPECT_EQ(part.At(0), first.Get());
  EXPECT_NE(body->at(5).Get(), first.Get());
  EXPECT_EQ(body->at(5)->GetRevision(), 1);

  const auto* one = dynamic_cast<VORNUgReadSolidFaceEdge*>(part.At(1));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one, body->at(4242).Get());
  EXPECT_EQ(one, part.At(1));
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
  const auto* two = dynamic_cast<VORNUgReadSolidFaceEdge*>(part.At(2));
  ASSERT_NE(two, nullptr);
  EXPECT_NE(two, one);
  EXPECT_EQ(two->GetRevision(), 5);

  // What is set on an entity once made is what its record answers.
  VORNUgReadBaseEntityHandle found;
  ASSERT_TRUE(reader.GetEdgeFaceUgEntity(18, 7, found));
  EXPECT_EQ(found.Get(), part.At(4));
  found->SetEntityId(99);
  EXPECT_EQ(reader.GetEdgeFaceUgId(18, 7), 99);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(18)->size(), 2u);

  // Once the reader lets its objects go, an edge is found through its body alone.
  const VORNUgReadSolidFaceEdgeHandle kept(reader.GetSolidFaceEdgeMapOfBody(18)->at(6));
  reader.ReleaseFinalMemory();
  EXPECT_EQ(part.At(3), nullptr);
  EXPECT_EQ(reader.GetSolidFaceEdgeMapOfBody(18)->at(6), kept);
}

// A face whose attribute walk leaves a value on its entity keeps that entity; the faces around it are kept as their
// fields and get entities of their own, and the edges after them are found by their objects as well.
TEST(FaceRecords, KeepTheEntityTheirWalkLeftSomethingOn) {
  const short oneInt = FaceEdgePart::OneIntId();
  ASSERT_GT(oneInt, 0);
  // Faces are objects 0 to 2, the edge object 3.
  FaceEdgePart part({FaceEdgeRecord(true, 1, 17, 10),
                     FaceEdgeRecord(true, 2, 17, 11, oneInt),
                     FaceEdgeRecord(true, 3, 17, 12)},
                    {FaceEdgeRecord(false, 4, 17, 13)});
  VORNUgDataReader& reader = part.reader();
  FilingContext context(reader);
  ReadFaceAttributes(context, reader.Geometry());
  ReadEdgeAttributes(context, reader.Geometry());

  const VORNUgSolidFaceEdgeRecords* body = reader.GetSolidFaceEdgeMapOfBody(17);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->size(), 4u);
  std::vector<const VORNUgReadSolidFaceEdge*> faces;
  for (int n = 0; n < 3; ++n) {
    const auto* face = dynamic_cast<const VORNUgReadSolidFaceEdge*>(part.At(n));
    ASSERT_NE(face, nullptr) << n;
    EXPECT_EQ(face, body->at(10 + n).Get());
    EXPECT_EQ(face->GetEntityType(), VORNUG_ENTITY_FACE);
    EXPECT_EQ(face->GetEntityPosition(), n);
    EXPECT_EQ(face->GetEntityId(), n + 1);
    EXPECT_EQ(face->GetRevision(), n + 1);
    EXPECT_EQ(face->GetBodyId(), 17);
    EXPECT_EQ(face->GetPSIdentifier(), 10 + n);
    EXPECT_EQ(face->GetPSEntityType(), VORNUgReadSolidFaceEdge::kPSFaceType);
    EXPECT_EQ(face->GetClassNameW(), VORNString("SOLID_face"));
    EXPECT_EQ(face->GetOneIntRecord(), n == 1 ? 77 : -1);
    faces.push_back(face);
  }
  EXPECT_NE(faces[0], faces[2]);
  const auto* edge = dynamic_cast<const VORNUgReadSolidFaceEdge*>(part.At(3));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetEntityType(), VORNUG_ENTITY_EDGE);
  EXPECT_EQ(edge, body->at(13).Get());
}

}  // namespace
}  // namespace vornug
