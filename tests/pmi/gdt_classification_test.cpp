/*
 * Checks how the reader turns characteristic and modifier names into codes, and how it finds out
 * whether a frame's leader carries the all-around flag. The name tests ask a bare reader directly.
 * The others file hand-made records under chosen indices and let the reader follow those indices
 * from record to record. The code lists are separate: MMC is 17 as a characteristic, 2 as a datum
 * modifier value and 3 as a modifier type, so a code from one call must not be used with another.
 */
#include <gtest/gtest.h>

#include <string>

#include "pmi/model/gdt_row.h"
#include "pmi/model/leader.h"
#include "pmi/model/symbol_master.h"
#include "support/part_builder.h"
#include "vornug/attributes/value_holders.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

TEST(GdtClassification, CharacteristicNames) {
  const VORNUgDataReader reader;
  // The order is the expectation: a name's position plus one is its code, so Flatness at index 1
  // must give 2. A name inserted in the middle would shift the codes expected for all later ones.
  const char* names[] = {"Straightness",  "Flatness",         "Circularity",     "Cylindricity", "Profile of a Line",
                         "Profile of a Surface", "Angularity", "Perpendicularity", "Parallel",     "Positional",
                         "Concentricity", "Symmetric",        "Circular Runout", "LMC",          "Total Runout",
                         "Diametral",     "MMC"};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(reader.GetGDTType(names[i]), i + 1) << names[i];
  // Names are matched with their case, and an unknown name gives 0.
  EXPECT_EQ(reader.GetGDTType("straightness"), 0);
  EXPECT_EQ(reader.GetGDTType(""), 0);
  EXPECT_EQ(reader.GetGDTType("RFS"), 0);
}

TEST(GdtClassification, DatumModifierValues) {
  const VORNUgDataReader reader;
  struct Case {
    const char* name;
    int value;
  };
  // Here the answer for a name without a value is 4, not 0. Symmetric and Diametral get it too,
  // although GetGDTType knows them as 12 and 16.
  for (const Case c : {Case{"LMC", 1}, {"MMC", 2}, {"RFS", 3}, {"Straightness", 5}, {"Total Runout", 17},
                       {"Positional", 14}, {"Symmetric", 4}, {"Diametral", 4}, {"", 4}, {"mmc", 4}}) {
    VORNString name(c.name);
    EXPECT_EQ(reader.GetDatumModifierValue(name), c.value) << c.name;
  }
}

TEST(GdtClassification, RowModifiersFromNames) {
  const VORNUgDataReader reader;
  VORNUgAnnotationGDTRowHandle row(new VORNUgAnnotationGDTRow());
  int empty = 0;
  // Each of these names appends one modifier to the row, in call order, which the list of types
  // below relies on.
  for (const char* name : {"MMC", "RFS", "LMC", "Free State", "Tangential", "Statistical", "Projected Zone"}) {
    reader.GetModifierFilled(name, row, empty);
  }
  // Diametral adds no modifier and leaves the counter alone; only the empty name raises it.
  reader.GetModifierFilled("Diametral", row, empty);
  EXPECT_EQ(empty, 0);
  reader.GetModifierFilled("", row, empty);
  EXPECT_EQ(empty, 1);
  std::vector<int> types;
  for (int i = 0; i < row->GetZoneModifierCount(); ++i) {
    const VORNUgZoneModifierDataHandle modifier = row->GetZoneModifierAt(i);
    types.push_back(modifier->GetZoneModifierType());
    double magnitude = 0;
    // A modifier made from a name alone has no magnitude, so the getter reports false.
    EXPECT_FALSE(modifier->GetZoneModifierMagnitude(magnitude));
  }
  EXPECT_EQ(types, (std::vector<int>{3, 5, 4, 7, 11, 12, 14}));
  // With a null row the call only has to return.
  VORNUgAnnotationGDTRowHandle none;
  reader.GetModifierFilled("MMC", none, empty);
}

