// Drawing sheets, the drawing views placed on them and the model bodies shown in those views, written from the format
// with the part-file builder and read back through the data reader with drawings enabled; and the document types
// that sheet numbers and the drawing options give.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "support/part_builder.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/line.h"
#include "vornug/geometry/views.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

constexpr const char* kDrawingSwitch = "VORNEnableNXDrawings";

// Raw versions 45 to 69 are version indexes 25 to 49.
int RawOf(int version) { return version + 20; }

std::string Name(Kind kind, int version) { return ClassNameOf(kind, version).ToUtf8(); }

// The environment switch, set for as long as the object lives.
class DrawingsEnabled {
 public:
  DrawingsEnabled() { setenv(kDrawingSwitch, "1", 1); }
  ~DrawingsEnabled() { unsetenv(kDrawingSwitch); }
  DrawingsEnabled(const DrawingsEnabled&) = delete;
  DrawingsEnabled& operator=(const DrawingsEnabled&) = delete;
};

// The header with the listed class ids; their blocks follow in the reverse order of the list.
Record& Head(Record& r, const std::vector<short>& ids, std::uint32_t third = 0) {
  r.Short(0).Short(0).UInt(third);
  for (const short id : ids) r.Short(id);
  return r.Short(-1);
}

// The classes of a drawing part in one record-manager section. Objects are numbered in the order of the classes, so
// a test names an object by its class and its place in the class.
class DrawingPart {
 public:
  explicit DrawingPart(int version, bool compressed = false) : version_(version), compressed_(compressed) {
    // Ids 1 to 4 go to classes no record uses: a full header from version index 25 on reads a list whose first byte
    // is 1 or 3 as the opening of a value block.
    names_ = {"UNUSED_1", "UNUSED_2", "UNUSED_3", "UNUSED_4"};
    for (const Kind kind : {Kind::View, Kind::DrawingViewOrthographic, Kind::DraftingDrawingSheet,
                            Kind::DrawingManualDrawingBoundary, Kind::DrawingWireframeBody, Kind::DrawingModelBody,
                            Kind::DrawingDraftingEdgeVDCurve, Kind::DrawingDraftingSilhouetteVDCurve,
                            Kind::DrawingDraftingWireframeVDCurve, Kind::DrawingDraftingLine, Kind::OneLinkRecordArea,
                            Kind::DoubleRecordArea, Kind::OneComplexRecordArea, Kind::NAMREC, Kind::DRAWNG}) {
      names_.push_back(Name(kind, version));
    }
    PartBuilder probe = Builder();
    test::ScratchFile file(probe.Build());
    VORNUgDataReader reader(file.Path(), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    for (const std::string& name : names_) {
      ids_[name] = static_cast<short>(reader.FindIndexInClassNameArray(VORNString::FromUtf8(name)));
    }
  }

  int version() const { return version_; }
  short Id(Kind kind) const { return ids_.at(Name(kind, version_)); }
  // The object number of the n-th object of a class, given how many objects each class before it will hold.
  int Object(Kind kind, int n) const {
    int number = 0;
    for (const std::string& name : names_) {
      if (name == Name(kind, version_)) return number + n;
      const auto it = counts_.find(name);
      number += it == counts_.end() ? 0 : it->second;
    }
    return -1;
  }
  // Declares how many objects a class will hold, before any object number is asked for.
  void Expect(Kind kind, int count) { counts_[Name(kind, version_)] = count; }

  // Reads the part with drawings enabled: the parse, the free curves and the drawing readers.
  VORNUgDataReader& Read(const std::map<Kind, std::vector<Record>>& objects) {
    for (const auto& [kind, records] : objects) {
      EXPECT_EQ(static_cast<int>(records.size()), counts_[Name(kind, version_)]) << Name(kind, version_);
      objects_[Name(kind, version_)] = records;
    }
    const DrawingsEnabled enabled;
    file_ = std::make_unique<test::ScratchFile>(Builder().Build());
    reader_ = std::make_unique<VORNUgDataReader>(file_->Path(), false);
    reader_->ParseForAll();
    return *reader_;
  }

  // Record areas as blocks of the header.
  Record& NameArea(Record& r, const std::string& name) const {
    return r.UInt(0).Short(Id(Kind::NAMREC)).Char(1).Int(static_cast<int>(name.size())).Chars(name).Int(0);
  }
  Record& OneLink(Record& r, int object) const { return r.UInt(0).Link(object); }
  Record& Doubles(Record& r, const std::vector<double>& values) const {
    r.UInt(0).Char(1).UInt(static_cast<std::uint32_t>(values.size()));
    for (const double d : values) r.Double(d);
    return r;
  }
  Record& Placement(Record& r, double x, double y, int view) const {
    return r.UInt(0).Short(Id(Kind::DRAWNG)).Double(x).Double(y).Link(view);
  }

 private:
  PartBuilder Builder() const {
    PartBuilder part;
    part.RawVersion(RawOf(version_)).Compressed(compressed_);
    test::ObjectSection& section = part.Section(test::kRecordManager);
    for (const std::string& name : names_) {
      const auto it = objects_.find(name);
      section.Class(name, it == objects_.end() ? std::vector<Record>{} : it->second);
    }
    return part;
  }

  int version_;
  bool compressed_;
  std::vector<std::string> names_;
  std::map<std::string, short> ids_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::vector<Record>> objects_;
  std::unique_ptr<test::ScratchFile> file_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

// A drawing view: the view record up to its kind class, which makes it a drawing view.
Record DrawingView(const DrawingPart& part) {
  Record r;
  Head(r, {});
  r.Short(0).Short(0).Short(0).Short(0);
  if (part.version() < 30) {
    r.Short(1).Short(1).Short(0);
  } else {
    r.UInt(0x400).Short(1).Short(1);
  }
  for (int i = 0; i < 10; ++i) r.Double(0);
  return r.Char(0).Short(part.Id(Kind::DrawingViewOrthographic));
}

// What a sheet record holds besides its header.
struct SheetFields {
  std::int16_t active = 0;
  int boundary = -1;
};

Record& SheetTail(Record& r, const SheetFields& f) {
  r.Short(0).Short(0).Short(0).Short(f.active).Short(0).Short(0).Int(0).Int(0).Short(0).Short(0).Char(0);
  return r.Int(-1).Int(7).Int(-1).Int(f.boundary);
}

Record Boundary(double height, double width) {
  Record r;
  return r.Short(0).Short(0).Double(height).Double(width);
}

// One sheet with its record areas, as written, in the order the reader meets them.
struct SheetCase {
  const char* what;
  int version;
  bool compressed;
  // Writes the blocks of the areas, in the order they are met, and gives the class ids to list.
  std::function<std::vector<short>(const DrawingPart&, Record&, int view)> areas;
  double scale;
  // The translation the sheet keeps for the view, and whether the view is attached.
  std::vector<double> translation;
  bool attached;
  VORNVector viewTranslation;
};

class SheetRecord : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetRecord, TheSheetKeepsItsNameScaleSizeAndViews) {
  const SheetCase& c = GetParam();
  DrawingPart part(c.version, c.compressed);
  part.Expect(Kind::View, 1);
  part.Expect(Kind::DraftingDrawingSheet, 1);
  part.Expect(Kind::DrawingManualDrawingBoundary, 1);
  const int view = part.Object(Kind::View, 0);
  Record sheet;
  const short oneComplex = part.Id(Kind::OneComplexRecordArea);
  Record blocks;
  // The name is met first, then the areas of the case.
  std::vector<short> ids = {oneComplex};
  for (const short id : c.areas(part, blocks, view)) ids.push_back(id);
  Head(sheet, std::vector<short>(ids.rbegin(), ids.rend()));
  part.NameArea(sheet, "Sheet 1");
  sheet.Raw(blocks.Encode({true, c.compressed}, part.Object(Kind::DraftingDrawingSheet, 0)));
  SheetTail(sheet, {1, part.Object(Kind::DrawingManualDrawingBoundary, 0)});
  VORNUgDataReader& reader = part.Read({{Kind::View, {DrawingView(part)}},
                                        {Kind::DraftingDrawingSheet, {sheet}},
                                        {Kind::DrawingManualDrawingBoundary, {Boundary(210, 297)}}});
  ASSERT_EQ(reader.GetDrawingSheets().size(), 1u);
  const VORNUgDrawingSheet& s = *reader.GetDrawingSheets()[0];
  EXPECT_EQ(s.GetSheetName(), VORNString("Sheet 1"));
  double scale = 0;
  s.GetSheetScale(scale);
  EXPECT_DOUBLE_EQ(scale, c.scale);
  EXPECT_DOUBLE_EQ(s.GetHeight(), 210);
  EXPECT_DOUBLE_EQ(s.GetWidth(), 297);
  std::map<int, VORNDynamicArray<double>> translations;
  s.GetViewIdsVsTranslationMap(translations);
  if (c.attached) {
    EXPECT_EQ(translations[view], c.translation);
  }
  VORNDynamicArray<VORNUg_ModelView*> views;
  s.GetDrawingViews(views);
  ASSERT_EQ(views.size(), c.attached ? 1u : 0u);
  if (c.attached) {
    EXPECT_EQ(views[0]->GetTranslationVector(), c.viewTranslation);
  }
}

using Areas = std::function<std::vector<short>(const DrawingPart&, Record&, int)>;

Areas ScaleAreas(std::vector<double> values) {
  return [values](const DrawingPart& p, Record& r, int) {
    std::vector<short> ids;
    for (const double d : values) {
      p.Doubles(r, {d});
      ids.push_back(p.Id(Kind::DoubleRecordArea));
    }
    return ids;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetRecord,
    ::testing::Values(
        SheetCase{"no_scale", 34, false, ScaleAreas({}), 1.0, {}, false, {}},
        SheetCase{"half", 34, false, ScaleAreas({1.0, 2.0}), 0.5, {}, false, {}},
        // Every area after the first gives the denominator; the last counts.
        SheetCase{"last_denominator", 48, false, ScaleAreas({3.0, 2.0, 4.0}), 0.75, {}, false, {}},
        SheetCase{"compressed", 48, true, ScaleAreas({1.0, 4.0}), 0.25, {}, false, {}},
        // A denominator of 0 would divide by zero; a numerator of 0 would make a sheet of no size.
        SheetCase{"zero_denominator", 34, false, ScaleAreas({1.0, 0.0}), 1.0, {}, false, {}},
        SheetCase{"zero_numerator", 34, false, ScaleAreas({0.0, 2.0}), 1.0, {}, false, {}},
        SheetCase{"placed",
                  34,
                  false,
                  [](const DrawingPart& p, Record& r, int view) {
                    p.Placement(r, 120.0, 80.0, view);
                    return std::vector<short>{p.Id(Kind::OneComplexRecordArea)};
                  },
                  1.0,
                  {120.0, 80.0},
                  true,
                  VORNVector(120.0, 80.0, 0.0)},
        // The sheet's own view: a one-link area carries no values, so it attaches the view without moving it.
        SheetCase{"own_view",
                  28,
                  false,
                  [](const DrawingPart& p, Record& r, int view) {
                    p.OneLink(r, view);
                    return std::vector<short>{p.Id(Kind::OneLinkRecordArea)};
                  },
                  1.0,
                  {},
                  true,
                  VORNVector(0.0, 0.0, 0.0)},
        // A one-link area after the placement keeps the placement.
        SheetCase{"own_view_after_placement", 34, false,
                  [](const DrawingPart& p, Record& r, int view) {
                    p.Placement(r, 15.0, 25.0, view);
                    p.OneLink(r, view);
                    return std::vector<short>{p.Id(Kind::OneComplexRecordArea), p.Id(Kind::OneLinkRecordArea)};
                  },
                  1.0, {15.0, 25.0}, true, VORNVector(15.0, 25.0, 0.0)}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.what); });

TEST(SheetRecord, ABoundaryLinkToAnotherClassLeavesTheSizeAtZeroAndTheSheetViewIdIsKept) {
  DrawingPart part(34);
  part.Expect(Kind::View, 1);
  part.Expect(Kind::DraftingDrawingSheet, 1);
  const int view = part.Object(Kind::View, 0);
  Record sheet;
  Head(sheet, {part.Id(Kind::OneLinkRecordArea)});
  part.OneLink(sheet, view);
  SheetTail(sheet, {0, view});
  VORNUgDataReader& reader = part.Read({{Kind::View, {DrawingView(part)}}, {Kind::DraftingDrawingSheet, {sheet}}});
  ASSERT_EQ(reader.GetDrawingSheets().size(), 1u);
  const VORNUgDrawingSheet& s = *reader.GetDrawingSheets()[0];
  EXPECT_EQ(s.GetHeight(), 0.0);
  EXPECT_EQ(s.GetWidth(), 0.0);
  EXPECT_FALSE(s.IsActive());
  int id = -1;
  s.GetSheetViewId(id);
  EXPECT_EQ(id, view);
}

// The fields of a body up to its placement; `third` is the header's link (a model body's wireframe body).
Record& BodyHead(Record& r, int third) {
  Head(r, {}, static_cast<std::uint32_t>(third));
  r.Int(155).Short(0).Short(3).Char(0).Int(0).Short(0).Int(1);
  for (int i = 0; i < 16; ++i) r.Double(i % 5 == 0 ? 1.0 : 0.0);
  return r;
}

Record ModelBody(int wireframe, int chain, int view) {
  Record r;
  return BodyHead(r, wireframe).Int(chain).Link(view);
}

Record EdgeCurve(int next, std::int32_t count, int curve) {
  Record r;
  Head(r, {}, static_cast<std::uint32_t>(next));
  r.Short(0).Short(0).Int(0).Char(0).Int(count);
  for (std::int32_t i = 0; i < count && i < 4; ++i) r.Int(i);
  return r.Link(curve);
}

Record SilhouetteCurve(int next, int curve) {
  Record r;
  Head(r, {}, static_cast<std::uint32_t>(next));
  return r.Short(0).Short(0).Int(0).Char(0).Int(0).Int(0).Link(curve);
}

// A drafting line from (x, 0, 0) to (x, 1, 0), in the line layout of version index 28.
Record DraftingLine(double x) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1);
  r.Short(0).Short(3).Short(3).Short(0).Short(5).Short(1).Short(0).Int(5);
  return r.Double(x).Double(0).Double(0).Double(x).Double(1).Double(0);
}

