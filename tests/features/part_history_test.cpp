// The part history of part files that the builder writes from the format: hole, package and thread records with
// their expressions, the names that datum and deletion records give entity ids, WAVE-link texts and body-reference
// densities; and the machining-feature classes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "features/part_history_fixture.h"
#include "platform/base/diagnostics.h"
#include "reader/filing_context.h"
#include "support/run_ugread.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/part_family_table.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/features/feature.h"
#include "vornug/features/feature_record.h"

namespace vornug {
namespace {

using test::Record;
using namespace vornug::testing;

class PartHistoryTest : public ::testing::Test {
 protected:
  // The part is built twice: once to learn the CMOD class ids, once with the records that use them.
  std::unique_ptr<VORNUgDataReader> Parse(const HistoryPart& part) {
    VORNDiagnostics::Instance().Reset();
    const auto path = dir_.Path() / "history.prt";
    part.Build().WriteTo(path);
    auto reader = std::make_unique<VORNUgDataReader>(VORNFilePath(path), false);
    reader->ParseForFree();
    return reader;
  }
  std::map<Kind, short> Ids(const HistoryPart& part) { return ProbeClassIds(part, dir_.Path() / "probe.prt"); }

  test::ScratchDirectory dir_;
};

// Where a run of external references starts; the part's objects are fixed before the links are written.
struct Externals {
  HistoryPart& part;
  int objects;
  int operator()(std::uint32_t id) {
    for (std::size_t k = 0; k < part.externals.size(); ++k) {
      if (part.externals[k] == id) return objects + static_cast<int>(k);
    }
    part.externals.push_back(id);
    return objects + static_cast<int>(part.externals.size()) - 1;
  }
};

// The hole parameters up to the expression links, then the links to the expression ids.
Record& HoleParameters(Record& r, Externals& ext, const std::vector<std::uint32_t>& ids) {
  r.Char(0).Short(0).Int(0).Char(0).Double(0.0).Link(-1);
  r.Short(0).Short(0).Short(0).Short(0);  // no relief, no chamfers
  r.Char(0).Int(0).Int(0).Int(0).Int(0).Int(0).Char(0).Char(0).Char(0).Char(0);
  for (const std::uint32_t id : ids) r.Link(ext(id));
  return r;
}

// A simple hole covered by a package that lends it a thread, a counterbored and a tapered hole, each with a face
// reference: seven CMOD objects.
constexpr int kHoleObjects = 7;

HistoryPart HoleExpressions() {
  HistoryPart part;
  part.expressions = {{11, "x", 1.0},   {12, "y", 2.0},    {13, "z", 3.0},  {14, "dx", 0.0},   {15, "dy", 0.0},
                      {16, "dz", -1.0}, {17, "d", 4.0},    {18, "h", 4.2},  {19, "tip", 118.0}, {27, "cbd", 9.0},
                      {28, "depth2", 10.0}, {29, "cbh", 3.0}, {30, "tip2", 118.0}, {47, "d3", 6.0}, {48, "h3", 7.0},
                      {49, "unused", 99.0}, {50, "taper", 2.5}, {60, "tdepth", 6.0}, {61, "pitch", 0.7},
                      {63, "major", 4.0}, {2, "package", 5.5}};
  part.strings = {{70, "Metric Coarse"}, {71, "M4x0.7"}};
  return part;
}

void AddHoles(HistoryPart& part, const std::map<Kind, short>& ids) {
  Externals ext{part, kHoleObjects};
  const std::vector<std::uint32_t> common = {11, 12, 13, 14, 15, 16};
  const auto with = [&](std::vector<std::uint32_t> tail) {
    std::vector<std::uint32_t> all = common;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };

  // 0: a package that covers the simple hole (object 1); its first expression id is 2, which is also the object
  // number of the counterbored hole and must not lend it the package's thread.
  Record package = TypedRecord("HOLE PACKAGE", ids.at(Kind::ModlFeatureHolePackageParms));
  package.Char(0).Short(0).Int(0).Char(0).Int(0).Char(1).Int(1);
  package.Short(ids.at(Kind::ModlFeatureEntityFeatureMap)).Int(0).Char(0).Link(1).Int(0).Int(0).Int(0).Char(0);
  package.Short(ids.at(Kind::SimpleHoleParms));
  HoleParameters(package, ext, {2, 12, 13, 14, 15, 16, 17, 18, 19});
  package.Short(ids.at(Kind::SymbThdParms)).Char(0).Short(0).Short(0).Int(0).Int(0).Int(0).Double(0).Double(0).Double(0);
  package.Char(0);                                                   // a text field
  package.Char(3).Text("Metric").Int(ext(60)).Char(3).Text("M4");    // depth link and size
  package.Int(ext(61)).Int(-1).Int(ext(63)).Int(-1).Int(-1).Link(-1).Link(-1);
  package.Char(0).Char(0).Int(0).Char(0).Char(0).Int(0).Int(0).Int(0);
  package.Int(0).Int(0).Int(0).Int(1).Int(0).Int(0).Int(0).Int(0);  // the fourth value: right hand
  package.Int(0).Int(0).Char(1).Char(0).Char(0).Char(0).Char(0);
  package.Short(ids.at(Kind::ModlFeatureHoleStandard)).Int(ext(70)).Int(ext(71));
  part.features.push_back(package);

  Record simple = TypedRecord("SIMPLE HOLE", ids.at(Kind::SimpleHoleParms));
  HoleParameters(simple, ext, with({17, 18, 19}));
  for (int i = 0; i < 9; ++i) simple.Int(0);
  simple.Char(0).Char(0).Char(0).Char(0);
  part.features.push_back(simple);

  Record bore = TypedRecord("CBORE_HOLE", ids.at(Kind::CBoreHoleParms));
  HoleParameters(bore, ext, with({17, 27, 28, 29, 30}));
  part.features.push_back(bore);

  Record taper = TypedRecord("TAPER_HOLE", ids.at(Kind::TaperHoleParms));
  HoleParameters(taper, ext, with({47, 48, 49, 50}));
  part.features.push_back(taper);

  for (int feature = 1; feature <= 3; ++feature) part.faceReferences.push_back(FaceReference(feature, ext(900)));
}

TEST_F(PartHistoryTest, HolesTakeTheirSizesFromExpressionsAndTheirThreadFromThePackage) {
  HistoryPart part = HoleExpressions();
  AddHoles(part, Ids(part));
  ASSERT_EQ(part.objectCount(), kHoleObjects);

  const auto reader = Parse(part);
  VORNDynamicArray<VORNUgFeatureHandle> features;
  ASSERT_EQ(reader->GetAllFeaturesList(features), kVORNSuccess);
  ASSERT_EQ(features.size(), 3u);

  const auto* hole = dynamic_cast<const VORNUgHoleFeature*>(features[0].Get());
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->GetFeatureName(), VORNString("SIMPLE HOLE (0)"));
  EXPECT_EQ(hole->GetHoleType(), VORNUgHoleFeature::kSimple);
  double xyz[3] = {};
  hole->GetPosition(xyz);
  EXPECT_EQ(xyz[0], 1.0);
  EXPECT_EQ(xyz[2], 3.0);
  hole->GetDirection(xyz);
  EXPECT_EQ(xyz[2], -1.0);
  EXPECT_EQ(hole->GetPrimaryDiameter(), 4.0);
  EXPECT_EQ(hole->GetHoleDepth(), 4.2);
  EXPECT_EQ(hole->GetTipAngle(), 118.0);
  // The face resolves to no entity of the part: the hole stands without faces.
  EXPECT_TRUE(hole->GetAssociatedFaces().empty());
  ASSERT_TRUE(hole->IsThreaded());
  EXPECT_EQ(hole->GetThreadPitch(), 0.7);
  EXPECT_EQ(hole->GetThreadDepth(), 6.0);
  EXPECT_EQ(hole->GetThreadDiameter(), 4.0);
  VORNUgHoleFeature::ThreadDirection direction{};
  hole->GetThreadDirection(direction);
  EXPECT_EQ(direction, VORNUgHoleFeature::kRightHand);
  VORNString standard;
  VORNString description;
  hole->GetThreadStandard(standard);
  hole->GetThreadDescription(description);
  EXPECT_EQ(standard, VORNString("Metric Coarse"));
  EXPECT_EQ(description, VORNString("M4x0.7"));

