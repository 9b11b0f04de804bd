// The wireframe records of every real part file: none reads past its end, every B-curve is taken, conics end where
// their records say, and every converted curve stays finite and near the part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "corpus/corpus_files.h"
#include "file/class_names.h"
#include "geometry/families.h"
#include "geometry/geometry_tables.h"
#include "platform/base/diagnostics.h"
#include "reader/filing_context.h"
#include "vornug/geometry/wireframe.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

struct Tally {
  int files = 0;
  int records = 0;
  int restored = 0;
};


TEST(WireframeCorpus, RecordsRestoreInsideTheirObjectsAndConvert) {
  const auto dir = test::CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = test::CorpusFacts(dir);
  const std::map<std::string, std::set<Kind>> classes = {
      {"lines", {Kind::Line}},         {"arcs", {Kind::Arc}},           {"ellipses", {Kind::Ellipse}},
      {"parabolas", {Kind::Parabola}}, {"hyperbolas", {Kind::Hyperbola}}, {"B-curves", {Kind::BCurve}},
      {"drafting lines", {Kind::DrawingDraftingLine}}, {"drafting arcs", {Kind::DrawingDraftingArc}},
      {"points", {Kind::Point}},       {"coordinate systems", {Kind::Csystem}}, {"datum planes", {Kind::DPlane}},
      {"axes", {Kind::DAxis}},         {"matrices", {Kind::Matrix}},      {"views", {Kind::View}},
      {"cameras", {Kind::Camera}}};
  std::map<std::string, Tally> tally;
  int curves = 0;
  int viewLines = 0;
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(dir / name), false);
    if (!reader.IsValid()) continue;
    reader.ParseForAll();
    reader.ProcessFreeCurves();
    GeometryTables& tables = reader.Geometry();
    if (tables.datumPlanes.empty()) {
      FilingContext context(reader);
      reader.SwitchSection(VORNUgDataReader::kRecordManager);
      reader.GetStream()->SetCompressedFlag(reader.IsCompressedFile());
      ReadDPlanes(context, tables);
    }
    for (const auto& [label, kinds] : classes) {
      for (const Kind kind : kinds) {
        const std::string className = ClassNameOf(kind, reader.GetVersion()).ToUtf8();
        EXPECT_FALSE(!className.empty() && VORNDiagnostics::Instance().Overruns().count(className))
            << className << " read past its end";
        const int n = reader.CountObjectsOfKind(kind);
        Tally& t = tally[label];
        t.records += n;
        if (n > 0) ++t.files;
      }
    }
    std::map<int, int> restoredByType;
    for (const auto& [position, entity] : reader.GetObjectPosUgEntityMap()) {
      if (entity) ++restoredByType[entity->GetEntityType()];
    }
    tally["points"].restored += static_cast<int>(tables.freePoints.size());
    tally["datum planes"].restored += static_cast<int>(tables.datumPlanes.size());
    tally["axes"].restored += static_cast<int>(tables.referenceAxes.size());
    tally["matrices"].restored += static_cast<int>(tables.matrices.Count());
    tally["B-curves"].restored += restoredByType[VORNUG_ENTITY_BCURVE];
    EXPECT_EQ(restoredByType[VORNUG_ENTITY_BCURVE], reader.CountObjectsOfKind(Kind::BCurve)) << "a B-curve refused";
    int systems = tables.globalWCS ? 1 : 0;
    for (const VORNUgDrawingEntityHandle& curve : tables.freeCurves) {
      if (!curve) continue;
      if (curve->GetEntityType() == VORNUG_ENTITY_CSYSTEM) {
        ++systems;
        continue;
      }
      const VORNUgCurve converted(curve);
      ASSERT_TRUE(converted.GetCurve()) << "entity type " << curve->GetEntityType() << " made no curve";
      ++curves;
      const Gk_Domain domain = converted.GetDomain();
      for (const double t : {domain.low(), domain.middle(), domain.high()}) {
        const VORNPoint3D p = converted.Eval(t, nullptr);
        EXPECT_TRUE(p.IsFinite() && p.Length() < 1e4) << "type " << curve->GetEntityType() << " at " << t;
      }
      const auto* conic = dynamic_cast<const VORNUgConic*>(curve.Get());
      if (!conic || curve->GetEntityType() == VORNUG_ENTITY_CONIC_ELLIPSE) continue;
      const VORNMorph3D place(curve->GetTransformation(), VORNPoint3D(), curve->GetScale());
      EXPECT_LT(Distance(converted.Eval(domain.low(), nullptr), place.Apply(conic->GetStartPoint())), 1e-9);
      EXPECT_LT(Distance(converted.Eval(domain.high(), nullptr), place.Apply(conic->GetEndPoint())), 1e-9);
    }
    tally["coordinate systems"].restored += systems;
    for (const auto& type : {VORNUG_ENTITY_LINE, VORNUG_ENTITY_ARC}) {
      (type == VORNUG_ENTITY_LINE ? tally["lines"] : tally["arcs"]).restored += restoredByType[type];
    }
    int ellipses = 0, parabolas = 0;
    for (const auto& [position, entity] : reader.GetObjectPosUgEntityMap()) {
      if (!entity) continue;
      ellipses += entity->GetEntityType() == VORNUG_ENTITY_CONIC_ELLIPSE;
      parabolas += entity->GetEntityType() == VORNUG_ENTITY_CONIC_PARABOLA;
    }
    // Views: modelling views listed, and the lines that views (drawing views too) link to, each a filed line.
    tally["views"].restored += static_cast<int>(tables.modelViews.size());
    // Cameras are read with the PMI request: here, after the parse, as the PMI pass would.
    FilingContext cameraContext(reader);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    reader.GetStream()->SetCompressedFlag(reader.IsCompressedFile());
    ReadCameras(cameraContext, tables);
    tally["cameras"].restored += static_cast<int>(tables.cameras.size());
    for (const VORNUg_ModelViewHandle& view : tables.views) {
      for (const VORNUgDrawingEntity* line : view->GetDrawingEntities()) {
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetEntityType(), VORNUG_ENTITY_LINE);
        ++viewLines;
      }
    }
    tally["ellipses"].restored += ellipses;
    tally["parabolas"].restored += parabolas;
  }
  for (const auto& [label, t] : tally) {
    std::printf("[ corpus   ] %-18s %3d files, %6d records, %6d restored\n", label.c_str(), t.files, t.records,
                t.restored);
  }
  std::printf("[ corpus   ] %d free curves converted, %d lines linked to views\n", curves, viewLines);
}

}  // namespace
}  // namespace vornug