Record WireframeCurve(const DrawingPart& part, const std::string& name) {
  Record r;
  Head(r, {part.Id(Kind::OneComplexRecordArea)});
  part.NameArea(r, name);
  return r.Int(0).Char(0).Int(-1).Int(-1).Int(-1);
}

Record WireframeBody(int curve, int view) {
  Record r;
  return BodyHead(r, -1).Link(curve).Int(view);
}

// The chains of model bodies lead through view-dependent curves to drafting lines.
class ModelBodies : public ::testing::Test {
 protected:
  static constexpr int v = 28;
  ModelBodies() : part(v) {
    part.Expect(Kind::View, 2);
    part.Expect(Kind::DrawingWireframeBody, 1);
    part.Expect(Kind::DrawingDraftingWireframeVDCurve, 1);
    part.Expect(Kind::DrawingDraftingLine, 4);
  }
  int View(int n) const { return part.Object(Kind::View, n); }
  int Line(int n) const { return part.Object(Kind::DrawingDraftingLine, n); }
  int Edge(int n) const { return part.Object(Kind::DrawingDraftingEdgeVDCurve, n); }
  int Silhouette(int n) const { return part.Object(Kind::DrawingDraftingSilhouetteVDCurve, n); }

  VORNUgDataReader& Read(const std::vector<Record>& bodies, const std::vector<Record>& edges,
                         const std::vector<Record>& silhouettes) {
    std::vector<Record> views = {DrawingView(part), DrawingView(part)};
    return part.Read({{Kind::View, views},
                      {Kind::DrawingWireframeBody, {WireframeBody(part.Object(Kind::DrawingDraftingWireframeVDCurve, 0), View(0))}},
                      {Kind::DrawingModelBody, bodies},
                      {Kind::DrawingDraftingEdgeVDCurve, edges},
                      {Kind::DrawingDraftingSilhouetteVDCurve, silhouettes},
                      {Kind::DrawingDraftingWireframeVDCurve, {WireframeCurve(part, "Outline")}},
                      {Kind::DrawingDraftingLine, {DraftingLine(1), DraftingLine(2), DraftingLine(3), DraftingLine(4)}}});
  }

