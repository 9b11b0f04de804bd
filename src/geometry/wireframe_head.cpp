#include "geometry/wireframe_head.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "attributes/attribute_objects.h"
#include "attributes/class_ids.h"
#include "attributes/object_header.h"
#include "attributes/record_area_dispatch.h"
#include "attributes/value_readers.h"
#include "reader/filing_context.h"
#include "vornug/reader/record_objects.h"

namespace vornug {

namespace {

constexpr int kLastLayer = 256;

// The codes of the classification Shorts that mark plain (not construction) geometry.
bool IsPlainCode(int s) { return s == 3 || s == 0x103 || s == 0x83; }

// Which of a few layouts a class id reads as: the rows are compared in order and the first kind the class bears
// decides; a class that bears none reads as `none`, or as the layout `unlisted` gives it. The answer depends on the
// class alone, so the catalog keeps it by class id, as the table's question, for as long as the section's class
// table lasts; a catalog that keeps nothing has it looked up each time.
template <class Layout>
class LayoutsByClass {
 public:
  struct Row {
    Kind kind;
    Layout layout;
  };
  using Unlisted = Layout (*)(const RecordCursor& in, int classId);
  LayoutsByClass(ClassQuestion question, std::vector<Row> rows, Layout none, Unlisted unlisted = nullptr)
      : question_(question), rows_(std::move(rows)), none_(none), unlisted_(unlisted) {}

  Layout Of(const RecordCursor& in, int classId) const {
    if (classId < 1 || !in.catalog()) return LookUp(in, classId);
    return KeptAnswer<Layout>(in.classAnswers(question_), classId, [&] { return LookUp(in, classId); });
  }

 private:
  static_assert(std::is_same_v<std::underlying_type_t<Layout>, std::uint8_t>);

  Layout LookUp(const RecordCursor& in, int classId) const {
    for (const Row& row : rows_) {
      if (ClassIs(in, classId, row.kind)) return row.layout;
    }
    return unlisted_ ? unlisted_(in, classId) : none_;
  }

