/*
 * Checks that the reader recognises dimension, tolerance-feature and balloon classes by the names
 * that belong to the file's version. The fixture writes a small part with a chosen raw version and
 * class list, opens it and switches to the record-manager section. Tests then ask by object
 * number, which is the position in that list, or directly by class name. The last test also
 * depends on an environment variable, which it sets before each reader is built and removes at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pmi/records/pmi_tables.h"
#include "support/part_builder.h"
#include "vornug/file/version_specific.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

// Raw versions of the file and the version index they give.
constexpr int kRawForIndex24 = 43;
// From here on the raw version is 20 above the index, as 45 gives 25 and 67 gives 47. Raw 43 gives
// 24, only 19 less, so one subtraction does not serve for the whole list.
constexpr int kRawForIndex25 = 45;
constexpr int kRawForIndex26 = 46;
constexpr int kRawForIndex30 = 50;
constexpr int kRawForIndex43 = 63;
constexpr int kRawForIndex47 = 67;

class RecordClasses : public ::testing::Test {
 protected:
  // A reader whose record-manager section holds one object of each class, numbered from 0 in this order.
  std::unique_ptr<VORNUgDataReader> Reader(int raw, const std::vector<std::string>& classes) {
    PartBuilder part;
    part.RawVersion(raw).Compressed(true);
    auto& section = part.Section(test::kRecordManager);
    for (const std::string& name : classes) section.Class(name, {Record().Int(1)});
    // Every call uses the same file name. ClassNamesByVersion holds five readers at once, but asks
    // them only about their version and the names passed in, not about stored objects.
    const auto path = dir_.Write("classes.prt", part.Build());
    auto reader = std::make_unique<VORNUgDataReader>(VORNFilePath(path), false);
    reader->SwitchSection(VORNUgDataReader::kRecordManager);
    return reader;
  }

  test::ScratchDirectory dir_;
};

TEST_F(RecordClasses, ObjectsByTheClassNamesOfTheirVersion) {
  const auto reader = Reader(kRawForIndex26, {"UGS::Annot::DiameterDimension", "UGS::PMI::HorizontalDimension",
                                              "UGS::TOL_FEAT_point_instance", "UGS::POINT",
                                              "UGS::Annot::MinorAngleDimension", "UGS::Annot::DiameterDimension"});
  // An assertion that stops the test, because all the names below hold only for this version.
  ASSERT_EQ(reader->GetVersion(), 26);
  EXPECT_TRUE(reader->IsObjectOfDimensionToBeSkipped(0));
  EXPECT_FALSE(reader->IsObjectOfDimensionClass(0));
  EXPECT_TRUE(reader->IsObjectOfDimensionClass(1));
  EXPECT_FALSE(reader->IsObjectOfDimensionToBeSkipped(1));
  EXPECT_TRUE(reader->IsTolFeatTypeClassObject(2));
  EXPECT_FALSE(reader->IsTolFeatTypeClassObject(3));
  EXPECT_FALSE(reader->IsObjectOfDimensionToBeSkipped(4)) << "the minor-angle kind is the base one";
  // The six objects have numbers 0 to 5, so 6 is the first one past the end. Numbers outside the
  // range give false from all three predicates.
  for (const int outside : {-1, 6, 1000}) {
    EXPECT_FALSE(reader->IsObjectOfDimensionClass(outside));
    EXPECT_FALSE(reader->IsObjectOfDimensionToBeSkipped(outside));
    EXPECT_FALSE(reader->IsTolFeatTypeClassObject(outside));
  }
  // A dimension that a PMI record accepted is kept, whatever its class.
  reader->Pmi().acceptedDimensions.push_back(0);
  // Object 0 was to be skipped a few lines above; the list of accepted dimensions outweighs its
  // class.
  EXPECT_FALSE(reader->IsObjectOfDimensionToBeSkipped(0));
}

TEST_F(RecordClasses, ClassNamesByVersion) {
  // The class lists are empty because this test passes names and needs no objects.
  const auto at24 = Reader(kRawForIndex24, {});
  const auto at25 = Reader(kRawForIndex25, {});
  const auto at26 = Reader(kRawForIndex26, {});
  const auto at30 = Reader(kRawForIndex30, {});
  const auto at43 = Reader(kRawForIndex43, {});
  ASSERT_EQ(at24->GetVersion(), 24);
  ASSERT_EQ(at43->GetVersion(), 43);
  EXPECT_FALSE(at30->IsPMIBalloon("UGS::PMI::CircleIdSymbol"));
  EXPECT_TRUE(at43->IsPMIBalloon("UGS::PMI::CircleIdSymbol"));
  EXPECT_TRUE(at43->IsPMIBalloon("UGS::PMI::RoundedBoxIdSymbol"));
  EXPECT_TRUE(at24->IsTolFeatTypeClassInstanse("TOL_FEAT_point_instance"));
  EXPECT_TRUE(at24->IsTolFeatTypeClass("TOL_FEAT_point_instance"));
  // Version 24 has these names without the UGS:: prefix, and the prefixed form must not match
  // there. From 25 on the prefix is part of the name.
  EXPECT_FALSE(at24->IsTolFeatTypeClassInstanse("UGS::TOL_FEAT_point_instance"));
  EXPECT_FALSE(at24->IsTolFeatTypeClass("UGS::TOL_FEAT_point_instance"));
  EXPECT_TRUE(at24->IsTolFeatTypeClass("TOL_FEAT_DIM_CYL"));
  EXPECT_TRUE(at25->IsTolFeatTypeClass("UGS::TOL_FEAT_DIM_cyl"));
  EXPECT_TRUE(at25->IsTolFeatTypeClass("UGS::ANN_GDT"));
  EXPECT_TRUE(at26->IsTolFeatTypeClass("UGS::Annot::GdtSymbol"));
  // The name is replaced, not added to: 25 knows ANN_GDT, while 26 knows GdtSymbol and rejects the
  // older one.
  EXPECT_FALSE(at26->IsTolFeatTypeClass("UGS::ANN_GDT"));
  EXPECT_TRUE(at26->IsTolFeatTypeClass("UGS::TOL_FEAT_tolerance_instance"));
  // The instance predicate is the narrower one. A tolerance instance is a tolerance-feature class
  // but fails here, while a point instance passes both at version 24.
  EXPECT_FALSE(at26->IsTolFeatTypeClassInstanse("UGS::TOL_FEAT_tolerance_instance"));
  // Kinds a version lacks have the empty name, which names no class.
  for (const auto* reader : {at24.get(), at30.get(), at43.get()}) {
    EXPECT_FALSE(reader->IsPMIBalloon(""));
    EXPECT_FALSE(reader->IsTolFeatTypeClass(""));
    EXPECT_FALSE(reader->IsTolFeatTypeClassInstanse(""));
  }
}

TEST_F(RecordClasses, DraftingOrdinatesFollowTheSwitch) {
  const std::vector<std::string> classes = {"UGS::Annot::OrdinateOriginDimension", "DraftOrdinateOriginDimension"};
  for (const bool on : {false, true}) {
    // The variable is set and Clear() called before the reader is built, and that order must stay
    // so that each pass works with its own setting.
    setenv("VORNEnableNXDraftingPMI", on ? "1" : "0", 1);
    VORNUGVersionSpecific::Clear();
    const auto reader = Reader(kRawForIndex47, classes);
    ASSERT_EQ(reader->GetVersion(), 47);
    // Exactly one of the two names counts in each pass: the first with the switch on, the second
    // with it off.
    EXPECT_EQ(reader->IsObjectOfDimensionClass(0), on);
    EXPECT_EQ(reader->IsObjectOfDimensionClass(1), !on);
  }
  // Later tests in the same process must not inherit the switch.
  unsetenv("VORNEnableNXDraftingPMI");
  VORNUGVersionSpecific::Clear();
}

}  // namespace
}  // namespace vornug
