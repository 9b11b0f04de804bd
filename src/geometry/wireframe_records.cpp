// The restores of the wireframe records: points, lines, arcs, conics, B-curves, coordinate systems, datum axes and
// datum planes. Each reads its record flat, in file order, through the cursor of its object.

#include <cmath>
#include <span>
#include <utility>

#include "attributes/record_head.h"
#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "geometry/wireframe_head.h"
#include "reader/filing_context.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/wireframe.h"

using namespace vornug;

namespace {

constexpr int kFirstLayer = 1;
constexpr int kLastLayer = 256;
// Area codes of a B-curve's knots and control points.
constexpr std::uint32_t kKnotArea = 0x0C043580;
constexpr std::uint32_t kVertexArea = 0x0C1035C0;
// The form of a closed B-curve.
constexpr int kClosedForm = 7;
// Coordinate systems whose origins differ by no more than this, in metres, in each coordinate coincide.
constexpr double kOriginCoincidence = 0.0001;
// The values of a conic's double record area.
constexpr std::size_t kConicValues = 13;

// The class names the entities are made under are their kinds' first names ("POINT", "LINE", ...), which an
// unrecognised version bears. The class-name table keeps them for the life of the process, so an entity refers to its
// name rather than keeping a copy. No kind is named "CONIC": that name is made once here.
constexpr int kFirstNames = -1;
const VORNString& kPointClass = ClassNameOf(Kind::Point, kFirstNames);
const VORNString& kLineClass = ClassNameOf(Kind::Line, kFirstNames);
const VORNString& kArcClass = ClassNameOf(Kind::Arc, kFirstNames);
const VORNString kConicClass = "CONIC";
const VORNString& kBCurveClass = ClassNameOf(Kind::BCurve, kFirstNames);
const VORNString& kCSystemClass = ClassNameOf(Kind::Csystem, kFirstNames);
const VORNString& kDAxisClass = ClassNameOf(Kind::DAxis, kFirstNames);
const VORNString& kDPlaneClass = ClassNameOf(Kind::DPlane, kFirstNames);
// The feature record of an axis that belongs to a datum coordinate system, and the name of a deleted datum plane.
const VORNString kDatumCsysFeature = "DATUM_CSYS";
const VORNString kDeletedName = "VORN_DELETE";

VORNPoint3D ReadPoint(RecordCursor& in) {
  double xyz[3];
  in.f64s(xyz);
  return {xyz[0], xyz[1], xyz[2]};
}

void TakeScale(FilingContext& context, VORNUgDrawingEntity& entity) {
  double factor = context.ScaleFactor();
  entity.SetScale(factor);
}

// The header of points, lines, arcs and datum planes: the entity keeps the links of its attributes, its view and
// its revision (only a datum plane its record areas too); the attributes' name, when one is asked for and there is
// one, is made into `name`.
void ReadShortHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& entity, bool keepAreas,
                   std::unique_ptr<VORNString>* name = nullptr) {
  BlockWalkSetup setup;
  setup.position = in.object();
  setup.entity = keepAreas ? &entity : nullptr;
  setup.forTransformationsAndSolids = true;
  setup.nameWanted = name != nullptr;
  RecordHead found = ReadShortHeadAndBlocks(in, context.HeadTables(), setup);
  entity.GetAttribLinks() = std::move(found.links);
  entity.SetViewObjectId(found.view);
  entity.SetRevision(found.revision);
  if (name && !found.name.IsEmpty()) *name = std::make_unique<VORNString>(std::move(found.name));
}

// A link read from the file (already absolute) names a matrix record.
bool TakeMatrix(const GeometryTables& tables, int link, VORNUgDrawingEntity& entity) {
  VORNAffine3D frame;
  if (!tables.GetAffineMatrix(link, frame)) return false;
  entity.SetTransformation(frame);
  return true;
}

bool AllFinite(std::span<const double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Finite knots, never decreasing, whose domain (from knot `degree` to knot `n`) is not empty.
bool KnotsMakeADomain(const VORNDynamicArray<double>& knots, std::size_t degree, std::size_t n) {
  for (std::size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i])) return false;
    if (i > 0 && knots[i] < knots[i - 1]) return false;
  }
  return knots[degree] < knots[n];
}

}  // namespace