  ClassQuestion question_;
  std::vector<Row> rows_;
  Layout none_;
  Unlisted unlisted_;
};

// The blocks a wireframe record's header may list.
enum class Block : std::uint8_t {
  Unknown,
  Pointer,
  OptionalDoubles,
  Doubles,
  Ints,
  OneInt,
  OneLink,
  Links,
  OneComplex,
  OneOneWayFlink,
  Complex,
  Strings,
  OneWayFlinks,
};

const LayoutsByClass<Block> kBlocks{ClassQuestion::WireframeBlock,
                                    {{Kind::OmOptPointerValue, Block::Pointer},
                                     {Kind::OmOptDoubleValues, Block::OptionalDoubles},
                                     {Kind::DoubleRecordArea, Block::Doubles},
                                     {Kind::IntRecordArea, Block::Ints},
                                     {Kind::OneIntRecordArea, Block::OneInt},
                                     {Kind::OneLinkRecordArea, Block::OneLink},
                                     {Kind::LinkRecordArea, Block::Links},
                                     {Kind::OneComplexRecordArea, Block::OneComplex},
                                     {Kind::OneOneWayFlinkRa, Block::OneOneWayFlink},
                                     {Kind::ComplexRecordArea, Block::Complex},
                                     {Kind::StringRecordArea, Block::Strings},
                                     {Kind::RM_one_way_flink_ra, Block::OneWayFlinks}},
                                    Block::Unknown};

void ReadArea(RecordCursor& in, FilingContext& context, Block block, WireframeAreas& areas) {
  const int object = in.object();
  const std::uint32_t code = in.u32();
  switch (block) {
    case Block::Doubles: {
      int n = 0;
      ReadDoubleRecordArea(in, object, in.version(), n, areas.AddDoubles(code).values);
      break;
    }
    case Block::Ints: {
      int n = 0;
      areas.ints.clear();
      ReadIntRecordArea(in, object, n, areas.ints);
      areas.hasInts = true;
      break;
    }
    case Block::OneInt: ReadOneIntRecordArea(in, object); break;
    case Block::OneLink: {
      const int link = in.link(false).index();
      areas.links.push_back(link);
      areas.oneLinks.push_back(link);
      break;
    }
    case Block::Links: ReadLinkRecordArea(in, object, areas.links, in.version(), true); break;
    case Block::OneComplex: {
      const VORNString label = ReadRM_one_complex_record_area(in, object, nullptr, nullptr, nullptr);
      if (!label.IsEmpty()) {
        if (areas.firstLabel.IsEmpty()) areas.firstLabel = label;
        areas.lastLabel = label;
      }
      break;
    }
    case Block::OneOneWayFlink: ReadOneOneWayFlinkRa(in, object); break;
    case Block::Complex: ReadRM_complex_record_area(in, context.HeadTables(), object); break;
    case Block::Strings: ReadStringRecordArea(in, object); break;
    // The links are read past: nothing of a wireframe entity keeps them.
    case Block::OneWayFlinks: ReadOneWayFlinkRa(in, object, nullptr); break;
    case Block::Unknown:
    case Block::Pointer:
    case Block::OptionalDoubles: break;  // not areas: the caller reads them
  }
}

// The areas every wireframe class may hold, and those only some do.
bool IsArea(Block block, const AreaOptions& options) {
  switch (block) {
    case Block::Unknown:
    case Block::Pointer:
    case Block::OptionalDoubles: return false;
    case Block::Doubles: return true;
    case Block::Strings: return !options.doublesOnly && options.strings;
    case Block::OneWayFlinks: return !options.doublesOnly && options.oneWayFlinks;
    default: return !options.doublesOnly;
  }
}

}  // namespace

WireframeAreas::Doubles& WireframeAreas::AddDoubles(std::uint32_t code) {
  if (doubleCount_ == doubleStore_.size()) doubleStore_.emplace_back();
  Doubles& area = doubleStore_[doubleCount_++];
  area.code = code;
  area.values.clear();
  return area;
}

void WireframeAreas::Clear() {
  doubleCount_ = 0;
  hasInts = false;
  ints.clear();
  links.clear();
  oneLinks.clear();
  firstLabel = VORNString();
  lastLabel = VORNString();
}

WireframeAreas& ReusedWireframeAreas() {
  thread_local WireframeAreas areas;
  return areas;
}

bool ReadWireframeAreas(RecordCursor& in, FilingContext& context, WireframeAreas& areas, const AreaOptions& options) {
  areas.Clear();
  VORNDynamicArray<short>& ids = areas.ids;
  ReadAttribIndexArray(in, ids);
  int pointers = 0;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const int id = *it;
    // A class id outside the table leaves nothing known of the blocks that follow.
    if (!IsValidClassId(in, id)) return false;
    const Block block = kBlocks.Of(in, id);
    if (block == Block::Pointer) {
      if (++pointers == 2) ReadUserPropertiesFromAttributes(in, in.object(), context.HeadTables(), in.version(), options.owner);
    } else if (block == Block::OptionalDoubles) {
      ReadOmOptDoubleValues(in, in.object(), nullptr);
    } else if (IsArea(block, options)) {
      ReadArea(in, context, block, areas);
    } else if (options.doublesOnly && IsArea(block, AreaOptions{})) {
      // A class that keeps only some areas reads the others past, so that the fields after them stay in place.
      WireframeAreas dropped;
      ReadArea(in, context, block, dropped);
    } else {
      ReportFileAssertion(options.source);
    }
  }
  return true;
}

Classification ReadClassification(RecordCursor& in) {
  // The Shorts mostly take their short compact forms, read in one step.
  std::array<std::int16_t, 4> s;
  if (!in.smallI16s(s)) {
    for (std::int16_t& value : s) value = in.i16();
  }
  return {.construct = !IsPlainCode(s[2]) && !IsPlainCode(s[1]),
          .skip = (s[1] == 3 && s[2] == 1 && s[3] == 45) || (s[0] == 45 && s[1] == 1 && s[2] == 3)};
}

int ReadAndApplyDisplayData(RecordCursor& in, FilingContext& context, VORNUgDrawingEntity& entity) {
  std::int16_t colour = 0;
  std::int16_t layer = 0;
  std::int16_t status = 0;
  ReadStandardData(in, colour, layer, status);
  entity.SetColorNumber(colour);
  if (const double* rgb = context.Colour(colour)) entity.SetRGB(rgb);
  entity.SetLayerNumber(layer);
  // Construction geometry lies on layers past 256, which the layer table does not answer for: not visible.
  entity.SetLayerVisibility(layer >= 1 && layer <= kLastLayer && context.LayerVisible(layer, false));
  entity.SetBlankedStatus(status);
  entity.SetFont(static_cast<std::int16_t>(status >> 8));
  return layer;
}

