// Sketch and constraint-system records written from the format with the part-file builder and read back through
// their families: the links each gathers, the view that shows a sketch, and the curves a drawing view hands on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "geometry/families.h"
#include "geometry/sketch_curves.h"
#include "reader/filing_context.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/line.h"
#include "vornug/geometry/sketch.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/geometry/views.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

// Raw versions 45 to 69 are version indexes 25 to 49.
int RawOf(int version) { return version + 20; }

std::string Name(Kind kind, int version) { return ClassNameOf(kind, version).ToUtf8(); }

// Objects are numbered in class order. A class of placeholders comes first, so that the curves, systems and sketch
// stand more than 63 objects after its first objects.
constexpr int kFillers = 70;
constexpr int kLine0 = 70, kLine1 = 71, kLine2 = 72, kArc = 73, kPoint = 74, kSystemA = 75, kSystemB = 76,
              kSketch = 77, kView = 78;

// A part of one record-manager section with the classes the records need, in a fixed order.
class SketchPart {
 public:
  SketchPart(int version, bool compressed) : version_(version), compressed_(compressed) {
    names_ = {"UNUSED_1", "UNUSED_2", "UNUSED_3", "UNUSED_4", Name(Kind::OmOptPointerValue, version),
              Name(Kind::LinkRecordArea, version), Name(Kind::OneLinkRecordArea, version), "UGS::SKETCH_tol_csys",
              Name(Kind::Line, version), Name(Kind::Arc, version), Name(Kind::Point, version),
              Name(Kind::UGS_CS2_permanent, version), Name(Kind::UGS_sketch_new_sketch, version),
              Name(Kind::View, version)};
    test::ScratchFile file(Builder({}).Build());
    VORNUgDataReader reader(file.Path(), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    for (const std::string& name : names_) {
      ids_[name] = static_cast<short>(reader.FindIndexInClassNameArray(VORNString::FromUtf8(name)));
    }
  }
  short Id(Kind kind) const { return ids_.at(Name(kind, version_)); }
  int version() const { return version_; }

  // The short head whose one optional pointer lists one link area, and the area with the links (type 1: no Int
  // before the count).
  Record Linking(const std::vector<int>& links, std::uint8_t areaType = 1) const {
    Record r;
    r.Short(0).Short(0).UInt(0).Short(Id(Kind::OmOptPointerValue)).Short(-1);
    r.Int(0).Short(Id(Kind::LinkRecordArea)).Short(-1);
    r.UInt(0).Char(areaType);
    if (areaType != 1 && version_ >= 24 && version_ < 48) r.Int(0);
    r.UInt(static_cast<std::uint32_t>(links.size()));
    for (const int link : links) r.Link(link);
    return r;
  }

  // Writes the part with the objects of each class (the placeholders, points, arcs and other curves empty unless
  // given) and opens it.
  VORNUgDataReader& Open(std::map<std::string, std::vector<Record>> objects) {
    objects.try_emplace("UGS::SKETCH_tol_csys", std::vector<Record>(kFillers));
    objects.try_emplace(Name(Kind::Line, version_), std::vector<Record>(3));
    objects.try_emplace(Name(Kind::Arc, version_), std::vector<Record>(1));
    objects.try_emplace(Name(Kind::Point, version_), std::vector<Record>(1));
    file_ = std::make_unique<test::ScratchFile>(Builder(objects).Build());
    reader_ = std::make_unique<VORNUgDataReader>(file_->Path(), false);
    reader_->SwitchSection(VORNUgDataReader::kRecordManager);
    reader_->GetStream()->SetCompressedFlag(reader_->IsCompressedFile());
    return *reader_;
  }
  void Run(void (*family)(FilingContext&, GeometryTables&)) {
    FilingContext context(*reader_);
    family(context, reader_->Geometry());
  }
  template <class T>
  T* At(int object) const {
    VORNUgReadBaseEntityHandle entity;
    if (!reader_->GetEntityHandlefromObjectMap(object, entity)) return nullptr;
    return dynamic_cast<T*>(entity.Get());
  }
  const test::ScratchFile& file() const { return *file_; }
  PartBuilder Builder(const std::map<std::string, std::vector<Record>>& objects) const {
    PartBuilder part;
    part.RawVersion(RawOf(version_)).Compressed(compressed_);
    test::ObjectSection& section = part.Section(test::kRecordManager);
    for (const std::string& name : names_) {
      const auto it = objects.find(name);
      section.Class(name, it == objects.end() ? std::vector<Record>{} : it->second);
    }
    return part;
  }

 private:
  int version_;
  bool compressed_;
  std::vector<std::string> names_;
  std::map<std::string, short> ids_;
  std::unique_ptr<test::ScratchFile> file_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

std::vector<int> Of(const VORNDynamicArray<int>& links) { return {links.begin(), links.end()}; }

// System A lists its two first lines twice, the arc and a point; system B one other line.
std::vector<Record> Systems(const SketchPart& part) {
  return {part.Linking({kLine0, kLine1, kLine0, kLine1, kArc, kPoint}), part.Linking({kLine2})};
}

TEST(ConstraintSystemRecord, SortsItsArcsAndLinesEachOnceAndKeepsNothingElse) {
  SketchPart part(34, false);
  part.Open({{Name(Kind::UGS_CS2_permanent, 34), Systems(part)}});
  part.Run(ReadCS2PermanentCS);
  const auto* a = part.At<VORNUGCS2PermanentCS>(kSystemA);
  ASSERT_TRUE(a);
  EXPECT_EQ(Of(a->GetArcLinks()), std::vector<int>{kArc});
  EXPECT_EQ(Of(a->GetLineLinks()), (std::vector<int>{kLine0, kLine1}));
  EXPECT_EQ(a->GetEntityPosition(), kSystemA);
  EXPECT_EQ(a->GetEntityId(), kSystemA + 1);  // the builder's record-manager id
  EXPECT_EQ(a->GetEntityType(), VORNUG_ENTITY_NONE);
  ASSERT_TRUE(part.At<VORNUGCS2PermanentCS>(kSystemB));
  EXPECT_EQ(Of(part.At<VORNUGCS2PermanentCS>(kSystemB)->GetLineLinks()), std::vector<int>{kLine2});
}

struct SketchCase {
  const char* what;
  int version;
  bool compressed;
  std::vector<int> links;
  std::uint8_t areaType = 1;
  bool systemsRead = true;
  int system = kSystemA;
  std::vector<int> arcs{kArc};
  std::vector<int> lines{kLine0, kLine1};
};

void PrintTo(const SketchCase& c, std::ostream* os) { *os << c.what; }

class SketchRecord : public ::testing::TestWithParam<SketchCase> {};

TEST_P(SketchRecord, GathersTheCurvesOfTheSystemsItLinks) {
  const SketchCase& c = GetParam();
  SketchPart part(c.version, c.compressed);
  part.Open({{Name(Kind::UGS_CS2_permanent, c.version), Systems(part)},
             {Name(Kind::UGS_sketch_new_sketch, c.version), {part.Linking(c.links, c.areaType)}}});
  if (c.systemsRead) part.Run(ReadCS2PermanentCS);
  part.Run(ReadAnnSketchNewSketch);
  const auto* sketch = part.At<VORNUGSkectchNewSketch>(kSketch);
  ASSERT_TRUE(sketch);
  EXPECT_EQ(sketch->GetCS2Link(), c.system);
  EXPECT_EQ(Of(sketch->GetArcLinks()), c.arcs);
  EXPECT_EQ(Of(sketch->GetLineLinks()), c.lines);
  EXPECT_EQ(sketch->GetEntityId(), kSketch + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SketchRecord,
    ::testing::Values(
        SketchCase{"one_system", 34, false, {kSystemA}},
        SketchCase{"compressed_relative_links", 45, true, {kSystemA}},
        // Object 62 lies 15 objects before the sketch: read once more as a one-byte link it would name system B.
        SketchCase{"absolute_link_not_moved_again", 45, true, {62, kSystemA}},
        SketchCase{"two_systems_in_link_order", 34, false, {kSystemB, kSystemA}, 1, true, kSystemA, {kArc},
                   {kLine2, kLine0, kLine1}},
        SketchCase{"same_system_twice", 34, false, {kSystemA, kSystemA}},
        SketchCase{"area_type_2_with_its_int", 34, false, {kSystemA}, 2},
        SketchCase{"area_type_2_without_int", 49, false, {kSystemA}, 2},
        SketchCase{"systems_not_read", 34, false, {kSystemA}, 1, false, kSystemA, {}, {}},
        SketchCase{"no_system_linked", 34, false, {kLine0, kPoint}, 1, true, -1, {}, {}}),
    [](const ::testing::TestParamInfo<SketchCase>& info) { return std::string(info.param.what); });

// A view record whose one-link area names the sketch, ending at a kind class no view has: it stays filed by object.
Record ViewShowing(const SketchPart& part, int sketch) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(part.Id(Kind::OneLinkRecordArea)).Short(-1);
  r.UInt(0).Link(sketch);
  r.Short(0).Short(0).Short(0).Short(0).UInt(0).Short(1).Short(1);
  for (int i = 0; i < 10; ++i) r.Double(0);
  return r.Char(0).Short(0);
}

TEST(SketchOfAView, AViewShowsTheSketchItsOneLinkAreaNames) {
  const int v = 34;
  SketchPart part(v, false);
  part.Open({{Name(Kind::UGS_CS2_permanent, v), Systems(part)},
             {Name(Kind::UGS_sketch_new_sketch, v), {part.Linking({kSystemA})}},
             {Name(Kind::View, v), {ViewShowing(part, kSketch), ViewShowing(part, kLine0)}}});
  part.Run(ReadCS2PermanentCS);
  part.Run(ReadAnnSketchNewSketch);
  part.Run(ReadModelViews);
  auto* view = part.At<VORNUg_ModelView>(kView);
  ASSERT_TRUE(view);
  VORNUGSkectchNewSketchHandle sketch;
  view->GetSketch(sketch);
  EXPECT_EQ(sketch.Get(), part.At<VORNUGSkectchNewSketch>(kSketch));
  ASSERT_TRUE(part.At<VORNUg_ModelView>(kView + 1));
  part.At<VORNUg_ModelView>(kView + 1)->GetSketch(sketch);
  EXPECT_FALSE(sketch) << "a line is no sketch";
}

// A view takes as its lines the line records filed under the objects its one-link areas name. A face filed apart
// under such a number is none of its lines, nor is an object under which nothing is filed.
TEST(LinesOfAView, AViewTakesTheLinesFiledUnderItsLinksAndNoRecordKeptApart) {
  const int v = 34;
  SketchPart part(v, false);
  VORNUgDataReader& reader = part.Open(
      {{Name(Kind::View, v), {ViewShowing(part, kLine0), ViewShowing(part, kLine1), ViewShowing(part, kLine2)}}});
  FilingContext context(reader);
  const VORNUgDrawingEntityHandle line(
      new VORNUgLine(ClassNameOf(Kind::Line, v), VORNPoint3D(0, 0, 0), VORNPoint3D(1, 0, 0)));
  context.File(kLine0, line.Get());
  const VORNUgSolidFaceEdgeRecord face(VORNUgReadSolidFaceEdgeHandle(
      new VORNUgReadSolidFaceEdge(kLine1, VORNUG_ENTITY_FACE, 11, VORNUgReadSolidFaceEdge::kPSFaceType)));
  context.FileFaceOrEdge(kLine1, face);
  part.Run(ReadModelViews);
  // Without systems and a sketch the views follow the point.
  constexpr int kFirstView = kPoint + 1;
  const struct {
    int view;
    std::vector<VORNUgDrawingEntity*> lines;
  } cases[] = {{kFirstView, {line.Get()}}, {kFirstView + 1, {}}, {kFirstView + 2, {}}};
  for (const auto& c : cases) {
    const auto* view = part.At<VORNUg_ModelView>(c.view);
    ASSERT_TRUE(view) << c.view;
    EXPECT_EQ(view->GetDrawingEntities(), c.lines) << c.view;
  }
}

TEST(SketchCurves, ArcsComeBeforeLinesAndLinksWithoutACurveAddNothing) {
  VORNUGSkectchNewSketch sketch("UGS::SKETCH_new_sketch");
  sketch.AddArcLink(5);
  sketch.AddArcLink(9);  // nothing filed there
  sketch.AddLineLink(3);
  sketch.AddLineLink(7);  // a record that is no curve
  const VORNUgDrawingEntityHandle line(new VORNUgDrawingEntity("UGS::WireFrame::Line", VORNUG_ENTITY_LINE));
  const VORNUgDrawingEntityHandle arc(new VORNUgDrawingEntity("UGS::ARC", VORNUG_ENTITY_ARC));
  const VORNUGSkectchNewSketchHandle other(new VORNUGSkectchNewSketch("UGS::SKETCH_new_sketch"));
  const VORNUgDataReader::EntityMap filed = {
      {3, VORNUgReadBaseEntityHandle(line.Get())},
      {5, VORNUgReadBaseEntityHandle(arc.Get())},
      {7, VORNUgReadBaseEntityHandle(other.Get())},
  };
  VORNDynamicArray<VORNUgDrawingEntity*> out;
  EXPECT_TRUE(AppendSketchCurves(sketch, filed, out));
  EXPECT_EQ(out, (VORNDynamicArray<VORNUgDrawingEntity*>{arc.Get(), line.Get()}));
  VORNUGSkectchNewSketch empty("UGS::SKETCH_new_sketch");
  EXPECT_FALSE(AppendSketchCurves(empty, filed, out));
  EXPECT_EQ(out.size(), 2u);
}

// A line record of version index 28: classification, standard data, an Int, then its two ends.
Record Line28(double x) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1);
  r.Short(0).Short(3).Short(3).Short(0).Short(5).Short(1).Short(0).Int(5);
  return r.Double(x).Double(0).Double(0).Double(x + 10).Double(0).Double(0);
}

