// The bodies over free points, curves and datum planes, and what the document offers of them and of the part's views,
// cameras and drawings: the lists, the index rules, the reader each getter asks, and the event of a reference point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assembly/assembly_tables.h"
#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "platform/document/brep_exporter.h"
#include "platform/document/converter.h"
#include "processer_fakes.h"
#include "support/part_builder.h"
#include "vornug/attributes/value_holders.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/file/version_specific.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/views.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;

// A point whose coordinates the test gives, as its record would.
class GivenPoint : public VORNUgFreePoint {
 public:
  // The coordinates go in as file units and are set during construction, so a GivenPoint has data
  // from the start. A plain VORNUgFreePoint has none until SetData is called, and the tests use
  // that difference.
  GivenPoint(VORNUgDataReader& reader, int position, const VORNPoint3D& at) : VORNUgFreePoint(reader, position) {
    SetData(at);
  }
};

// A document whose reference points and planes the test files, as the free-geometry pass would.
class FreeGeometryDocument : public VORNUgDocument {
 public:
  FreeGeometryDocument() : VORNUgDocument(true, false) {}
  // Both accessors return references to the base's own arrays, not copies. A push_back through
  // them is seen at once by the document's reference getters, without running
  // ProcessFreeGeometries.
  VORNDynamicArray<VORNUgBodyHandle>& Points() { return referencePoints_; }
  VORNDynamicArray<VORNUgDPlaneHandle>& Planes() { return referencePlanes_; }
};

// The name is the same for every kind, so whatever a body decides from such an entity must come
// from the type argument. The returned handle owns the new entity.
VORNUgDrawingEntityHandle Entity(VORNUG_ENTITY_TYPE type) {
  return VORNUgDrawingEntityHandle(new VORNUgDrawingEntity("ENTITY", type));
}

class FreeGeometryTest : public testing::Test {
 protected:
  // The options are static objects shared by the whole process. They must be initialized before a
  // test sets one or loads a part, and TearDown finalizes them, so option access belongs between
  // these two calls.
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override { VORNUgOption::Finalize(); }

  // Writes a compressed part of the given raw version and returns its path. Two calls with the
  // default name in one test use the same path, so pass another name when both files have to exist
  // together.
  std::filesystem::path Part(int raw, const std::string& name = "part.prt") {
    const auto path = dir_.Path() / name;
    PartBuilder().RawVersion(raw).Compressed(true).WriteTo(path);
    return path;
  }
  // A datum plane of a millimetre part whose double record areas hold the given values, in order.
  VORNUgDPlaneHandle Plane(VORNUgDataReader& reader, const std::vector<std::vector<double>>& areas,
                           const char* areaClass = nullptr) {
    // Each inner vector becomes its own area, added in list order, which is the order GetSurface
    // tries them. An empty list gives a datum plane with no area at all.
    VORNUgDPlaneHandle plane(new VORNUgDPlane(reader, 3));
    // Without areaClass, the areas take the class name that belongs to the reader's version, so
    // the reader must be opened on a real part. Another name makes areas that the plane does not
    // take as its own.
    const VORNString name =
        areaClass ? VORNString(areaClass) : VORNUGVersionSpecific::Instance()->GetDoubleRecordArea(reader.GetVersion());
    for (const auto& values : areas) {
      auto* area = new VORNUgReadUtilDoubleArray(name);
      for (const double v : values) area->AddToDoubleArray(v);
      plane->AddToUtilClasses(VORNUgReadUtilClassHandle(area));
    }
    return plane;
  }

  // A millimetre part with one solid body in section 7 (Parasolid identifier 1, layer 1), then a faceted body
  // (object 2, record-manager id 500) and a line (object 3) in the record-manager section.
  std::filesystem::path SolidPart() {
    PartBuilder part;
    part.RawVersion(65).Compressed(true);
    const test::Record body = test::Record()
                                  .Short(1).Short(0).UInt(0).Short(-1)
                                  .Short(0).Short(0).Short(0).Short(0)
                                  .UInt(0).Short(7).Short(1)
                                  .UInt(7).Int(1);
    test::ObjectSection& records = part.Section(test::kRecordManager);
    records.Class(ClassNameOf(Kind::Solidbody, 45).ToUtf8(), {body, test::Record().Int(0)});
    records.Class("UGS::Facet::JT::Body", {test::Record().Int(0).RmId(500)});
    records.Class("UGS::LINE", {test::Record().Int(0)});
    // The id must agree with the section number written in the solid-body record above, since the
    // body is tied to its section by that number. The tests later look this section up as 7.
    part.Generic({.id = 7, .parasolid = test::Bytes(8, 'p')});
    const auto path = dir_.Path() / "solid.prt";
    part.WriteTo(path);
    return path;
  }

  test::ScratchDirectory dir_;
};

