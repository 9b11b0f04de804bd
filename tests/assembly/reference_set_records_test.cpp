// Reference-set and faceted-body records written from the format and read back through the data reader: the fields
// behind their version gates, what each set names, the instance markers, the faces of a faceted body, and records
// that end the read early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "geometry/families.h"
#include "platform/base/diagnostics.h"
#include "reader/filing_context.h"
#include "reference_set_fixture.h"
#include "vornug/file/section_entry.h"
#include "vornug/geometry/free_point.h"

namespace vornug {
namespace {

using test::BodyRecord;
using test::ContentsRecord;
using test::FacetRecord;
using test::Holder;
using test::kBodySection;
using test::Record;
using test::ReferenceSetPart;
using test::SetRecord;
using Names = VORNDynamicArray<VORNString>;

// The families in the order the parse runs them: the sets and their contents, the solid bodies, the faceted bodies.
void ReadSetsAndBodies(VORNUgDataReader& reader) {
  FilingContext context(reader);
  ReadES_base_reference_sets(context, reader.Assembly());
  ReadASSY_reference_design(context, reader.Assembly());
  ReadASSY_reference_design_model(context, reader.Assembly());
  ReadES_base_reference_set_contents(context, reader.Assembly());
  ReadSolidAttributes(context, reader.Geometry());
  ReadES_Facet_JT_Bodies(context, reader.Assembly());
}

Names SetsOfSection(VORNUgDataReader& reader, int section) {
  VORNUgPrtSectionInfo* entry = nullptr;
  Names names;
  if (!reader.FindSection(section, entry)) return names;
  for (int i = 0; i < entry->GetNoOfReferenceSets(); ++i) names.push_back(entry->GetReferenceSetNameAt(i));
  return names;
}

Names Of(std::initializer_list<const char*> names) {
  Names out;
  for (const char* n : names) out.emplace_back(n);
  return out;
}

std::string Describe(int version, bool compressed) {
  return "v" + std::to_string(version) + (compressed ? " compressed" : " plain");
}

struct GateCase {
  int version;
  bool compressed;
  std::uint8_t u = 1;  // the byte that at version index 30 decides whether one more follows
};

// A set "MODEL" whose member is a contents record that lists the second body, and a set "Empty" of empty places:
// a field read with the wrong width or gate misplaces the member, and the body loses its set.
TEST(ReferenceSetRecords, MembersStandBehindTheVersionFields) {
  const GateCase cases[] = {{25, true},     {26, true},      {26, false}, {27, true}, {29, false},
                            {30, true, 0},  {30, true, 1},   {30, false, 0}, {34, true}, {35, false},
                            {35, true},     {48, true},      {48, false}};
  for (const GateCase& c : cases) {
    SCOPED_TRACE(Describe(c.version, c.compressed) + " u=" + std::to_string(c.u));
    ReferenceSetPart part(c.version, c.compressed);
    part.Layout({{Holder::Body, 2}, {Holder::Set, 2}, {Holder::Contents, 1}});
    const int body = part.Object(Holder::Body, 1);
    const int contents = part.Object(Holder::Contents, 0);
    part.Add(Holder::Body, BodyRecord(part, kBodySection + 1));
    part.Add(Holder::Body, BodyRecord(part, kBodySection));
    part.Add(Holder::Set, SetRecord(part, "Empty", {}, c.u));
    part.Add(Holder::Set, SetRecord(part, "MODEL", {contents}, c.u));
    part.Add(Holder::Contents, ContentsRecord({body}));
    VORNUgDataReader& reader = part.Open();
    VORNDiagnostics::Instance().Reset();
    ReadSetsAndBodies(reader);

    EXPECT_TRUE(reader.IsReferenceSetNameValid("MODEL"));
    EXPECT_TRUE(reader.IsReferenceSetNameValid("Empty"));
    EXPECT_FALSE(reader.IsReferenceSetNameValid("FACET"));
    // Below version index 26 a set's record ends after its attributes: it lists no members.
    const Names expected = c.version >= 26 ? Of({"MODEL"}) : Names{};
    Names names;
    EXPECT_EQ(reader.FixAssemblyReferenceSetLinks(body, {}, names), !expected.empty());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(SetsOfSection(reader, kBodySection), expected) << "the body record takes its sets";
    EXPECT_TRUE(SetsOfSection(reader, kBodySection + 1).empty()) << "the other body is in no set";
    // Names go to the two sets and to the member; an empty place is no member.
    EXPECT_EQ(reader.Assembly().referenceSetNames.Count(), c.version >= 26 ? 3u : 2u);
    EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty()) << "empty places end no read past the record";
    EXPECT_TRUE(VORNDiagnostics::Instance().Assertions().empty());
  }
}

TEST(ReferenceSetRecords, AnEntityOfTwoSetsGetsBothNamesOnceInTheOrderOfTheContents) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    ReferenceSetPart part(48, compressed);
    part.Layout({{Holder::Body, 2}, {Holder::Set, 2}, {Holder::Contents, 3}});
    const int body = part.Object(Holder::Body, 1);
    const int facetSet = part.Object(Holder::Set, 1);
    part.Add(Holder::Body, BodyRecord(part, kBodySection + 1));
    part.Add(Holder::Body, BodyRecord(part, kBodySection));
    part.Add(Holder::Set, SetRecord(part, "MODEL", {part.Object(Holder::Contents, 0)}));
    part.Add(Holder::Set,
             SetRecord(part, "FACET", {part.Object(Holder::Contents, 1), part.Object(Holder::Contents, 2)}));
    part.Add(Holder::Contents, ContentsRecord({body}));
    part.Add(Holder::Contents, ContentsRecord({body}));
    part.Add(Holder::Contents, ContentsRecord({body}));
    VORNUgDataReader& reader = part.Open();
    ReadSetsAndBodies(reader);

