/*
 * Checks how annotation records turn into drawable data: coloured entities, texts, polylines,
 * arrows and arcs, and the planes and points they hang on. Records reach the code through the
 * reader's entity map, where a matrix record gives an orientation block, the block a plane, and
 * the plane an arrow's directions; a builder gathers the pieces and puts lines and arcs on the
 * entity it was given. Most tests fill the objects by hand, with an empty reader or none. The
 * associativity tests need a real part file, because an object's class is looked up in the current
 * section.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "file/class_names.h"
#include "pmi/records/holders.h"
#include "support/part_builder.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/line.h"
#include "pmi/visual/orientation.h"
#include "vornug/geometry/arc.h"
#include "vornug/pmi/visual/visual_arrow.h"
#include "vornug/pmi/visual/visual_builder.h"
#include "vornug/pmi/visual/visual_datum_target.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace {

TEST(VisualPMIEntity, DefaultsColoursNamesAndIds) {
  VORNUgVisualPMIEntity entity;
  unsigned short rgb[3];
  entity.GetPMIColor(rgb);
  // Until a colour is set the channel reads 65535, far outside the 0 to 255 that the set colours
  // below give.
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(entity.GetVisualPID(), VORNString("VIZ_PMI_-1"));
  entity.SetPMIType(kPMIDimension);
  entity.SetMechanicalID(7);
  EXPECT_EQ(entity.GetVisualPID(), VORNString("VIZ_DIM_7"));
  // These types share one prefix, so their ids differ by the mechanical number alone; a dimension
  // has a prefix of its own.
  for (const PMIType type : {kPMIGdtAnnotation, kPMIUserSymbol, kPMIBalloon}) {
    entity.SetPMIType(type);
    EXPECT_EQ(entity.GetVisualPID(), VORNString("VIZ_PMI_7"));
  }
  // Colours from the file outside 0..1, or not numbers, stay on the 0..255 scale.
  double colour[3] = {1.0, 0.5, 0.0};
  entity.SetPMIColor(colour);
  entity.GetPMIColor(rgb);
  // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
  EXPECT_EQ(rgb[1], 127);
  // Too large, negative and not a number: they end as 255, 0 and 0. Converting NaN or an
  // out-of-range double to an integer is undefined in C++, so the limits have to apply before the
  // cast.
  double wild[3] = {7.0, -3.0, std::nan("")};
  entity.SetPMIColor(wild);
  entity.GetPMIColor(rgb);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[2], 0);
  // A null colour only has to be survived.
  entity.SetPMIColor(nullptr);

  entity.SetDisplayName("A");
  // The names are joined with U+25C6, the same diamond that text markup gives for a frame
  // separator.
  entity.AddDisplayNameWithSeperator("B");
  EXPECT_EQ(entity.GetDisplayName().Utf16(), std::u16string(u"A\u25C6B"));
  // Adding an empty name clears the whole display name; "A" and "B" are gone afterwards.
  entity.AddDisplayNameWithSeperator("");
  EXPECT_TRUE(entity.GetDisplayName().IsEmpty());

  // Null handles are not kept, and out-of-range lookups leave the out-value.
  VORNUgVisualPolyLineSetHandle noSet;
  VORNUgArcHandle noArc;
  VORNUgVisualArrowHandle noArrow;
  VORNUgVisualDatumTargetHandle noTarget;
  entity.AddPolylines(noSet);
  entity.AddArc(noArc);
  entity.AddArrowHandle(noArrow);
  entity.AddTarget(noTarget);
  // Counts are not negative, so a zero sum means that none of the four lists took its null handle.
  EXPECT_EQ(entity.GetPolyLineSetCount() + entity.GetArcsCount() + entity.GetArrowCount() + entity.GetTargetCount(), 0);
  EXPECT_EQ(entity.GetPolyLineSetAt(0, noSet), kVORNFailure);
  EXPECT_EQ(entity.GetArcAt(-1, noArc), kVORNFailure);
}

TEST(VisualPMIEntity, TextsAndPolylines) {
  VORNUgVisualText text;
  // The 9 is a marker. A text without entries reports success and leaves it in place, so success
  // alone does not tell a caller that a height was written.
  float height = 9;
  EXPECT_EQ(text.GetHeight(height), kVORNSuccess);
  EXPECT_EQ(height, 9.0f);
  VORNUgFontInfo font;
  // The font is untouched, so the height and block width read back are its defaults, 3.5 and -1.
  text.AddTextInfo("x", {1, 2, 3}, font);
  text.GetHeight(height);
  EXPECT_EQ(height, 3.5f);
  float width = 0;
  text.GetTextBlockWidth(width);
  EXPECT_EQ(width, -1.0f);
  VORNString got;
  float position[3];
  // One text was added, so index 1 is the first one past the end.
  EXPECT_EQ(text.GetTextInfoAt(1, got, position, height), kVORNFailure);
  EXPECT_EQ(text.GetTextInfoAt(0, got, position, height), kVORNSuccess);
  EXPECT_EQ(position[2], 3.0f);
  // Preset to 1 because the default font colour is black: a 0 afterwards would show that the call
  // had written something.
  unsigned short rgb[3] = {1, 1, 1};
  EXPECT_EQ(text.GetColor(5, rgb), kVORNSuccess);
  EXPECT_EQ(rgb[0], 1);
  font.colour = {0.5, 0.5};
  text.SetTextFontInfo(font);
  EXPECT_EQ(text.GetColor(1, rgb), kVORNFailure);

  // A polyline may be built without a colour. GetColor then reports failure, while the points stay
  // readable as two times three floats.
  VORNUgVisualPolyLine plain({0, 0, 0}, {1, 1, 1}, nullptr);
  EXPECT_EQ(plain.GetColor(rgb), kVORNFailure);
  VORNDynamicArray<float> points;
  EXPECT_EQ(plain.GetPointsData(points), kVORNSuccess);
  EXPECT_EQ(points.size(), 6u);
  const double black[3] = {0, 0, 0};
  VORNUgVisualPolyLineSet set(black, false);
  VORN_Attribute_Line_Font lineFont{};
  set.GetLineFont(lineFont);
  float thickness = 0;
  set.GetLineThickness(thickness);
  EXPECT_EQ(lineFont, VORN_LINE_FONT_SOLID);
  EXPECT_FLOAT_EQ(thickness, 0.13f);
}

// Receives what GetArrowHeadData writes, so that a test can look at one value at a time. The
// directions d1 and d2 are kept as reported, which for some kinds means with the sign turned.
struct ArrowOut {
  float position[3], d1[3], d2[3];
  float length, width;
  short kind;
  bool filled;
  short rgb[3];
};

ArrowOut Read(const VORNUgVisualArrow& arrow) {
  ArrowOut out{};
  arrow.GetArrowHeadData(out.position, out.d1, out.d2, out.length, out.width, out.kind, out.filled, out.rgb);
  return out;
}

TEST(VisualArrow, NonSemanticArrows) {
  // A is +y and B is +z, so the arrow's plane coordinates 10 and 20 land in y and z, and the
  // offset (1, 0, 0) alone fills x. A mix-up of the axes would show at once.
  const Gk_Plane3 plane({}, {0, 1, 0}, {0, 0, 1});
  VORNUgVisualArrow arrow(1, 0, {10, 20, 0.5, 0, 4}, -1);
  arrow.CreateArrow(nullptr, plane, {1, 0, 0}, 2);
  const ArrowOut out = Read(arrow);
  EXPECT_EQ(out.length, 2.0f);
  EXPECT_EQ(out.width, 2.0f);
  EXPECT_FALSE(out.filled);
  // plane.Eval(10, 20) + (1, 0, 0)
  EXPECT_EQ(out.position[0], 1.0f);
  EXPECT_EQ(out.position[1], 10.0f);
  EXPECT_EQ(out.position[2], 20.0f);
  // X = cos 0.5 A + sin 0.5 B, reported negated
  EXPECT_NEAR(out.d1[1], -std::cos(0.5), 1e-6);
  EXPECT_NEAR(out.d1[2], -std::sin(0.5), 1e-6);
  // An arrow without a colour number reports 256, just above the largest channel value.
  EXPECT_EQ(out.rgb[0], 256);

  // One value fewer than the arrow above: CreateArrow leaves the length at -1 and the position at
  // zero, but the filled flag from the constructor still reads back.
  VORNUgVisualArrow shortArrow(1, 1, {10, 20, 0.5, 0}, -1);
  shortArrow.CreateArrow(nullptr, plane, {}, 2);
  EXPECT_EQ(Read(shortArrow).length, -1.0f);
  EXPECT_EQ(Read(shortArrow).position[1], 0.0f);
  EXPECT_TRUE(Read(shortArrow).filled);

  // Kind 7 moves the tip half a length along X and swaps the reported directions.
  VORNUgVisualArrow seven(7, 3, {0, 0, 0.0, 0, 1}, -1);
  seven.CreateArrow(nullptr, plane, {}, 4);
  const ArrowOut s = Read(seven);
  // Angle 0 makes X equal to A, so half of the length 4 puts the tip at y = 2. X is then reported
  // as d2 with its own sign, where the kind 1 arrow reports it negated as d1.
  EXPECT_EQ(s.position[1], 2.0f);
  EXPECT_EQ(s.d2[1], 1.0f);   // X = A
  EXPECT_EQ(s.d1[2], -1.0f);  // Y = cos(-pi/2) A + sin(-pi/2) B
}

TEST(VisualArrow, SemanticArrowsWithoutAngle) {
  VORNUgDataReader reader;
  // The arrows' plane comes from their matrix record: A = (1, 0, 0), B = (0, 1, 0).
  auto* xform = new VORNUg_XFORM("UGS::XFORM");
  // The first three values are no axis; A stands at 3 to 5 and B at 6 to 8.
  const double rows[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  xform->SetMatrix(rows);
  reader.AddToPosUgEntityMap(4, xform);
  // Its axes differ from those of the matrix record on purpose: here B is (1, 0, 0), so a d2 along
  // y can come from the record's plane only.
  const Gk_Plane3 plane({}, {0, 0, 1}, {1, 0, 0});
  // The 4 is the number under which the matrix record was added to the map.
  VORNUgVisualArrow along(1, 1, -1, 4, 3.0, 1.0, 5);
  // With no angle, X comes from the given point: (2, 0, 0) is scaled to (1, 0, 0) and reported
  // negated.
  along.CreateArrow(&reader, plane, {2, 0, 0}, 1);
  ArrowOut out = Read(along);
  EXPECT_EQ(out.d1[0], -1.0f);  // unit X, negated
  EXPECT_EQ(out.d2[1], 1.0f);   // Y = B
  EXPECT_EQ(out.width, 0.5f);
  VORNUgVisualArrow back(1, 1, -1, 4, 3.0, 1.0, 5);
  // X is now (-1, 0, 0), and Y turns with it to -B, so the pair keeps the handedness it has in the
  // arrow above.
  back.CreateArrow(&reader, plane, {-1, 0, 0}, 1);
  EXPECT_EQ(Read(back).d2[1], -1.0f);  // Y = -B
  // A plane through the origin without leaders: the point is the origin, the arrow still has directions.
  VORNUgVisualArrow origin(1, 1, -1, 4, 3.0, 1.0, 5);
  origin.CreateArrow(&reader, plane, {}, 1);
  out = Read(origin);
  // Scaling a zero vector to unit length would divide 0 by 0 and spread NaN. X is the record's A
  // instead, which the next check sees as -1.
  for (const float v : out.d1) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(out.d1[0], -1.0f);

  VORNUgVisualArrow uncoloured(1, 1, -1, -1, 1, 1, -1);
  // Setting a colour number does not fill in the channels: CreateArrow is not run here, and the
  // value read below is still 256.
  uncoloured.SetArrowColor(5);
  VORNUgVisualArrow coloured(1, 1, -1, -1, 1, 1, 3);
  coloured.SetArrowColor(0);
  coloured.SetArrowColor(5);
  EXPECT_EQ(Read(uncoloured).rgb[0], 256);
}

TEST(AnnotationOrientation, TransformRecordsAndMatrixMap) {
  VORNUgDataReader reader;
  vornug::OrientationBlock block;
  // Without a reader the call fails but still fills the block with the identity, whose A is (0, 1,
  // 0) and B (0, 0, 1); hence the ones at places 4 and 8.
  EXPECT_EQ(vornug::GetOrientationMatrixFromLink(nullptr, 3, block), kVORNFailure);
  EXPECT_EQ(block[4], 1.0);
  EXPECT_EQ(vornug::GetOrientationMatrixFromLink(&reader, 3, block), kVORNFailure);
  EXPECT_EQ(block[8], 1.0);

  reader.AddAffineMatrix(3, VORNAffine3D({1, 2, 0, 3, 4, 0, 5, 6, 1}));
  EXPECT_EQ(vornug::GetOrientationMatrixFromLink(&reader, 3, block), kVORNSuccess);
  // After three zeros come the first column of the matrix, 1 3 5, and the second, 2 4 6. The third
  // column is not carried over.
  EXPECT_EQ(block, (vornug::OrientationBlock{0, 0, 0, 1, 3, 5, 2, 4, 6}));

  auto* xform = new VORNUg_XFORM("UGS::XFORM");
  const double values[9] = {9, 8, 7, 6, 5, 4, 3, 2, 10};
  xform->SetMatrix(values);
  reader.AddToPosUgEntityMap(4, xform);
  EXPECT_EQ(vornug::GetOrientationMatrixFromLink(&reader, 4, block), kVORNSuccess);
  EXPECT_EQ(block[8], 10.0);  // copied as stored, not normalised
  // A record of another kind gives the identity even when the matrix map has the number.
  reader.AddToPosUgEntityMap(3, new VORNUg_SYMBOL_master("SYMBOL_master"));
  EXPECT_EQ(vornug::GetOrientationMatrixFromLink(&reader, 3, block), kVORNFailure);
  // The previous call left 6 and 5 in these two places, so a failure overwrites old values with
  // the identity and does not keep them.
  EXPECT_EQ(block[3], 0.0);
  EXPECT_EQ(block[4], 1.0);

  // Rows that make no plane give the identity's plane, never NaN.
  for (const vornug::OrientationBlock& bad :
       {vornug::OrientationBlock{0, 0, 0, 0, 0, 0, 0, 1, 0}, vornug::OrientationBlock{0, 0, 0, 1, 0, 0, 2, 0, 0},
        vornug::OrientationBlock{0, 0, 0, std::nan(""), 0, 0, 0, 1, 0}}) {
    // In order the rows have a zero A, a B that is a multiple of A, and a NaN in A. None of them
    // spans a plane, and each must end at the identity's axes.
    const Gk_Plane3 plane = vornug::AnnotationPlaneOf(bad);
    EXPECT_EQ(plane.GetAxisX(), VORNPoint3D(0, 1, 0));
    EXPECT_EQ(plane.GetAxisY(), VORNPoint3D(0, 0, 1));
  }
  // Without a section no object is of any associativity class.
  reader.AddToPosUgEntityMap(5, new VORNUg_ASSOC_annotation_point("UGS::Annot::ScreenPositionAssociativity"));
  VORNPoint3D point(1, 1, 1);
  // Here a failure leaves the out-value alone, unlike the orientation lookup, which writes the
  // identity.
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 5, nullptr, point), kVORNFailure);
  EXPECT_EQ(point, VORNPoint3D(1, 1, 1));
}

// Builds a record area by hand, as the reader would fill it from a file. Either list may be empty,
// which the tests use to check the values taken when an entry is absent.
VORNHandle<VORNUgReadUtilDoubleAndIntArray> Area(const char* name, VORNDynamicArray<int> ints,
                                                  VORNDynamicArray<double> doubles) {
  VORNHandle<VORNUgReadUtilDoubleAndIntArray> area = new VORNUgReadUtilDoubleAndIntArray(name);
  for (const int i : ints) area->AddToIntArray(i);
  for (const double d : doubles) area->AddToDoubleArray(d);
  return area;
}

// Stands for a record of any name and type without a file. The fixture further down has to spell
// out vornug::test::Record, because the bare name means this class here.
class Record : public VORNUgReadBaseEntity {
 public:
  Record(const VORNString& name, VORNUG_ENTITY_TYPE type) : VORNUgReadBaseEntity(name, type) {}
  void Dump() const override {}
};

TEST(VisualBuilder, TextBlocksStayInStep) {
  VORNUgVisualPMIEntityBase builder(nullptr);
  // The first integer is the link, 5. The flag chooses the colour number: false takes the fourth
  // integer, 8, and true the second, 6. An integer that is not there counts as -1.
  const auto area = Area("TXTBLK", {5, 6, 7, 8}, {1, 2});
  builder.AddTextBlock(area, false);
  builder.AddTextBlock(area, true);
  builder.AddTextBlock(Area("TXTBLK", {5}, {}), true);
  builder.AddTextBlock(Area("TXTBLK", {}, {}), false);
  VORNDynamicArray<VORNDynamicArray<double>> values;
  VORNDynamicArray<int> links, colours;
  builder.GetTextBlocks(values, links, colours);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_EQ(links, (VORNDynamicArray<int>{5, 5, 5, -1}));
  EXPECT_EQ(colours, (VORNDynamicArray<int>{8, 6, -1, -1}));
  // Appends to the blocks already held. Two value lists come with one link and no colour, so the
  // shorter lists are filled up with -1: index i must name the same block in all three arrays.
  builder.SetTextBlocks({{3}, {4}}, {9}, {});
  builder.GetTextBlocks(values, links, colours);
  EXPECT_EQ(values.size(), 6u);
  EXPECT_EQ(links, (VORNDynamicArray<int>{5, 5, 5, -1, 9, -1}));
  EXPECT_EQ(colours.size(), 6u);

  // The arrow size is the first double. The area has no integers, so the text anchor position
  // stays at -1.
  builder.SetDimensionParameters(Area("PBDIMR", {}, {2.5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(builder.GetArrowSize(), 2.5);
  EXPECT_EQ(builder.GetTextAnchorPosition(), -1);
  builder.AddArrowHandle(VORNUgVisualArrowHandle());
  EXPECT_TRUE(builder.GetArrows().empty());
}

TEST(VisualBuilder, ClassifiesByRecord) {
  VORNUgDataReader reader;
  Record label("UGS::ANNOT_label", VORNUG_ENTITY_PMI_LABEL);
  VORNUgVisualPMIEntityBase* builder = nullptr;
  label.GetVisualPMI(builder);
  ASSERT_NE(builder, nullptr);
  builder->ProcessGeometry(&reader, nullptr);
  EXPECT_EQ(builder->GetPMIType(), kPMINote);
  Record other("SOMETHING_else", VORNUG_ENTITY_PMI_ATTRIBUTE);
  other.GetVisualPMI(builder);
  // Set beforehand to show that a record the builder does not classify keeps the type it was
  // given.
  builder->SetPMIType(4);
  builder->ProcessGeometry(&reader, nullptr);
  EXPECT_EQ(builder->GetPMIType(), 4);
}

TEST(VisualBuilder, SymbolLineAndArcStillMeetWhenTransformed) {
  VORNUgVisualPMIEntityBase builder(nullptr);
  // Must come before the symbols are added, since the line and the arc are put on this entity and
  // read back from it below.
  builder.SetEntity(new VORNUgVisualPMIEntity());
  const Gk_Plane3 plane({}, {1, 0, 0}, {0, 1, 0});
  // A quarter turn about z and a shift.
  const VORNAffine3D transform({0, -1, 0, 1, 0, 0, 0, 0, 1}, {10, 20, 30});
  // The arc of radius 2 about (1, 1, 0) starts at (3, 1, 0), where the line ends.
  builder.AddSymbolLine({0, 1, 0}, {3, 1, 0}, transform, nullptr);
  // Centre (1, 1, 0) goes to (9, 21, 30), and the arc's x axis has to turn to y as well. The start
  // is then (9, 23, 30), where the line ends; moving the centre alone would start the arc at (11,
  // 21, 30).
  builder.AddSymbolArc({1, 1, 0}, 2, plane, {0.0, 1.0}, transform, 4, nullptr);
  const VORNUgVisualPMIEntityHandle& entity = builder.GetEntity();
  ASSERT_EQ(entity->GetPolyLineSetCount(), 1);
  ASSERT_EQ(entity->GetArcsCount(), 1);
  VORNUgVisualPolyLineSetHandle set;
  entity->GetPolyLineSetAt(0, set);
  VORNUgVisualPolyLineHandle line;
  set->GetPolylineAt(0, line);
  VORNDynamicArray<float> points;
  line->GetPointsData(points);
  VORNUgArcHandle arc;
  entity->GetArcAt(0, arc);
  const VORNPoint3D start = arc->Eval(arc->GetStartParam());
  // Places 3 to 5 are the line's second point, its end.
  EXPECT_NEAR(points[3], start[0], 1e-5);
  EXPECT_NEAR(points[4], start[1], 1e-5);
  EXPECT_NEAR(points[5], start[2], 1e-5);
  // (3, 1, 0) turned to (-1, 3, 0) and shifted.
  EXPECT_NEAR(points[3], 9.0, 1e-5);
  EXPECT_NEAR(points[4], 23.0, 1e-5);
  EXPECT_EQ(arc->GetColorNumber(), 4);
}

}  // namespace

namespace {

using vornug::Kind;

// A part whose record-manager section holds, in order: an annotation point object (0), a screen-position
// associativity (1), two associations (2, 3), a line associativity (4), two points (5, 6) and a line (7).
class AssociativityPoints : public testing::Test {
 protected:
  // Writes and opens the part. Object numbers run on through the classes in the order they are
  // added, so moving one Class call shifts the numbers 0 to 7 that the test uses. The names are
  // asked for index 45, which is how raw version 65 reads.
  void SetUp() override {
    vornug::test::PartBuilder part;
    part.RawVersion(65).Compressed(true);
    vornug::test::ObjectSection& records = part.Section(vornug::test::kRecordManager);
    // The content does not matter: the file gives the objects their classes, and the test puts the
    // entities into the map itself.
    const auto one = [] { return vornug::test::Record().Int(0); };
    for (const Kind kind : {Kind::Annot_AnnotationPoint, Kind::AnnotScreenPositionAssociativity}) {
      records.Class(vornug::ClassNameOf(kind, 45).ToUtf8(), {one()});
    }
    records.Class(vornug::ClassNameOf(Kind::Annot_Association, 45).ToUtf8(), {one(), one()});
    records.Class(vornug::ClassNameOf(Kind::Annot_LineAssociativity, 45).ToUtf8(), {one()});
    records.Class(vornug::ClassNameOf(Kind::Point, 45).ToUtf8(), {one(), one()});
    records.Class(vornug::ClassNameOf(Kind::Line, 45).ToUtf8(), {one()});
    const auto path = dir_.Path() / "associativity.prt";
    part.WriteTo(path);
    reader_ = std::make_unique<VORNUgDataReader>(VORNFilePath(path), false);
    // Class lookups work on the current section, so without this switch no object would be of any
    // class.
    reader_->SwitchSection(VORNUgDataReader::kRecordManager);
  }

  // A holder whose int-array record areas link the objects, in order.
  static VORNUg_Annot_Associativity* Associativity(std::initializer_list<int> links) {
    auto* record = new VORNUg_Annot_Associativity("association");
    for (const int link : links) {
      // One area for each link, because the lookup goes through the record area by area; {5, 6}
      // has to arrive as two areas.
      auto* area = new VORNUgReadUtilIntArray("link");
      area->AddToIntArray(link);
      record->AddToUtilClasses(VORNUgReadUtilClassHandle(area));
    }
    return record;
  }

  // Declared before the reader so that it is destroyed after it: the reader goes before the
  // directory that holds its file.
  vornug::test::ScratchDirectory dir_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

// A free point whose position is fixed at construction, in place of one read from a record.
class PointAt : public VORNUgFreePoint {
 public:
  PointAt(VORNUgDataReader& reader, int n, const VORNPoint3D& p) : VORNUgFreePoint(reader, n) { SetData(p); }
};

TEST_F(AssociativityPoints, EachKindFixesItsPoint) {
  VORNUgDataReader& reader = *reader_;
  // Guards the numbering: if object 7 were not the line, the checks below would fail for reasons
  // that have nothing to do with the lookup.
  ASSERT_TRUE(reader.IsObjectOfClass(7, vornug::ClassNameOf(Kind::Line, reader.GetVersion())));
  auto* anchor = new VORNUg_ASSOC_annotation_point("ASSOC_annotation_point");
  anchor->SetPoint({1, 2, 3});
  reader.AddToPosUgEntityMap(20, anchor);
  auto* link = new VORNUg_LeaderLinkClass("AnnotationPoint");
  // Object 0 does not hold its point. The lookup goes from its link to entity 20, a number outside
  // the section's eight objects that exists in the map alone, and finds (1, 2, 3) there.
  link->SetLink(20);
  reader.AddToPosUgEntityMap(0, link);
  auto* screen = new VORNUg_ASSOC_annotation_point("ScreenPosition");
  screen->SetPoint({4, 5, 6});
  reader.AddToPosUgEntityMap(1, screen);
  reader.AddToPosUgEntityMap(2, Associativity({5, 6}));
  reader.AddToPosUgEntityMap(3, Associativity({7, 5}));
  reader.AddToPosUgEntityMap(4, Associativity({7}));
  reader.AddToPosUgEntityMap(5, new PointAt(reader, 5, {7, 7, 7}));
  reader.AddToPosUgEntityMap(6, new PointAt(reader, 6, {8, 8, 8}));
  reader.AddToPosUgEntityMap(7, new VORNUgLine("LINE", {0, 0, 0}, {10, 0, 0}));

  VORNPoint3D out(-1, -1, -1);
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 0, nullptr, out), kVORNSuccess);
  EXPECT_EQ(out, VORNPoint3D(1, 2, 3));
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 1, nullptr, out), kVORNSuccess);
  EXPECT_EQ(out, VORNPoint3D(4, 5, 6));
  // The last point area wins.
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 2, nullptr, out), kVORNSuccess);
  EXPECT_EQ(out, VORNPoint3D(8, 8, 8));
  // A first area that links a line ends the walk of an association.
  out = VORNPoint3D(-1, -1, -1);
  // The line comes first in {7, 5}, so the point object 5 is not reached and its (7, 7, 7) must
  // not appear.
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 3, nullptr, out), kVORNFailure);
  EXPECT_EQ(out, VORNPoint3D(-1, -1, -1));
  // A line: the end nearer the reference point; the start is written but counts as found only when nearer.
  const VORNPoint3D nearEnd(9, 0, 0), nearStart(1, 0, 0);
  // (9, 0, 0) is 9 away from the line's start and 1 from its end, so the end (10, 0, 0) is the
  // answer.
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 4, &nearEnd, out), kVORNSuccess);
  EXPECT_EQ(out, VORNPoint3D(10, 0, 0));
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 4, &nearStart, out), kVORNFailure);
  EXPECT_EQ(out, VORNPoint3D(0, 0, 0));
  // An object of any other class finds nothing.
  out = VORNPoint3D(-1, -1, -1);
  // Object 5 has a point entity in the map at (7, 7, 7), but the object's class decides, and a
  // plain point is not an associativity.
  EXPECT_EQ(vornug::GetAssociativityPoint(&reader, 5, nullptr, out), kVORNFailure);
  EXPECT_EQ(out, VORNPoint3D(-1, -1, -1));
}

}  // namespace