// The kind of the entity decides which one of the predicates holds, except that a datum axis is
// both a wire body and a reference axis. A coordinate system has one wire edge but does not count
// as a wire body. A point without data and an empty handle both fall back to a wire body with no
// edges and no vertices.
TEST_F(FreeGeometryTest, WireBodiesByTheKindOfTheirEntity) {
  VORNUgDataReader reader;  // a millimetre part: the entity scale is 0.001
  const VORNUgDrawingEntityHandle point(new GivenPoint(reader, 4, VORNPoint3D(1000.0, -2000.0, 500.0)));
  point->SetEntityId(77);
  const struct {
    VORNUgDrawingEntityHandle entity;
    bool wire, wcs, axis, vertex;
    int edges, vertices;
  } cases[] = {
      {Entity(VORNUG_ENTITY_LINE), true, false, false, false, 1, 0},
      {Entity(VORNUG_ENTITY_CSYSTEM), false, true, false, false, 1, 0},
      {Entity(VORNUG_ENTITY_DATUM_AXIS), true, false, true, false, 1, 0},
      {point, false, false, false, true, 0, 1},
      // A point without coordinates has nothing to stand on.
      {VORNUgDrawingEntityHandle(new VORNUgFreePoint(reader, 5)), true, false, false, false, 0, 0},
      {VORNUgDrawingEntityHandle(), true, false, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    const VORNUgWireBody body(c.entity);
    // The value -2 stands in for an empty handle. It serves as a label in failure messages and
    // takes no part in the checks.
    const int type = c.entity ? c.entity->GetEntityType() : -2;
    EXPECT_EQ(body.IsWireBody(), c.wire) << type;
    EXPECT_EQ(body.IsWCSBody(), c.wcs) << type;
    EXPECT_EQ(body.IsRefAxis(), c.axis) << type;
    EXPECT_EQ(body.IsVertexBody(), c.vertex) << type;
    EXPECT_FALSE(body.IsSurfaceBody());
    EXPECT_EQ(body.GetNumberOfWireEdges(), c.edges) << type;
    EXPECT_EQ(body.GetNumberOfDotVertices(), c.vertices) << type;
  }

  const VORNUgWireBody body(point);
  VORNUgDrawingEntity* entity = nullptr;
  VORNUgVertex* vertex = nullptr;
  // The point has one dot vertex, so -1 and 1 lie just outside the valid range on either side. A
  // failed call must leave both output pointers as they were, hence the null checks that follow.
  for (const int outside : {-1, 1}) EXPECT_EQ(body.GetDotVertexEntitiesAt(outside, entity, vertex), kVORNFailure);
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(vertex, nullptr);
  ASSERT_EQ(body.GetDotVertexEntitiesAt(0, entity, vertex), kVORNSuccess);
  EXPECT_EQ(entity, point.Get());
  // The vertex is in metres: 1000 * 0.001 = 1.0, -2000 * 0.001 = -2.0 and 500 * 0.001 = 0.5.
  EXPECT_EQ(vertex->GetPoint(), VORNPoint3D(1.0, -2.0, 0.5));
  EXPECT_EQ(vertex->GetUgId(), 77);
  EXPECT_EQ(vertex->GetPersistentIdentifier(), point->GetPersistentIdentifier());
  // The entity keeps its file units; a second body over it stands at the same place.
  EXPECT_EQ(*dynamic_cast<const VORNUgFreePoint&>(*point).GetData(), VORNPoint3D(1000.0, -2000.0, 500.0));
  VORNUgVertex* again = nullptr;
  // This catches scaling done in place. If the first body had written metres back into the shared
  // point, the second would scale again and stand at (0.001, -0.002, 0.0005).
  const VORNUgWireBody second(point);
  second.GetDotVertexEntitiesAt(0, entity, again);
  EXPECT_EQ(again->GetPoint(), vertex->GetPoint());

  const VORNUgDrawingEntityHandle line = Entity(VORNUG_ENTITY_LINE);
  // Showing needs both conditions: a visible layer and a blanked status that does not hide the
  // entity. Status 4 below hides the line although its layer stays visible. A body without an
  // entity is not shown either.
  line->SetLayerVisibility(true);
  EXPECT_TRUE(VORNUgWireBody(line).GetShow());
  line->SetBlankedStatus(4);
  EXPECT_FALSE(VORNUgWireBody(line).GetShow());
  EXPECT_FALSE(VORNUgWireBody().GetShow());
  VORNUgEdge* edge = nullptr;
  // A line has one wire edge, so index 1 is the first one past the end, and the edge pointer must
  // stay null.
  EXPECT_EQ(VORNUgWireBody(line).GetWireEntitiesAt(1, entity, edge), kVORNFailure);
  EXPECT_EQ(edge, nullptr);
}

TEST_F(FreeGeometryTest, ADatumPlaneGivesThePlaneOfItsFirstUsableArea) {
  VORNUgDataReader reader(VORNFilePath(Part(65)), false);
  const struct {
    // An area holds the point in its first three values and the normal in the next three, and
    // needs at least seven values to be usable. The point is scaled to metres and the normal is
    // not: {1000, 2000, 3000, 0, 0, 1, 0} gives point (1, 2, 3) and normal (0, 0, 1).
    std::vector<std::vector<double>> areas;
    const char* areaClass;
    // When this is false, GetSurface must fail and also leave the surface handle invalid, and the
    // loop stops there because there is no geometry to compare.
    bool made;
    VORNPoint3D point, normal;
  } cases[] = {
      {{{1000, 2000, 3000, 0, 0, 1, 0}}, nullptr, true, {1, 2, 3}, {0, 0, 1}},
      // Six values are not enough, and a zero normal gives no plane: the next area serves.
      {{{1, 2, 3, 0, 0, 1}, {1, 2, 3, 0, 0, 0, 9}, {0, 0, 4000, 1, 0, 0, 9}}, nullptr, true, {0, 0, 4}, {1, 0, 0}},
      {{{1, 2, 3, 0, 0, 0, 9}}, nullptr, false, {}, {}},
      {{{1000, 2000, 3000, 0, 0, 1, 0}}, "RM_int_record_area", false, {}, {}},
      {{}, nullptr, false, {}, {}},
  };
  for (const auto& c : cases) {
    VORNUgDPlaneHandle plane = Plane(reader, c.areas, c.areaClass);
    Gk_Surface3Handle surface;
    EXPECT_EQ(plane->GetSurface(surface), c.made ? kVORNSuccess : kVORNFailure) << c.areas.size();
    ASSERT_EQ(surface.IsValid(), c.made);
    if (!c.made) continue;
    // The handle is of a general surface type, so the cast checks that the concrete class is
    // VORNUgSurface before its point and normal are read.
    const auto* made = dynamic_cast<const VORNUgSurface*>(surface->GetBaseSurface().Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPoint(), c.point);
    EXPECT_EQ(made->GetNormal(), c.normal);
    // The surface points back to the datum plane it was made from, which lets a caller holding
    // just the surface find the entity.
    EXPECT_EQ(made->GetDrawingEntity().Get(), plane.Get());
  }

  // The raw pointer is taken from a temporary handle that lives until the end of this statement,
  // so the new handle takes its share before the temporary lets go. This depends on handles to one
  // object sharing a single count.
  VORNUgDrawingEntityHandle plane(Plane(reader, {{0, 0, 0, 0, 1, 0, 0}}).Get());
  VORNUgSurfaceBody body(plane);
  EXPECT_TRUE(body.IsSurfaceBody());
  Gk_BaseSurface3Handle first, second;
  body.GetSurface(first);
  body.GetSurface(second);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Get(), second.Get());  // made once and kept
  VORNUgDrawingEntityHandle line = Entity(VORNUG_ENTITY_LINE);
  VORNUgSurfaceBody overLine(line);
  EXPECT_FALSE(overLine.IsSurfaceBody());
  // The handle starts out filled, so the test can tell a getter that leaves it alone from one that
  // clears it. A surface body over a line has no surface to give and must not touch the argument.
  Gk_BaseSurface3Handle untouched = first;
  overLine.GetSurface(untouched);
  EXPECT_EQ(untouched.Get(), first.Get());
}

