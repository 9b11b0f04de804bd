// Wireframe records written from the format with the part-file builder and read back through the data reader: each
// family's fields behind their version gates, the records it refuses, and the curves they convert to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <map>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "file/mem_stream.h"
#include "platform/base/diagnostics.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "pmi/visual/orientation.h"
#include "reader/filing_context.h"
#include "support/part_builder.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/views.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/geometry/xform.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::ClassSpec;
using test::PartBuilder;
using test::Record;

// Raw versions 45 to 69 are version indexes 25 to 49.
int RawOf(int version) { return version + 20; }

std::string Name(Kind kind, int version) { return ClassNameOf(kind, version).ToUtf8(); }

// The short header of points, lines and arcs, with no attribute ids.
Record& ShortHead(Record& r) { return r.Short(0).Short(0).UInt(0).Short(-1); }

// The full header listing class ids; their blocks follow in the reverse order.
Record& FullHead(Record& r, const std::vector<short>& ids) {
  r.Short(0).Short(0).UInt(0);
  for (const short id : ids) r.Short(id);
  return r.Short(-1);
}

// Classification Shorts of plain geometry, then the standard data on layer 1.
Record& PlainGeometry(Record& r, int version) {
  r.Short(0).Short(3).Short(3).Short(0);
  if (version < 30) return r.Short(5).Short(1).Short(0);
  return r.UInt(0).Short(5).Short(1);
}

Record& Triple(Record& r, double x, double y, double z) { return r.Double(x).Double(y).Double(z); }

Record Matrix() {
  Record r;
  FullHead(r, {});
  r.Short(0).Short(0).Short(0).Short(0);
  Triple(r, 0, 1, 0);   // X
  return Triple(r, -1, 0, 0);  // Y: the frame turns a quarter about Z
}