    Names names;
    EXPECT_TRUE(reader.FixAssemblyReferenceSetLinks(body, {}, names));
    EXPECT_EQ(names, Of({"MODEL", "FACET"}));
    // A link that names a set is enough: the contents are not consulted.
    names.clear();
    EXPECT_TRUE(reader.FixAssemblyReferenceSetLinks(body, {facetSet}, names));
    EXPECT_EQ(names, Of({"FACET"}));
    // Names the caller passes in count: the contents are not consulted either.
    names = Of({"PART"});
    EXPECT_FALSE(reader.FixAssemblyReferenceSetLinks(body, {}, names));
    EXPECT_EQ(names, Of({"PART"}));
    names.clear();
    EXPECT_FALSE(reader.FixAssemblyReferenceSetLinks(0, {}, names));
    EXPECT_TRUE(names.empty());
  }
}

// A set whose complex area carries an instance marker before its name area is read.
Record MarkedSet(const ReferenceSetPart& part, const std::string& name) {
  Record r;
  r.Short(0).Short(0).UInt(0);
  r.Short(part.Id(Kind::OneComplexRecordArea)).Short(part.Id(Kind::ComplexRecordArea)).Short(-1);
  // The blocks from the last id to the first: the complex area, then the name.
  r.UInt(0).Char(0).Int(1).Short(part.Id(Kind::RSINST)).Int(0).Char(3).Text("instance").Char(0);
  test::NameArea(r, part, name);
  test::SetFields(r, part.version());
  return test::EmptyPlace(r, part.compressed());
}

TEST(ReferenceSetRecords, AnInstanceMarkerOfASetAnswersForItsName) {
  ReferenceSetPart part(48, true);
  part.Layout({{Holder::Set, 2}});
  part.Add(Holder::Set, MarkedSet(part, "LIGHT"));
  part.Add(Holder::Set, SetRecord(part, "HEAVY", {}));
  VORNUgDataReader& reader = part.Open();
  ReadSetsAndBodies(reader);
  EXPECT_TRUE(reader.DoesRSINSTExist("LIGHT"));
  EXPECT_FALSE(reader.DoesRSINSTExist("HEAVY"));
  EXPECT_TRUE(reader.DoesRSINSTExist("MODEL")) << "a name of the fixed list needs no record";
}

TEST(ReferenceSetRecords, NamesOfTheFixedListHoldAtTheirVersions) {
  const struct {
    int raw;
    const char* name;
    bool exists;
  } cases[] = {{44, "REP", true},    {45, "REP", false},   {46, "MODELL", true}, {47, "MODELL", false},
               {29, "SOLID", true},  {46, "SOLID", false}, {46, "None", true},   {46, "FACET", true},
               {46, "PART", true},   {46, "Entire Part", false}};
  for (const auto& c : cases) {
    test::PartBuilder builder;
    builder.RawVersion(c.raw);
    test::ScratchFile file(builder.Build());
    VORNUgDataReader reader(file.Path(), false);
    EXPECT_EQ(reader.DoesRSINSTExist(c.name), c.exists) << c.name << " at raw version " << c.raw;
  }
}

// The fault: an attribute id equal to the class count names no class either. It ends the record's read, as an id
// past the table does, instead of reading a block for it and the rest of the record out of step.
TEST(ReferenceSetRecords, AnAttributeIdEqualToTheClassCountEndsTheRead) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    ReferenceSetPart part(48, compressed);
    part.Layout({{Holder::Body, 2}, {Holder::Set, 1}, {Holder::Contents, 1}});
    const int body = part.Object(Holder::Body, 1);
    Record set;
    // A leading list of optional values holding the id, then the name area: the name is read first, then the id.
    set.Short(0).Short(0).UInt(0).Short(part.Id(Kind::OmOptDoubleValues)).Short(part.ClassCount()).Short(-1).Int(0);
    set.Short(part.Id(Kind::OneComplexRecordArea)).Short(-1);
    test::NameArea(set, part, "MODEL");
    set.Int(0).Char(0).UInt(0);  // the optional doubles
    test::SetFields(set, 48);
    set.Link(part.Object(Holder::Contents, 0));
    part.Add(Holder::Body, BodyRecord(part, kBodySection + 1));
    part.Add(Holder::Body, BodyRecord(part, kBodySection));
    part.Add(Holder::Set, set);
    part.Add(Holder::Contents, ContentsRecord({body}));
    VORNUgDataReader& reader = part.Open();
    VORNDiagnostics::Instance().Reset();
    ReadSetsAndBodies(reader);

    EXPECT_TRUE(reader.IsReferenceSetNameValid("MODEL")) << "what was read before the id stays";
    Names names;
    EXPECT_FALSE(reader.FixAssemblyReferenceSetLinks(body, {}, names)) << "the members after the id are not read";
    EXPECT_TRUE(VORNDiagnostics::Instance().Assertions().empty()) << "no block is read for the id";
  }
}