// Points.

VORNUgFreePoint::VORNUgFreePoint(FilingContext& context, RecordCursor& in)
    : VORNUgDrawingEntity(kPointClass, VORNUG_ENTITY_POINT) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNResult VORNUgFreePoint::RestoreFrom(FilingContext& context, RecordCursor& in) {
  TakeScale(context, *this);
  // The point keeps its links: they name its reference sets, which are known only once the matrices are read.
  ReadShortHead(context, in, *this, false, &vertexName_);
  const Classification kind = ReadClassification(in);
  const int layer = ReadAndApplyDisplayData(in, context, *this);
  if (in.version() >= 35) {
    in.skip(Short, Int);
  } else if (in.version() >= 31) {
    in.skip(Int);
  }
  SetData(ReadPoint(in));
  // A point takes its record-manager id whether or not its position is a valid link.
  SetEntityId(context.RmObjectId(GetEntityPosition()));
  if (!ApplyConstructionRule(*this, kind.construct, layer)) return kVORNSuccess;
  const int classId = ReadTrailingHead(in, TrailLayout::Point);
  if (classId != -1) ReadPointPMILinks(in, *this, classId);
  return kVORNSuccess;
}

// Lines.

VORNUgLine::VORNUgLine(FilingContext& context, RecordCursor& in) : VORNUgDrawingEntity(kLineClass, VORNUG_ENTITY_LINE) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNUgLine::~VORNUgLine() = default;

VORNResult VORNUgLine::RestoreFrom(FilingContext& context, RecordCursor& in) {
  TakeScale(context, *this);
  ReadShortHead(context, in, *this, false);
  const Classification kind = ReadClassification(in);
  const int layer = ReadAndApplyStandardData(in, context, *this);
  TakeFeatureRecordName(context, *this);
  const int v = in.version();
  if (v >= 35) {
    in.skip(Short);
    const int a = in.i32();
    in.skip(Int);
    if (a == 271) in.skip(Short);
  } else if (v >= 31) {
    const int a = in.i32();
    in.skip(Int);
    if (a == 271 && v >= 32) in.skip(Short);
  } else if (v >= 25) {
    const int a = in.i32();
    if (a != 0 && a != -1) {
      // The next Int is part of this block only when it is -1.
      const long before = in.offset();
      if (in.i32() != -1) in.seek(before);
    }
  }
  // The two points are one run of six Doubles.
  double ends[6];
  in.f64s(ends);
  start_ = {ends[0], ends[1], ends[2]};
  end_ = {ends[3], ends[4], ends[5]};
  // A degenerate line (or one of no finite length) is not taken.
  const double length = (end_ - start_).Length();
  if (!std::isfinite(length) || Gk_Func::lesseq(length, 0.0, Gk_Def::FuzzReal)) return kVORNFailure;
  TakeReferenceSets(context, *this, GetAttribLinks());
  if (!ApplyConstructionRule(*this, kind.construct, layer)) return kVORNSuccess;
  const int classId = ReadTrailingHead(in, TrailLayout::Standard);
  if (classId != -1) ReadPMILinks(in, *this, classId);
  return kVORNSuccess;
}

// Arcs.

VORNUgArc::VORNUgArc(FilingContext& context, RecordCursor& in, const GeometryTables& tables)
    : VORNUgDrawingEntity(kArcClass, VORNUG_ENTITY_ARC) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in, tables) != kVORNSuccess) SetValid(false);
}

VORNUgArc::~VORNUgArc() = default;

VORNResult VORNUgArc::RestoreFrom(FilingContext& context, RecordCursor& in, const GeometryTables& tables) {
  TakeScale(context, *this);
  ReadShortHead(context, in, *this, false);
  const Classification kind = ReadClassification(in);
  const int layer = ReadAndApplyStandardData(in, context, *this);
  TakeFeatureRecordName(context, *this);
  const int v = in.version();
  if (v >= 35) {
    in.skip(Short, Int);
  } else if (v >= 25) {
    in.skip(Int);
  }
  in.skip(from(31)(Int));
  // The centre, the radius and the two angles are one run of six Doubles.
  double d[6];
  in.f64s(d);
  centre_ = {d[0], d[1], d[2]};
  radius_ = d[3];
  SetStartParam(d[4]);
  SetEndParam(d[5]);
  if (!AllFinite(d) || !(radius_ > 0.0)) return kVORNFailure;
  TakeMatrix(tables, in.link(true).index(), *this);
  TakeReferenceSets(context, *this, GetAttribLinks());
  ApplyConstructionRule(*this, kind.construct, layer);
  const int classId = ReadTrailingHead(in, TrailLayout::Standard);
  if (classId != -1) ReadPMILinks(in, *this, classId);
  return kVORNSuccess;
}