// A part of one record-manager section whose classes come in the given order (ids from the class table) and whose
// objects are numbered in that order.
class WireframePart {
 public:
  // Ids 1 to 4 go to classes no record uses: a full header from version index 25 on reads a list whose first byte
  // is 1 or 3 as the opening of a value block.
  WireframePart(int version, std::vector<std::string> classes) : version_(version) {
    names_ = {"UNUSED_1", "UNUSED_2", "UNUSED_3", "UNUSED_4"};
    names_.insert(names_.end(), classes.begin(), classes.end());
    // The class ids as a reader sees them, from a part with the same classes and no objects.
    PartBuilder probe = Builder({});
    test::ScratchFile file(probe.Build());
    VORNUgDataReader reader(file.Path(), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    for (const std::string& name : names_) ids_[name] = static_cast<short>(reader.FindIndexInClassNameArray(VORNString::FromUtf8(name)));
  }
  short Id(Kind kind) const { return ids_.at(Name(kind, version_)); }
  short Id(const std::string& name) const { return ids_.at(name); }

  // Reads the part with the objects of each class and runs the free-curve pass; `before` may file records of its
  // own first.
  const GeometryTables& Read(const std::map<std::string, std::vector<Record>>& objects,
                             const std::function<void(VORNUgDataReader&)>& before = {}) {
    file_ = std::make_unique<test::ScratchFile>(Builder(objects).Build());
    reader_ = std::make_unique<VORNUgDataReader>(file_->Path(), false);
    if (before) before(*reader_);
    reader_->ParseForAll();
    reader_->ProcessFreeCurves();
    return reader_->Geometry();
  }
  VORNUgDataReader& reader() { return *reader_; }
  // The class derives from another one of the part.
  void Parent(const std::string& name, const std::string& parent) { parents_[name] = parent; }
  // The part's sections in the compact encodings (default: plain).
  void Compressed(bool compressed) { compressed_ = compressed; }
  // Runs a family that the parse leaves out without the PMI request (cameras), on the record-manager section.
  void Also(void (*family)(FilingContext&, GeometryTables&)) {
    reader_->SwitchSection(VORNUgDataReader::kRecordManager);
    // The parse ends reading plain; the family reads in the section's encoding, as the parse's own families do.
    reader_->GetStream()->SetCompressedFlag(compressed_);
    FilingContext context(*reader_);
    family(context, reader_->Geometry());
  }

 private:
  PartBuilder Builder(const std::map<std::string, std::vector<Record>>& objects) const {
    PartBuilder part;
    part.RawVersion(RawOf(version_)).Compressed(compressed_);
    test::ObjectSection& section = part.Section(test::kRecordManager);
    for (const std::string& name : names_) {
      const auto it = objects.find(name);
      ClassSpec& spec = section.Class(name, it == objects.end() ? std::vector<Record>{} : it->second);
      if (const auto parent = parents_.find(name); parent != parents_.end()) spec.Parent(parent->second);
    }
    return part;
  }

  int version_;
  bool compressed_ = false;
  std::vector<std::string> names_;
  std::map<std::string, short> ids_;
  std::map<std::string, std::string> parents_;
  std::unique_ptr<test::ScratchFile> file_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

template <class T>
std::vector<const T*> Of(const VORNDynamicArray<VORNUgDrawingEntityHandle>& list) {
  std::vector<const T*> out;
  for (const auto& e : list) {
    if (const auto* t = dynamic_cast<const T*>(e.Get())) out.push_back(t);
  }
  return out;
}

class PointLayout : public ::testing::TestWithParam<int> {};

TEST_P(PointLayout, ThePointStandsBehindItsVersionFields) {
  const int v = GetParam();
  WireframePart part(v, {Name(Kind::Point, v)});
  Record r;
  PlainGeometry(ShortHead(r), v);
  if (v >= 35) r.Short(9).Int(9);
  if (v >= 31 && v < 35) r.Int(9);
  Triple(r, 1.5, -2.0, 3.25);
  const GeometryTables& t = part.Read({{Name(Kind::Point, v), {r}}});
  ASSERT_EQ(t.freePoints.size(), 1u);
  const VORNUgFreePoint& point = *t.freePoints[0];
  ASSERT_TRUE(point.GetData());
  EXPECT_EQ(*point.GetData(), VORNPoint3D(1.5, -2.0, 3.25));
  EXPECT_DOUBLE_EQ(point.GetScale(), 0.001);  // a millimetre part
  EXPECT_FALSE(point.GetConstructionGeomFlag());
  EXPECT_EQ(point.GetLayerNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, PointLayout, ::testing::Values(30, 31, 34, 35, 45));

TEST(LineRecord, AnIntAfterTheFirstIsKeptOnlyWhenItIsMinusOne) {
  const int v = 28;
  WireframePart part(v, {Name(Kind::Line, v)});
  const auto line = [&](bool minusOne) {
    Record r;
    PlainGeometry(ShortHead(r), v).Int(5);
    if (minusOne) r.Int(-1);
    Triple(r, 1, 2, 3);
    return Triple(r, 11, 2, 3);
  };
  Record degenerate;
  PlainGeometry(ShortHead(degenerate), v).Int(0);
  Triple(Triple(degenerate, 4, 4, 4), 4, 4, 4);
  const GeometryTables& t = part.Read({{Name(Kind::Line, v), {line(false), line(true), degenerate}}});
  const auto lines = Of<VORNUgLine>(t.freeCurves);
  ASSERT_EQ(lines.size(), 2u);  // the degenerate line is refused
  for (const VORNUgLine* l : lines) {
    EXPECT_EQ(l->GetStartPoint(), VORNPoint3D(1, 2, 3));
    const VORNUgCurve curve{VORNUgDrawingEntityHandle(const_cast<VORNUgLine*>(l))};
    const VORNPoint3D end = curve.Eval(curve.GetDomain().high(), nullptr);
    EXPECT_NEAR(end[0], 0.011, 1e-15);  // metres
  }
}

class ArcLayout : public ::testing::TestWithParam<int> {};

TEST_P(ArcLayout, TheArcTakesItsMatrixFrameAndWrapsItsAngles) {
  const int v = GetParam();
  WireframePart part(v, {Name(Kind::Matrix, v), Name(Kind::Arc, v)});
  Record arc;
  PlainGeometry(ShortHead(arc), v);
  if (v >= 35) arc.Short(0).Int(0);
  if (v >= 25 && v < 35) arc.Int(0);
  if (v >= 31) arc.Int(0);
  Triple(arc, 10, 0, 0).Double(2.0).Double(1.0).Double(0.5);
  arc.Link(0).Short(-1);
  const GeometryTables& t = part.Read({{Name(Kind::Matrix, v), {Matrix()}}, {Name(Kind::Arc, v), {arc}}});
  const auto arcs = Of<VORNUgArc>(t.freeCurves);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(arcs[0]->GetRadius(), 2.0);
  const VORNUgCurve curve{VORNUgDrawingEntityHandle(const_cast<VORNUgArc*>(arcs[0]))};
  // 1.0 to 0.5 runs the long way round.
  EXPECT_DOUBLE_EQ(curve.GetDomain().low(), 1.0);
  EXPECT_NEAR(curve.GetDomain().high(), 0.5 + 2 * std::numbers::pi, 1e-12);
  // The centre (10, 0, 0) lies at (0, 10, 0) in the turned frame, in metres.
  const VORNPoint3D at = curve.Eval(0.0, nullptr);
  EXPECT_NEAR(at[0], 0.0, 1e-15);
  EXPECT_NEAR(at[1], 0.012, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Versions, ArcLayout, ::testing::Values(25, 30, 31, 35));

TEST(ArcRecord, AnArcIsTakenOnlyWithAPositiveRadiusAndEveryValueFinite) {
  constexpr int v = 35;
  struct Case {
    const char* what;
    double x;
    double radius;
    double start;
    double end;
    bool taken;
  };
  const Case cases[] = {
      {"plain", 10, 2, 1, 0.5, true},
      {"zero_radius", 10, 0, 1, 0.5, false},
      {"negative_radius", 10, -2, 1, 0.5, false},
      {"nan_radius", 10, NAN, 1, 0.5, false},
      {"infinite_centre", INFINITY, 2, 1, 0.5, false},
      {"nan_start", 10, 2, NAN, 0.5, false},
      {"infinite_end", 10, 2, 1, -INFINITY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WireframePart part(v, {Name(Kind::Matrix, v), Name(Kind::Arc, v)});
    Record arc;
    PlainGeometry(ShortHead(arc), v).Short(0).Int(0).Int(0);
    Triple(arc, c.x, 0, 0).Double(c.radius).Double(c.start).Double(c.end);
    arc.Link(0).Short(-1);
    const GeometryTables& t = part.Read({{Name(Kind::Matrix, v), {Matrix()}}, {Name(Kind::Arc, v), {arc}}});
    EXPECT_EQ(Of<VORNUgArc>(t.freeCurves).size(), c.taken ? 1u : 0u);
  }
}

// A B-curve's head and its three record areas: the vertices, the knots, then the int area with the order.
Record& BCurveAreas(Record& r, short ints, short doubles, const std::vector<double>& vertices,
                    const std::vector<double>& knots, int order) {
  FullHead(r, {ints, doubles, doubles});  // visited from the last: vertices, knots, then the int area
  const auto area = [&r](std::uint32_t code, const std::vector<double>& values) {
    r.UInt(code).Char(1).UInt(static_cast<std::uint32_t>(values.size()));
    for (const double d : values) r.Double(d);
  };
  area(0x0C1035C0, vertices);
  area(0x0C043580, knots);
  return r.UInt(0).Char(1).UInt(3).UInt(0).UInt(static_cast<std::uint32_t>(order)).UInt(0);
}

struct BCurveCase {
  const char* what;
  std::vector<double> knots;
  std::vector<double> vertices;
  int order;
  bool taken;
  // The x of the curve's start, in file units.
  double startX = 0.0;
};

class BCurveData : public ::testing::TestWithParam<BCurveCase> {};

TEST_P(BCurveData, OnlyDataThatMakeACurveAreTaken) {
  const BCurveCase c = GetParam();
  const int v = 35;
  const Kind areas[] = {Kind::IntRecordArea, Kind::DoubleRecordArea};
  std::vector<std::string> names{Name(Kind::BCurve, v)};
  for (const Kind k : areas) names.push_back(Name(k, v));
  WireframePart part(v, names);
  const short ints = part.Id(Kind::IntRecordArea);
  const short doubles = part.Id(Kind::DoubleRecordArea);
  Record r;
  BCurveAreas(r, ints, doubles, c.vertices, c.knots, c.order);
  PlainGeometry(r, v).Int(0).Int(0).Int(0).Short(-1);
  const GeometryTables& t = part.Read({{Name(Kind::BCurve, v), {r}}});
  const auto curves = Of<VORNUgBCurve>(t.freeCurves);
  ASSERT_EQ(curves.size(), c.taken ? 1u : 0u);
  if (!c.taken) return;
  const VORNUgCurve curve{VORNUgDrawingEntityHandle(const_cast<VORNUgBCurve*>(curves[0]))};
  ASSERT_TRUE(curve.GetCurve());
  // Rational points are stored times their weight: (2, 4, 0, 2) is the point (1, 2, 0).
  const VORNPoint3D start = curve.Eval(curve.GetDomain().low(), nullptr);
  EXPECT_NEAR(start[0], c.startX * 0.001, 1e-15);
  EXPECT_NEAR(curves[0]->GetVertices()[4], 1.0, 1e-15);
}

const std::vector<double> kQuadratic = {0, 0, 0, 1, 2, 4, 0, 2, 4, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, BCurveData,
    ::testing::Values(BCurveCase{"rational", {0, 0, 0, 1, 1, 1}, kQuadratic, 3, true},
                      // Uniform knots: the start is the weighted middle of the first two points, kept when the ends are clamped.
                      BCurveCase{"unclamped", {0, 1, 2, 3, 4, 5}, kQuadratic, 3, true, 2.0 / 3.0},
                      BCurveCase{"knots_short", {0, 0, 0, 1, 1}, kQuadratic, 3, false},
                      BCurveCase{"knots_decrease", {0, 0, 1, 0.5, 1, 1}, kQuadratic, 3, false},
                      BCurveCase{"empty_domain", {0, 0, 0, 0, 1, 1}, kQuadratic, 3, false},
                      BCurveCase{"weight_zero", {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 4, 0, 0, 4, 0, 0, 1}, 3, false},
                      BCurveCase{"weight_negative", {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 4, 0, -2, 4, 0, 0, 1}, 3,
                                 false},
                      BCurveCase{"weight_nan", {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 4, 0, NAN, 4, 0, 0, 1}, 3, false},
                      BCurveCase{"degree_too_high", {0, 0, 0, 0, 1, 1, 1}, kQuadratic, 4, false},
                      BCurveCase{"degree_zero", {0, 0, 0, 1}, kQuadratic, 1, false}),
    [](const ::testing::TestParamInfo<BCurveCase>& info) { return std::string(info.param.what); });

TEST(ConicRecord, AnAreaOfFewerThanThirteenValuesMakesNoConic) {
  const int v = 35;
  WireframePart part(v, {Name(Kind::Ellipse, v), Name(Kind::DoubleRecordArea, v)});
  const short doubles = part.Id(Kind::DoubleRecordArea);
  const auto ellipse = [&](int n) {
    Record r;
    FullHead(r, {doubles});
    // s, e, z, start, end, centre, a, b, sin, cos: b > a turns the axes.
    const double values[] = {0.0, 1.0, 0, 0, 0, 0, 0, 5, 5, 2.0, 3.0, 0.0, 1.0};
    r.UInt(0).Char(1).UInt(static_cast<std::uint32_t>(n));
    for (int i = 0; i < n; ++i) r.Double(values[i]);
    return PlainGeometry(r, v).Short(-1);
  };
  const GeometryTables& t = part.Read({{Name(Kind::Ellipse, v), {ellipse(12), ellipse(13)}}});
  const auto conics = Of<VORNUgConic>(t.freeCurves);
  ASSERT_EQ(conics.size(), 1u);
  VORNUgDrawingEntityHandle entity(const_cast<VORNUgConic*>(conics[0]));
  // The point at θ of the record stays where it is, and a second conversion gives the same curve.
  for (int pass = 0; pass < 2; ++pass) {
    const VORNUgCurve curve(entity);
    const VORNPoint3D at = curve.Eval(curve.GetDomain().low(), nullptr);
    EXPECT_NEAR(at[0], 0.005 + 0.002, 1e-15);  // (5 + a·cos 0, 5 + b·sin 0)
    EXPECT_NEAR(at[1], 0.005, 1e-15);
  }
  EXPECT_DOUBLE_EQ(entity->GetStartParam(), 0.0);
}

TEST(ConicRecord, EachConicReadsOnlyTheAreasOfItsOwnRecord) {
  const int v = 35;
  WireframePart part(v, {Name(Kind::Ellipse, v), Name(Kind::DoubleRecordArea, v)});
  const short doubles = part.Id(Kind::DoubleRecordArea);
  // Areas of the given lengths, visited from the last: the first listed is the last visited, which holds the conic.
  const auto ellipse = [&](std::vector<int> lengths, double start) {
    Record r;
    FullHead(r, std::vector<short>(lengths.size(), doubles));
    for (auto n = lengths.rbegin(); n != lengths.rend(); ++n) {
      const double values[] = {start, start + 1.0, 0, 0, 0, 0, 0, 5, 5, 2.0, 3.0, 0.0, 1.0, 7.0};
      r.UInt(0).Char(1).UInt(static_cast<std::uint32_t>(*n));
      for (int i = 0; i < *n; ++i) r.Double(values[i]);
    }
    return PlainGeometry(r, v).Short(-1);
  };
  // A record with no area, or whose last area is short, makes no conic after one whose areas made one; a record
  // with fewer areas than the one before it takes its own last.
  const GeometryTables& t = part.Read({{Name(Kind::Ellipse, v),
                                        {ellipse({13, 14, 12}, 0.25), ellipse({}, 0.0), ellipse({12, 13}, 0.0),
                                         ellipse({13}, 0.5)}}});
  const auto conics = Of<VORNUgConic>(t.freeCurves);
  ASSERT_EQ(conics.size(), 2u);
  EXPECT_DOUBLE_EQ(conics[0]->GetStartParam(), 0.25);
  EXPECT_DOUBLE_EQ(conics[1]->GetStartParam(), 0.5);
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A camera record with no attribute ids: the Shorts, the kept magnification and clip distances, the distance d and
// the projection, then its point links.
Record CameraRecord(int version, double magnification, double d, std::uint8_t projection, int eye, int target) {
  Record r;
  FullHead(r, {});
  r.Short(0).Short(0).Short(0).Short(0).Double(0);
  r.Double(magnification).Double(1.5).Double(-7.0);
  r.Double(0).Double(0);
  if (version > 39) r.Double(0).Double(0);
  r.Short(0).Double(d).Char(projection).Double(0).Double(0);
  r.Link(eye).Link(target).Int(0).Int(0).Int(0).Int(0).Link(-1);
  if (version > 39) r.Int(0);
  return r;
}

TEST(CameraRecord, TheViewAngleComesFromTheMagnificationAndAZeroOneGivesNone) {
  const int v = 45;
  WireframePart part(v, {Name(Kind::Point, v), Name(Kind::Camera, v)});
  Record point;
  PlainGeometry(ShortHead(point), v).Short(0).Int(0);
  Triple(point, 4, 5, 6);
  const GeometryTables& t = part.Read(
      {{Name(Kind::Point, v), {point}},
       {Name(Kind::Camera, v), {CameraRecord(v, 100.0, 2.0, 1, 0, 0), CameraRecord(v, 0.0, 2.0, 1, -1, -1),
                                CameraRecord(v, 100.0, 2.0, 0, -1, -1)}}});
  part.Also(ReadCameras);
  ASSERT_EQ(t.cameras.size(), 3u);
  const VORNUg_Camera& conic = *t.cameras[0];
  EXPECT_DOUBLE_EQ(conic.GetMagnification(), 1.0);
  EXPECT_DOUBLE_EQ(conic.GetFrontClipDistance(), 1.5);
  EXPECT_DOUBLE_EQ(conic.GetBackClipDistance(), -7.0);
  EXPECT_NEAR(conic.GetViewAngle(), std::atan(1.0) * 180.0 / std::numbers::pi, 1e-12);
  EXPECT_EQ(conic.GetCameraType(), VORNString("3D_CONIC_CAMERA"));
  EXPECT_EQ(conic.GetTargetPoint(), VORNPoint3D(4, 5, 6));  // the free point it links to
  EXPECT_EQ(conic.GetCameraPoint(), VORNPoint3D(4, 5, 6));
  EXPECT_DOUBLE_EQ(t.cameras[1]->GetViewAngle(), 0.0);  // a magnification of 0 divides nothing
  EXPECT_EQ(t.cameras[2]->GetCameraType(), VORNString("3D_CYLINDRIC_CAMERA"));
}

TEST(CameraRecord, ACallersTypeIsKeptAndCopiedAndAKindsTextReplacesIt) {
  VORNUg_Camera camera("UGS::Display::Camera");
  EXPECT_EQ(camera.GetCameraType(), VORNString("3D_CONIC_CAMERA"));
  camera.SetCameraType(VORNString("3D_OTHER_CAMERA"));
  const VORNUg_Camera copy(camera);
  camera.SetCameraType(VORNString("3D_CYLINDRIC_CAMERA"));
  EXPECT_EQ(camera.GetCameraType(), VORNString("3D_CYLINDRIC_CAMERA"));
  EXPECT_EQ(copy.GetCameraType(), VORNString("3D_OTHER_CAMERA"));
  camera.SetCameraType(VORNString());
  EXPECT_EQ(camera.GetCameraType(), VORNString());
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// The fields a kept line holds at its version, before its two points: the layout behind the gates.
Record& LineFields(Record& r, int version, int a) {
  // 271 adds a Short from index 32 on.
  if (version >= 35) r.Short(0);
  if (version < 31) return r.Int(a);
  r.Int(a).Int(0);
  return version >= 32 && a == 271 ? r.Short(0) : r;
}

Record KeptLine(int version, double x) {
  Record r;
  LineFields(PlainGeometry(ShortHead(r), version), version, 0);
  Triple(r, x, 0, 0);
  return Triple(r, x, 5, 0);
}

struct LineCase {
  int version;
  int a;
  // The Int after the first, at versions 25 to 30, belongs to the block only when it is -1.
  bool minusOne = false;
};

class LineLayout : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayout, ThePointsStandBehindTheVersionFields) {
  const LineCase c = GetParam();
  WireframePart part(c.version, {Name(Kind::Line, c.version)});
  Record r;
  LineFields(PlainGeometry(ShortHead(r), c.version), c.version, c.a);
  if (c.minusOne) r.Int(-1);
  Triple(Triple(r, 1, 2, 3), 11, 2, 3);
  const auto lines = Of<VORNUgLine>(part.Read({{Name(Kind::Line, c.version), {r}}}).freeCurves);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->GetStartPoint(), VORNPoint3D(1, 2, 3));
  EXPECT_EQ(lines[0]->GetEndPoint(), VORNPoint3D(11, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(Versions, LineLayout,
                         ::testing::Values(LineCase{29, 5, true}, LineCase{29, 0}, LineCase{30, 5}, LineCase{31, 271},
                                           LineCase{32, 271}, LineCase{35, 271}));

// The trailing head of the standard layout, then the parameter object's class id.
Record& TrailingHead(Record& r, int version, short classId) {
  r.Short(classId).Char(0).Int(0);
  if (version >= 35) r.Short(-1);
  if (version >= 33) r.Short(0);
  return r.Int(0).UInt(0).Short(0).Short(0);
}

// A two-point parameter object naming object 9.
Record& TwoPointParms(Record& r, int version) {
  version < 28 ? r.Char(0) : r.Int(0);
  return r.Int(0).Link(9).Link(-1);
}

class BCurveLayout : public ::testing::TestWithParam<int> {};

TEST_P(BCurveLayout, ThePMILinkStandsBehindTheVersionFields) {
  const int v = GetParam();
  WireframePart part(v, {Name(Kind::BCurve, v), Name(Kind::IntRecordArea, v), Name(Kind::DoubleRecordArea, v),
                         Name(Kind::LineTwoPointsParms, v)});
  const short doubles = part.Id(Kind::DoubleRecordArea);
  Record r;
  BCurveAreas(r, part.Id(Kind::IntRecordArea), doubles, kQuadratic, {0, 0, 0, 1, 1, 1}, 3);
  PlainGeometry(r, v);
  if (v >= 36) {
    r.Short(0).Int(0).Int(0);
  } else if (v == 35) {
    r.Int(0).Int(0).Int(0);
  } else if (v >= 31) {
    r.Int(0).Int(0);
  } else {
    r.Int(0);
  }
  TwoPointParms(TrailingHead(r, v, part.Id(Kind::LineTwoPointsParms)), v);
  const auto curves = Of<VORNUgBCurve>(part.Read({{Name(Kind::BCurve, v), {r}}}).freeCurves);
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0]->GetNumberOfPMILinks(), 1);
  EXPECT_EQ(curves[0]->GetPMILinkAt(0), 9);
}

INSTANTIATE_TEST_SUITE_P(Versions, BCurveLayout, ::testing::Values(30, 31, 34, 35, 36));

struct ParameterCase {
  const char* what;
  // The class of the trailing object, and its parent ("" for the default).
  std::string className;
  std::string parent;
  int links;
  int assertions;
};

class ParameterObject : public ::testing::TestWithParam<ParameterCase> {};

// A construction line ends with the object that made it.
TEST_P(ParameterObject, AClassTheTablesDoNotListIsSteppedOverWhenItIsAParameterObject) {
  const ParameterCase c = GetParam();
  const int v = 35;
  std::vector<std::string> classes{Name(Kind::Line, v), "UGS::SO_parms", "UGS::ARC_parms"};
  if (c.className != "UGS::ARC_parms") classes.push_back(c.className);
  WireframePart part(v, classes);
  part.Parent("UGS::ARC_parms", "UGS::SO_parms");
  if (!c.parent.empty()) part.Parent(c.className, c.parent);
  Record r;
  ShortHead(r).Short(0).Short(0).Short(0).Short(0).UInt(0).Short(5).Short(1);  // construction geometry
  LineFields(r, v, 0);
  Triple(Triple(r, 1, 2, 3), 11, 2, 3);
  TwoPointParms(TrailingHead(r, v, c.className.empty() ? 999 : part.Id(c.className)), v);
  VORNDiagnostics::Instance().Reset();
  const auto lines = Of<VORNUgLine>(part.Read({{Name(Kind::Line, v), {r}}}).freeCurves);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0]->GetConstructionGeomFlag());
  EXPECT_EQ(lines[0]->GetNumberOfPMILinks(), c.links);
  const auto& counted = VORNDiagnostics::Instance().Assertions();
  const auto it = counted.find("geometry/VORNUgDrawingEntity");
  EXPECT_EQ(it == counted.end() ? 0 : it->second, c.assertions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterObject,
    ::testing::Values(ParameterCase{"listed", "UGS::WireFrame::LineTwoPointsParms", "", 1, 0},
                      ParameterCase{"unlisted_parameter_object", "UGS::ArcFromPolylineParms", "UGS::ARC_parms", 0, 0},
                      ParameterCase{"base_class_itself", "UGS::ARC_parms", "", 0, 0},
                      ParameterCase{"no_parameter_object", "UGS::DRAWNG", "", 0, 1},
                      ParameterCase{"class_id_outside_the_table", "", "", 0, 1}),
    [](const ::testing::TestParamInfo<ParameterCase>& info) { return std::string(info.param.what); });

// The object that made a construction point: its class, the fields before and between its links, and the links it
// names, each a number no other case uses.
struct PointParmsCase {
  Kind kind;
  std::function<void(Record&)> fields;
  std::vector<int> links;
};

void Doubles(Record& r, int n) {
  for (int i = 0; i < n; ++i) r.Double(0.5);
}

std::vector<PointParmsCase> PointParmsCases() {
  return {
      {Kind::POINT_on_surface_parms, [](Record& r) { Doubles(r.Int(0), 6); r.Char(0).Link(21).Link(22).Link(23); }, {21, 22, 23}},
      {Kind::POINT_on_curve_parms, [](Record& r) { Doubles(r.Int(0), 4); r.Link(24); }, {24}},
      {Kind::POINT_extract_parms, [](Record& r) { r.Int(0).Link(25).Link(26); }, {25, 26}},
      {Kind::POINT_offset_parms, [](Record& r) { r.Int(0).Link(27).Link(28); }, {27, 28}},
      {Kind::LeaderOriginParms, [](Record& r) { r.Int(0).Link(29).Link(30); }, {29, 30}},
      {Kind::ANN_ORIGIN_offset_cheight, [](Record& r) { Doubles(r.Int(0), 2); r.Link(31); }, {31}},
      {Kind::ANN_ORIGIN_relative_to_geom, [](Record& r) { Doubles(r.Int(0), 3); r.Link(32); }, {32}},
      {Kind::ANN_ORIGIN_text_aligned, [](Record& r) { r.Link(33).Link(34); }, {33, 34}},
      {Kind::AnnOriginStacked, [](Record& r) { r.Link(35).Link(36); }, {35, 36}},
      {Kind::POINT_on_annotation_parms, [](Record& r) { r.Link(37).Link(38).Link(39).Link(40).Link(41); },
       {37, 38, 39, 40, 41}},
      {Kind::POINT_center_of_conic_parms, [](Record& r) { r.Int(0).Link(42); }, {42}},
      {Kind::LineOnObject, [](Record& r) { r.Int(0).Int(0).Link(43).Link(44); }, {43, 44}},
      {Kind::CurveOnObject, [](Record& r) { r.Int(0).Int(0).Link(45).Link(-1); }, {45}},
      {Kind::ArcOnObject, [](Record& r) { r.Int(0).Int(0).Link(46).Link(47); }, {46, 47}},
      {Kind::Annot_Point_Tangent_To_Object_Parms, [](Record& r) { r.Int(0).Double(0.5).Link(48); }, {48}},
  };
}

// Each class is read twice in a part, and the classes come in the opposite order in a second part read after it:
// what is learnt of a class id holds for its own class table only.
TEST(PointRecord, EachObjectThatMadeAPointGivesTheLinksOfItsLayout) {
  const int v = 35;
  std::vector<PointParmsCase> cases = PointParmsCases();
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "classes reversed" : "classes in order");
    std::vector<std::string> classes{Name(Kind::Point, v)};
    for (const PointParmsCase& c : cases) classes.push_back(Name(c.kind, v));
    if (reversed) std::reverse(classes.begin() + 1, classes.end());
    WireframePart part(v, classes);
    std::vector<Record> points;
    for (int copy = 0; copy < 2; ++copy) {
      for (const PointParmsCase& c : cases) {
        Record r;
        ShortHead(r).Short(0).Short(0).Short(0).Short(0).UInt(0).Short(5).Short(1);  // construction geometry
        Triple(r.Short(0).Int(0), 1, 2, 3);
        c.fields(TrailingHead(r, v, part.Id(c.kind)));
        points.push_back(r);
      }
    }
    const GeometryTables& t = part.Read({{Name(Kind::Point, v), points}});
    ASSERT_EQ(t.freePoints.size(), 2 * cases.size());
    for (std::size_t i = 0; i < t.freePoints.size(); ++i) {
      const PointParmsCase& c = cases[i % cases.size()];
      SCOPED_TRACE(Name(c.kind, v));
      const VORNUgFreePoint& point = *t.freePoints[i];
      EXPECT_TRUE(point.GetConstructionGeomFlag());
      std::vector<int> links;
      for (int k = 0; k < point.GetNumberOfPMILinks(); ++k) links.push_back(point.GetPMILinkAt(k));
      EXPECT_EQ(links, c.links);
    }
  }
}

// The object that made a construction line: its class, its fields and the links it names, each a number no other
// case uses.
struct CurveParmsCase {
  Kind kind;
  std::function<void(Record&)> fields;
  std::vector<int> links;
};

std::vector<CurveParmsCase> CurveParmsCases(int version) {
  const auto flagOrInt = [version](Record& r) -> Record& { return version < 28 ? r.Char(0) : r.Int(0); };
  return {
      {Kind::LineTwoPointsParms, [=](Record& r) { flagOrInt(r).Int(0).Link(21).Link(22); }, {21, 22}},
      {Kind::SXE_parms, [=](Record& r) { flagOrInt(r).Int(0).Link(23).Link(-1); }, {23}},
      {Kind::LineTwoPlaneParms, [](Record& r) { r.Char(0).Link(24); }, {24}},
      {Kind::LineDatumAxisParms, [](Record& r) { r.Int(0).Int(0).Link(25); }, {25}},
      {Kind::AnnotLineOnDimensionLeader, [](Record& r) { r.Int(0).Int(0).Link(26); }, {26}},
      {Kind::AnnotLineOnLeaderStub, [](Record& r) { r.Int(0).Int(0).Link(27); }, {27}},
      {Kind::AnnotLineOnDimLeaderStub, [](Record& r) { r.Int(0).Int(0).Link(28); }, {28}},
      {Kind::CurveExtractParms, [](Record& r) { r.Int(0).Int(0).Double(0.5).Link(29).Link(30).Char(0); }, {29, 30}},
      {Kind::SL_parms, [=](Record& r) { flagOrInt(r).Int(0).Link(31).Int(0).Link(32).Int(0).Int(0).Int(0); },
       {31, 32}},
      {Kind::ANN_THD_sxe_parms, [](Record& r) { r.Int(0).Int(0).Link(33).Int(0).Int(0).Int(0).Int(0).Char(0); }, {33}},
      {Kind::LINE_hotedge_parms, [](Record& r) { r.Int(0).Int(0).Link(34); }, {34}},
      {Kind::LINE_constedge_parms, [](Record& r) { r.Int(0).Int(0).Link(35); }, {35}},
      {Kind::LineOnObject, [](Record& r) { r.Int(0).Int(0).Link(36); }, {36}},
      {Kind::CurveOnObject, [](Record& r) { r.Int(0).Int(0).Link(37); }, {37}},
      {Kind::ArcOnObject, [](Record& r) { r.Int(0).Int(0).Link(38); }, {38}},
      {Kind::LineOnAnnotationText, [](Record& r) { r.Int(0).Int(0).Link(39); }, {39}},
      {Kind::AnnotLineOnDimExtensionLine, [](Record& r) { r.Int(0).Int(0).Link(40); }, {40}},
  };
}

std::vector<int> PMILinksOf(const VORNUgDrawingEntity& entity) {
  std::vector<int> links;
  for (int k = 0; k < entity.GetNumberOfPMILinks(); ++k) links.push_back(entity.GetPMILinkAt(k));
  return links;
}

// As for points, each class twice in a part and in the opposite order in a second part.
TEST(LineRecord, EachObjectThatMadeALineGivesTheLinksOfItsLayout) {
  const int v = 35;
  const std::vector<CurveParmsCase> cases = CurveParmsCases(v);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "classes reversed" : "classes in order");
    std::vector<std::string> classes{Name(Kind::Line, v)};
    for (const CurveParmsCase& c : cases) classes.push_back(Name(c.kind, v));
    if (reversed) std::reverse(classes.begin() + 1, classes.end());
    WireframePart part(v, classes);
    std::vector<Record> lines;
    for (int copy = 0; copy < 2; ++copy) {
      for (const CurveParmsCase& c : cases) {
        Record r;
        ShortHead(r).Short(0).Short(0).Short(0).Short(0).UInt(0).Short(5).Short(1);  // construction geometry
        LineFields(r, v, 0);
        Triple(Triple(r, 1, 2, 3), 11, 2, 3);
        c.fields(TrailingHead(r, v, part.Id(c.kind)));
        lines.push_back(r);
      }
    }
    const auto read = Of<VORNUgLine>(part.Read({{Name(Kind::Line, v), lines}}).freeCurves);
    ASSERT_EQ(read.size(), 2 * cases.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      const CurveParmsCase& c = cases[i % cases.size()];
      SCOPED_TRACE(Name(c.kind, v));
      EXPECT_EQ(PMILinksOf(*read[i]), c.links);
    }
  }
}

// The object of an annotation line names its link only for construction geometry: an arc of plain geometry made by
// one steps over it, before and after a construction arc of the same class.
TEST(ArcRecord, AnAnnotationLineObjectNamesALinkOnlyForConstructionGeometry) {
  const int v = 35;
  const std::string annotLine = Name(Kind::AnnotLineOnDimensionLeader, v);
  WireframePart part(v, {Name(Kind::Arc, v), "UGS::SO_parms", annotLine});
  part.Parent(annotLine, "UGS::SO_parms");
  const auto arc = [&](bool construction) {
    Record r;
    ShortHead(r);
    if (construction) {
      r.Short(0).Short(0).Short(0).Short(0).UInt(0).Short(5).Short(1);
    } else {
      PlainGeometry(r, v);
    }
    r.Short(0).Int(0).Int(0);
    Triple(r, 10, 0, 0).Double(2.0).Double(0.0).Double(1.0).Link(-1);
    TrailingHead(r, v, part.Id(annotLine)).Int(0).Int(0).Link(26);
    return r;
  };
  VORNDiagnostics::Instance().Reset();
  const auto arcs = Of<VORNUgArc>(part.Read({{Name(Kind::Arc, v), {arc(false), arc(true), arc(false)}}}).freeCurves);
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_EQ(PMILinksOf(*arcs[0]), std::vector<int>{});
  EXPECT_EQ(PMILinksOf(*arcs[1]), std::vector<int>{26});
  EXPECT_EQ(PMILinksOf(*arcs[2]), std::vector<int>{});
  EXPECT_TRUE(VORNDiagnostics::Instance().Assertions().empty());
}

// The areas of a B-curve read by the class ids of each part, in parts whose area classes come in opposite orders.
TEST(BCurveRecord, ItsAreasAreKnownByTheClassIdsOfItsOwnPart) {
  const int v = 35;
  for (const bool intsFirst : {true, false}) {
    SCOPED_TRACE(intsFirst ? "int area class first" : "double area class first");
    std::vector<std::string> classes{Name(Kind::BCurve, v), Name(Kind::IntRecordArea, v), Name(Kind::DoubleRecordArea, v)};
    if (!intsFirst) std::swap(classes[1], classes[2]);
    WireframePart part(v, classes);
    const short doubles = part.Id(Kind::DoubleRecordArea);
    Record r;
    BCurveAreas(r, part.Id(Kind::IntRecordArea), doubles, kQuadratic, {0, 0, 0, 1, 1, 1}, 3);
    PlainGeometry(r, v).Int(0).Int(0).Int(0).Short(-1);
    const auto curves = Of<VORNUgBCurve>(part.Read({{Name(Kind::BCurve, v), {r, r}}}).freeCurves);
    ASSERT_EQ(curves.size(), 2u);
    for (const VORNUgBCurve* curve : curves) {
      EXPECT_EQ(curve->GetDegree(), 2);
      EXPECT_EQ(curve->GetNoOfKnots(), 6);
    }
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// x²/4 − y² = 1 about (5, 5), its X axis turned a quarter: the local point (x, y) lies at (5 − y, 5 + x).
TEST(HyperbolaRecord, TheCurveRunsOnTheHyperbolaBetweenItsRecordsEnds) {
  const int v = 35;
  WireframePart part(v, {Name(Kind::Hyperbola, v), Name(Kind::DoubleRecordArea, v)});
  const double a = 2.0, b = 1.0;
  const auto world = [](double x, double y) { return VORNPoint3D(5 - y, 5 + x, 0); };
  const VORNPoint3D start = world(a * std::cosh(-1.0), b * std::sinh(-1.0));
  const VORNPoint3D end = world(a * std::cosh(1.5), b * std::sinh(1.5));
  Record r;
  FullHead(r, {part.Id(Kind::DoubleRecordArea)});
  const double values[] = {0, 1, 0, start[0], start[1], end[0], end[1], 5, 5, a, b, 1.0, 0.0};
  r.UInt(0).Char(1).UInt(13);
  for (const double d : values) r.Double(d);
  PlainGeometry(r, v).Short(-1);
  const auto conics = Of<VORNUgConic>(part.Read({{Name(Kind::Hyperbola, v), {r}}}).freeCurves);
  ASSERT_EQ(conics.size(), 1u);
  EXPECT_EQ(conics[0]->GetEntityType(), VORNUG_ENTITY_CONIC_HYPERBOLA);
  const VORNUgCurve curve{VORNUgDrawingEntityHandle(const_cast<VORNUgConic*>(conics[0]))};
  ASSERT_TRUE(curve.GetCurve());
  const Gk_Domain domain = curve.GetDomain();
  for (int i = 0; i <= 8; ++i) {
    const VORNPoint3D p = curve.Eval(domain.low() + (domain.high() - domain.low()) * i / 8.0, nullptr);
    // Back in the conic's axes, in file units.
    const double x = p[1] * 1000.0 - 5, y = 5 - p[0] * 1000.0;
    EXPECT_NEAR(x * x / (a * a) - y * y / (b * b), 1.0, 1e-9) << i;
    if (i == 0) {
      EXPECT_NEAR((p.Scaled(1000.0) - start).Length(), 0.0, 1e-9);
    }
    if (i == 8) {
      EXPECT_NEAR((p.Scaled(1000.0) - end).Length(), 0.0, 1e-9);
    }
  }
}

// A part of views: a matrix (object 0), a line (1), a camera slot (2, empty class walk) and the views from object 2.
class ViewPart {
 public:
  explicit ViewPart(int version)
      : version_(version),
        part_(version, {Name(Kind::Matrix, version), Name(Kind::Line, version), Name(Kind::View, version),
                        Name(Kind::OneLinkRecordArea, version), Name(Kind::OneComplexRecordArea, version),
                        Name(Kind::NAMREC, version), Name(Kind::ViewModeling, version),
                        Name(Kind::ViewParametric, version), Name(Kind::ViewPerspectiveRelative, version),
                        Name(Kind::ViewLWShadingData, version), Name(Kind::DrawingViewSheet, version)}) {}

  // A view named "TFR-TRI" whose areas link the matrix and the line; a modelling view also links camera 7.
  Record View(bool modelling) const {
    const int v = version_;
    Record r;
    const short oneLink = part_.Id(Kind::OneLinkRecordArea);
    FullHead(r, {part_.Id(Kind::OneComplexRecordArea), oneLink, oneLink});
    r.UInt(0).Link(1);  // the last id first: the line
    r.UInt(0).Link(0);  // the matrix
    r.UInt(0).Short(part_.Id(Kind::NAMREC)).Char(1).Int(7).Chars("TFR-TRI").Int(0);
    r.Short(0).Short(0).Short(0).Short(0);
    v < 30 ? r.Short(5).Short(1).Short(0) : r.UInt(0).Short(5).Short(1);
    for (int i = 0; i < 10; ++i) r.Double(0);
    r.Char(0);
    if (!modelling) return r.Short(part_.Id(Kind::DrawingViewSheet));
    r.Short(part_.Id(Kind::ViewModeling)).Short(part_.Id(Kind::ViewParametric));
    for (int i = 0; i < (v > 29 ? 6 : 5); ++i) r.Double(0);
    r.Short(part_.Id(Kind::ViewPerspectiveRelative));
    r.Double(0).Double(0).Double(0).Char(0).Int(0).Short(0).Int(0).Int(0).Int(0).Int(0);
    for (int i = 0; i < 7; ++i) r.Short(0);
    if (v > 39) r.Char(0);
    if (v > 43) r.Char(0);
    r.Char(0).Char(0);
    for (int i = 0; i < (v < 36 ? 8 : 6); ++i) r.Double(0);
    r.Char(1).Int(1).Short(part_.Id(Kind::ViewLWShadingData));
    for (int i = 0; i < 8; ++i) r.Double(0);
    r.Char(3).Text("shade");
    if (v > 29) r.Short(0);
    r.Int(0).Int(0).Int(0).Int(0).Int(0).Char(0);
    if (v > 39) r.Char(0);
    r.Short(0).Short(0).Short(0).Short(0).Int(0).Char(0).Char(0).Short(0);
    return r.Link(7);
  }

  const GeometryTables& Read(std::vector<Record> views) {
    return part_.Read({{Name(Kind::Matrix, version_), {Matrix()}},
                       {Name(Kind::Line, version_), {KeptLine(version_, 1)}},
                       {Name(Kind::View, version_), std::move(views)}});
  }
  VORNUgDataReader& reader() { return part_.reader(); }

 private:
  int version_;
  WireframePart part_;
};

void ExpectTheViewOfItsAreas(const VORNUg_ModelView& view) {
  EXPECT_EQ(view.GetViewName(), VORNString("Trimetric"));
  VORNAffine3D rotation;
  view.GetRotationMatrix(rotation);
  EXPECT_EQ(rotation.Apply(VORNPoint3D(1, 0, 0)), VORNPoint3D(0, 1, 0));  // the matrix turns a quarter about Z
  const VORNDynamicArray<VORNUgDrawingEntity*> lines = view.GetDrawingEntities();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->GetEntityType(), VORNUG_ENTITY_LINE);
  EXPECT_EQ(lines[0]->GetEntityPosition(), 1);
}

class ViewLayout : public ::testing::TestWithParam<int> {};

TEST_P(ViewLayout, TheCameraLinkStandsBehindTheVersionFields) {
  const int v = GetParam();
  ViewPart part(v);
  const GeometryTables& t = part.Read({part.View(true)});
  ASSERT_EQ(t.modelViews.size(), 1u);
  const VORNUg_ModelView& view = *t.modelViews[0];
  EXPECT_EQ(view.GetAttachedCameraID(), 7);
  EXPECT_FALSE(view.IsDrawingView());
  ExpectTheViewOfItsAreas(view);
}

INSTANTIATE_TEST_SUITE_P(Versions, ViewLayout, ::testing::Values(29, 30, 35, 36, 39, 40, 43, 44));

TEST(ViewRecord, ADrawingViewIsFiledByObjectButIsNoModelView) {
  ViewPart part(36);
  const GeometryTables& t = part.Read({part.View(false), part.View(true)});
  ASSERT_EQ(t.modelViews.size(), 1u);
  EXPECT_EQ(t.modelViews[0]->GetEntityPosition(), 3);
  VORNUgReadBaseEntityHandle filed;
  ASSERT_TRUE(part.reader().GetEntityHandlefromObjectMap(2, filed));
  const auto* drawing = dynamic_cast<const VORNUg_ModelView*>(filed.Get());
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->IsDrawingView());
  ExpectTheViewOfItsAreas(*drawing);
  // Its lines are its geometry; without a sketch curve the result says failure.
  VORNDynamicArray<VORNUgDrawingEntity*> geometry;
  EXPECT_EQ(part.reader().ProcessAndGetDrwViewGeometry(const_cast<VORNUg_ModelView*>(drawing), geometry), kVORNFailure);
  EXPECT_EQ(geometry, drawing->GetDrawingEntities());
}

// Without the PMI request the views are read from index 25; with it only from index 28, after the PMI records.
TEST(ViewRecord, ViewsAndTheirLinesWithAndWithoutPMI) {
  const struct {
    int version;
    bool pmi;
    std::size_t views;
  } cases[] = {{27, false, 1}, {27, true, 0}, {28, false, 1}, {28, true, 1}};
  for (const auto& c : cases) {
    VORNUgOption::_isPMIRep = c.pmi;
    ViewPart part(c.version);
    const GeometryTables& t = part.Read({part.View(true)});
    VORNUgOption::_isPMIRep = false;
    ASSERT_EQ(t.modelViews.size(), c.views) << c.version << c.pmi;
    if (c.views > 0) ExpectTheViewOfItsAreas(*t.modelViews[0]);
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

TEST(VertexEdges, AVertexListsItsEdgesAndForgetsOneThatDies) {
  VORNUgVertexHandle vertex(new VORNUgVertex());
  VORNUgEdgeHandle kept(new VORNUgEdge());
  vertex->SetEdge(nullptr);
  vertex->SetEdge(kept.Get());
  vertex->SetEdge(kept.Get());
  {
    VORNUgEdgeHandle passing(new VORNUgEdge());
    vertex->SetEdge(passing.Get());
    EXPECT_EQ(vertex->GetNumberOfEdges(), 2);
  }
  ASSERT_EQ(vertex->GetNumberOfEdges(), 1);
  EXPECT_EQ(vertex->GetEdgeAt(0), kept.Get());
  for (const int outside : {-1, 1}) EXPECT_EQ(vertex->GetEdgeAt(outside), nullptr);
  // A vertex that dies first leaves the edge nothing to clear.
  vertex = VORNUgVertexHandle();
}

TEST(VertexEdges, AnEdgeRecordsItselfInTheVerticesOfItsCurve) {
  VORNUgVertexHandle start;
  {
    const VORNUgDrawingEntityHandle line(new VORNUgLine("LINE", VORNPoint3D(0, 0, 0), VORNPoint3D(10, 0, 0)));
    VORNUgWireBody body(line);
    VORNUgDrawingEntity* entity = nullptr;
    VORNUgEdge* edge = nullptr;
    ASSERT_EQ(body.GetWireEntitiesAt(0, entity, edge), kVORNSuccess);
    start = edge->GetStartVertex();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->GetEdgeAt(0), edge);
    EXPECT_EQ(edge->GetEndVertex()->GetEdgeAt(0), edge);
  }
  // The body and its edge are gone; the vertex held on is not left pointing at them.
  EXPECT_EQ(start->GetNumberOfEdges(), 0);
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A PMI record as the PMI readers would file it, with the visual builder its kind starts with.
class GivenRecord : public VORNUgReadBaseEntity {
 public:
  GivenRecord(int position, VORNUG_ENTITY_TYPE type) : VORNUgReadBaseEntity(VORNString("UGS::GIVEN"), type) {
    SetEntityPosition(position);
    SetEntityId(100 + position);
  }
  void Dump() const override {}
};

TEST(ViewRecord, AViewGathersThePMIRecordsItsAreasStandFor) {
  const int v = 36;
  // Objects: the view 0, a note 1, a tolerance instance 2 with its frame 3, an identification instance 4 with its
  // GD&T symbol 5, a record of another class 6, a blanked note 7, a tolerance feature 8.
  const std::vector<std::pair<std::string, VORNUG_ENTITY_TYPE>> records = {
      {Name(Kind::ANN_NOTE, v), VORNUG_ENTITY_NOTE},
      {Name(Kind::TOL_FEAT_tolerance_instance, v), VORNUG_ENTITY_PMI_ATTRIBUTE},
      {Name(Kind::FCF, v), VORNUG_ENTITY_FCF},
      {Name(Kind::TOL_FEAT_ident_instance, v), VORNUG_ENTITY_PMI_ATTRIBUTE},
      {Name(Kind::ANN_GDT, v), VORNUG_ENTITY_FCF},
      {"UGS::Annot::GivenDimension", VORNUG_ENTITY_DIMENSION},
      {"UGS::Annot::SecondNote", VORNUG_ENTITY_NOTE},
      {Name(Kind::TOL_FEAT_DIM_horiz, v), VORNUG_ENTITY_FCF},
  };
  std::vector<std::string> classes{Name(Kind::View, v)};
  for (const auto& [name, type] : records) classes.push_back(name);
  for (const Kind k : {Kind::OneLinkRecordArea, Kind::DrawingViewSheet}) classes.push_back(Name(k, v));
  WireframePart part(v, classes);
  const short oneLink = part.Id(Kind::OneLinkRecordArea);
  const std::vector<int> links = {1, 2, 4, 6, 7, 8, 1};  // in the order the areas are visited
  Record view;
  FullHead(view, std::vector<short>(links.size(), oneLink));
  for (const int link : links) view.UInt(0).Link(link);
  view.Short(0).Short(0).Short(0).Short(0).UInt(0).Short(5).Short(1);
  for (int i = 0; i < 10; ++i) view.Double(0);
  view.Char(0).Short(part.Id(Kind::DrawingViewSheet));
  std::map<std::string, std::vector<Record>> objects{{Name(Kind::View, v), {view}}};
  for (const auto& [name, type] : records) objects[name] = {Record().Int(0)};

  for (const bool hidden : {false, true}) {
    VORNUgOption::Initialize();
    VORNUgOption::_pTranslateHiddenEntities->SetValue(hidden);
    part.Read(objects, [&records](VORNUgDataReader& reader) {
      for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        auto* record = new GivenRecord(i + 1, records[static_cast<std::size_t>(i)].second);
        if (i + 1 == 7) record->SetBlankedStatus(4);
        if (i + 1 == 2 || i + 1 == 4) {
          // An instance names what it stands for in a one-link area.
          auto* area = new VORNUgReadUtilIntArray(ClassNameOf(Kind::OneLinkRecordArea, 36));
          area->AddToIntArray(i + 2);
          record->AddToUtilClasses(VORNUgReadUtilClassHandle(area));
        }
        reader.AddToPosUgEntityMap(i + 1, record);
      }
      VORNUgAnnotationHandle annotation(new VORNUgAnnotation());
      reader.PMIEntIDToAnnotationHandleMapCheckandAdd(106, annotation);
    });
    VORNUgOption::_pTranslateHiddenEntities->SetValue(false);
    VORNUgReadBaseEntityHandle filed;
    ASSERT_TRUE(part.reader().GetEntityHandlefromObjectMap(0, filed));
    auto* drawing = dynamic_cast<VORNUg_ModelView*>(filed.Get());
    ASSERT_NE(drawing, nullptr);
    std::vector<int> shown;
    for (const VORNUgReadBaseEntityHandle& record : drawing->GetVisualPMIEntities()) {
      shown.push_back(record->GetEntityPosition());
    }
    // Each once; the frame before its instance; the tolerance feature and the GD&T symbol's instance not at all;
    // the blanked note only when hidden entities are translated.
    EXPECT_EQ(shown, hidden ? std::vector<int>({1, 3, 2, 5, 6, 7}) : std::vector<int>({1, 3, 2, 5, 6})) << hidden;
    VORNDynamicArray<VORNUgVisualPMIEntityBase*> builders;
    drawing->GetAssociatedPMIEntities(builders);
    EXPECT_EQ(builders.size(), shown.size());
    VORNDynamicArray<VORNUgAnnotationHandle> annotations;
    drawing->GetAssociatedPMIEntities(annotations);
    EXPECT_EQ(annotations.size(), 1u);  // the record of entity id 106
    VORNDynamicArray<VORNString> ids;
    drawing->GetAssociatedPMIEntities(ids);
    EXPECT_TRUE(ids.empty());  // no builder has made its visual entity yet
    VORNUgOption::Finalize();
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A conic's user-property list (after its second optional pointer) is its own: the part's properties stay as they
// are, and the record is read on in place.
TEST(ConicRecord, ItsUserPropertiesAreNotThePartsOwn) {
  const int v = 30;
  WireframePart part(v, {Name(Kind::Ellipse, v), Name(Kind::DoubleRecordArea, v), Name(Kind::OmOptPointerValue, v),
                         Name(Kind::Attr_LWNullTAttribute, v)});
  const short pointer = part.Id(Kind::OmOptPointerValue);
  Record r;
  FullHead(r, {part.Id(Kind::DoubleRecordArea), pointer, pointer});
  // The second pointer visited: a list of one null attribute titled "T".
  r.Int(0).Short(part.Id(Kind::Attr_LWNullTAttribute)).Short(-1).Short(0).Char(4).UInt(1).Chars("T");
  const double values[] = {0.0, 1.0, 0, 0, 0, 0, 0, 5, 5, 3.0, 2.0, 0.0, 1.0};
  r.UInt(0).Char(1).UInt(13);
  for (const double d : values) r.Double(d);
  PlainGeometry(r, v).Short(-1);
  const auto conics = Of<VORNUgConic>(part.Read({{Name(Kind::Ellipse, v), {r}}}).freeCurves);
  ASSERT_EQ(conics.size(), 1u);
  EXPECT_EQ(conics[0]->GetLayerNumber(), 1);  // the record is read on in place
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties;
  part.reader().GetUserProperties(properties);
  EXPECT_TRUE(properties.empty());
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A datum axis keeps only its double areas: another area it can read it reads past; one of no known layout it
// reports.
TEST(DatumAxisRecord, AnAreaItDoesNotKeepIsReadPastOrReported) {
  const int v = 35;
  for (const bool known : {true, false}) {
    WireframePart part(v, {Name(Kind::DAxis, v), Name(Kind::DoubleRecordArea, v), Name(Kind::OneComplexRecordArea, v),
                           Name(Kind::NAMREC, v), "UGS::DRAWNG"});
    Record r;
    FullHead(r, {known ? part.Id(Kind::OneComplexRecordArea) : part.Id("UGS::DRAWNG"), part.Id(Kind::DoubleRecordArea)});
    r.UInt(0).Char(1).UInt(6).Double(0).Double(0).Double(0).Double(0).Double(0).Double(1);
    if (known) r.UInt(0).Short(part.Id(Kind::NAMREC)).Char(1).Int(3).Chars("Rib").Int(0);
    r.UInt(0).Int(0).UInt(0).Short(5).Short(1);
    VORNDiagnostics::Instance().Reset();
    part.Read({{Name(Kind::DAxis, v), {r}}});
    const auto& counted = VORNDiagnostics::Instance().Assertions();
    const auto it = counted.find("geometry/VORNUgDAxis");
    EXPECT_EQ(it == counted.end() ? 0 : it->second, known ? 0 : 1);
    EXPECT_TRUE(VORNDiagnostics::Instance().Overruns().empty());
  }
}

}  // namespace
}  // namespace vornug

namespace vornug {
namespace {

// A transform record after its head and blocks: the display fields behind their version gates, the nine doubles, a
// dropped double and the class id of its parameters (0: none).
Record& TransformFields(Record& r, int version, const std::array<double, 9>& matrix, short parameters) {
  r.Short(0).Short(0).Short(0).Short(0);
  if (version >= 30) {
    r.UInt(0).Short(5).Short(1);
  } else {
    r.Short(5).Short(1).Short(0);
  }
  if (version >= 35) r.Short(0);
  if (version >= 31) r.Int(0);
  for (const double d : matrix) r.Double(d);
  return r.Double(0).Short(parameters);
}

// A three-points transform record cut short: its fields end after the seventh double, so the last doubles and the
// class id are read from whatever follows.
Record CutThreePointsFields(int version) {
  Record r;
  FullHead(r, {}).Short(0).Short(0).Short(0).Short(0);
  if (version >= 30) {
    r.UInt(0).Short(5).Short(1);
  } else {
    r.Short(5).Short(1).Short(0);
  }
  if (version >= 35) r.Short(0);
  if (version >= 31) r.Int(0);
  for (const double d : {0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0}) r.Double(d);
  return r;
}

std::array<double, 9> MatrixOf(const VORNUgReadBaseEntityHandle& record) {
  const auto* xform = dynamic_cast<const VORNUg_XFORM*>(record.Get());
  std::array<double, 9> m{};
  if (xform) std::copy_n(xform->GetMatrix(), m.size(), m.begin());
  return m;
}

// Transform records are found by object number, whenever asked and by whichever lookup: the same entity each time,
// with the matrix, id and record areas its record gave, and a number filed first keeps its entity.
TEST(TransformRecord, ALookupFindsTheSameRecordWithItsMatrixIdAndAreas) {
  const std::array<double, 9> plain{1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Of the three-points kind the third direction is made perpendicular to the second.
  const std::array<double, 9> threePoints{0, 0, 0, 0, 1, 0, 1, 1, 0};
  const std::array<double, 9> squared{0, 0, 0, 0, 1, 0, 1, 0, 0};
  for (const int v : {29, 35}) {
    SCOPED_TRACE(v);
    WireframePart part(v, {Name(Kind::XFORM, v), Name(Kind::XFORM_three_points_parms, v),
                           Name(Kind::DoubleRecordArea, v)});
    Record bare;
    TransformFields(FullHead(bare, {}), v, plain, 0).RmId(700);
    Record withArea;
    FullHead(withArea, {part.Id(Kind::DoubleRecordArea)}).UInt(0).Char(1).UInt(1).Double(0.25);
    TransformFields(withArea, v, plain, 0);
    Record perpendicular;
    TransformFields(FullHead(perpendicular, {}), v, threePoints, part.Id(Kind::XFORM_three_points_parms));
    Record filedFirst;
    TransformFields(FullHead(filedFirst, {}), v, plain, 0);
    const VORNUgReadBaseEntityHandle earlier(new VORNUg_XFORM("EARLIER"));
    part.Read({{Name(Kind::XFORM, v), {bare, withArea, perpendicular, filedFirst}}},
              [&](VORNUgDataReader& reader) { reader.AddToPosUgEntityMap(3, earlier.Get()); });
    part.Also(ReadXFORM);
    VORNUgDataReader& reader = part.reader();

    VORNUgReadBaseEntityHandle first, again, areas, squaredRecord, kept;
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(0, first));
    EXPECT_EQ(first->GetEntityType(), VORNUG_ENTITY_XFORM);
    EXPECT_EQ(first->GetClassNameW(), VORNString("UGS::XFORM"));
    EXPECT_EQ(first->GetEntityPosition(), 0);
    EXPECT_EQ(first->GetEntityId(), 700);
    EXPECT_EQ(MatrixOf(first), plain);
    // Another entity filed under the number later does not replace it.
    reader.AddToPosUgEntityMap(0, new VORNUg_XFORM("LATER"));
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(0, again));
    EXPECT_EQ(again.Get(), first.Get());
    FilingContext context(reader);
    EXPECT_EQ(context.LinkTo(0).as<VORNUgReadBaseEntity>(), first.Get());
    OrientationBlock block{};
    EXPECT_EQ(GetOrientationMatrixFromLink(&reader, 0, block), kVORNSuccess);
    EXPECT_EQ(block, plain);

    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(1, areas));
    ASSERT_EQ(areas->UtilClasses().size(), 1u);
    EXPECT_EQ(areas->UtilClasses().front()->GetDoubleArray(), VORNDynamicArray<double>{0.25});
    EXPECT_EQ(MatrixOf(areas), plain);
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(2, squaredRecord));
    EXPECT_EQ(MatrixOf(squaredRecord), squared);
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(3, kept));
    EXPECT_EQ(kept.Get(), earlier.Get());

    VORNUgReadBaseEntityHandle none = earlier;
    EXPECT_FALSE(reader.GetEntityHandlefromObjectMap(4, none));
    EXPECT_EQ(none.Get(), earlier.Get()) << "a miss leaves the handle as it was";
    reader.ReleaseFinalMemory();
    EXPECT_FALSE(reader.GetEntityHandlefromObjectMap(0, none));
  }
}

// A held transform's matrix is read when first looked up, and gives what reading it with its record would have
// given: through the catalog in the middle of another read (the stream's position and mode stay), after the stream
// is gone, and for a record cut short, whose last doubles and class id are the next object's bytes and whose read
// past its end is still reported once.
TEST(TransformRecord, AMatrixReadOnLookupIsTheOneItsBytesGive) {
  const std::array<double, 9> plain{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::array<double, 9> threePoints{0, 0, 0, 0, 1, 0, 1, 1, 0};
  const std::array<double, 9> squared{0, 0, 0, 0, 1, 0, 1, 0, 0};
  const std::string filler = "UGS::FILLER";
  for (const int v : {29, 35}) {
    SCOPED_TRACE(v);
    WireframePart part(v, {Name(Kind::XFORM, v), Name(Kind::XFORM_three_points_parms, v), filler});
    const short threePointsId = part.Id(Kind::XFORM_three_points_parms);
    Record bare;
    TransformFields(FullHead(bare, {}), v, plain, 0).RmId(41);
    Record perpendicular;
    TransformFields(FullHead(perpendicular, {}), v, threePoints, threePointsId);
    // The last four fields of a three-points record lie in the object after it.
    const Record shortened = CutThreePointsFields(v);
    Record next;
    next.Double(1).Double(0).Double(0).Short(threePointsId);
    VORNDiagnostics::Instance().Reset();
    part.Read({{Name(Kind::XFORM, v), {bare, perpendicular, shortened}}, {filler, {next}}});
    part.Also(ReadXFORM);
    const auto& overruns = VORNDiagnostics::Instance().Overruns();
    const auto counted = overruns.find(Name(Kind::XFORM, v));
    EXPECT_EQ(counted == overruns.end() ? 0 : counted->second, 1);
    VORNUgDataReader& reader = part.reader();
    VORNUgMemStream& stream = *reader.GetStream();

    // Looked up while another object is read, in the other mode: the part is plain.
    stream.SetCompressedFlag(true);
    stream.SetOffsetAt(5);
    FilingContext context(reader);
    const VORNUgReadBaseEntityHandle first(context.LinkTo(0).as<VORNUgReadBaseEntity>());
    ASSERT_TRUE(first);
    EXPECT_EQ(stream.GetOffset(), 5);
    EXPECT_TRUE(stream.IsCompressed());
    EXPECT_EQ(first->GetEntityId(), 41);
    EXPECT_EQ(MatrixOf(first), plain);
    VORNUgReadBaseEntityHandle found;
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(2, found));
    EXPECT_EQ(MatrixOf(found), squared);
    EXPECT_EQ(stream.GetOffset(), 5);

    // The one not looked up yet is read before the stream goes.
    reader.ReleaseUnusedMemory();
    ASSERT_EQ(reader.GetStream(), nullptr);
    ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(1, found));
    EXPECT_EQ(MatrixOf(found), squared);
    EXPECT_EQ(found->GetEntityId(), 2);
  }
}