  const auto* bored = dynamic_cast<const VORNUgCounterBoreHoleFeature*>(features[1].Get());
  ASSERT_NE(bored, nullptr);
  EXPECT_EQ(bored->GetFeatureName(), VORNString("CBORE_HOLE (1)"));
  EXPECT_EQ(bored->GetPrimaryDiameter(), 4.0);
  EXPECT_EQ(bored->GetCBDiameter(), 9.0);
  EXPECT_EQ(bored->GetHoleDepth(), 10.0);
  EXPECT_EQ(bored->GetCBDepth(), 3.0);
  EXPECT_FALSE(bored->IsThreaded());

  const auto* tapered = dynamic_cast<const VORNUgHoleFeature*>(features[2].Get());
  ASSERT_NE(tapered, nullptr);
  EXPECT_EQ(tapered->GetHoleType(), VORNUgHoleFeature::kTapered);
  EXPECT_EQ(tapered->GetPrimaryDiameter(), 6.0);
  EXPECT_EQ(tapered->GetTipAngle(), 2.5);  // index 9, not 8

  VORNHashMap<VORNString, double> expressions;
  ASSERT_EQ(reader->GetExpressionNameValueMap(expressions), kVORNSuccess);
  EXPECT_EQ(expressions.Count(), part.expressions.size());
  EXPECT_EQ(*expressions.Lookup("taper"), 2.5);
}

TEST_F(PartHistoryTest, StringExpressionsTakeThePiecesOfTheListInTurn) {
  HistoryPart part = HoleExpressions();
  AddHoles(part, Ids(part));
  // A piece that opens with a quote is not one; the string expressions' own texts give way to the list.
  part.list = {"Metric Coarse", "\"quoted", "M4x0.7"};
  part.listRmId = 80;
  part.strings = {{70, "own text"}, {71, "own text too"}};

  const auto reader = Parse(part);
  VORNDynamicArray<VORNUgFeatureHandle> features;
  ASSERT_EQ(reader->GetAllFeaturesList(features), kVORNSuccess);
  const auto* hole = dynamic_cast<const VORNUgHoleFeature*>(features[0].Get());
  ASSERT_NE(hole, nullptr);
  VORNString standard;
  VORNString description;
  hole->GetThreadStandard(standard);
  hole->GetThreadDescription(description);
  EXPECT_EQ(standard, VORNString("Metric Coarse"));
  EXPECT_EQ(description, VORNString("M4x0.7"));
}

// A solid body of the record-manager section that bears the RM id, its Parasolid data in the section.
Record BodyWithRmId(HistoryPart& part, int rmId, std::uint32_t section) {
  part.generic.push_back({.id = static_cast<int>(section), .parasolid = test::Bytes(16, 'p')});
  Record body;
  body.Short(0).Short(0).UInt(0).Short(-1).Short(1).Short(2).Short(3).Short(4);
  return body.UInt(0).Short(7).Short(1).UInt(section).Int(42).RmId(rmId);
}

TEST_F(PartHistoryTest, HoleFacesAreTheEntitiesOfTheFirstObjectsThatBearTheirIds) {
  HistoryPart part = HoleExpressions();
  AddHoles(part, Ids(part));
  // Objects 0 and 2 bear id 900, object 1 bears 901; no object bears 902.
  part.recordManager = {{ClassNameOf(Kind::Solidbody, kVersion).ToUtf8(),
                         {BodyWithRmId(part, 900, 7), BodyWithRmId(part, 901, 8), BodyWithRmId(part, 900, 9),
                          Record().Int(0)}}};
  Externals ext{part, kHoleObjects};
  // The simple hole lists 901 before 900; the counterbored hole only 902; the tapered hole has no face.
  part.faceReferences = {FaceReference(1, ext(901)), FaceReference(1, ext(900)), FaceReference(2, ext(902))};
  ASSERT_EQ(part.objectCount(), kHoleObjects);

  const auto reader = Parse(part);
  VORNUgReadBaseEntityHandle first;
  VORNUgReadBaseEntityHandle second;
  ASSERT_TRUE(reader->GetEntityHandlefromObjectMap(0, first));
  ASSERT_TRUE(reader->GetEntityHandlefromObjectMap(1, second));
  ASSERT_NE(first.Get(), second.Get());
  VORNDynamicArray<VORNUgFeatureHandle> features;
  ASSERT_EQ(reader->GetAllFeaturesList(features), kVORNSuccess);
  ASSERT_EQ(features.size(), 2u);
  const auto faces = features[0]->GetAssociatedFaces();
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].Get(), second.Get());
  EXPECT_EQ(faces[1].Get(), first.Get());
  EXPECT_EQ(features[1]->GetFeatureName(), VORNString("CBORE_HOLE (1)"));
  EXPECT_TRUE(features[1]->GetAssociatedFaces().empty());
}