  static VORNUg_ModelView* ViewAt(VORNUgDataReader& reader, int object) {
    VORNUgReadBaseEntityHandle entity;
    reader.GetEntityHandlefromObjectMap(object, entity);
    return dynamic_cast<VORNUg_ModelView*>(entity.Get());
  }

  // The x of each curve the view's geometry gives, in order.
  static std::vector<double> Geometry(VORNUgDataReader& reader, VORNUg_ModelView* view) {
    VORNDynamicArray<VORNUgDrawingEntity*> curves;
    EXPECT_EQ(reader.ProcessAndGetDrwViewGeometry(view, curves), kVORNFailure);  // no sketch curve among them
    std::vector<double> xs;
    for (VORNUgDrawingEntity* c : curves) {
      if (const auto* line = dynamic_cast<VORNUgLine*>(c)) xs.push_back(line->GetStartPoint()[0]);
    }
    return xs;
  }

  DrawingPart part;
};

TEST_F(ModelBodies, EveryBodyOfAViewGivesItsCurvesAndAChainThatLoopsEndsOnce) {
  part.Expect(Kind::DrawingModelBody, 3);
  part.Expect(Kind::DrawingDraftingEdgeVDCurve, 3);
  part.Expect(Kind::DrawingDraftingSilhouetteVDCurve, 1);
  const int wireframe = part.Object(Kind::DrawingWireframeBody, 0);
  // Body 0: edge 0 -> silhouette 0 -> edge 1 -> back to edge 0. Body 1: edge 2 alone. Body 2 on the other view: edge 2.
  VORNUgDataReader& reader =
      Read({ModelBody(wireframe, Edge(0), View(0)), ModelBody(-1, Edge(2), View(0)), ModelBody(-1, Edge(2), View(1))},
           {EdgeCurve(Silhouette(0), 2, Line(0)), EdgeCurve(Edge(0), 1, Line(2)), EdgeCurve(-1, 0, Line(3))},
           {SilhouetteCurve(Edge(1), Line(1))});
  VORNUg_ModelView* first = ViewAt(reader, View(0));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsDrawingView());
  EXPECT_EQ(first->GetDrwModelBodies().size(), 2u);
  EXPECT_EQ(Geometry(reader, first), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Geometry(reader, ViewAt(reader, View(1))), (std::vector<double>{4}));

  VORNUgDrawingModelBodyHandle body;
  first->GetDrwModelBody(body);
  ASSERT_TRUE(body);
  int viewId = -1;
  body->GetViewID(viewId);
  EXPECT_EQ(viewId, View(0));
  VORNUgDrawingWireframeBodyHandle outline;
  body->GetDrawWireframeBody(outline);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->GetBodyName(), VORNString("Outline"));
  outline->GetViewID(viewId);
  EXPECT_EQ(viewId, View(0));
}

