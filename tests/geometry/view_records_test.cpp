// The tolerance-feature test that a walk over model views keeps by class name, against the reader's own test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/view_records.h"
#include "reader/filing_context.h"
#include "support/part_builder.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

TEST(ToleranceFeatureClasses, AnswersAsTheReaderForEveryNameAndVersion) {
  test::ScratchDirectory dir;
  // Names that are tolerance features at one version index and not at another, and some that never are.
  std::vector<std::string> names = {"TOL_FEAT_point_instance",
                                    "UGS::TOL_FEAT_point_instance",
                                    "TOL_FEAT_DIM_CYL",
                                    "UGS::TOL_FEAT_DIM_cyl",
                                    "UGS::ANN_GDT",
                                    "UGS::Annot::GdtSymbol",
                                    "UGS::TOL_FEAT_tolerance_instance",
                                    "UGS::View",
                                    ""};
  // More names than are kept, after which the first ones are asked again.
  for (int i = 0; i < 40; ++i) names.push_back("UGS::Unlisted" + std::to_string(i));
  const std::size_t listed = names.size();
  for (std::size_t i = 0; i < 9; ++i) names.push_back(names[i]);

  // Raw versions 43, 45 and 46 are version indexes 24, 25 and 26.
  for (const int raw : {43, 45, 46}) {
    PartBuilder part;
    part.RawVersion(raw).Compressed(true);
    part.Section(test::kRecordManager).Class("UGS::View", {Record().Int(1)});
    const auto path = dir.Write("views.prt", part.Build());
    VORNUgDataReader reader(VORNFilePath(path), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    const FilingContext context(reader);
    ToleranceFeatureClasses classes;
    int features = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        const VORNString name(names[i]);
        const bool expected = reader.IsTolFeatTypeClass(name);
        features += expected ? 1 : 0;
        EXPECT_EQ(classes.Is(context, name), expected) << "raw " << raw << ", pass " << pass << ": " << names[i]
                                                       << (i >= listed ? " (asked again)" : "");
      }
    }
    // Every version has some of the names as tolerance features.
    EXPECT_GT(features, 0) << raw;
  }
}

}  // namespace
}  // namespace vornug
