// The host's drawing sheets: the keys REPORT.md fixes and the summary line in the part's own unit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "part_report.h"

namespace {

TEST(SheetReport, SheetsInJsonAndOneSummaryLineEach) {
  ugread::PartReport report;
  report.file = "drawing.prt";
  report.header.emplace().units = "INCH";
  ugread::GeometryFacts geometry;
  // The size is given twice: in metres for the JSON, and in the part's unit for the summary,
  // 0.2794 / 0.0254 = 11.
  ugread::SheetFact sheet{"Sheet 1", 0.2794, 0.2159, 0.5, 11.0, 8.5, {}};
  sheet.views.push_back({"Front@1", "14179", {0.0797, 0.0474, 0.0}, 8});
  sheet.views.push_back({"Right@2", "14181", {0.0, 0.0, 0.0}, 9});
  geometry.sheets.push_back(sheet);
  // This copies the geometry, so the sheet and its views must be in place by now.
  report.geometry = geometry;
  report.loaded = true;
  const nlohmann::json json = nlohmann::json::parse(ugread::ToJson(report));
  const nlohmann::json& sheets = json.at("sheets");
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0]["name"], "Sheet 1");
  EXPECT_EQ(sheets[0]["width"], 0.2794);
  EXPECT_EQ(sheets[0]["height"], 0.2159);
  EXPECT_EQ(sheets[0]["scale"], 0.5);
  EXPECT_EQ(sheets[0]["views"][0]["translation"], (nlohmann::json{0.0797, 0.0474, 0.0}));
  // The views keep the order in which they were added.
  EXPECT_EQ(sheets[0]["views"][1]["curves"], 9);
  const std::string summary = ugread::ToSummary(report);
  // The line counts the views and sums their curves, 8 + 9 = 17; the size is printed in the
  // header's unit.
  EXPECT_NE(summary.find("sheet        \"Sheet 1\" 11 x 8.5 INCH, scale 0.5, 2 views, 17 curves"), std::string::npos)
      << summary;
}

}  // namespace
