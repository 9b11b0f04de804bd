// The sketches and constraint systems of every real part file: none reads past its end, each is filed under its
// object, and each sketch finds a constraint system of its own among its links.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "corpus/corpus_files.h"
#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/sketch.h"
#include "vornug/geometry/views.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

// Runs a separate reader over each corpus part and adds its figures to totals that are printed and
// compared once the loop ends. Within a file, records are first counted by kind, then the entities
// in the reader's object map are counted by type. A record that was read but never filed therefore
// shows as a gap between the two counts. Overruns and shared links are checked file by file, under
// the file's name.
struct Tally {
  int files = 0;
  int records = 0;
  int restored = 0;
};

TEST(SketchCorpus, SketchesFindTheirConstraintSystemsInsideTheirObjects) {
  const auto dir = test::CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = test::CorpusFacts(dir);
  // Sketches are read with the PMI records, before the views.
  VORNUgOption::_isPMIRep = true;
  Tally sketches, systems;
  int withSystem = 0, arcs = 0, lines = 0, views = 0, drawingViews = 0, viewCurves = 0;
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    // The diagnostics are one shared instance: without the reset, an overrun in an earlier file
    // would be reported against this one.
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(dir / name), false);
    // A file the reader does not accept adds to no total and fails nothing.
    if (!reader.IsValid()) continue;
    reader.ParseForAll();
    reader.ProcessFreeCurves();
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    for (const Kind kind : {Kind::UGS_CS2_permanent, Kind::UGS_sketch_new_sketch}) {
      const std::string className = ClassNameOf(kind, reader.GetVersion()).ToUtf8();
      EXPECT_FALSE(VORNDiagnostics::Instance().Overruns().count(className)) << className << " read past its end";
      Tally& t = kind == Kind::UGS_CS2_permanent ? systems : sketches;
      const int n = reader.CountObjectsOfKind(kind);
      t.records += n;
      if (n > 0) ++t.files;
    }
    // A sketch owns its constraint system and its curves: none is another sketch's too.
    std::set<int> systemsTaken, curvesTaken;
    for (const auto& [position, entity] : reader.GetObjectPosUgEntityMap()) {
      if (auto* view = dynamic_cast<VORNUg_ModelView*>(entity.Get())) {
        VORNUGSkectchNewSketchHandle sketch;
        view->GetSketch(sketch);
        if (!sketch) continue;
        ++views;
        VORNDynamicArray<VORNUgDrawingEntity*> curves;
        // The geometry is asked for only when the view is a drawing view; other views that show a
        // sketch count in views alone.
        if (view->IsDrawingView() && reader.ProcessAndGetDrwViewGeometry(view, curves) == kVORNSuccess) {
          ++drawingViews;
          viewCurves += static_cast<int>(curves.size());
        }
      }
      if (dynamic_cast<const VORNUGCS2PermanentCS*>(entity.Get())) ++systems.restored;
      const auto* sketch = dynamic_cast<const VORNUGSkectchNewSketch*>(entity.Get());
      if (!sketch) continue;
      ++sketches.restored;
      EXPECT_EQ(sketch->GetEntityPosition(), position);
      if (sketch->GetCS2Link() >= 0) ++withSystem;
      // A sketch without a system has the link -1, which goes into the set too, so a second such
      // sketch in the same file fails here.
      EXPECT_TRUE(systemsTaken.insert(sketch->GetCS2Link()).second) << "constraint system " << sketch->GetCS2Link();
      // Arcs and lines share one set, so a curve listed as both fails even within a single sketch.
      for (const VORNDynamicArray<int>& curves : {sketch->GetArcLinks(), sketch->GetLineLinks()}) {
        for (const int curve : curves) EXPECT_TRUE(curvesTaken.insert(curve).second) << "curve " << curve;
      }
      arcs += static_cast<int>(sketch->GetArcLinks().size());
      lines += static_cast<int>(sketch->GetLineLinks().size());
    }
  }
  std::printf("[ corpus   ] sketches %d files, %d records, %d restored, %d with a constraint system\n", sketches.files,
              sketches.records, sketches.restored, withSystem);
  std::printf("[ corpus   ] constraint systems %d files, %d records, %d restored; %d arcs, %d lines in sketches\n",
              systems.files, systems.records, systems.restored, arcs, lines);
  std::printf("[ corpus   ] %d views show a sketch; %d drawing views hand on %d of its curves\n", views, drawingViews,
              viewCurves);
  // The option is static and outlives this test, so it is cleared for those that run after it in
  // the same process.
  VORNUgOption::_isPMIRep = false;
  // Only restored sketches can add to withSystem. With 10 records, a sketch that is not restored
  // gives 9 here and in the next check; one restored without a system gives 9 here only.
  EXPECT_EQ(withSystem, sketches.records);
  EXPECT_EQ(sketches.restored, sketches.records);
  EXPECT_EQ(systems.restored, systems.records);
}

}  // namespace
}  // namespace vornug