TEST_F(PartHistoryTest, AThreadOfAPartWithoutHolesTakesTheFacesOfItsFaceReferences) {
  HistoryPart part;
  part.expressions = {{60, "tdepth", 6.0}};
  part.recordManager = {{ClassNameOf(Kind::Solidbody, kVersion).ToUtf8(),
                         {BodyWithRmId(part, 900, 7), BodyWithRmId(part, 901, 8)}}};
  const auto ids = Ids(part);
  // The thread (object 0) names the face references at objects 1 and 2.
  constexpr int kObjects = 3;
  Externals ext{part, kObjects};
  Record thread = TypedRecord("SYMBOLIC_THREAD", ids.at(Kind::SymbThdParms));
  thread.Char(0).Short(0).Short(0).Short(0).Int(0).Int(0).Int(0).Int(0).Int(0).Char(0);
  thread.Double(0).Double(0).Double(0);
  thread.Char(0).Int(ext(60)).Char(3).Text("M4");            // profile, depth link, size
  thread.Int(-1).Int(-1).Int(-1).Int(-1).Int(-1).Link(1).Link(2);  // no pitch or diameters; the face references
  thread.Char(0).Int(0).Char(0);                             // no entries, a text field
  thread.Int(0).Char(0).Char(0).Int(0).Int(0).Int(0);
  thread.Int(0).Int(0).Int(0).Int(1).Int(0).Int(0).Int(0).Int(0);  // the fourth value: right hand
  part.features.push_back(thread);
  part.faceReferences = {FaceReference(0, ext(901)), FaceReference(0, ext(900))};
  ASSERT_EQ(part.objectCount(), kObjects);

  const auto reader = Parse(part);
  VORNUgReadBaseEntityHandle first;
  VORNUgReadBaseEntityHandle second;
  ASSERT_TRUE(reader->GetEntityHandlefromObjectMap(0, first));
  ASSERT_TRUE(reader->GetEntityHandlefromObjectMap(1, second));
  VORNDynamicArray<VORNUgFeatureHandle> features;
  ASSERT_EQ(reader->GetAllFeaturesList(features), kVORNSuccess);
  ASSERT_EQ(features.size(), 1u);
  const auto* found = dynamic_cast<const VORNUgThreadFeature*>(features[0].Get());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetFeatureName(), VORNString("SYMBOLIC_THREAD (0)"));
  // The first face reference's face is the thread's face, the others further faces.
  const auto faces = found->GetAssociatedFaces();
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].Get(), second.Get());
}