struct FacetCase {
  int version;
  bool compressed;
};

// A solid body that links to its faceted body; the faceted body names the solid body and lists its faces, and a set
// holds the faceted body. A second faceted body links to no solid body.
TEST(FacetedBodyRecords, AFacetedBodyGivesItsSolidBodyItsSetsAndFaces) {
  const FacetCase cases[] = {{25, true}, {27, false}, {28, true}, {29, false}, {30, true},
                             {45, false}, {46, true}, {46, false}, {48, true}};
  const std::vector<std::uint32_t> faces{40225, 81505, 81506, 7};
  for (const FacetCase& c : cases) {
    SCOPED_TRACE(Describe(c.version, c.compressed));
    ReferenceSetPart part(c.version, c.compressed);
    part.Layout({{Holder::Body, 2}, {Holder::Set, 1}, {Holder::Contents, 1}, {Holder::Facet, 2}});
    const int body = part.Object(Holder::Body, 1);
    const int facet = part.Object(Holder::Facet, 0);
    const int contents = part.Object(Holder::Contents, 0);
    part.Add(Holder::Body, BodyRecord(part, kBodySection + 1));
    part.Add(Holder::Body, BodyRecord(part, kBodySection, facet));
    part.Add(Holder::Set, SetRecord(part, "MODEL", {contents}));
    part.Add(Holder::Contents, ContentsRecord({facet, part.Object(Holder::Facet, 1)}));
    part.Add(Holder::Facet, FacetRecord(part, body, faces));
    part.Add(Holder::Facet, FacetRecord(part, contents, {9}));
    VORNUgDataReader& reader = part.Open();
    VORNDiagnostics::Instance().Reset();
    ReadSetsAndBodies(reader);

    const VORNDynamicArray<int>* lod = reader.Assembly().facetLods.Lookup(facet);
    ASSERT_NE(lod, nullptr);
    EXPECT_EQ(*lod, (VORNDynamicArray<int>{40225, 81505, 81506, 7}));
    const Names expected = c.version >= 26 ? Of({"MODEL"}) : Names{};
    EXPECT_EQ(SetsOfSection(reader, kBodySection), expected);
    EXPECT_TRUE(SetsOfSection(reader, kBodySection + 1).empty()) << "a faceted body of no solid body gives nothing";

    VORNDynamicArray<int> ids;
    VORNDynamicArray<VORNDynamicArray<int>> facesPerBody;
    VORNHashMap<int, VORNDynamicArray<double>> colours;
    VORNDynamicArray<bool> hidden;
    EXPECT_EQ(reader.GetBodyFaceColorMap(ids, facesPerBody, colours, hidden), kVORNSuccess);
    ASSERT_EQ(facesPerBody.size(), 2u);
    EXPECT_TRUE(facesPerBody[0].empty()) << "a body without a faceted body keeps no faces";
    EXPECT_EQ(facesPerBody[1], *lod);
    EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
    EXPECT_TRUE(VORNDiagnostics::Instance().Assertions().empty());
  }
}

TEST(ReferenceSetRecords, AFreePointTakesTheSetsItsLinksName) {
  ReferenceSetPart part(48, true);
  part.Layout({{Holder::Set, 2}, {Holder::Point, 2}});
  part.Add(Holder::Set, SetRecord(part, "MODEL", {}));
  part.Add(Holder::Set, SetRecord(part, "SKETCHES", {}));
  for (const int link : {part.Object(Holder::Set, 1), -1}) {
    Record point;
    point.Short(0).Short(0).UInt(0);
    if (link >= 0) point.Short(part.Id(Kind::OneLinkRecordArea));
    point.Short(-1);
    if (link >= 0) point.UInt(0).Link(link);
    point.Short(0).Short(3).Short(3).Short(0).UInt(0).Short(5).Short(1).Short(9).Int(9);
    point.Double(1).Double(2).Double(3);
    part.Add(Holder::Point, point);
  }
  VORNUgDataReader& reader = part.Open();
  FilingContext context(reader);
  ReadES_base_reference_sets(context, reader.Assembly());
  ReadPoints(context, reader.Geometry());
  FixWiresReferenceSetLinks(context, reader.Assembly());
  const auto& points = reader.GetFreePoints();
  ASSERT_EQ(points.size(), 2u);
  ASSERT_EQ(points[0]->GetNumberOfReferenceSets(), 1);
  EXPECT_EQ(points[0]->GetReferenceSetNameAt(0), VORNString("SKETCHES"));
  EXPECT_EQ(points[1]->GetNumberOfReferenceSets(), 0);
}

}  // namespace
}  // namespace vornug