int ReadAndApplyStandardData(RecordCursor& in, FilingContext& context, VORNUgDrawingEntity& entity) {
  const int layer = ReadAndApplyDisplayData(in, context, entity);
  const int position = entity.GetEntityPosition();
  if (context.IsValidObjectLink(position)) entity.SetEntityId(context.RmObjectId(position));
  return layer;
}

void TakeFeatureRecordName(FilingContext& context, VORNUgDrawingEntity& entity) {
  if (const auto record = context.FeatureRecordFor(entity.GetEntityId()); record && !record->name.IsEmpty()) {
    entity.SetAttribName(record->name);
  }
}

bool ApplyConstructionRule(VORNUgDrawingEntity& entity, bool construct, int layer) {
  if (!construct && layer <= kLastLayer) return false;
  entity.SetConstructionGeomFlag(true);
  entity.SetToBeTranslatedFlag(false);
  return true;
}

void TakeReferenceSets(FilingContext& context, VORNUgDrawingEntity& entity, const VORNDynamicArray<int>& links) {
  VORNDynamicArray<VORNString> names;
  if (context.ReferenceSetsOf(entity.GetEntityPosition(), links, names)) entity.SetReferenceSetName(names);
}

int ReadTrailingHead(RecordCursor& in, TrailLayout layout) {
  const int classId = in.i16();
  if (classId == -1) return -1;
  if (in.u8() == 1) in.skip(3 * Int);
  if (layout == TrailLayout::Conic) {
    in.skip(Int, Int, UInt, Short, Short);
    return classId;
  }
  in.skip(Int);
  if (in.version() >= 35) {
    const int k = in.i16();
    if (ClassIs(in, k, Kind::ModlNXParasolidVersioningService)) SkipParasolidVersioningService(in);
  }
  in.skip(from(33)(Short), Int);
  if (layout != TrailLayout::Point || in.version() >= 27) in.skip(UInt);
  in.skip(Short, Short);
  return classId;
}