// Transform records that repeat another's bytes, in plain and compact encodings, each read as it would be alone: a
// matrix record and a three-points one taken in turn, and a record cut short twice over, whose reads past their ends
// are both reported.
TEST(TransformRecord, RecordsThatRepeatOthersReadAsAlone) {
  const std::array<double, 9> plain{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::array<double, 9> threePoints{0, 0, 0, 0, 1, 0, 1, 1, 0};
  const std::array<double, 9> squared{0, 0, 0, 0, 1, 0, 1, 0, 0};
  const std::string filler = "UGS::FILLER";
  for (const int v : {29, 35}) {
    for (const bool compressed : {false, true}) {
      SCOPED_TRACE(testing::Message() << v << (compressed ? " compressed" : " plain"));
      WireframePart part(v, {Name(Kind::XFORM, v), Name(Kind::XFORM_three_points_parms, v), filler});
      part.Compressed(compressed);
      const short threePointsId = part.Id(Kind::XFORM_three_points_parms);
      Record bare;
      TransformFields(FullHead(bare, {}), v, plain, 0);
      Record perpendicular;
      TransformFields(FullHead(perpendicular, {}), v, threePoints, threePointsId);
      // Its last doubles and class id lie in the next object.
      const Record shortened = CutThreePointsFields(v);
      Record next;
      next.Double(1).Double(0).Double(0).Short(threePointsId);
      VORNDiagnostics::Instance().Reset();
      part.Read({{Name(Kind::XFORM, v), {bare, perpendicular, bare, bare, perpendicular, bare, shortened, shortened}},
                 {filler, {next}}});
      part.Also(ReadXFORM);
      const auto& overruns = VORNDiagnostics::Instance().Overruns();
      const auto counted = overruns.find(Name(Kind::XFORM, v));
      EXPECT_EQ(counted == overruns.end() ? 0 : counted->second, 2);
      VORNUgDataReader& reader = part.reader();
      for (int n = 0; n < 6; ++n) {
        VORNUgReadBaseEntityHandle found;
        ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(n, found)) << n;
        EXPECT_EQ(MatrixOf(found), n == 1 || n == 4 ? squared : plain) << n;
      }
      VORNUgReadBaseEntityHandle last;
      ASSERT_TRUE(reader.GetEntityHandlefromObjectMap(7, last));
      EXPECT_EQ(MatrixOf(last), squared);
    }
  }
}

