// The attribute families as the parse runs them: whole part files written with the part-file builder, read by the
// data reader's class walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "attributes/attribute_tables.h"
#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "platform/base/layer_filter.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "support/part_builder.h"
#include "vornug/attributes/material.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

// The builder numbers classes from 0 in the order given. The classes that hold objects come first; after them,
// classes no record uses pad the table so that the int record area, which holds no object of its own, has id 4: a
// full header from version index 25 on would read a main list whose first byte is 1 or 3 as the opening of a value
// block.
constexpr short kIntAreaId = 4;

void AddIntArea(test::ObjectSection& section) {
  while (section.classes().size() < static_cast<std::size_t>(kIntAreaId)) {
    section.Class("UNUSED_" + std::to_string(section.classes().size()));
  }
  section.Class("UGS::RM_int_record_area");
}

class AttributeFamilies : public ::testing::Test {
 protected:
  std::unique_ptr<VORNUgDataReader> Open(const PartBuilder& part) {
    const auto path = dir_.Path() / ("part" + std::to_string(++files_) + ".prt");
    part.WriteTo(path);
    auto reader = std::make_unique<VORNUgDataReader>(VORNFilePath(path), false);
    reader->SwitchSection(VORNUgDataReader::kRecordManager);
    return reader;
  }

  test::ScratchDirectory dir_;
  int files_ = 0;
};

Record ColorObject(int entries) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1).Int(0).Char(0).Int(entries);
  for (int i = 0; i < entries; ++i) {
    if (i > 0) r.Int(0);
    r.Short(0).Double(0.25 * i).Double(0).Double(1).Char(0);
  }
  return r;
}

TEST_F(AttributeFamilies, OlderFilesKeepTheColourTableInTheThirdRmEntity) {
  // Plain files: the reader takes the builder's compressed files of these versions for plain ones.
  {
    for (const int objects : {2, 3}) {
      PartBuilder part;
      part.RawVersion(39);  // version index 19
      std::vector<Record> records;
      for (int i = 0; i < objects; ++i) records.push_back(ColorObject(i == 2 ? 3 : 2));
      part.Section(test::kRecordManager).Class("RM_entity", records);
      auto opened = Open(part);
      VORNUgDataReader& reader = *opened;
      ASSERT_TRUE(reader.IsValid());
      ASSERT_EQ(reader.GetVersion(), 19);
      reader.ReadFileInfoData();
      if (objects == 2) {
        EXPECT_EQ(reader.GetRGBFromColorTable(1), nullptr);
      } else {
        ASSERT_NE(reader.GetRGBFromColorTable(2), nullptr);
        EXPECT_EQ(reader.GetRGBFromColorTable(2)[0], 0.5);
        EXPECT_EQ(reader.GetRGBFromColorTable(3), nullptr);
      }
    }
  }
}

TEST_F(AttributeFamilies, FromVersion20TheColourTableClassIsWalked) {
  {
    PartBuilder part;
    part.RawVersion(48);  // version index 28
    part.Section(test::kRecordManager).Class("UGS::COLOR_table", {ColorObject(4)});
    auto opened = Open(part);
    VORNUgDataReader& reader = *opened;
    ASSERT_EQ(reader.GetVersion(), 28);
    reader.ReadFileInfoData();
    ASSERT_NE(reader.GetRGBFromColorTable(3), nullptr);
    EXPECT_EQ(reader.GetRGBFromColorTable(3)[0], 0.75);
    EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
  }
}

// A layer object: the full header naming the int record area (the first class of the table), then the area.
Record LayerObject(std::uint32_t firstWord) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(kIntAreaId).Short(-1);
  r.UInt(0).Char(1).UInt(51).UInt(firstWord);
  for (int i = 1; i < 51; ++i) r.UInt(0);
  return r;
}

TEST_F(AttributeFamilies, ManyBaseParametersAreReadUntilOneHoldsTheLayerTable) {
  for (const int count : {8, 9}) {
    PartBuilder part;
    part.RawVersion(60);  // version index 40
    auto& section = part.Section(test::kRecordManager);
    // The layer parameter holds layer 1, the base parameters after the first layers 3, 4, ...
    section.Class("UGS::LAYER_parameter", {LayerObject(0b10)});
    std::vector<Record> base;
    for (int i = 0; i < count; ++i) base.push_back(LayerObject(i == 0 ? 0 : std::uint32_t{1} << (i + 2)));
    section.Class("UGS::ES_base_parameter", base);
    AddIntArea(section);
    auto opened = Open(part);
      VORNUgDataReader& reader = *opened;
    ASSERT_EQ(reader.GetVersion(), 40);
    ASSERT_EQ(reader.FindIndexInClassNameArray("UGS::RM_int_record_area"), kIntAreaId);
    FilingContext context(reader);
    ReadEsBaseParameters(context, reader.Attributes());
    const bool many = count >= 9;
    EXPECT_EQ(reader.IsThisLayerVisible(1, false), !many) << count;
    // The first base parameter holds no layer but a table all the same; the reading stops there.
    EXPECT_FALSE(reader.IsThisLayerVisible(3, false)) << count;
    EXPECT_FALSE(reader.IsThisLayerVisible(4, false)) << count;
    EXPECT_EQ(reader.Attributes().layerList.size(), 51u);
  }
}