TEST_F(FreeGeometryTest, FreeCurvesAndSurfacesOfTheDocument) {
  VORNUgDataReader reader(VORNFilePath(Part(65)), false);
  FreeGeometryDocument document;
  const VORNDynamicArray<VORNUgDrawingEntityHandle> curves{Entity(VORNUG_ENTITY_LINE), Entity(VORNUG_ENTITY_ARC)};
  // The index selects one curve of the array. With two curves, -1 and 2 are outside, and the call
  // must fail without adding a body, as the count of 0 below confirms.
  for (const int outside : {-1, 2}) EXPECT_EQ(document.AddFreeCurve(curves, outside), kVORNFailure);
  EXPECT_EQ(document.GetNumberOfSolids(), 0);
  // Index 1 adds a wire body for the arc alone. The rest of the array is not added, so the
  // document has one body and it refers to curves[1].
  EXPECT_EQ(document.AddFreeCurve(curves, 1), kVORNSuccess);
  ASSERT_EQ(document.GetNumberOfSolids(), 1);
  const auto* wire = dynamic_cast<const VORNUgWireBody*>(static_cast<VORNUgBody*>(document.GetSolidAt(0)));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetDrawingEntity().Get(), curves[1].Get());

  VORNUgDrawingEntityHandle plane(Plane(reader, {{0, 0, 0, 0, 0, 1, 0}}).Get());
  // This plane has no record area, so it can be wrapped in a surface body but cannot produce a
  // surface. It separates being counted from being able to deliver.
  VORNUgDrawingEntityHandle flat(Plane(reader, {}).Get());
  EXPECT_TRUE(document.AddBody(new VORNUgSurfaceBody(plane)));
  EXPECT_TRUE(document.AddBody(new VORNUgSurfaceBody(flat)));
  int count = 0;
  EXPECT_EQ(document.GetNoOfFreeSurfaces(count), kVORNSuccess);
  // The document now holds three bodies, a wire body and two surface bodies. Two are counted: the
  // wire body is left out and the plane without an area is still included.
  EXPECT_EQ(count, 2);
  Gk_BaseSurface3Handle surface;
  // The index runs over the surface bodies, not over all bodies. The wire body was added first,
  // yet index 0 gives the surface of the first datum plane.
  ASSERT_EQ(document.GetSurfaceAt(0, surface), kVORNSuccess);
  EXPECT_EQ(dynamic_cast<const VORNUgSurface&>(*surface).GetDrawingEntity().Get(), plane.Get());
  Gk_BaseSurface3Handle kept = surface;
  // Index 1 is within the count of 2 but belongs to the plane without an area, so it fails just
  // like the two indexes outside the range. Callers must check the result even for an index below
  // the count.
  for (const int i : {-1, 1, 2}) EXPECT_EQ(document.GetSurfaceAt(i, kept), kVORNFailure) << i;
  EXPECT_EQ(kept.Get(), surface.Get());
}

TEST_F(FreeGeometryTest, ReferencePlanesAndTheirSurfaceBodies) {
  VORNUgDataReader reader(VORNFilePath(Part(65)), false);
  FreeGeometryDocument document;
  // Starting at -1 shows that the call writes the count even when it fails: an empty list reports
  // failure and sets 0.
  int count = -1;
  EXPECT_EQ(document.GetNoOfReferencePlanes(count), kVORNFailure);
  EXPECT_EQ(count, 0);
  const VORNUgDPlaneHandle plane = Plane(reader, {});
  document.Planes().push_back(plane);
  // An empty handle still takes up an index. It is counted below, but asking for it fails, so a
  // loop over the count has to expect failures in the middle.
  document.Planes().push_back(VORNUgDPlaneHandle());
  EXPECT_EQ(document.GetNoOfReferencePlanes(count), kVORNSuccess);
  EXPECT_EQ(count, 2);

  VORNUgDPlane* found = nullptr;
  for (const int i : {-1, 1, 2}) EXPECT_EQ(document.GetReferencePlaneAt(i, found), kVORNFailure) << i;
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(document.GetReferencePlaneAt(0, found), kVORNSuccess);
  EXPECT_EQ(found, plane.Get());

  VORNUgBodyHandle body;
  for (const int i : {-1, 2}) EXPECT_EQ(document.GetAssemblySurfaceBody(i, body), kVORNFailure) << i;
  EXPECT_FALSE(body);
  // The plane has no record area, yet the surface body is made. This getter needs the plane itself
  // and not a surface computed from it.
  ASSERT_EQ(document.GetAssemblySurfaceBody(0, body), kVORNSuccess);
  ASSERT_TRUE(body->IsSurfaceBody());
  EXPECT_EQ(dynamic_cast<VORNUgSurfaceBody&>(*body).GetDrawingEntity().Get(), plane.Get());
  VORNUgBodyHandle other;
  document.GetAssemblySurfaceBody(0, other);
  // Both handles are alive at this point, so the second body cannot have reused the address of the
  // first, and comparing pointers is meaningful.
  EXPECT_NE(other.Get(), body.Get());  // a new body on every call
}

