// The host's annotation and visual PMI reports, on a model built by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pmi_report.h"
#include "vornug/geometry/arc.h"
#include "vornug/pmi/model/gdt.h"
#include "vornug/pmi/visual/visual_arrow.h"

namespace {

// The entity the dimension is linked to: the id 42 and the name set here are what the test reads
// back under "linked".
class Face : public VORNUgReadBaseEntity {
 public:
  Face() : VORNUgReadBaseEntity(VORNString("SOLID_face"), VORNUG_ENTITY_FACE) { SetEntityId(42); }
  void Dump() const override {}
};

// The order of the views and of the annotations inside them fixes the places in the report:
// dimension at 0, frame at 1, note at 2. The assertions index by these places, so reordering here
// means renumbering there.
VORNUgAnnotationSetHandle Model() {
  // Lengths are in metres. JSON keeps 0.0125 as it is, while the summary of an MM part shows 12.5
  // with +0.1/-0.2.
  double value = 0.0125, upper = 0.0001, lower = -0.0002, precision = 3, valuePrecision = 3;
  VORNString none;
  // The type is given as kDimTypeNone, so the expected kind "diameter" rests on the sub type 3.
  VORNUgAnnotationDimensionHandle dimension = new VORNUgAnnotationDimension(
      VORNUgAnnotationDimension::kDimTypeNone, static_cast<VORNUgAnnotationDimension::DIMSubType>(3), value, "D1",
      {new Face()}, upper, lower, precision, valuePrecision, none, none);
  dimension->SetAnnotationId(7);

  std::vector<VORNUgZoneModifierDataHandle> mmc{new VORNUgZoneModifierData(kZoneMMC, 0, false)};
  // Two boxes with one datum each: JSON flattens them to the list A, B, and the summary gives each
  // its own "|" cell.
  VORNUgAnnotationDRFHandle frame = new VORNUgAnnotationDRF(
      {new VORNUgAnnotationDatumRefBox(
           {new VORNUgAnnotationDatumRef(0, {}, new VORNUgAnnotationDatum("", "A"), nullptr)}),
       new VORNUgAnnotationDatumRefBox(
           {new VORNUgAnnotationDatumRef(0, {}, new VORNUgAnnotationDatum("", "B"), nullptr)})});
  // The tolerance 0.00015 m reads 0.15 in the MM summary, followed by the modifier from mmc.
  std::vector<VORNUgAnnotationGDTRowHandle> rows{new VORNUgAnnotationGDTRow(kValuePlain, 0.00015, 0, 0, 0, mmc, frame)};
  VORNUgAllAroundType around = kAllAroundNone;
  VORNUgAnnotationGDTHandle gdt = new VORNUgAnnotationGDT(kGdtSuperLocation, kGdtPositional, rows, around, "F1", {});

  // The text goes in as UTF-16 and must come out of the JSON with its symbol intact.
  VORNUgAnnotationTextHandle note =
      new VORNUgAnnotationText("N1", {new VORNUgText(VORNString(std::u16string(u"4X \u2316")), VORNUgFontInfo())}, {});
  VORNUgAnnotationViewHandle first = new VORNUgAnnotationView(VORNDynamicArray<VORNUgAnnotationHandle>{dimension, gdt});
  // The second view shows the dimension again: it is reported once.
  VORNUgAnnotationViewHandle second = new VORNUgAnnotationView(VORNDynamicArray<VORNUgAnnotationHandle>{note, dimension});
  return new VORNUgAnnotationSet({first, second});
}

TEST(PmiReport, AnnotationsInJsonAndSummary) {
  ugread::PartReport report;
  report.file = "model.prt";
  // The header is optional, so emplace creates it before the unit is set. The summary lines below
  // depend on this unit; the JSON values stay in metres.
  report.header.emplace().units = "MM";
  report.annotations = ugread::AnnotationFactsOf({Model()});
  const nlohmann::json json = nlohmann::json::parse(ugread::ToJson(report));
  const nlohmann::json& annotations = json.at("annotations");
  // Four entries stand in the two views, but the dimension is in both, so three remain.
  ASSERT_EQ(annotations.size(), 3u);
  EXPECT_EQ(annotations[0]["type"], "dimension");
  EXPECT_EQ(annotations[0]["kind"], "diameter");
  EXPECT_EQ(annotations[0]["id"], 7);
  EXPECT_EQ(annotations[0]["value"], 0.0125);
  EXPECT_EQ(annotations[0]["linked"][0]["kind"], "SOLID_face");
  EXPECT_EQ(annotations[0]["linked"][0]["id"], 42);
  EXPECT_EQ(annotations[1]["characteristic"], "position");
  EXPECT_EQ(annotations[1]["rows"][0]["modifiers"][0], "MMC");
  // A brace list of two plain strings makes a JSON array here, not a key with its value.
  EXPECT_EQ(annotations[1]["rows"][0]["datums"], (nlohmann::json{"A", "B"}));
  EXPECT_EQ(annotations[2]["text"], "4X \u2316");
  EXPECT_FALSE(json.contains("visual_pmi"));

  const std::string summary = ugread::ToSummary(report);
  EXPECT_NE(summary.find("dimension \"D1\": diameter 12.5 MM +0.1/-0.2"), std::string::npos) << summary;
  EXPECT_NE(summary.find("frame \"F1\": position | 0.15 MMC | A | B"), std::string::npos) << summary;
}

// A report whose annotation sets were never filled must leave both keys out altogether, rather
// than write null or an empty list.
TEST(PmiReport, NoSetsNoKeys) {
  ugread::PartReport report;
  report.file = "plain.prt";
  const nlohmann::json json = nlohmann::json::parse(ugread::ToJson(report));
  EXPECT_FALSE(json.contains("annotations"));
  EXPECT_FALSE(json.contains("visual_pmi"));
}

// The model coordinates are divided by the 1000.0 given to VisualPmiFactsOf: 500 becomes 0.5, the
// radius 5 becomes 0.005.
TEST(PmiReport, VisualEntitiesInMetres) {
  VORNUgVisualPMIEntityHandle entity = new VORNUgVisualPMIEntity();
  // The type and the mechanical id together make the reported id, VIZ_NOTE_12.
  entity->SetPMIType(kPMINote);
  entity->SetMechanicalID(12);
  VORNUgVisualTextHandle text = new VORNUgVisualText();
  text->AddTextInfo("A", {1000, 2000, 0}, VORNUgFontInfo());
  entity->AddVisualText(text);
  // Black belongs to the polyline set alone; the colour of the entity itself is still expected to
  // be null.
  const double black[3] = {0, 0, 0};
  VORNUgVisualPolyLineSetHandle set = new VORNUgVisualPolyLineSet(black, false);
  set->AddPolyLine(new VORNUgVisualPolyLine({0, 0, 0}, {500, 0, 0}, nullptr));
  entity->AddPolylines(set);
  VORNUgArcHandle arc = new VORNUgArc({10, 0, 0}, 5, Gk_Plane3({}, {1, 0, 0}, {0, 1, 0}), {0.0, 1.0});
  entity->AddArc(arc);
  VORNUgVisualArrowHandle arrow = new VORNUgVisualArrow(1, 1, {0, 0, 0, 0, 4}, -1);
  // The final 2 comes back as the arrow's length, 0.002 after the division.
  arrow->CreateArrow(nullptr, Gk_Plane3({}, {1, 0, 0}, {0, 1, 0}), {}, 2);
  entity->AddArrowHandle(arrow);

  ugread::PartReport report;
  report.file = "visual.prt";
  report.visualPmi = ugread::VisualPmiFactsOf({entity}, 1000.0);
  const nlohmann::json json = nlohmann::json::parse(ugread::ToJson(report));
  const nlohmann::json& e = json.at("visual_pmi").at(0);
  EXPECT_EQ(e["id"], "VIZ_NOTE_12");
  EXPECT_TRUE(e["color"].is_null());
  EXPECT_EQ(e["texts"][0]["position"], (nlohmann::json{1.0, 2.0, 0.0}));
  // The height is compared within a few units in the last place, unlike the exact comparisons
  // around it.
  EXPECT_DOUBLE_EQ(e["texts"][0]["height"].get<double>(), 0.0035);
  EXPECT_EQ(e["polylines"][0][1], (nlohmann::json{0.5, 0.0, 0.0}));
  EXPECT_EQ(e["arcs"][0]["radius"], 0.005);
  EXPECT_EQ(e["arrows"][0]["length"], 0.002);
  EXPECT_TRUE(e["arrows"][0]["color"].is_null());
}

}  // namespace
