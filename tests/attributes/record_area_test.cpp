/*
 * Builds attribute record areas byte by byte, reads them and compares what comes out with an exact
 * text or count. FakeSection gives class ids to the kinds a test needs, AreaBytes collects the
 * bytes, and Reading joins the two into the cursor that the readers take. The attribute readers
 * come first, then the PMI readers that fill holders and builders, and last the lookup from class
 * id to code. Where a sentinel Int follows the record, reading it back shows that the reader
 * stopped exactly at the record's end.
 */
#include "vornug/attributes/record_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "attribute_fixture.h"
#include "attributes/record_area_decoders.h"
#include "attributes/record_area_dispatch.h"
#include "platform/base/diagnostics.h"
#include "vornug/pmi/visual/visual_builder.h"

namespace vornug {
namespace {

// `fields` writes only what follows the class id; the test itself puts the id in front and the
// sentinel behind.
struct Case {
  const char* name;
  Kind code;
  std::function<void(AreaBytes&)> fields;
  // properties; map; name record; view; rsinst; colour
  std::string expected;
};

// Each part is added only when the area reports it, so the text also shows what an area does not
// carry: an empty result means no property, map, name, view, rsinst or colour.
std::string State(const VORNUgRM_one_complex_record_area& area) {
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  area.GetPropertyArr(properties);
  std::string out = Describe(properties);
  VORNHashMap<VORNString, VORNString> map;
  if (area.GetAttribMap(map).IsSuccess()) {
    for (const auto& [title, value] : map) out += " map " + title.ToUtf8() + "->" + value.ToUtf8();
  }
  if (!area.GetNameRecordValue().IsEmpty()) out += " name " + area.GetNameRecordValue().ToUtf8();
  if (area.GetViewObjectValue() != 0) out += " view " + std::to_string(area.GetViewObjectValue());
  if (area.IsRSINSTPresent()) out += " rsinst";
  VORNString colour;
  VORNDynamicArray<double> rgb;
  if (area.GetColorProperty(colour, rgb).IsSuccess()) out += " colour " + colour.ToUtf8();
  return out;
}

// The match is exact, including the space State puts before each part after the properties. For
// the first row Describe gives "Maker:51=ACME;" and the map adds " map Maker->ACME". The two
// handle rows differ only in the title's case: the upper-case title stays in the map but is left
// out of the properties.
const Case kCases[] = {
    {"ATTRBT: a pair and a string property", Kind::ATTRBT,
     [](AreaBytes& b) { b.u8(1).text("Maker").u8(1).text("ACME").i32(0); }, "Maker:51=ACME; map Maker->ACME"},
    {"ATTRBT: a component handle is no property", Kind::ATTRBT,
     [](AreaBytes& b) { b.u8(1).text("DB_COMP_HANDLE").u8(1).text("x").i32(0); }, " map DB_COMP_HANDLE->x"},
    {"ATTRBT: in lower case it is", Kind::ATTRBT,
     [](AreaBytes& b) { b.u8(1).text("db_comp_handle").u8(1).text("x").i32(0); },
     "db_comp_handle:51=x; map db_comp_handle->x"},
    {"ATTRBF without a title", Kind::ATTRBF, [](AreaBytes& b) { b.f64(2.5).u8(0).i32(0); }, ":50=0;"},
    {"ATTRBF", Kind::ATTRBF, [](AreaBytes& b) { b.f64(2.5).u8(1).text("Mass").i32(0); }, "Mass:50=2.5;"},
    {"ATTRBI", Kind::ATTRBI, [](AreaBytes& b) { b.u8(0).text("Count").i32(12).i32(0); }, "Count:52=12;"},
    {"ATTRBN", Kind::ATTRBN, [](AreaBytes& b) { b.u8(1).text("Flag").i32(0); }, "Flag:4=;"},
    {"ATTRBD", Kind::ATTRBD, [](AreaBytes& b) { b.u8(0).text("Made").i32(3).i32(10).i32(0); },
     "Made:54=1970-01-01 00:01:00 GMT;"},
    {"NAMREC", Kind::NAMREC, [](AreaBytes& b) { b.u8(1).i32(3).chars("Rib").i32(0); }, " name Rib"},
    {"VMODSG gives the view", Kind::VMODSG, [](AreaBytes& b) { b.i32(9).u32(0).u32(0).i32(0).u32(0); }, " view 9"},
    {"ATTDIS gives the view", Kind::ATTDIS, [](AreaBytes& b) { b.doubles(3).i32(4).i32(0); }, " view 4"},
    {"RSINST", Kind::RSINST, [](AreaBytes& b) { b.i32(0).u8(3).text("SOLID").u8(0); }, " rsinst"},
    {"CLRDEF", Kind::CLRDEF, [](AreaBytes& b) { b.doubles(3).u8(4).text("Teal").i32(0); }, " colour Teal"},
    {"CLRDEF without a name has no colour", Kind::CLRDEF, [](AreaBytes& b) { b.doubles(3).u8(4).i32(0); }, ""},
    {"BDLREC is read and dropped", Kind::BDLREC, [](AreaBytes& b) { b.doubles(5).u8(0).i32(0); }, ""},
    {"TXTBOX is read and dropped", Kind::TXTBOX, [](AreaBytes& b) { b.u8(0).u8(0).i16(0); }, ""},
};

TEST(AttributeRecordArea, KeepsWhatEachCodeCarries) {
  for (const Case& c : kCases) {
    FakeSection section(30);
    // Takes id 1, so the class under test gets id 2 and is found only if the id in the bytes is
    // really used.
    section.AddNamed("FILLER");
    const short id = section.Add(c.code);
    AreaBytes bytes;
    bytes.i16(id);
    c.fields(bytes);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    // The constructor does the reading; its outcome is available only afterwards, through
    // GetRestoreResult.
    VORNUgRM_one_complex_record_area area(r.in(), 100);
    EXPECT_TRUE(area.GetRestoreResult().IsSuccess()) << c.name;
    EXPECT_EQ(State(area), c.expected) << c.name;
    // For the rows that expect an empty text, this and the restore result are the only signs that
    // the right number of bytes was read.
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name;
  }
}

TEST(AttributeRecordArea, AnUnknownCodeIsAFailureAndCounted) {
  FakeSection section(30);
  // PBDIMR is a code the PMI reader below accepts, but this area class does not.
  const short id = section.Add(Kind::PBDIMR);
  AreaBytes bytes;
  bytes.i16(id).i32(kSentinel);
  // The counters are shared through the single instance, so they are cleared first; otherwise
  // assertions from earlier tests could spoil the exact count of 1.
  VORNDiagnostics::Instance().Reset();
  Reading r(bytes, section);
  VORNUgRM_one_complex_record_area area(r.in(), 100);
  EXPECT_EQ(area.GetRestoreResult().Code(), kVORNFailure);
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgRM_one_complex_record_area"), 1);
  EXPECT_EQ(r.in().i32(), kSentinel) << "nothing is read after the class id";
  VORNHashMap<VORNString, VORNString> map;
  // One entry is put in beforehand to show that a failing GetAttribMap neither empties the
  // caller's map nor adds to it.
  map.Add("kept", "yes");
  EXPECT_EQ(area.GetAttribMap(map).Code(), kVORNFailure);
  EXPECT_EQ(map.Count(), 1u);
}

// A complex area of attribute records: what it gives the caller and the colour table.
TEST(ComplexRecordArea, FilesPropertiesAndTheColoursOfAllButTheFirst) {
  FakeSection section(30);
  const short clrdef = section.Add(Kind::CLRDEF);
  const short attrbt = section.Add(Kind::ATTRBT);
  AreaBytes bytes;
  // The Int is the number of areas that follow: three colour definitions and one string attribute.
  bytes.u8(0).i32(4);
  for (const char* name : {"Zero", "One", "Two"}) bytes.i16(clrdef).f64(0.5).f64(0.25).f64(1).u8(4).text(name).i32(0);
  bytes.i16(attrbt).u8(1).text("Maker").u8(1).text("ACME").i32(0);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  AttributeTables tables;
  // Starts as true so that the false expected below must have been written by the call.
  bool present = true;
  VORNDynamicArray<VORNUgPropertyHandle> properties;
  ReadRM_complex_record_areaNew(r.in(), tables, 100, present, properties);
  EXPECT_EQ(Describe(properties), "Maker:51=ACME;");
  EXPECT_FALSE(present) << "the last area decides";
  // A colour's number is its place among the areas, counted from 0: "Zero" would be 0 and is not
  // entered, "One" is 1 and "Two" is 2.
  EXPECT_FALSE(tables.colors.Contains(0));
  ASSERT_TRUE(tables.colors.Contains(1));
  ASSERT_TRUE(tables.colors.Contains(2));
  VORNString name;
  tables.colors.Colour(2)->GetName(name);
  EXPECT_EQ(name, VORNString("Two"));
  EXPECT_EQ(tables.colors.Rgb(1)[1], 0.25);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

// `write` puts in the whole area, header and class ids included. The ids are passed in because
// they are known only once the test has registered the kinds in its section.
struct DispatchCase {
  const char* name;
  int version;
  std::function<void(AreaBytes&, short pbdimr, short pbfps4, short namrec)> write;
  std::string expected;  // holder names and sizes
};

// The holder's string follows the Int count without a separator: "NAMREC(0,0a) " is a holder with
// no doubles, no Ints and the string "a". Each holder ends with a space, the last one too.
std::string Holders(const VORNDynamicArray<VORNUgReadUtilClassHandle>& holders) {
  std::string out;
  for (const auto& h : holders) {
    out += h->Name().ToUtf8() + "(" + std::to_string(h->GetDoubleArray().size()) + "," +
           std::to_string(h->GetIntArray().size()) + h->GetString().ToUtf8() + ") ";
  }
  return out;
}

// The character count is fixed at 1, so `text` must be a single character; a longer one would
// leave the reader out of step with the bytes.
void Namrec(AreaBytes& b, short id, const char* text) { b.i16(id).u8(1).i32(1).chars(text).i32(0); }

// Holder names carry the "UGS::" prefix in the rows at version 30 and lack it in those at 11 and
// 12.
const DispatchCase kDispatch[] = {
    {"the last Int before a 0 counts", 30,
     [](AreaBytes& b, short, short, short n) {
       // The count 5 is held until the 0 byte closes the header, and five records follow.
       b.u8(2).i32(5).u8(0);
       for (const char* t : {"a", "b", "c", "d", "e"}) Namrec(b, n, t);
     },
     "UGS::NAMREC(0,0a) UGS::NAMREC(0,0b) UGS::NAMREC(0,0c) UGS::NAMREC(0,0d) UGS::NAMREC(0,0e) "},
    {"kind 1 with a count ends the header", 30,
     [](AreaBytes& b, short, short, short n) {
       // A count of 0 does not end the header, so the reader goes on to the next pair, whose 3
       // does.
       b.u8(1).i32(0).u8(1).i32(3);
       for (const char* t : {"a", "b", "c"}) Namrec(b, n, t);
     },
     "UGS::NAMREC(0,0a) UGS::NAMREC(0,0b) UGS::NAMREC(0,0c) "},
    {"at 11 four bytes follow the count", 11,
     [](AreaBytes& b, short, short, short n) {
       b.u8(1).i32(1).zeros(4);
       Namrec(b, n, "a");
     },
     "NAMREC(0,0a) "},
    {"at 12 they do not", 12,
     [](AreaBytes& b, short, short, short n) {
       b.u8(1).i32(1);
       Namrec(b, n, "a");
     },
     "NAMREC(0,0a) "},
    {"a PBFPS4 holder bears the PBDIMR name", 30,
     [](AreaBytes& b, short, short f, short) { b.u8(1).i32(1).i16(f).doubles(6).ints(23); }, "UGS::PBDIMR(6,23) "},
    {"an invalid first class id gives way to the next", 30,
     [](AreaBytes& b, short, short, short n) {
       // The id 0 is consumed without using up the count of 1, so the NAMREC after it still gives
       // its one holder.
       b.u8(1).i32(1).i16(0);
       Namrec(b, n, "z");
     },
     "UGS::NAMREC(0,0z) "},
};

TEST(PmiRecordArea, ReadsCountedRecordsIntoNamedHolders) {
  for (const DispatchCase& c : kDispatch) {
    FakeSection section(c.version);
    const short pbdimr = section.Add(Kind::PBDIMR);
    const short pbfps4 = section.Add(Kind::PBFPS4);
    const short namrec = section.Add(Kind::NAMREC);
    AreaBytes bytes;
    c.write(bytes, pbdimr, pbfps4, namrec);
    bytes.i32(kSentinel);
    Reading r(bytes, section);
    VORNDynamicArray<VORNUgReadUtilClassHandle> holders;
    ReadRM_complex_record_area_PMI(r.in(), holders, nullptr, 100, true);
    EXPECT_EQ(Holders(holders), c.expected) << c.name;
    EXPECT_EQ(r.in().i32(), kSentinel) << c.name;
  }
}

TEST(PmiRecordArea, ADimensionTakesItsToleranceTypeFromPBDIMR) {
  for (auto type : {VORNUG_ENTITY_DIMENSION, VORNUG_ENTITY_NOTE}) {
    FakeSection section(30);
    const short pbdimr = section.Add(Kind::PBDIMR);
    AreaBytes bytes;
    // Both rounds read the same bytes, so a different outcome can come only from the entity's
    // type.
    bytes.i16(pbdimr).doubles(14).ints(34, 5);
    Reading r(bytes, section);
    VORNUgReadBaseEntityHandle entity(new TestEntity(100, type));
    VORNUgReadUtilClassHandle holder;
    ReadRM_one_complex_record_area(r.in(), holder, entity.Get(), 100, true);
    ASSERT_TRUE(holder.IsValid());
    // -100 is the value TestEntity starts with, so for a note it shows that no tolerance type was
    // set.
    EXPECT_EQ(static_cast<TestEntity*>(entity.Get())->tolerance, type == VORNUG_ENTITY_DIMENSION ? 6 : -100);
  }
}

// A record read under a class name, with the builder its kind gets.
class NamedEntity : public VORNUgReadBaseEntity {
 public:
  NamedEntity() : VORNUgReadBaseEntity(VORNString("UGS::PMI::Note"), VORNUG_ENTITY_NOTE) {}
  void Dump() const override {}
};

TEST(PmiRecordArea, TheBuilderTakesNamesAndArrowsEvenWhenNothingIsKept) {
  FakeSection section(30);
  const short namrec = section.Add(Kind::NAMREC);
  const short arwblk = section.Add(Kind::ARWBLK);
  AreaBytes bytes;
  Namrec(bytes, namrec, "n");
  // Six doubles, then from version index 29 the kind (low byte of the UInt), an Int, and the Int that stays.
  bytes.i16(arwblk).f64(10).f64(20).f64(0.5).f64(0).f64(4).f64(0).u32(0x107).i32(9).i32(2);
  bytes.i32(kSentinel);
  Reading r(bytes, section);
  VORNUgReadBaseEntityHandle entity(new NamedEntity());
  VORNUgReadUtilClassHandle holder;
  // Each call reads one record and leaves the cursor at the next: the name first, then the arrow.
  // With the last argument false no holder is made, yet the entity's builder still receives both.
  ReadRM_one_complex_record_area(r.in(), holder, entity.Get(), 100, false);
  ReadRM_one_complex_record_area(r.in(), holder, entity.Get(), 100, false);
  EXPECT_FALSE(holder.IsValid());
  EXPECT_EQ(r.in().i32(), kSentinel);
  VORNUgVisualPMIEntityBase* builder = nullptr;
  entity->GetVisualPMI(builder);
  ASSERT_NE(builder, nullptr);
  VORNDynamicArray<VORNString> names;
  builder->GetNames(names);
  EXPECT_EQ(names, (VORNDynamicArray<VORNString>{"n"}));
  ASSERT_EQ(builder->GetArrows().size(), 1u);
  // Kind 7, fill type 2 (not filled); made on a plane with size 2 it stands at the plane point (10, 20).
  VORNUgVisualArrow arrow(*builder->GetArrows()[0]);
  arrow.CreateArrow(nullptr, Gk_Plane3({}, {1, 0, 0}, {0, 1, 0}), {}, 2);
  float position[3], d1[3], d2[3], length = 0, width = 0;
  short kind = 0, rgb[3];
  // Starts as true, so that the false checked below has to come from GetArrowHeadData.
  bool filled = true;
  arrow.GetArrowHeadData(position, d1, d2, length, width, kind, filled, rgb);
  EXPECT_EQ(kind, 7);
  EXPECT_FALSE(filled);
  EXPECT_EQ(width, 2.0f);
  // Half of the length 2 is 1, whose X part at the angle 0.5 is about 0.878, so the position's X
  // is near 10.878. It is a float, hence the tolerance.
  EXPECT_NEAR(position[0], 10 + std::cos(0.5), 1e-5);  // kind 7: half the length along X
}

TEST(PmiRecordArea, WithoutKeepNothingIsHeldAndAnUnknownCodeIsCounted) {
  FakeSection section(30);
  const short namrec = section.Add(Kind::NAMREC);
  const short other = section.Add(Kind::CLRDEF);
  AreaBytes bytes;
  Namrec(bytes, namrec, "a");
  // Only the class id is written, because nothing more is read for a code this reader does not
  // handle; the sentinel must come straight after it.
  bytes.i16(other).i32(kSentinel);
  VORNDiagnostics::Instance().Reset();
  Reading r(bytes, section);
  VORNUgReadUtilClassHandle holder;
  ReadRM_one_complex_record_area(r.in(), holder, nullptr, 100, false);
  EXPECT_FALSE(holder.IsValid());
  ReadRM_one_complex_record_area(r.in(), holder, nullptr, 100, true);
  EXPECT_FALSE(holder.IsValid());
  // Exactly 1: the NAMREC read without keeping left no holder either, but it is not counted as a
  // failure.
  EXPECT_EQ(VORNDiagnostics::Instance().Assertions().at("reader/VORNUgDataReader"), 1);
  EXPECT_EQ(r.in().i32(), kSentinel);
}

// The codes found for class ids are kept for one class table: another table, whose ids name other classes, gets its
// own codes, and the first table's come back right after it.
TEST(RecordAreaCodes, EachClassTableGivesItsIdsTheirOwnCodes) {
  // Ids run from 1 in the order of adding, and the two tables are filled so that ids 1, 2 and 3
  // each mean something different in them.
  FakeSection first(32);
  FakeSection second(32);
  first.KeepAnswers();
  second.KeepAnswers();
  first.Add(Kind::ATTRBI);
  first.Add(Kind::NAMREC);
  first.AddNamed("UGS::NotAnArea");
  second.Add(Kind::NAMREC);
  second.Add(Kind::CLRDEF);
  second.Add(Kind::ATTRBI);
  // No bytes are needed, since the id is passed to AreaCodeOf directly.
  const AreaBytes none;
  struct Expected {
    // A reference, so that both rounds ask about the very same two sections and not about copies.
    const FakeSection& section;
    std::vector<std::pair<short, Kind>> codes;
  };
  // In the first table id 3 is a class that is no area, while 0, 4 and -1 name no class at all;
  // these give Kind::None.
  const Expected tables[] = {
      {first, {{1, Kind::ATTRBI}, {2, Kind::NAMREC}, {3, Kind::None}, {0, Kind::None}, {4, Kind::None}, {-1, Kind::None}}},
      {second, {{1, Kind::NAMREC}, {2, Kind::CLRDEF}, {3, Kind::ATTRBI}, {4, Kind::None}}},
  };
  // The second round returns to the first table after the second has been asked: id 1 must give
  // ATTRBI, NAMREC, ATTRBI, NAMREC over the four passes. Asking twice in a row checks that a
  // repeated answer agrees with the first.
  for (int round = 0; round < 2; ++round) {
    for (const Expected& table : tables) {
      Reading r(none, table.section);
      for (const auto& [id, code] : table.codes) {
        for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(AreaCodeOf(r.in(), id), code) << "id " << id << ", round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace vornug