// Conics.

VORNUgConic::VORNUgConic(FilingContext& context, RecordCursor& in, const GeometryTables& tables,
                         VORNUG_ENTITY_TYPE type)
    : VORNUgDrawingEntity(kConicClass, type) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in, tables) != kVORNSuccess) SetValid(false);
}

VORNUgConic::~VORNUgConic() = default;

VORNResult VORNUgConic::RestoreFrom(FilingContext& context, RecordCursor& in, const GeometryTables& tables) {
  TakeScale(context, *this);
  WireframeAreas& areas = ReusedWireframeAreas();
  if (!ReadWireframeAreas(in, context, areas, {.source = "geometry/VORNUgConic", .owner = this})) return kVORNFailure;
  const Classification kind = ReadClassification(in);
  // The last double area visited holds the conic; one of fewer than 13 values, or of values that are not finite,
  // makes none.
  if (areas.doubles().empty()) return kVORNFailure;
  const VORNDynamicArray<double>& d = areas.doubles().back().values;
  if (d.size() < kConicValues || !AllFinite(d)) return kVORNFailure;
  SetStartParam(d[0]);
  SetEndParam(d[1]);
  startPoint_ = {d[3], d[4], d[2]};
  endPoint_ = {d[5], d[6], d[2]};
  centre_ = {d[7], d[8], d[2]};
  valueA_ = d[9];
  valueB_ = d[10];
  rotationSin_ = d[11];
  rotationCos_ = d[12];
  TakeReferenceSets(context, *this, areas.links);
  // Links are absolute once read, so the first one that names a matrix record is the frame.
  for (const int link : areas.links) {
    if (TakeMatrix(tables, link, *this)) break;
  }
  const int layer = ReadAndApplyStandardData(in, context, *this);
  if (!areas.firstLabel.IsEmpty()) SetAttribName(areas.firstLabel);
  TakeFeatureRecordName(context, *this);
  if (!ApplyConstructionRule(*this, kind.construct, layer)) return kVORNSuccess;
  const int classId = ReadTrailingHead(in, TrailLayout::Conic);
  if (classId != -1) ReadPMILinks(in, *this, classId);
  return kVORNSuccess;
}

// B-curves.

VORNUgBCurve::VORNUgBCurve(FilingContext& context, RecordCursor& in)
    : VORNUgDrawingEntity(kBCurveClass, VORNUG_ENTITY_BCURVE) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNUgBCurve::VORNUgBCurve(int degree, std::vector<double> knots, std::vector<double> vertices, bool closed)
    : VORNUgDrawingEntity(kBCurveClass, VORNUG_ENTITY_BCURVE),
      closed_(closed),
      degree_(degree),
      knots_(std::move(knots)),
      vertices_(std::move(vertices)) {
  if (!knots_.empty()) {
    SetStartParam(knots_.front());
    SetEndParam(knots_.back());
  }
}

VORNUgBCurve::~VORNUgBCurve() = default;