TEST_F(PartHistoryTest, CutHoleRecordsAreReadWithinTheirBytes) {
  // Every feature record cut short at many lengths: the readers stop at the record's end and the parse goes on.
  HistoryPart whole = HoleExpressions();
  AddHoles(whole, Ids(whole));
  const test::Encoding plain{true, false};
  for (std::size_t i = 0; i < whole.features.size(); ++i) {
    const test::Bytes bytes = whole.features[i].Encode(plain, static_cast<std::int32_t>(i));
    for (std::size_t length = 0; length < bytes.size(); length += 5) {
      SCOPED_TRACE(std::to_string(i) + " cut at " + std::to_string(length));
      HistoryPart part = whole;
      part.features[i] = Record().Raw(test::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
      const auto reader = Parse(part);
      VORNDynamicArray<VORNUgFeatureHandle> features;
      reader->GetAllFeaturesList(features);
      // The other holes are still built.
      EXPECT_GE(features.size(), 2u);
    }
  }
}

// The common datum block at index 45 with its branch byte 0.
Record& CommonDatumBlock(Record& r) {
  for (int i = 0; i < 9; ++i) r.Int(0);
  for (int i = 0; i < 10; ++i) r.Char(0);
  r.Short(0).Char(0).Short(0).Char(0).Int(0).Double(0).Char(0);
  return r.Char(0).Short(0).Short(0).Short(0).Short(0).Short(0).Char(0).Int(0).UInt(0).UInt(0).Int(0).Char(0).Short(0);
}

TEST_F(PartHistoryTest, DatumAndDeletionRecordsNameTheirEntities) {
  HistoryPart part;
  constexpr int kObjects = 2;
  Externals ext{part, kObjects};
  const auto ids = Ids(part);

  Record plane = TypedRecord("DATUM_PLANE", 0);
  plane.Int(0).Short(0).Char(0).Char(0).Char(0).Char(0).Char(0).Short(0).Int(0).Int(0).Char(0);
  CommonDatumBlock(plane);
  plane.Int(ext(500)).Int(3);
  Suppression(plane, 1);
  part.features.push_back(plane);

  Record deletion = TypedRecord("DELETE", ids.at(Kind::CM_STUB_PARMS));
  deletion.Char(0).Short(0).Int(0).Char(0).Char(0).Char(1).Int(5);
  for (const std::uint32_t id : {600u, 601u, 602u, 603u, 604u}) deletion.Int(ext(id));
  part.features.push_back(deletion);

  const auto reader = Parse(part);
  VORNUgReadFeatureRecordHandle record;
  ASSERT_TRUE(reader->GetFromIdToFeatureRecordMap(500, record));
  VORNString name;
  ASSERT_TRUE(record->GetAttribNameFromMap(500, name));
  EXPECT_EQ(name, VORNString("Datum Plane (3)"));
  EXPECT_TRUE(record->GetSupressedFlag());
  ASSERT_TRUE(reader->GetFromIdToFeatureRecordMap(603, record));
  ASSERT_TRUE(record->GetAttribNameFromMap(603, name));
  EXPECT_EQ(name, VORNString("VORN_DELETE"));
  // Only the fourth link names the deleted entity.
  EXPECT_FALSE(reader->GetFromIdToFeatureRecordMap(600, record));
  EXPECT_FALSE(reader->GetFromIdToFeatureRecordMap(604, record));
  // Geometry families ask through their filing context.
  FilingContext context(*reader);
  ASSERT_NE(context.FeatureRecordOf(500), nullptr);
  EXPECT_EQ(context.FeatureRecordOf(500), context.FeatureRecordOf(500));
  EXPECT_EQ(context.FeatureRecordOf(601), nullptr);
  EXPECT_FALSE(context.IsDefaultWorkplane(500));
  // Neither record holds record ints, so neither becomes a feature.
  VORNDynamicArray<VORNUgFeatureHandle> features;
  EXPECT_EQ(reader->GetAllFeaturesList(features), kVORNFailure);
}

TEST_F(PartHistoryTest, ADatumCoordinateSystemNamesItsPlanesAsDefaultWorkplanes) {
  HistoryPart part;
  constexpr int kObjects = 1;
  Externals ext{part, kObjects};
  const auto ids = Ids(part);
  Record csys = TypedRecord("DATUM_CSYS", ids.at(Kind::DatumCSYSParams));
  csys.Char(0).Short(0).Int(0).Char(0).Short(0).Int(0).Char(0);  // from index 32 a further byte
  csys.Char(0).Char(0).Char(0).Char(0).Char(0).Short(0);          // no cached WAVE-link class
  csys.Int(ext(700)).Int(0);                                      // the link part
  csys.Int(0).Int(0).Int(0).Int(ext(701)).Int(ext(702)).Int(-1).Int(0).Char(0).Int(0).Char(0);
  csys.Char(0).Char(0).Char(0).Char(0);
  CommonDatumBlock(csys).Int(0).Int(1);
  Suppression(csys);
  part.features = {csys};
  const auto reader = Parse(part);
  VORNUgReadFeatureRecordHandle record;
  VORNString name;
  ASSERT_TRUE(reader->GetFromIdToFeatureRecordMap(701, record));
  ASSERT_TRUE(record->GetAttribNameFromMap(701, name));
  EXPECT_EQ(name, VORNString("Datum Coordinate System (1) | X-Y Plane"));
  ASSERT_TRUE(record->GetAttribNameFromMap(702, name));
  EXPECT_EQ(name, VORNString("Datum Coordinate System (1) | Y-Z Plane"));
  ASSERT_TRUE(record->GetAttribNameFromMap(700, name));
  EXPECT_EQ(name, VORNString("Datum Coordinate System (1)"));
  // The third plane's link denotes nothing: no name, no workplane.
  EXPECT_EQ(record->GetExtRefIDArray(), (VORNDynamicArray<int>{701, 702, 700}));
  EXPECT_EQ(reader->GetDefaultWorkplaneIDs(), (std::set<int>{701, 702}));
  EXPECT_TRUE(FilingContext(*reader).IsDefaultWorkplane(702));
}

TEST_F(PartHistoryTest, AnAxisWithoutParametersNamesNoEntity) {
  // In a compressed file the link value 0 denotes the first external reference: an axis whose parameters were not
  // read has no link, and must not name that entity.
  HistoryPart part;
  part.compressed = true;
  part.externals = {777};
  Record axis = TypedRecord("ABSOLUTE_DATUM_AXIS", 0);
  axis.Short(2);
  part.features = {axis};
  const auto reader = Parse(part);
  VORNUgReadFeatureRecordHandle record;
  EXPECT_FALSE(reader->GetFromIdToFeatureRecordMap(777, record));
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
}

// An untyped record: a head of six Ints whose third and fourth are -1, tag 0, its class, then the cut's layout up to
// the lists.
Record UntypedCut() {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1).Short(205).Short(0).Short(3).Short(0).Double(0);
  r.Int(-1).Int(-1).Int(-1).Int(-1).Int(0).Int(0).Char(0).Short(0);
  r.Char(0).Short(0);
  for (int i = 0; i < 16; ++i) r.Double(0);
  return r.Int(0).Char(1).Char(1);
}