TEST_F(FreeGeometryTest, AReferencePointBecomesAWireBodyAndSaysSo) {
  VORNUgDataReader reader;
  FreeGeometryDocument document;
  VORNExportRepresentation brep;
  // The representation set here is the one the event's target identifier must carry, which the
  // last check of the test compares by address.
  document.SetExportRep(VORNRepType(VORNRepType::kBRep), &brep);
  const VORNUgDrawingEntityHandle point(new GivenPoint(reader, 2, VORNPoint3D(1, 2, 3)));
  const VORNUgBodyHandle pointBody(new VORNUgWireBody(point));
  // The order matters for the checks below: index 0 is a body over a line and index 1 a body over
  // a point. Both count as reference points, though the first one yields no body.
  document.Points().push_back(VORNUgBodyHandle(new VORNUgWireBody(Entity(VORNUG_ENTITY_LINE))));
  document.Points().push_back(pointBody);
  int count = -1;
  EXPECT_EQ(document.GetNoOfReferencePoints(count), kVORNSuccess);
  EXPECT_EQ(count, 2);

  struct Event {
    VORNIdentifier source, target;
  };
  std::vector<Event> events;
  // The listener writes into the local events vector by reference, so it has to be removed before
  // that vector goes out of scope. Removing it right after the last call also keeps later events
  // out of the count.
  const int listener = VORNEndProcessEntityEvent::AddListener(
      [&](VORNResult, const VORNIdentifier& source, const VORNIdentifier& target) {
        events.push_back({source, target});
      });
  VORNUgWireBodyHandle body;
  for (const int outside : {-1, 2}) EXPECT_EQ(document.GetReferencePointBodyAt(outside, body), kVORNFailure);
  // A curve body is no point: nothing is handed out or announced.
  EXPECT_EQ(document.GetReferencePointBodyAt(0, body), kVORNSuccess);
  EXPECT_FALSE(body);
  EXPECT_TRUE(events.empty());
  // The getter hands out the stored body rather than a new one, and fires exactly one event. Its
  // source is the point entity under the body and its target is the body itself.
  EXPECT_EQ(document.GetReferencePointBodyAt(1, body), kVORNSuccess);
  VORNEndProcessEntityEvent::RemoveListener(listener);
  EXPECT_EQ(body.Get(), pointBody.Get());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].source.GetEntity(), point.Get());
  EXPECT_STREQ(events[0].source.GetTypeName(), "VORNUgReadBaseEntity");
  EXPECT_EQ(events[0].target.GetEntity(), pointBody.Get());
  EXPECT_STREQ(events[0].target.GetTypeName(), "VORNUgBody");
  EXPECT_EQ(events[0].target.GetRepresentation(), &brep);
}

TEST_F(FreeGeometryTest, EachGetterAsksItsReader) {
  // This document has no reader. The getters with a result code must fail, the sheet list comes
  // back empty, and the component path must stay as the caller set it.
  FreeGeometryDocument bare;
  VORNHashMap<int, int> bodies;
  VORNDynamicArray<VORNUg_CameraHandle> cameras;
  VORNDynamicArray<VORNUg_ModelViewHandle> views;
  VORNDynamicArray<VORNUgVisualPMIEntityHandle> pmi;
  VORNHashMap<int, VORNUgAnnotationViewHandle> annotationViews;
  std::vector<VORNString> links;
  EXPECT_EQ(bare.GetBodiesIDForVisualization(bodies), kVORNFailure);
  EXPECT_EQ(bare.GetCameras(cameras), kVORNFailure);
  EXPECT_EQ(bare.GetModelViews("comp", views), kVORNFailure);
  EXPECT_EQ(bare.GetVisualPMIEntityList("", false, pmi, annotationViews), kVORNFailure);
  EXPECT_TRUE(bare.GetDrawingSheets().empty());
  EXPECT_EQ(bare.GetUGDrawingExternalLinks(links), kVORNFailure);
  VORNFilePath path(VORNString("kept.prt"));
  bare.GetComponentNameStoragePath(path);
  EXPECT_EQ(path, VORNFilePath(VORNString("kept.prt")));

  FreeGeometryDocument document;
  // The file handle has to be set before LoadHeader, and GetReader may be dereferenced here
  // because LoadHeader succeeded.
  document.SetFileHandle(VORNFileHandle(VORNFilePath(Part(65))));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  VORNUgDataReader& main = *document.GetReader();
  const VORNUg_CameraHandle camera(new VORNUg_Camera("UGS::Display::Camera"));
  const VORNUg_ModelViewHandle mainView(new VORNUg_ModelView("UGS::VIEW_base", main));
  main.Geometry().cameras.push_back(camera);
  main.Geometry().modelViews.push_back(mainView);
  main.Geometry().drawingSheets.push_back(VORNUgDrawingSheetHandle(new VORNUgDrawingSheet(main, 4, 40)));
  auto component = std::make_unique<VORNUgDataReader>();
  // The view is built on the component reader before ownership moves to the document. The move
  // changes the owner and not the reader's address, so the reference stays good.
  const VORNUg_ModelViewHandle componentView(new VORNUg_ModelView("UGS::VIEW_base", *component));
  component->Geometry().modelViews.push_back(componentView);
  document.UpdateMapOfComponentReaders("comp", std::move(component));

  EXPECT_EQ(document.GetBodiesIDForVisualization(bodies), kVORNSuccess);
  EXPECT_TRUE(bodies.IsEmpty());  // the part has no solid bodies
  EXPECT_EQ(document.GetCameras(cameras), kVORNSuccess);
  EXPECT_EQ(cameras, VORNDynamicArray<VORNUg_CameraHandle>{camera});
  const struct {
    const char* component;
    // The component name must match exactly, including case. "Comp", an unknown name and the empty
    // name all fall back to the views of the document's main reader instead of failing.
    VORNUg_ModelViewHandle view;
  } choices[] = {{"comp", componentView}, {"", mainView}, {"unknown", mainView}, {"Comp", mainView}};
  for (const auto& c : choices) {
    // The array is reused for every row, so it is emptied first and each comparison sees the views
    // of one call.
    views.clear();
    EXPECT_EQ(document.GetModelViews(c.component, views), kVORNSuccess) << c.component;
    EXPECT_EQ(views, VORNDynamicArray<VORNUg_ModelViewHandle>{c.view}) << c.component;
  }
  ASSERT_EQ(document.GetDrawingSheets().size(), 1u);
  EXPECT_EQ(document.GetDrawingSheets()[0]->GetEntityId(), 40);
  // Only a drawing names the part files it shows.
  EXPECT_EQ(document.GetUGDrawingExternalLinks(links), kVORNFailure);
}