TEST_F(AttributeFamilies, LayerCategoriesBecomeTheFilterList) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  auto& section = part.Section(test::kRecordManager);
  section.Class("UGS::LAYER_category", {LayerObject(0b110), LayerObject(0)});
  AddIntArea(section);
  auto opened = Open(part);
      VORNUgDataReader& reader = *opened;
  reader.ReadFileInfoData();
  ASSERT_EQ(reader.GetLayerFilterList().size(), 1u);
  EXPECT_EQ(reader.GetLayerFilterList()[0].GetLayers(), (std::vector<int>{1, 2}));
  // A category's words are no layer table.
  EXPECT_FALSE(reader.IsThisLayerVisible(1, false));
}

TEST_F(AttributeFamilies, TheLibraryIsThereBeforeAnyRecordAndTheReaderAnswersForIt) {
  PartBuilder part;
  part.RawVersion(65);
  auto opened = Open(part);
      VORNUgDataReader& reader = *opened;
  InitializeMaterialPropertiesMap(reader.Attributes());
  EXPECT_EQ(reader.Attributes().materials.library.Count(), 51u);

  VORNUgMaterialProperties out;
  EXPECT_EQ(reader.GetMaterialProperties(out), kVORNFailure);
  EXPECT_EQ(reader.FillSectionIDVsMaterialPropertiesMap(0, 3), kVORNFailure);
  VORNUgMaterialProperties density;
  density.SetMaterialDensity(2e-6);
  EXPECT_EQ(reader.AddDefaultDensity(3, density), kVORNSuccess);
  EXPECT_EQ(reader.AddDefaultDensity(3, density), kVORNFailure);
  ASSERT_EQ(reader.GetBodyMaterialProperties(3, out), kVORNSuccess);
  EXPECT_EQ(out.GetValue(VORNUgMaterialProperties::kMassDensity), 2e-6);
}

TEST_F(AttributeFamilies, PropertySetsOfThePartAndOfObjects) {
  PartBuilder part;
  part.RawVersion(65);
  auto opened = Open(part);
      VORNUgDataReader& reader = *opened;
  VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
  EXPECT_EQ(reader.GetUserProperties(sets), kVORNFailure);
  reader.AddUserProperties(VORNUgUserPropertiesHandle());
  EXPECT_EQ(reader.GetUserProperties(sets), kVORNFailure);

  const VORNUgUserPropertiesHandle set(new VORNUgUserProperties());
  reader.AddUserProperties(set);
  ASSERT_EQ(reader.GetUserProperties(sets), kVORNSuccess);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0], set);

  VORNUgUserPropertiesHandle out;
  EXPECT_EQ(reader.GetUserPropertiesFromGivenObjet(4, out), kVORNFailure);
  reader.Attributes().objectProperties.Add(4, set);
  ASSERT_EQ(reader.GetUserPropertiesFromGivenObjet(4, out), kVORNSuccess);
  EXPECT_EQ(out, set);

  // No solid body of section 1: a failure, and nothing filled in.
  sets.clear();
  EXPECT_EQ(reader.GetBodyUserProperties(1, 5, sets), kVORNFailure);
  EXPECT_TRUE(sets.empty());
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

TEST_F(AttributeFamilies, TheBodyFaceColourMapListsTheFacesWithAColour) {
  PartBuilder part;
  part.RawVersion(65);
  auto opened = Open(part);
  VORNUgDataReader& reader = *opened;
  reader.Attributes().faceColors.Add(5, {0.5, 0.5, 0.5, -1});
  reader.Attributes().faceColors.Add(6, {-1, -1, -1, 30});
  VORNDynamicArray<int> ids{9};
  VORNDynamicArray<VORNDynamicArray<int>> faces{{1}};
  VORNHashMap<int, VORNDynamicArray<double>> colours;
  VORNDynamicArray<bool> hidden{true};
  EXPECT_EQ(reader.GetBodyFaceColorMap(ids, faces, colours, hidden), kVORNSuccess);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(faces.empty());
  EXPECT_TRUE(hidden.empty());
  ASSERT_EQ(colours.Count(), 1u);
  EXPECT_EQ(*colours.Lookup(5), (VORNDynamicArray<double>{0.5, 0.5, 0.5, -1}));
  EXPECT_TRUE(reader.GetPartAttributeArray().empty());
}

}  // namespace
}  // namespace vornug