TEST_F(PartHistoryTest, AnUntypedRecordMakesAnAssemblyCutOnlyWhenItsListsFitTheRecord) {
  HistoryPart part;
  constexpr int kObjects = 2;
  Externals ext{part, kObjects};
  Record cut = UntypedCut();
  cut.Int(1).Int(0).Short(0).Short(0).Short(0).Char(1);
  cut.Int(2).Int(ext(501)).Int(ext(502)).Char(1).Int(1).Int(ext(601));
  // Another untyped feature shares the head; its bytes make a list count far larger than the record.
  Record other = UntypedCut();
  other.Int(1000000).Int(0);
  part.features = {cut, other};
  const auto reader = Parse(part);
  const auto& cuts = reader->GetAssemblyCutFeatureList();
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts[0]->GetTargetIdentifiers(), (VORNDynamicArray<int>{501, 502}));
  EXPECT_EQ(cuts[0]->GetToolIdentifiers(), (VORNDynamicArray<int>{601}));
  EXPECT_EQ(cuts[0]->GetUnit(), kVORNUnitMillimetre);
  EXPECT_TRUE(reader->IsBodyAMemberOfAssemblyCut(601));
  EXPECT_FALSE(reader->IsBodyAMemberOfAssemblyCut(700));
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
}

TEST_F(PartHistoryTest, TheHeadOfAFeatureRecordStepsOverItsOptionalTagValues) {
  // Newer files list an optional tag-values block in the head of some feature records (Int, a flag, then a count of
  // Ints); the head's Shorts, Double and Ints follow it. A block of a class the head reader does not know is still
  // reported.
  HistoryPart probe;
  const auto ids = Ids(probe);
  const struct {
    const char* what;
    short id;
    bool cut;
    bool reported;
  } cases[] = {
      {"tag values", ids.at(Kind::OmOptTagValues), true, false},
      {"a class of no block", ids.at(Kind::SketchParams), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HistoryPart part;
    Externals ext{part, 1};
    Record cut;
    cut.Short(0).Short(0).UInt(0).Short(c.id).Short(-1);
    cut.Int(7).Char(1).Int(2).Int(0x77a).Int(0x77b);
    cut.Short(205).Short(0).Short(3).Short(0).Double(0);
    cut.Int(-1).Int(-1).Int(-1).Int(-1).Int(0).Int(0).Char(0).Short(0);
    cut.Char(0).Short(0);
    for (int i = 0; i < 16; ++i) cut.Double(0);
    cut.Int(0).Char(1).Char(1).Int(1).Int(0).Short(0).Short(0).Short(0).Char(1);
    cut.Int(1).Int(ext(501)).Char(1).Int(1).Int(ext(601));
    part.features = {cut};
    const auto reader = Parse(part);
    EXPECT_EQ(reader->GetAssemblyCutFeatureList().size(), c.cut ? 1u : 0u);
    int reported = 0;
    for (const auto& [source, count] : VORNDiagnostics::Instance().Assertions()) reported += count;
    EXPECT_EQ(reported > 0, c.reported);
  }
}

TEST_F(PartHistoryTest, ACutWhoseToolIsNoBodyOfThePartIsNotCounted) {
  HistoryPart part;
  Externals ext{part, 1};
  Record cut = UntypedCut();
  cut.Int(1).Int(0).Short(0).Short(0).Short(0).Char(1);
  cut.Int(1).Int(ext(501)).Char(1).Int(1).Int(ext(601));
  part.features = {cut};
  const auto reader = Parse(part);
  ASSERT_EQ(reader->GetAssemblyCutFeatureList().size(), 1u);
  // No tool was found as a Parasolid entity: the count drops the cut.
  EXPECT_EQ(reader->GetAssemblyFeatureCount(), 0);
  EXPECT_EQ(reader->GetAssemblyFeatureAt(0), nullptr);
  EXPECT_TRUE(reader->GetAssemblyCutFeatureList().empty());
}

TEST_F(PartHistoryTest, WaveLinkedFeaturesGiveTheirTextsInRecordOrder) {
  HistoryPart part;
  const auto ids = Ids(part);
  const auto sketch = [&](const std::string& text) {
    Record r;
    FeatureHead(r).Char(0).Short(ids.at(Kind::SketchParams)).Double(0).Int(0).Short(0).Char(0);
    for (int i = 0; i < 14; ++i) r.Double(0);
    r.Short(0).Short(0).Short(0).Short(0).Int(0).Short(ids.at(Kind::CachedWaveLinkData)).Short(0).Short(0).Short(0);
    return r.Text(text);
  };
  part.features = {sketch("C:\\parts\\source.prt"), sketch(""), TypedRecord("EXTRUDE", 0),
                   sketch("C:\\parts\\second.prt")};
  const auto reader = Parse(part);
  std::vector<VORNString> links;
  ASSERT_EQ(reader->GetWaveLinkData(links), kVORNSuccess);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], VORNString("C:\\parts\\source.prt"));
  EXPECT_EQ(links[1], VORNString("C:\\parts\\second.prt"));
}