TEST_F(FreeGeometryTest, FacetedBodiesOfSelectedSolidBodies) {
  FreeGeometryDocument document;
  document.SetFileHandle(VORNFileHandle(VORNFilePath(SolidPart())));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  VORNUgDataReader& reader = *document.GetReader();
  ASSERT_EQ(reader.GetSolidBodyArr().size(), 1u);
  const VORNUgReadSolidBodyHandle solid = reader.GetSolidBodyArr()[0];
  // Links to the faceted body, to a line and to no object: only the faceted body counts.
  for (const int link : {3, 2, 99}) solid->GetAttribLinks().push_back(link);
  reader.SwitchSection(VORNUgDataReader::kRecordManager);
  VORNUgPrtSectionInfo* seven = nullptr;
  ASSERT_TRUE(reader.FindSection(7, seven));

  const struct {
    bool selected;
    std::size_t pairs;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& c : cases) {
    // The same document and links serve both rows, and just the selection of section 7 changes.
    // The getter must therefore look at the selection on each call: a deselected section removes
    // its body's pair.
    seven->SelectForRestoration(c.selected);
    VORNHashMap<int, int> bodies;
    EXPECT_EQ(document.GetBodiesIDForVisualization(bodies), kVORNSuccess);
    EXPECT_EQ(bodies.Count(), c.pairs) << c.selected;
    int entity = 0;
    // The map runs from the record-manager id of the faceted body, 500, to the entity id of the
    // solid body that links to it. The object number 2 used in the link is not the key.
    EXPECT_EQ(bodies.Find(500, entity), c.selected);
    if (c.selected) {
      EXPECT_EQ(entity, solid->GetEntityId());
    }
  }
}

TEST_F(FreeGeometryTest, TheBorrowedReaderGivesTheComponentItsPath) {
  const auto path = Part(65, "bracket.prt");
  VORNUgDocument assembly(true, false);
  // The reader is filed under the component name, and the part below finds it by that same name.
  // The path it gets back is the one this reader was opened on.
  assembly.UpdateMapOfComponentReaders("bracket", std::make_unique<VORNUgDataReader>(VORNFilePath(path), true));
  VORNConverter assemblyContext;
  assemblyContext.SetInputDocument(&assembly);
  VORNConverter context;
  // The part reaches the assembly through a chain: its translation context, that context's
  // assembly context, and the input document of the latter, whose reader map holds "bracket".
  // Without any one of these links the lookup has nothing to search.
  context.SetAssemblyContext(&assemblyContext);
  VORNUgDocument part(true, false);
  part.SetTranslationContext(&context);
  part.SetComponentName("bracket");
  VORNFilePath found;
  part.GetComponentNameStoragePath(found);
  EXPECT_EQ(found, VORNFilePath(path));
}

TEST_F(FreeGeometryTest, TheEntityFilterOfFreeGeometry) {
  // Layers 1 to 256 are accepted, and 0 and 257 are refused even when visible. A layer that is not
  // visible matters when visibleOnly is set: layer 256 is refused with it and read without it. A
  // blanked entity is read just when hidden is set, as the two rows for layer 12 show.
  const struct {
    int layer;
    bool layerVisible, blanked, visibleOnly, hidden, read;
  } cases[] = {
      {1, true, false, false, false, true},    {0, true, false, false, true, false},
      {257, true, false, false, true, false},  {256, true, true, false, true, true},
      {256, false, true, true, true, false},   {256, false, false, false, false, true},
      {12, true, true, false, false, false},   {12, true, true, true, true, true},
  };
  FreeGeometryDocument document;
  for (const auto& c : cases) {
    VORNUgOption::ReadVisibleLayerOnly->SetValue(c.visibleOnly);
    VORNUgOption::_pTranslateHiddenEntities->SetValue(c.hidden);
    const VORNUgDrawingEntityHandle entity = Entity(VORNUG_ENTITY_LINE);
    entity->SetLayerNumber(static_cast<std::int16_t>(c.layer));
    entity->SetLayerVisibility(c.layerVisible);
    entity->SetBlankedStatus(c.blanked ? 4 : 0);
    EXPECT_EQ(document.IsEntityToRead(entity), c.read)
        << c.layer << c.layerVisible << c.blanked << c.visibleOnly << c.hidden;
  }
  VORNUgOption::ReadVisibleLayerOnly->SetValue(false);
  VORNUgOption::_pTranslateHiddenEntities->SetValue(false);
  // An empty handle is answered with false, so callers may pass one without checking first.
  EXPECT_FALSE(document.IsEntityToRead(VORNUgDrawingEntityHandle()));
}