VORNResult VORNUgBCurve::RestoreFrom(FilingContext& context, RecordCursor& in) {
  TakeScale(context, *this);
  WireframeAreas& areas = ReusedWireframeAreas();
  if (!ReadWireframeAreas(in, context, areas, {.oneWayFlinks = true, .source = "geometry/VORNUgBCurve", .owner = this})) return kVORNFailure;
  bool haveKnots = false;
  bool haveVertices = false;
  for (WireframeAreas::Doubles& area : areas.doubles()) {
    if (area.code == kKnotArea && !haveKnots) {
      knots_ = std::move(area.values);
      haveKnots = true;
    } else if (area.code == kVertexArea && !haveVertices) {
      vertices_ = std::move(area.values);
      haveVertices = true;
    }
  }
  // The int area holds three values: the second is the order, the third the form.
  const bool shapeKnown = areas.hasInts && areas.ints.size() == 3;
  if (shapeKnown) {
    degree_ = areas.ints[1] - 1;
    closed_ = areas.ints[2] == kClosedForm;
  }
  const Classification kind = ReadClassification(in);
  const int layer = ReadAndApplyStandardData(in, context, *this);
  if (!areas.firstLabel.IsEmpty()) SetAttribName(areas.firstLabel);
  TakeFeatureRecordName(context, *this);

  // A curve is taken only when its data make one: degree 1 to points - 1, points + degree + 1 finite knots,
  // non-decreasing over a non-empty domain, four finite doubles per point and finite positive weights.
  const std::size_t n = vertices_.size() / 4;
  if (!shapeKnown || vertices_.size() % 4 != 0 || degree_ < 1 || static_cast<std::size_t>(degree_) + 1 > n ||
      knots_.size() != n + static_cast<std::size_t>(degree_) + 1) {
    return kVORNFailure;
  }
  // The points are kept as they are read, divided by their weights in place.
  for (std::size_t i = 0; i < n; ++i) {
    double* v = &vertices_[4 * i];
    const double w = v[3];
    if (!std::isfinite(w) || !(w > 0.0)) return kVORNFailure;
    if (w != 1.0) {
      for (int c = 0; c < 3; ++c) v[c] /= w;
    }
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return kVORNFailure;
  }
  if (!KnotsMakeADomain(knots_, static_cast<std::size_t>(degree_), n)) return kVORNFailure;
  if (degree_ == 1 && n == 2) {
    const VORNPoint3D first{vertices_[0], vertices_[1], vertices_[2]};
    const VORNPoint3D second{vertices_[4], vertices_[5], vertices_[6]};
    if (Gk_Func::lesseq((second - first).Length(), 0.0, Gk_Def::FuzzReal)) return kVORNFailure;
  }
  SetStartParam(knots_.front());
  SetEndParam(knots_.back());
  TakeReferenceSets(context, *this, areas.links);
  ApplyConstructionRule(*this, kind.construct, layer);
  const int v = in.version();
  if (v >= 36) {
    in.skip(Short, Int, Int);
  } else if (v == 35) {
    in.skip(3 * Int);
  } else if (v >= 31) {
    in.skip(2 * Int);
  } else {
    in.skip(Int);
  }
  const int classId = ReadTrailingHead(in, TrailLayout::Standard);
  if (classId != -1) ReadPMILinks(in, *this, classId);
  return kVORNSuccess;
}

// Coordinate systems.

VORNUgCSystem::VORNUgCSystem(FilingContext& context, RecordCursor& in, const GeometryTables& tables)
    : VORNUgDrawingEntity(kCSystemClass, VORNUG_ENTITY_CSYSTEM) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in, tables) != kVORNSuccess) SetValid(false);
}

VORNUgCSystem::~VORNUgCSystem() = default;

VORNResult VORNUgCSystem::RestoreFrom(FilingContext& context, RecordCursor& in, const GeometryTables& tables) {
  WireframeAreas& areas = ReusedWireframeAreas();
  if (!ReadWireframeAreas(in, context, areas, {.strings = true, .source = "geometry/VORNUgCSystem", .owner = this})) return kVORNFailure;
  // The last double area of at least three values is the origin, in file units.
  for (const WireframeAreas::Doubles& area : areas.doubles()) {
    if (area.values.size() >= 3) origin_ = {area.values[0], area.values[1], area.values[2]};
  }
  // The last one-link area that names a matrix record is the frame; without one there is none (not object 0).
  int matrix = -1;
  for (const int link : areas.oneLinks) {
    if (in.linkTo(link).is(Kind::Matrix)) matrix = link;
  }
  if (!areas.lastLabel.IsEmpty()) SetAttribName(areas.lastLabel);
  SetEntityId(context.RmObjectId(GetEntityPosition()));
  TakeFeatureRecordName(context, *this);
  const Classification kind = ReadClassification(in);
  global_ = kind.skip;
  const int layer = ReadAndApplyDisplayData(in, context, *this);
  if (kind.construct || layer > kLastLayer) return kVORNFailure;
  if (!tables.GetAffineMatrix(matrix, orientation_)) return kVORNFailure;
  const double factor = context.ScaleFactor();
  if (!(factor > 0.0) || !origin_.IsFinite()) return kVORNFailure;
  origin_ = VORNMorph3D(1.0 / factor).Apply(origin_);
  VORNDynamicArray<int> listed;
  for (const int link : areas.links) {
    bool fromOneLink = false;
    for (const int one : areas.oneLinks) fromOneLink = fromOneLink || one == link;
    if (!fromOneLink) listed.push_back(link);
  }
  TakeReferenceSets(context, *this, listed);
  return kVORNSuccess;
}