TEST_F(ModelBodies, ACountLargerThanTheRecordIsCutAndAChainThatLeavesTheCurvesEnds) {
  part.Expect(Kind::DrawingModelBody, 2);
  part.Expect(Kind::DrawingDraftingEdgeVDCurve, 1);
  part.Expect(Kind::DrawingDraftingSilhouetteVDCurve, 1);
  // The edge curve states a count of 1,006,726,113 Ints; the silhouette's next link names a drafting line.
  VORNUgDataReader& reader = Read({ModelBody(-1, Edge(0), View(0)), ModelBody(-1, Silhouette(0), View(1))},
                                  {EdgeCurve(-1, 1006726113, Line(0))}, {SilhouetteCurve(Line(3), Line(1))});
  EXPECT_EQ(Geometry(reader, ViewAt(reader, View(0))), std::vector<double>{});
  EXPECT_EQ(Geometry(reader, ViewAt(reader, View(1))), (std::vector<double>{2}));
}

TEST(DrawingViewGeometry, NoViewGivesAFailureAndNothing) {
  VORNUgDataReader reader;
  VORNDynamicArray<VORNUgDrawingEntity*> curves;
  EXPECT_EQ(reader.ProcessAndGetDrwViewGeometry(nullptr, curves), kVORNFailure);
  VORNDynamicArray<VORNUgVisualPMIEntityHandle> pmi;
  EXPECT_EQ(reader.ProcessAndGetDrwViewPMIs(nullptr, pmi), kVORNFailure);
  EXPECT_TRUE(curves.empty());
}