TEST_F(PartHistoryTest, ABodyWithoutMaterialTakesItsReferenceDensity) {
  constexpr int kSection = 7;
  constexpr int kBodyRmId = 321;
  HistoryPart part;
  constexpr int kObjects = 1;
  Externals ext{part, kObjects};
  Record body;
  body.Short(0).Short(0).UInt(0).Short(-1).Short(1).Short(2).Short(3).Short(4);
  body.UInt(0).Short(7).Short(1).UInt(kSection).Int(42).RmId(kBodyRmId);
  part.recordManager = {{ClassNameOf(Kind::Solidbody, kVersion).ToUtf8(), {body, Record().Int(0)}}};
  part.generic = {{.id = kSection, .parasolid = test::Bytes(16, 'p')}};
  // From index 34 two one-byte fields, the first 0xFF, stand before the body link.
  Record reference;
  reference.Short(0).Short(0).Int(0).Int(0).Double(7850.0).Int(0).Int(-1).Short(0).Char(0xFF).Char(0);
  reference.Int(ext(kBodyRmId));
  part.bodyReferences = {reference};
  const auto reader = Parse(part);
  VORNUgMaterialProperties material;
  ASSERT_EQ(reader->GetBodyMaterialProperties(kSection, material), kVORNSuccess);
  double density = 0;
  VORNString unit;
  ASSERT_EQ(material.GetMassDensity(density, unit), kVORNSuccess);
  EXPECT_DOUBLE_EQ(density, 7.85e-6);
}