namespace {

// Every object that made a wireframe entity derives from the parameter-object base class; one whose fields carry no
// PMI link is stepped over, the record ending with it. Any other class is no parameter object: the record is damaged.
const VORNString kParameterObjectBase = "UGS::SO_parms";
const VORNString kOldParameterObjectBase = "SO_parms";

bool IsParameterObjectBase(const VORNString& name) {
  return name == kParameterObjectBase || name == kOldParameterObjectBase;
}

bool IsParameterObjectClass(const RecordCursor& in, int classId) {
  int id = classId;
  for (int depth = 0; depth < RecordCursor::kMaxDepth && IsValidClassId(in, id); ++depth) {
    // The name is compared where the catalog holds it, not copied.
    const VORNString* held = in.catalog()->HeldClassName(id);
    if (held ? IsParameterObjectBase(*held) : IsParameterObjectBase(ClassNameOfId(in, id))) return true;
    id = in.catalog()->ParentClassId(id);
  }
  return false;
}

// The layouts of the objects that made a line, arc, conic or B-curve.
enum class CurveParms : std::uint8_t {
  Unlisted,           // a parameter object that no row lists: stepped over
  NoParameterObject,  // a class of another kind: the record is damaged
  TwoPoints,
  TwoPlanes,
  DatumAxis,
  Extract,
  SL,
  Thread,
  Edge,
  OnObject,
};

// The rows are compared in order. The object of an annotation line is read by the datum-axis layout only when the
// entity is construction geometry; otherwise its class goes on to the rows after.
std::vector<LayoutsByClass<CurveParms>::Row> CurveParmsRows(bool construction) {
  std::vector<LayoutsByClass<CurveParms>::Row> rows{{Kind::LineTwoPointsParms, CurveParms::TwoPoints},
                                                    {Kind::SXE_parms, CurveParms::TwoPoints},
                                                    {Kind::LineTwoPlaneParms, CurveParms::TwoPlanes},
                                                    {Kind::LineDatumAxisParms, CurveParms::DatumAxis}};
  if (construction) {
    rows.insert(rows.end(), {{Kind::AnnotLineOnDimensionLeader, CurveParms::DatumAxis},
                             {Kind::AnnotLineOnLeaderStub, CurveParms::DatumAxis},
                             {Kind::AnnotLineOnDimLeaderStub, CurveParms::DatumAxis}});
  }
  rows.insert(rows.end(), {{Kind::CurveExtractParms, CurveParms::Extract},
                           {Kind::SL_parms, CurveParms::SL},
                           {Kind::ANN_THD_sxe_parms, CurveParms::Thread},
                           {Kind::LINE_hotedge_parms, CurveParms::Edge},
                           {Kind::LINE_constedge_parms, CurveParms::Edge},
                           {Kind::LineOnObject, CurveParms::OnObject},
                           {Kind::CurveOnObject, CurveParms::OnObject},
                           {Kind::ArcOnObject, CurveParms::OnObject},
                           {Kind::LineOnAnnotationText, CurveParms::OnObject},
                           {Kind::AnnotLineOnDimExtensionLine, CurveParms::OnObject}});
  return rows;
}

// A class the rows do not list is a parameter object stepped over, or no parameter object at all.
template <class Parms>
Parms UnlistedParms(const RecordCursor& in, int classId) {
  return IsParameterObjectClass(in, classId) ? Parms::Unlisted : Parms::NoParameterObject;
}

const LayoutsByClass<CurveParms> kCurveParms{ClassQuestion::CurveParameters, CurveParmsRows(false),
                                             CurveParms::Unlisted, UnlistedParms<CurveParms>};
const LayoutsByClass<CurveParms> kConstructionCurveParms{
    ClassQuestion::ConstructionCurveParameters, CurveParmsRows(true), CurveParms::Unlisted, UnlistedParms<CurveParms>};

void AddLinks(VORNUgDrawingEntity& entity, std::initializer_list<int> links) {
  for (const int link : links) {
    if (link > -1) entity.AddToPMILinks(link);
  }
}

}  // namespace

void ReadPMILinks(RecordCursor& in, VORNUgDrawingEntity& entity, int classId) {
  int link1 = -1;
  int link2 = -1;
  const auto link = [&in] { return in.link(true).index(); };
  const auto flagOrInt = [&in] { in.version() < 28 ? in.skip(Char) : in.skip(Int); };
  const LayoutsByClass<CurveParms>& layouts = entity.GetConstructionGeomFlag() ? kConstructionCurveParms : kCurveParms;
  switch (layouts.Of(in, classId)) {
    case CurveParms::TwoPoints:
      flagOrInt();
      in.skip(Int);
      link1 = link();
      link2 = link();
      break;
    case CurveParms::TwoPlanes:
      in.skip(Char);
      link1 = link();
      break;
    case CurveParms::DatumAxis:
    case CurveParms::OnObject:
      in.skip(Int, Int);
      link1 = link();
      break;
    case CurveParms::Extract:
      in.skip(Int, Int, Double);
      link1 = in.link(false).index();
      link2 = link();
      in.skip(Char);
      break;
    case CurveParms::SL:
      flagOrInt();
      in.skip(Int);
      link1 = link();
      in.skip(Int);
      link2 = link();
      in.skip(3 * Int);
      break;
    case CurveParms::Thread:
      in.skip(Int, Int);
      link1 = link();
      in.skip(4 * Int, Char);
      break;
    case CurveParms::Edge:
      in.skip(Int, Int);
      link1 = link();
      in.skip(7 * Int);
      break;
    case CurveParms::Unlisted: return;
    case CurveParms::NoParameterObject: ReportFileAssertion("geometry/VORNUgDrawingEntity"); return;
  }
  AddLinks(entity, {link1, link2});
}