TEST(GdtClassification, SymbolRecordsNameTheirModifier) {
  VORNUgDataReader reader;
  // Files a symbol record under the index; its text is the name that the lookups below read back.
  auto symbol = [&](int index, const char* name) {
    auto* record = new VORNUg_SYMBOL_master("UGS::SYMBOL_master");
    record->SetText(name);
    reader.AddToPosUgEntityMap(index, record);
  };
  symbol(3, "LMC");
  symbol(4, "MMC");
  symbol(5, "RFS");
  symbol(6, "Flatness");
  reader.AddToPosUgEntityMap(7, new VORNUg_Leader("UGS::LEADER"));
  EXPECT_EQ(reader.GetTolSymbolFromSYMBOL_master(3).ToUtf8(), "LMC");
  EXPECT_EQ(reader.GetDatumModifierType(3), 4);
  EXPECT_EQ(reader.GetDatumModifierType(4), 3);
  EXPECT_EQ(reader.GetDatumModifierType(5), 5);
  // Flatness is a readable symbol name but no modifier, so it gives 0, as an index without a
  // record does.
  EXPECT_EQ(reader.GetDatumModifierType(6), 0);
  EXPECT_EQ(reader.GetDatumModifierType(7), 0) << "a record that is no symbol has no name";
  EXPECT_EQ(reader.GetDatumModifierType(99), 0);
  EXPECT_TRUE(reader.GetTolSymbolFromSYMBOL_master(-1).IsEmpty());
}

// Holders filed by hand: a frame, its association, leader associativity and leader reference, and the leader.
class AllAround : public ::testing::Test {
 protected:
  // The part on disk is empty, so the only records a test can meet are those it files itself.
  void SetUp() override {
    test::PartBuilder part;
    part.RawVersion(50);
    reader_ = std::make_unique<VORNUgDataReader>(VORNFilePath(dir_.Write("empty.prt", part.Build())), false);
  }

  // A record whose int-array record area links to the objects.
  VORNUgReadBaseEntity* Linking(const char* className, std::initializer_list<int> links) {
    // One C++ type carries every class name here; the reader is meant to tell these records apart
    // by the name string.
    auto* record = new VORNUgLeaderReference(className);
    VORNUgReadUtilClassHandle area(new VORNUgReadUtilIntArray("links"));
    for (const int link : links) static_cast<VORNUgReadUtilIntArray*>(area.Get())->AddToIntArray(link);
    record->AddToUtilClasses(area);
    return record;
  }

  // The extension flag of the leader is what GetAllAroundSymbol reports in the end.
  void Leader(int index, const char* className, bool allAround) {
    auto* leader = new VORNUg_Leader(className);
    leader->SetExtensionFlag(allAround);
    reader_->AddToPosUgEntityMap(index, leader);
  }

  void Reference(int index, int leader) {
    auto* reference = new VORNUgLeaderReference("UGS::ANNOT_leader_ref");
    reference->SetObjectId(leader);
    reader_->AddToPosUgEntityMap(index, reference);
  }

  // Declared before reader_, so the reader is destroyed first, while the directory object still
  // exists.
  test::ScratchDirectory dir_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

// The lookup walks 1 to 2 to 3 by links, then 4 to 5 by the reference's object id. Zero, a
// negative index and the unfiled 42 give false.
TEST_F(AllAround, ThroughTheAssociationChain) {
  reader_->AddToPosUgEntityMap(1, Linking("UGS::FCF", {2}));
  reader_->AddToPosUgEntityMap(2, Linking("UGS::Annot::Association", {3}));
  reader_->AddToPosUgEntityMap(3, Linking("UGS::Annot::LeaderAssociativity", {4}));
  Reference(4, 5);
  Leader(5, "UGS::Leader::Plain", true);
  EXPECT_TRUE(reader_->GetAllAroundSymbol(1));
  EXPECT_FALSE(reader_->GetAllAroundSymbol(0));
  EXPECT_FALSE(reader_->GetAllAroundSymbol(-3));
  EXPECT_FALSE(reader_->GetAllAroundSymbol(42));
}

// Each frame has its own block of indices so that no case can reach another's leader. The first
// needs no association between frame and reference. The second has the flag but a class that does
// not count, the third the right class without the flag.
TEST_F(AllAround, FromTheFramesOwnReferenceAndOnlyForLeaderClasses) {
  reader_->AddToPosUgEntityMap(1, Linking("UGS::FCF", {4}));
  Reference(4, 5);
  Leader(5, "UGS::LEADER", true);
  EXPECT_TRUE(reader_->GetAllAroundSymbol(1));

  reader_->AddToPosUgEntityMap(11, Linking("UGS::FCF", {14}));
  Reference(14, 15);
  Leader(15, "UGS::Leader::Extension", true);
  EXPECT_FALSE(reader_->GetAllAroundSymbol(11));

  reader_->AddToPosUgEntityMap(21, Linking("UGS::FCF", {24}));
  Reference(24, 25);
  Leader(25, "UGS::LEADER", false);
  EXPECT_FALSE(reader_->GetAllAroundSymbol(21));

  reader_->AddToPosUgEntityMap(31, Linking("UGS::FCF", {34}));
  Reference(34, 99);
  EXPECT_FALSE(reader_->GetAllAroundSymbol(31)) << "a reference to nothing";
}

}  // namespace
}  // namespace vornug