TEST_F(FreeGeometryTest, AssemblyCutsTouchBodiesBySection) {
  VORNUgDataReader reader;
  // The map goes from section id to body id, while the cut's member set holds body ids. Asking by
  // section is thus a two-step lookup: 5 gives 42, which is a member, and 6 gives 43, which is
  // not.
  reader.Geometry().sectionBodyIds.Add(5, 42);
  reader.Geometry().sectionBodyIds.Add(6, 43);
  reader.Assembly().assemblyCutMembers.insert(42);
  EXPECT_TRUE(reader.IsAMemberOfAssemblyCut(5));
  EXPECT_FALSE(reader.IsAMemberOfAssemblyCut(6));
  EXPECT_FALSE(reader.IsAMemberOfAssemblyCut(42));  // a body id is no section id
  EXPECT_TRUE(reader.IsBodyAMemberOfAssemblyCut(42));
  EXPECT_FALSE(reader.IsBodyAMemberOfAssemblyCut(43));
}

// InstallFake is passed as a plain function and cannot capture anything, so the handler it
// installs has to be reachable at namespace scope.
std::shared_ptr<test::FakeHandler> g_handler;

long InstallFake(std::shared_ptr<VORNUgPSHandler>& handler) {
  handler = g_handler;
  return 0;
}

// The generic-part pass over a part with body sections 7, 8 and 9, each with one body, selected and shown on layer 1.
class GenericPartsTest : public FreeGeometryTest {
 protected:
  // The base set-up comes first so that the options exist. The fake then gets bodies b7, b8 and
  // b9, each in the section of the same number, which is why log lines read like b7@7.
  void SetUp() override {
    FreeGeometryTest::SetUp();
    g_handler = std::make_shared<test::FakeHandler>();
    for (const int id : {7, 8, 9}) {
      const std::string name = "b" + std::to_string(id);
      g_handler->Bodies(id, {name});
      g_handler->Body(name).section = id;
    }
  }
  // The handler is dropped so that it does not outlive its test, and the configuration name is
  // cleared while the options still exist, before the base class finalizes them.
  void TearDown() override {
    g_handler.reset();
    VORNUgOption::_configName->SetValue(VORNString());
    FreeGeometryTest::TearDown();
  }

  std::unique_ptr<VORNUgDocument> Loaded(int raw) { return test::LoadedWithThreeBodies(dir_.Path(), raw); }
  // Runs the whole pass and returns the first log line that begins with "handed", or an empty
  // string if there is none. The log is not cleared here, so a test that calls this repeatedly on
  // one handler must clear it between calls or it will get the earlier line again.
  static std::string Handed(VORNUgDocument& document) {
    auto& processer = document.GetUgProcesser();
    // The handler has to be installed before the entities are processed, since the returned line
    // is read from its log.
    processer->StartUgProcesser(InstallFake);
    processer->ProcessAllEntities(document);
    for (const std::string& line : g_handler->log) {
      if (line.rfind("handed", 0) == 0) return line;
    }
    return "";
  }
};

TEST_F(GenericPartsTest, ASectionThatAnAssemblyCutTouchesIsPassedOver) {
  auto document = Loaded(65);
  // Section 8 maps to body 42, and 42 is a member of the cut, so b8 is missing from the hand-over
  // while sections 7 and 9 pass.
  document->GetReader()->Geometry().sectionBodyIds.Add(8, 42);
  document->GetReader()->Assembly().assemblyCutMembers.insert(42);
  EXPECT_EQ(Handed(*document), "handed b7@7 b9@9");
}

TEST_F(GenericPartsTest, FreePointsOnTheRepSetKeepAnOldPartOnIt) {
  VORNUgOption::_configName->SetValue(VORNString("REP"));
  const struct {
    int raw;  // 40: version index 20, the last whose parts may use their "REP" set; 41: index 21
    bool point, construction;
    const char* handed;
  } cases[] = {
      {40, true, false, "handed b7@7"},
      {40, false, false, "handed b7@7 b8@8 b9@9"},  // "PART", which the part does not define: "None"
      {40, true, true, "handed b7@7 b8@8 b9@9"},
      {41, true, false, "handed b7@7 b8@8 b9@9"},
  };
  for (const auto& c : cases) {
    // Handed returns the first matching line, so without this every row after the first would be
    // compared with the first row's result.
    g_handler->log.clear();
    auto document = Loaded(c.raw);
    VORNUgDataReader& reader = *document->GetReader();
    reader.Assembly().referenceSetNameSet.insert(VORNString("REP"));
    VORNUgPrtSectionInfo* seven = nullptr;
    reader.FindSection(7, seven);
    // Section 7 alone belongs to "REP". If the part stays on that set, b7 is the one body handed
    // over, and if it does not, all three are, so the line shows which way the choice went.
    seven->AppendReferenceSetName("REP");
    if (c.point) {
      VORNUgFreePointHandle point(new GivenPoint(reader, 1, VORNPoint3D()));
      point->SetLayerNumber(1);
      // A construction point does not count as a point on the set. The third row has the same part
      // and names as the first, and this flag alone makes it hand over all three bodies.
      point->SetConstructionGeomFlag(c.construction);
      // One matching name among several is enough, and case does not matter here: "rep" matches
      // the configured "REP".
      point->SetReferenceSetName({VORNString("MODEL"), VORNString("rep")});
      reader.Geometry().freePoints.push_back(point);
    }
    EXPECT_EQ(Handed(*document), c.handed) << c.raw << c.point << c.construction;
  }
}