TEST(DrawingModelBody, TheSetterMakesOneBodyTheViewsOnly) {
  VORNUg_ModelView view(VORNString("UGS::VIEW_base"));
  const VORNUgDrawingModelBodyHandle a(new VORNUgDrawingModelBody(1, 10, 34));
  const VORNUgDrawingModelBodyHandle b(new VORNUgDrawingModelBody(2, 20, 34));
  view.AddDrwModelBody(a);
  view.AddDrwModelBody(b);
  view.AddDrwModelBody(a);
  EXPECT_EQ(view.GetDrwModelBodies().size(), 2u);
  VORNUgDrawingModelBody* only = b.Get();
  view.SetDrwModelBody(only);
  VORNUgDrawingModelBodyHandle first;
  view.GetDrwModelBody(first);
  EXPECT_EQ(first, b);
  EXPECT_EQ(view.GetDrwModelBodies().size(), 1u);
}

// Document types: the sheet-number class, the environment switch and the option that allows drawings.
struct TypeCase {
  const char* what;
  bool drawingsEnabled;
  int allowDrawing;
  bool sheetNumber;
  bool instances;
  const char* type;
  bool drawingData;
};

class DrawingDocumentType : public ::testing::TestWithParam<TypeCase> {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override {
    VORNUgOption::Finalize();
    unsetenv(kDrawingSwitch);
  }
};