class SketchBodies : public ::testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override {
    VORNUgOption::_isPMIRep = false;
    VORNUgOption::Finalize();
  }
};

TEST_F(SketchBodies, ADrawingViewHandsOnTheCurvesOfItsSketchAsWireBodies) {
  const int v = 28;
  SketchPart part(v, false);
  part.Open({{Name(Kind::Line, v), {Line28(0), Line28(20), Line28(40)}},
             {Name(Kind::UGS_CS2_permanent, v), Systems(part)},
             {Name(Kind::UGS_sketch_new_sketch, v), {part.Linking({kSystemA})}},
             {Name(Kind::View, v), {ViewShowing(part, kSketch)}}});
  // With PMI asked for, the sketches are read before the views.
  VORNUgOption::_isPMIRep = true;
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(part.file().Path()));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  VORNUgDataReader* reader = document.GetReader();
  ASSERT_TRUE(reader);
  reader->ProcessFreeCurves();
  VORNUgReadBaseEntityHandle entity;
  ASSERT_TRUE(reader->GetEntityHandlefromObjectMap(kView, entity));
  auto* view = dynamic_cast<VORNUg_ModelView*>(entity.Get());
  ASSERT_TRUE(view);

  std::vector<VORNUgWireBodyHandle> bodies;
  EXPECT_EQ(document.ProcessAndGetSketchBodiesForDrwView(view, bodies), kVORNSuccess);
  ASSERT_EQ(bodies.size(), 2u) << "the arc has no record, the two lines of system A each one body";
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_TRUE(bodies[i]->IsWireBody());
    EXPECT_EQ(bodies[i]->GetDrawingEntity()->GetEntityPosition(), kLine0 + static_cast<int>(i));
  }
  EXPECT_EQ(document.ProcessAndGetSketchBodiesForDrwView(nullptr, bodies), kVORNFailure);
  EXPECT_EQ(bodies.size(), 2u);
}

TEST_F(SketchBodies, ThePartsSketchBodiesAreItsFreeWireBodies) {
  const int v = 28;
  SketchPart part(v, false);
  part.Open({{Name(Kind::Line, v), {Line28(0), Line28(20), Line28(40)}}});
  // The part has no layer records, so no layer of it is visible.
  VORNUgOption::ReadVisibleLayerOnly->SetValue(false);
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(part.file().Path()));
  std::vector<VORNUgWireBodyHandle> bodies;
  EXPECT_EQ(document.ProcessAndGetSketchBodies(bodies), kVORNFailure) << "no reader before the header load";
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  EXPECT_EQ(document.ProcessAndGetSketchBodies(bodies), kVORNSuccess);
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[2]->GetDrawingEntity()->GetEntityPosition(), kLine2);
  // A second call hands out the same bodies again.
  std::vector<VORNUgWireBodyHandle> again;
  EXPECT_EQ(document.ProcessAndGetSketchBodies(again), kVORNSuccess);
  EXPECT_EQ(again, bodies);
}

}  // namespace
}  // namespace vornug