TEST_F(GenericPartsTest, AFreePointOrCurveAnnouncesTheFaceItsPmiLinkReaches) {
  for (const bool curve : {false, true}) {
    VORNUgOption::TranslateEntityIDs->SetValue(true);
    auto document = Loaded(65);
    VORNUgDataReader& reader = *document->GetReader();
    // The face's id 71 is repeated in the face record below, whose body id is 7. These values tie
    // the record in the part to face "fa" of body b7 in the handler.
    g_handler->Body("b7").faces = {{"fa", 71}};
    auto* face = new VORNUgReadSolidFaceEdge(5, VORNUG_ENTITY_FACE, 71, 35859);
    face->SetBodyId(7);
    // The raw pointer is kept as well, so the listener can check that the event's source is this
    // very record. The map key 5 is what the entity's second link refers to.
    reader.AddToPosUgEntityMap(5, face);
    const VORNUgDrawingEntityHandle entity =
        curve ? Entity(VORNUG_ENTITY_LINE) : VORNUgDrawingEntityHandle(new GivenPoint(reader, 1, VORNPoint3D()));
    entity->AddToPMILinks(99);  // no record: the next link decides
    entity->AddToPMILinks(5);
    // The returned line is ignored. The call is made for its effect, because the linker needs the
    // bodies to have been handed to the processer first.
    Handed(*document);
    // Filed after the hand-over, so that the line makes no wire body of its own.
    if (curve) {
      reader.Geometry().freeCurves.push_back(entity);
    } else {
      // The point gets a second handle of its own type. Both handles refer to one object, so the
      // links added above are seen through the reader's list too.
      reader.Geometry().freePoints.push_back(VORNUgFreePointHandle(dynamic_cast<VORNUgFreePoint*>(entity.Get())));
    }

    std::vector<std::string> events;
    const int listener = VORNEndProcessEntityEvent::AddListener(
        [&](VORNResult, const VORNIdentifier& source, const VORNIdentifier& target) {
          events.push_back(std::string(source.GetTypeName()) + " -> " + target.GetTypeName() + " " +
                           test::NameOf(target) + (source.GetEntity() == face ? " face" : ""));
        });
    VORNBRepExporter exporter(document.get());
    document->GetUgProcesser()->FireUgEntitiesToPsEntitiesInRepLinker(&exporter, reader);
    VORNEndProcessEntityEvent::RemoveListener(listener);
    // Exactly one event is expected, and its source is the face record, not the point or curve
    // that led to it. The dangling link 99 must neither stop the search nor produce an event.
    EXPECT_EQ(events, std::vector<std::string>{"VORNUgReadBaseEntity -> TagId fa face"}) << curve;
  }
}

TEST_F(FreeGeometryTest, CurvesOfDrawingViewsStayOnTheirSheets) {
  VORNUgDataReader reader(VORNFilePath(Part(65)), false);
  // Files a model view under the given position. The curves below refer to it by that number,
  // either as their own view id or among their links.
  const auto view = [&reader](int position, bool drawing) {
    auto* v = new VORNUg_ModelView(VORNString("UGS::VIEW_base"));
    v->SetIsDrawingView(drawing);
    reader.AddToPosUgEntityMap(position, v);
  };
  view(8, true);
  view(9, false);
  auto* other = new VORNUgDrawingEntity("LINE", VORNUG_ENTITY_LINE);
  reader.AddToPosUgEntityMap(10, other);  // no view: its id decides nothing
  // Adds one free curve on layer 1, so the layer does not exclude it. A view id of 0 means the
  // curve names no view, and then its links are searched.
  const auto line = [&reader](int viewId, std::vector<int> links, const char* name = "") {
    VORNUgDrawingEntityHandle e = Entity(VORNUG_ENTITY_LINE);
    e->SetLayerNumber(1);
    e->SetViewObjectId(viewId);
    e->GetAttribLinks() = VORNDynamicArray<int>(links.begin(), links.end());
    e->SetAttribName(name);
    reader.Geometry().freeCurves.push_back(e);
  };
  line(8, {});       // its view is a drawing view
  line(0, {10, 8});  // the first view among its links is
  line(9, {8});      // its own view decides: a modelling view
  // Object 10 exists but is a line. Since the curve has a view id of its own, its links are not
  // consulted, so link 8 to the drawing view does not exclude it and it becomes a body.
  line(10, {8});     // its own view id names no view
  line(0, {});
  line(0, {}, "Flat Pattern Export 2");  // never a body, sheets or not
  line(0, {}, "Flat Pattern");           // not the whole prefix: a body
  for (const bool sheets : {false, true}) {
    VORNUgOption::_pTranslate2DDrawingSheet->SetValue(sheets);
    // A new document for each pass keeps the counts separate, while the reader and its seven
    // curves are shared.
    FreeGeometryDocument document;
    VORNUgDataReader* main = &reader;
    document.ProcessFreeGeometries(main);
    // With sheets on, just the flat pattern export is left out: 7 - 1 = 6. With sheets off, the
    // two curves that belong to drawing view 8 drop out as well: 6 - 2 = 4.
    EXPECT_EQ(document.GetNumberOfSolids(), sheets ? 6 : 4) << sheets;
  }
  VORNUgOption::_pTranslate2DDrawingSheet->SetValue(false);
}