namespace {

// The layouts of the objects that made a point.
enum class PointParms : std::uint8_t {
  Unlisted,           // a parameter object that no row lists: stepped over
  NoParameterObject,  // a class of another kind: the record is damaged
  OnSurface,
  OnCurve,
  ExtractOrOffset,
  OffsetCharHeight,
  RelativeToGeometry,
  TextAligned,
  OnAnnotation,
  CentreOfConic,
  OnObject,
  TangentToObject,
};

const LayoutsByClass<PointParms> kPointParms{ClassQuestion::PointParameters,
                                             {{Kind::POINT_on_surface_parms, PointParms::OnSurface},
                                              {Kind::POINT_on_curve_parms, PointParms::OnCurve},
                                              {Kind::POINT_extract_parms, PointParms::ExtractOrOffset},
                                              {Kind::POINT_offset_parms, PointParms::ExtractOrOffset},
                                              {Kind::LeaderOriginParms, PointParms::ExtractOrOffset},
                                              {Kind::ANN_ORIGIN_offset_cheight, PointParms::OffsetCharHeight},
                                              {Kind::ANN_ORIGIN_relative_to_geom, PointParms::RelativeToGeometry},
                                              {Kind::ANN_ORIGIN_text_aligned, PointParms::TextAligned},
                                              {Kind::AnnOriginStacked, PointParms::TextAligned},
                                              {Kind::POINT_on_annotation_parms, PointParms::OnAnnotation},
                                              {Kind::POINT_center_of_conic_parms, PointParms::CentreOfConic},
                                              {Kind::LineOnObject, PointParms::OnObject},
                                              {Kind::CurveOnObject, PointParms::OnObject},
                                              {Kind::ArcOnObject, PointParms::OnObject},
                                              {Kind::Annot_Point_Tangent_To_Object_Parms, PointParms::TangentToObject}},
                                             PointParms::Unlisted, UnlistedParms<PointParms>};

}  // namespace

void ReadPointPMILinks(RecordCursor& in, VORNUgDrawingEntity& entity, int classId) {
  int l[5] = {-1, -1, -1, -1, -1};
  const auto link = [&in] { return in.link(true).index(); };
  const auto flag = [&in] { in.skip(before(27)(Char)); };
  switch (kPointParms.Of(in, classId)) {
    case PointParms::OnSurface:
      flag();
      in.skip(Int, 6 * Double);
      if (in.version() >= 33 && in.u8() == 4) {
        const int n = in.bounded(in.i32());
        for (int i = 0; i < n; ++i) in.u8();
      }
      l[1] = in.link(false).index();
      l[2] = link();
      l[3] = link();
      break;
    case PointParms::OnCurve:
      in.skip(Int);
      flag();
      in.skip(4 * Double);
      if (in.version() >= 38) {
        in.skip(Double);
      } else if (in.version() >= 29 && in.version() <= 32) {
        in.skip(Short);
      }
      l[1] = link();
      break;
    case PointParms::ExtractOrOffset:
      in.skip(Int);
      flag();
      l[1] = in.link(false).index();
      l[2] = link();
      break;
    case PointParms::OffsetCharHeight:
      in.skip(Int);
      flag();
      in.skip(2 * Double);
      l[1] = link();
      break;
    case PointParms::RelativeToGeometry:
      in.skip(Int);
      flag();
      in.skip(3 * Double);
      l[1] = link();
      break;
    case PointParms::TextAligned:
      l[0] = link();
      flag();
      l[1] = link();
      break;
    case PointParms::OnAnnotation:
      l[0] = link();
      flag();
      for (int i = 1; i < 5; ++i) l[i] = link();
      break;
    case PointParms::CentreOfConic:
      in.skip(Int);
      flag();
      l[1] = link();
      break;
    case PointParms::OnObject:
      in.skip(Int, Int);
      l[0] = link();
      l[1] = link();
      break;
    case PointParms::TangentToObject:
      in.skip(Int, Double);
      l[0] = link();
      break;
    case PointParms::Unlisted: return;
    case PointParms::NoParameterObject: ReportFileAssertion("geometry/VORNUgFreePoint"); return;
  }
  AddLinks(entity, {l[0], l[1], l[2], l[3], l[4]});
}

}  // namespace vornug

VORNResult VORNUgDrawingEntity::IsConstructGeomAndToSkip(vornug::RecordCursor& in, bool& construct, bool& skip) {
  const vornug::Classification c = vornug::ReadClassification(in);
  construct = c.construct;
  skip = c.skip && GetEntityType() == VORNUG_ENTITY_CSYSTEM;
  return kVORNSuccess;
}