// Matrix frames are found by object number whatever order they were filed in, and a number filed twice keeps its
// first frame.
TEST(MatrixRecord, FramesAreFoundByNumberAndTheFirstFiledStays) {
  const VORNAffine3D a({1, 0, 0, 0, 1, 0, 0, 0, 1});
  const VORNAffine3D b({0, 1, 0, 1, 0, 0, 0, 0, 1});
  const VORNAffine3D c({0, 0, 1, 0, 1, 0, 1, 0, 0});
  MatrixFrames frames;
  EXPECT_TRUE(frames.Add(5, a));
  EXPECT_TRUE(frames.Add(9, b));
  EXPECT_TRUE(frames.Add(2, c));
  EXPECT_TRUE(frames.Add(7, c));
  EXPECT_FALSE(frames.Add(5, c));
  EXPECT_FALSE(frames.Add(9, a));
  EXPECT_EQ(frames.Count(), 4u);
  for (const auto& [number, expected] : std::vector<std::pair<int, VORNAffine3D>>{{2, c}, {5, a}, {7, c}, {9, b}}) {
    VORNAffine3D found({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(frames.Find(number, found)) << number;
    EXPECT_EQ(found, expected) << number;
  }
  for (const int absent : {1, 3, 8, 10}) {
    VORNAffine3D untouched({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(frames.Find(absent, untouched)) << absent;
    EXPECT_EQ(untouched, VORNAffine3D({0, 0, 0, 0, 0, 0, 0, 0, 0})) << absent;
  }
}

// Records that repeat a matrix share it, and each still gives its own matrix bit for bit: a zero and a negative zero
// differ, and so do hundreds of matrices held at once.
TEST(TransformRecord, RecordsSharingAMatrixEachGiveTheirOwn) {
  const VORNString className("UGS::XFORM");
  const std::array<double, 9> identity{0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::array<double, 9> negativeZero{-0.0, 0, 0, 1, 0, 0, 0, 1, 0};
  const auto distinct = [](int n) { return std::array<double, 9>{n * 0.5, 0, 0, 1, 0, 0, 0, 1, 0}; };
  const auto expected = [&](int n) { return n % 3 == 0 ? identity : n % 3 == 1 ? negativeZero : distinct(n); };
  PlainTransforms transforms;
  for (int n = 0; n < 600; ++n) transforms.Add(className, n, 1000 + n, expected(n));
  for (int n = 0; n < 600; ++n) {
    SCOPED_TRACE(n);
    const VORNUg_XFORM* xform = transforms.EntityAt(n);
    ASSERT_NE(xform, nullptr);
    EXPECT_EQ(xform->GetEntityId(), 1000 + n);
    std::array<std::uint64_t, 9> bits{};
    std::array<std::uint64_t, 9> expectedBits{};
    for (std::size_t i = 0; i < bits.size(); ++i) {
      bits[i] = std::bit_cast<std::uint64_t>(xform->GetMatrix()[i]);
      expectedBits[i] = std::bit_cast<std::uint64_t>(expected(n)[i]);
    }
    EXPECT_EQ(bits, expectedBits);
  }
}

// Held transforms are found by number whatever order they were added in, and a number added twice keeps its first
// record.
TEST(TransformRecord, HeldRecordsAreFoundByNumberAndTheFirstAddedStays) {
  const VORNString className("UGS::XFORM");
  const auto matrix = [](int n) { return std::array<double, 9>{n * 1.0, 0, 0, 1, 0, 0, 0, 1, 0}; };
  PlainTransforms transforms;
  for (const int n : {5, 9, 2, 7}) transforms.Add(className, n, 100 + n, matrix(n));
  transforms.Add(className, 5, 999, matrix(50));
  transforms.Add(className, 9, 999, matrix(90));
  for (const int n : {2, 5, 7, 9}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(transforms.Holds(n));
    const VORNUg_XFORM* xform = transforms.EntityAt(n);
    ASSERT_NE(xform, nullptr);
    EXPECT_EQ(xform->GetEntityId(), 100 + n);
    const std::array<double, 9> held = [&] {
      std::array<double, 9> m{};
      std::copy_n(xform->GetMatrix(), m.size(), m.begin());
      return m;
    }();
    EXPECT_EQ(held, matrix(n));
  }
  for (const int absent : {1, 3, 8, 10}) {
    EXPECT_FALSE(transforms.Holds(absent)) << absent;
    EXPECT_EQ(transforms.EntityAt(absent), nullptr) << absent;
  }
}

}  // namespace
}  // namespace vornug