// A handler that writes down the scale it is given for a body's position.
class PositionHandler : public test::FakeHandler {
 public:
  // Returns fixed positions and records the scale, so a test can check the argument and also see
  // whether the handler was called at all. The two positions differ in every coordinate, which
  // shows which of them a result was built from.
  VORNResult GetPositionFromPSBody(VORNIdentifier&, double scale, double* const first, double* const second) override {
    scales.push_back(scale);
    std::copy(std::begin(kFirst), std::end(kFirst), first);
    std::copy(std::begin(kSecond), std::end(kSecond), second);
    return kVORNSuccess;
  }
  static constexpr double kFirst[3] = {7, 8, 9};
  static constexpr double kSecond[3] = {-7, -8, -9};
  std::vector<double> scales;
};

TEST_F(GenericPartsTest, ABodyPositionTakesTheReadersScaleFactor) {
  // The local pointer keeps the derived type, because scales cannot be reached through g_handler.
  // It replaces the fixture's handler and must do so before StartUgProcesser runs InstallFake.
  auto handler = std::make_shared<PositionHandler>();
  g_handler = handler;
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(VORNFilePath(SolidPart())));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  VORNUgDataReader& reader = *document.GetReader();
  ASSERT_EQ(reader.GetSolidBodyArr().size(), 1u);
  VORNUgProcesser& processer = *document.GetUgProcesser();
  processer.StartUgProcesser(InstallFake);

  double first[3] = {}, second[3] = {};
  VORNUgReadBaseEntityHandle none;
  // An empty entity succeeds and an entity that is no solid body fails. Neither may reach the
  // handler, as the empty scales list confirms.
  EXPECT_EQ(processer.GetPositionFromPSBody(&reader, none, first, second), kVORNSuccess);
  VORNUgReadBaseEntityHandle line(new VORNUgDrawingEntity("LINE", VORNUG_ENTITY_LINE));
  EXPECT_EQ(processer.GetPositionFromPSBody(&reader, line, first, second), kVORNFailure);
  EXPECT_TRUE(handler->scales.empty());
  VORNUgReadBaseEntityHandle body(reader.GetSolidBodyArr()[0].Get());
  EXPECT_EQ(processer.GetPositionFromPSBody(&reader, body, first, second), kVORNSuccess);
  // Without a reader the call still goes through to the handler, but there are no file units to
  // take a scale from, so 1.0 is passed.
  EXPECT_EQ(processer.GetPositionFromPSBody(nullptr, body, first, second), kVORNSuccess);
  // File units per metre, not their reciprocal; 1 without a reader.
  EXPECT_EQ(handler->scales, (std::vector<double>{1000.0, 1.0}));
}

TEST_F(GenericPartsTest, TheOrientationPointsOfADatumTarget) {
  using Element = VORNUgAnnotationDatumElement;
  auto handler = std::make_shared<PositionHandler>();
  g_handler = handler;
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(VORNFilePath(SolidPart())));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  VORNUgDataReader& reader = *document.GetReader();
  ASSERT_EQ(reader.GetSolidBodyArr().size(), 1u);
  const VORNUgReadBaseEntityHandle body(reader.GetSolidBodyArr()[0].Get());
  VORNUgProcesser& processer = *document.GetUgProcesser();
  double out1[3] = {}, out2[3] = {};
  // A missing element is a failure, unlike an element of unknown type, which succeeds with the
  // origin twice.
  EXPECT_EQ(processer.GetOrientPositions(nullptr, out1, out2), kVORNFailure);

  using Point = std::array<double, 3>;
  const struct {
    Element::DatumType type;
    // fromBody is the element's own request for the body's position, and handler says whether the
    // processer has one to ask. Both are needed: with fromBody but no handler, the rectangle falls
    // back to its own second point.
    bool fromBody, handler;
    Point first, second;
  } cases[] = {
      {Element::kLine, false, false, {1, 2, 3}, {4, 6, 3}},
      {Element::kPoint, false, false, {1, 2, 3}, {1, 2, 3}},
      {Element::kCylindricalArea, true, true, {1, 2, 3}, {1, 2, 3}},
      // No points of its own: the origin twice.
      {Element::kUnknown, false, false, {0, 0, 0}, {0, 0, 0}},
      // A rectangle gives its second point and that point mirrored through its first.
      {Element::kRectangularArea, false, false, {4, 6, 3}, {-2, -2, 3}},
      {Element::kRectangularArea, false, true, {4, 6, 3}, {-2, -2, 3}},
      // ... with the body's first position in place of the second point when the target asks for it.
      {Element::kRectangularArea, true, true, {7, 8, 9}, {-5, -4, -3}},
      {Element::kRectangularArea, true, false, {4, 6, 3}, {-2, -2, 3}},
      // A user-defined area takes the body's second position.
      {Element::kUserDefinedArea, true, true, {1, 2, 3}, {-7, -8, -9}},
      {Element::kUserDefinedArea, false, true, {1, 2, 3}, {4, 6, 3}},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh processer, so a handler started for one row cannot serve a later row
    // that is meant to run without one.
    VORNUgProcesser own;
    if (c.handler) own.StartUgProcesser(InstallFake);
    double first[3] = {1, 2, 3}, second[3] = {4, 6, 3};
    Element element(VORNString("A1"), VORNString("A"), VORNString("10x10"), c.type, {}, first, second, &reader, body,
                    c.fromBody);
    // The outputs are filled with 99, a value no row expects, so a coordinate the call fails to
    // write shows up. This matters most for the unknown type, whose expected zeros would otherwise
    // match untouched arrays.
    std::fill(std::begin(out1), std::end(out1), 99.0);
    std::fill(std::begin(out2), std::end(out2), 99.0);
    EXPECT_EQ(own.GetOrientPositions(&element, out1, out2), kVORNSuccess);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(out1[i], c.first[i]) << c.type << c.fromBody << c.handler;
      EXPECT_DOUBLE_EQ(out2[i], c.second[i]) << c.type << c.fromBody << c.handler;
    }
  }
}

}  // namespace
}  // namespace vornug