VORNResult VORNUgCSystem::GetMorph(VORNMorph3D& morph) const {
  morph = VORNMorph3D(orientation_, origin_, 1.0);
  return kVORNSuccess;
}

bool VORNUgCSystem::IsGlobalCSystem() const {
  VORNMorph3D morph;
  GetMorph(morph);
  return morph.IsIdentity();
}

bool VORNUgCSystem::CheckOriginCoincidenceOf(const VORNUgCSystem* other) const {
  if (!other) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(origin_[i] - other->origin_[i]) > kOriginCoincidence) return false;
  }
  return true;
}

// Datum axes.

VORNUgDAxis::VORNUgDAxis(FilingContext& context, RecordCursor& in)
    : VORNUgDrawingEntity(kDAxisClass, VORNUG_ENTITY_DATUM_AXIS) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) {
    SetValid(false);
    SetToBeTranslatedFlag(false);
  }
}

VORNUgDAxis::~VORNUgDAxis() = default;

VORNResult VORNUgDAxis::RestoreFrom(FilingContext& context, RecordCursor& in) {
  WireframeAreas& areas = ReusedWireframeAreas();
  if (!ReadWireframeAreas(in, context, areas, {.doublesOnly = true, .source = "geometry/VORNUgDAxis", .owner = this})) {
    return kVORNFailure;
  }
  bool found = false;
  for (const WireframeAreas::Doubles& area : areas.doubles()) {
    if (area.values.size() != 6) continue;
    first_ = {area.values[0], area.values[1], area.values[2]};
    second_ = {area.values[3], area.values[4], area.values[5]};
    found = true;
  }
  in.skip(UInt, Int);
  ReadAndApplyDisplayData(in, context, *this);
  SetEntityId(context.RmObjectId(GetEntityPosition()));
  // Only an axis that a feature record names, and not one of a datum coordinate system, is taken.
  const auto record = context.FeatureRecordFor(GetEntityId());
  if (!record || record->className == kDatumCsysFeature) return kVORNFailure;
  if (!found || !first_.IsFinite() || !second_.IsFinite()) return kVORNFailure;
  if (!record->name.IsEmpty()) SetAttribName(record->name);
  return kVORNSuccess;
}

// Datum planes.

VORNUgDPlane::VORNUgDPlane(FilingContext& context, RecordCursor& in)
    : VORNUgDrawingEntity(kDPlaneClass, VORNUG_ENTITY_DATUM_PLANE), version_(in.version()) {
  SetEntityPosition(in.object());
  if (RestoreFrom(context, in) != kVORNSuccess) SetValid(false);
}

VORNResult VORNUgDPlane::RestoreFrom(FilingContext& context, RecordCursor& in) {
  ReadShortHead(context, in, *this, true);
  const int rmId = context.RmObjectId(GetEntityPosition());
  if (!context.FeatureSectionReferences(rmId)) return kVORNFailure;
  if (const auto record = context.FeatureRecordFor(rmId)) {
    if (record->suppressed || record->name == kDeletedName) return kVORNFailure;
    if (!record->name.IsEmpty()) SetAttribName(record->name);
  }
  if (const double factor = context.ScaleFactor(); factor > 0.0) planeScale_ = 1.0 / factor;
  in.skip(4 * Short);
  const int layer = ReadAndApplyStandardData(in, context, *this);
  if (layer < kFirstLayer || layer > kLastLayer) return kVORNFailure;
  TakeReferenceSets(context, *this, GetAttribLinks());
  in.skip(Double, Short, Char, Char);
  return kVORNSuccess;
}