TEST_F(PartHistoryTest, TheHostReportsHolesInMetresAndTheHistoryKeys) {
  if (!std::filesystem::exists(test::UgreadPath())) GTEST_SKIP() << "ugread is not built beside the tests";
  HistoryPart part = HoleExpressions();
  AddHoles(part, Ids(part));
  const auto path = dir_.Path() / "holes.prt";
  part.Build().WriteTo(path);
  const test::Finished run = test::RunUgread({"--json", "--no-pmi", path.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["features"].size(), 3u);
  const auto& hole = json["features"][0];
  EXPECT_EQ(hole["kind"], "simple_hole");
  EXPECT_DOUBLE_EQ(hole["diameter"].get<double>(), 0.004);  // 4 mm
  EXPECT_DOUBLE_EQ(hole["position"][2].get<double>(), 0.003);
  EXPECT_EQ(hole["direction"][2], -1.0);  // as stored
  EXPECT_EQ(hole["tip_angle"], 118.0);
  EXPECT_EQ(hole["threaded"], true);
  EXPECT_DOUBLE_EQ(hole["thread_pitch"].get<double>(), 0.0007);
  EXPECT_EQ(hole["thread_description"], "M4x0.7");
  EXPECT_EQ(hole["metric"], 1);
  EXPECT_EQ(json["features"][1]["kind"], "counterbored_hole");
  EXPECT_EQ(json["features"][2]["taper_angle"], 2.5);
  EXPECT_EQ(json["expressions"]["taper"], 2.5);  // unconverted
  EXPECT_TRUE(json["family_table"].is_null());
  EXPECT_EQ(json["wave_links"], nlohmann::json::array());

  const test::Finished summary = test::RunUgread({"--no-pmi", path.string()});
  EXPECT_NE(summary.out.find("SIMPLE HOLE (0): diameter 4 mm, depth 4.2 mm, tip angle 118°"), std::string::npos)
      << summary.out;
}

TEST(MachiningFeatures, ThreadDataAndMetricTypes) {
  VORNPoint3D origin;
  VORNPoint3D axis(0, 0, 1);
  double diameter = 4, depth = 8, tip = 118;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
  VORNString name = "SIMPLE HOLE (0)";
  struct Case {
    int code;
    const char* standard;
    const char* description;
    VORNResult result;
    VORNUgHoleFeature::ThreadDirection direction;
    int metric;
  };
  const Case cases[] = {
      {-1, "ISO", "M4", kVORNFailure, VORNUgHoleFeature::kNoThread, 7},  // unthreaded: metric left as it was
      {1, "ISO", "m4", kVORNSuccess, VORNUgHoleFeature::kRightHand, 1},
      {0, "", "M4", kVORNSuccess, VORNUgHoleFeature::kLeftHand, 0},
      {7, "UN", "1/4-20", kVORNSuccess, VORNUgHoleFeature::kLeftHand, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    VORNUgHoleFeature hole(VORNUgHoleFeature::kSimple, origin, axis, diameter, depth, tip, faces, name);
    int code = c.code;
    double pitch = 0.7, threadDepth = 6, major = 4;
    VORNString standard = c.standard;
    VORNString description = c.description;
    EXPECT_EQ(hole.SetThreadData(code, pitch, threadDepth, major, standard, description), c.result);
    VORNUgHoleFeature::ThreadDirection direction{};
    hole.GetThreadDirection(direction);
    EXPECT_EQ(direction, c.direction);
    int metric = 7;
    hole.GetMetricType(metric);
    EXPECT_EQ(metric, c.metric);
    EXPECT_EQ(hole.GetThreadPitch(), c.result == kVORNSuccess ? 0.7 : -1.0);
  }
  VORNDynamicArray<VORNUgReadBaseEntityHandle> further;
  VORNString thread = "SYMBOLIC_THREAD (0)";
  for (const auto& [profile, metric] : {std::pair{"Metric Coarse", 1}, {"mm", 1}, {"", 0}, {"UNC", 0}}) {
    const VORNUgThreadFeature t({}, {}, 0.7, 10, 4, 3.2, 4, "", "", profile, "M4", faces, further, thread);
    int m = -1;
    t.GetMetricType(m);
    EXPECT_EQ(m, metric) << profile;
  }
}

TEST(PartFamilyTables, MembersKeepTheirColumns) {
  VORNUgPartFamilyTable empty;
  EXPECT_EQ(empty.GetPartFamilyTableSize(), -1);
  VORNUgPartFamilyTable table("C:\\family");
  VORNUgPartFamilyTable::Row columns = {"name", "length"};
  VORNUgPartFamilyTable::Row first = {"bolt_10", "10"};
  // An empty text keeps its column: the second column's value is empty, not the third text.
  VORNUgPartFamilyTable::Row second = {"", "", "20"};
  VORNUgPartFamilyTable::Row third = {"bolt_30"};
  for (auto* row : {&columns, &first, &second, &third}) table.AddPartFamilyMemberTableRow(*row);
  EXPECT_EQ(table.GetPartFamilyTableSize(), 3);
  VORNString value = "untouched";
  VORNUgPartFamilyDataType type{};
  ASSERT_EQ(table.GetPartFamilyData(0, value, type), kVORNSuccess);
  EXPECT_EQ(value, VORNString("10"));
  ASSERT_EQ(table.GetPartFamilyData(1, value, type), kVORNSuccess);
  EXPECT_EQ(value, VORNString(""));
  value = "untouched";
  EXPECT_EQ(table.GetPartFamilyData(2, value, type), kVORNFailure);  // one text only
  EXPECT_EQ(table.GetPartFamilyData(3, value, type), kVORNFailure);
  EXPECT_EQ(table.GetPartFamilyData(-1, value, type), kVORNFailure);
  EXPECT_EQ(value, VORNString("untouched"));
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

using test::Record;
using namespace vornug::testing;

// A record-manager object whose head links to one object through a one-link record area.
Record LinkingHead(short oneLinkClass, int target) {
  return Record().Short(0).Short(0).UInt(0).Short(oneLinkClass).Short(-1).UInt(0).Int(target);
}

Record PlainHead() { return Record().Short(0).Short(0).UInt(0).Short(-1); }

Record TableString(int next, const std::string& text) {
  return Record().Link(next).Link(-1).Char(0).Text(text);
}

TEST(PartFamilyChains, MembersKeepEmptyTextsAndALoopingChainEnds) {
  VORNDiagnostics::Instance().Reset();
  test::ScratchDirectory dir;
  const auto build = [&](short oneLink) {
    // Objects: 0 and 1 part families, 2 the family table, 3 and 4 table records, 5 and 6 lists, 7 to 10 strings.
    HistoryPart part;
    const auto family = [&](const std::string& directory) {
      Record r = LinkingHead(oneLink, 2);
      return r.Int(0).Int(0).Int(0).Char(0).Int(0).Short(0).Short(0).Short(0).Short(0).Text(directory);
    };
    Record table = PlainHead();
    table.Short(0).Short(0).Short(0).Short(0).Int(0).Char(0).Text("").Char(0).Char(0);
    table.Int(2).Char(0).Text("name").Char(0).Text("length");
    table.Char(0).Int(0).Char(0).Int(0).Char(0).Char(0).Char(0).Char(0);
    table.Int(3).Link(3).Link(7).Link(4);  // a link to a string, not a table record, is passed over
    const auto record = [](int list) { return Record().Short(0).Short(0).Link(-1).Link(-1).Link(list); };
    part.recordManager = {
        {ClassNameOf(Kind::PartFamily, kVersion).ToUtf8(), {family("C:\\first"), family("C:\\second")}},
        {ClassNameOf(Kind::FamilyTable, kVersion).ToUtf8(), {table}},
        {ClassNameOf(Kind::TableRecord, kVersion).ToUtf8(), {record(5), record(6)}},
        {ClassNameOf(Kind::TableList, kVersion).ToUtf8(), {Record().Link(7), Record().Link(9)}},
        {ClassNameOf(Kind::TableString, kVersion).ToUtf8(),
         {TableString(8, "bolt_10"), TableString(-1, "10"), TableString(10, ""), TableString(9, "20")}},
        {ClassNameOf(Kind::OneLinkRecordArea, kVersion).ToUtf8(), {}},
    };
    const auto path = dir.Path() / "family.prt";
    part.Build().WriteTo(path);
    return path;
  };
  short oneLink = 0;
  {
    VORNUgDataReader probe(VORNFilePath(build(0)), false);
    probe.SwitchSection(VORNUgDataReader::kRecordManager);
    oneLink = static_cast<short>(probe.FindIndexInClassNameArray(ClassNameOf(Kind::OneLinkRecordArea, kVersion)));
  }
  ASSERT_GT(oneLink, 0);
  VORNUgDataReader reader(VORNFilePath(build(oneLink)), false);
  reader.ParseForFree();
  VORNUgPartFamilyTableHandle table;
  ASSERT_EQ(reader.GetPartFamilyTable(table), kVORNSuccess);
  EXPECT_EQ(table->GetPartFamilyDirectory(), VORNString("C:\\second"));
  const auto& rows = table->GetRows();
  // The second family object adds its members again, but not its column names.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (VORNUgPartFamilyTable::Row{"name", "length"}));
  EXPECT_EQ(rows[1], (VORNUgPartFamilyTable::Row{"bolt_10", "10"}));
  // The empty name keeps its column; the chain that comes back to its first string ends there.
  EXPECT_EQ(rows[2], (VORNUgPartFamilyTable::Row{"", "20"}));
  VORNString value;
  VORNUgPartFamilyDataType type{};
  ASSERT_EQ(table->GetPartFamilyData(1, value, type), kVORNSuccess);
  EXPECT_EQ(value, VORNString("20"));
  EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
}

}  // namespace
}  // namespace vornug