TEST_P(DrawingDocumentType, SheetNumbersMakeADrawingAsTheOptionsSay) {
  const TypeCase& c = GetParam();
  const int v = 45;
  VORNUgOption::_pAllowDrawingAsDocumentType->SetValue(c.allowDrawing);
  if (c.drawingsEnabled) setenv(kDrawingSwitch, "1", 1);
  PartBuilder part;
  part.RawVersion(RawOf(v)).Compressed(true);
  test::ObjectSection& section = part.Section(test::kRecordManager);
  section.Class(Name(Kind::DrawingSheetNumber, v), c.sheetNumber ? std::vector<Record>{Record().Int(1)}
                                                                  : std::vector<Record>{});
  if (c.instances) part.Section(test::kOccurrence).Class(Name(Kind::OccInstance, v), {Record().Int(1)});
  test::ScratchFile file(part.Build());
  VORNUgDataReader reader(file.Path(), false);
  ASSERT_TRUE(reader.IsValid());
  VORNString type;
  EXPECT_EQ(reader.GetDocumentType(type), kVORNSuccess);
  EXPECT_EQ(type, VORNString(c.type));
  EXPECT_EQ(reader.HasDrawingData(), c.drawingData);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingDocumentType,
    ::testing::Values(TypeCase{"switch_without_option", true, 0, true, false, "Part", true},
                      TypeCase{"switch_without_sheet_numbers", true, 0, false, false, "Part", false},
                      // Views imported from other files need drawing model bodies, which this part has none of.
                      TypeCase{"switch_option_two", true, 2, true, false, "Part", true},
                      TypeCase{"option_one_part", false, 1, true, false, "Drawing", false},
                      TypeCase{"option_one_assembly", false, 1, true, true, "Assembly+Drawing", false},
                      TypeCase{"option_one_without_sheet_numbers", false, 1, false, false, "Part", false},
                      TypeCase{"nothing", false, 0, true, false, "Part", false}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// An assembly whose instances name the files of its external references; the last instance's part link lies past
// the external-reference table.
TEST(DrawingExternalLinks, EachNamedFileOnceAndALinkPastTheTableGivesNone) {
  const std::vector<test::ComponentFile> files = {{"drawing.prt", "/work"}, {"shaft.prt", "/parts"}, {"vane.prt", "/parts"}};
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  part.Section(test::kRecordManager).Name("drawing.prt");
  test::ObjectSection& occurrences = part.Section(test::kOccurrence);
  occurrences.Name("drawing.prt");
  const std::array<double, 12> at = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  std::vector<Record> records;
  for (int i = 0; i < 4; ++i) records.push_back(test::InstanceRecord(at, "MODEL", i < 3 ? i % 2 : 9).RmId(100 + i));
  for (int i = 0; i < 2; ++i) {
    occurrences.External({.type = 1, .second = 1, .first = i + 1, .id = static_cast<std::uint32_t>(100 + i)});
  }
  occurrences.Class(Name(Kind::OccInstance, part.versionIndex()), records);
  part.Stream("/Root/UG_PART/ExternalReferences", test::ExternalReferencesStream(files, true));
  test::ScratchFile file(part.Build());
  VORNUgDataReader reader(file.Path(), false);
  ASSERT_TRUE(reader.IsValid());
  std::vector<VORNString> paths;
  EXPECT_EQ(reader.GetDrawingExternalLinks(paths), kVORNSuccess);
  std::vector<std::string> texts;
  for (const VORNString& p : paths) texts.push_back(p.ToUtf8());
  // Path texts leave out the extension.
  EXPECT_EQ(texts, (std::vector<std::string>{"/parts/shaft", "/parts/vane"}));
}

}  // namespace
}  // namespace vornug
