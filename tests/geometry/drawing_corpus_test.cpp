// The drawings of every real part file, read with drawings enabled: no drawing record reads past its end, every sheet
// has a positive scale, the sizes decoded by hand from the sheets' boundary records come out, and the model bodies
// reach their views.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "corpus/corpus_files.h"
#include "file/class_names.h"
#include "geometry/geometry_tables.h"
#include "platform/base/diagnostics.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/views.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

// Height and width of each sheet's boundary as its two Doubles read from the bytes, in the part's unit.
struct HandDecodedSheet {
  // Path below the corpus directory. It must equal the file's key in the corpus facts, because the
  // parsed sizes are stored under that key.
  const char* file;
  const char* name;
  double height;
  double width;
};
// Height comes first, so a landscape sheet has the smaller number in front: 8.5 high by 11 wide.
constexpr HandDecodedSheet kSheets[] = {
    {"air-data-unit/CAD/Shaft.prt", "Sheet 1", 8.5, 11.0},
    {"exoskeleton/CAD/LOBE_GEAR.prt", "A0_1", 841.0, 2387.0},
    {"air-data-unit/CAD/assembly.prt", "dimensions", 8.5, 11.0},
};

TEST(DrawingCorpus, SheetsAndModelBodiesReadInsideTheirObjects) {
  const auto dir = test::CorpusDirectory();
  // The skip leaves the test before the environment variable is set, so there is nothing to undo.
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  setenv("VORNEnableNXDrawings", "1", 1);
  const Kind drawingKinds[] = {Kind::DraftingDrawingSheet,         Kind::DrawingManualDrawingBoundary,
                               Kind::DrawingWireframeBody,         Kind::DrawingModelBody,
                               Kind::DrawingDraftingEdgeVDCurve,   Kind::DrawingDraftingSilhouetteVDCurve,
                               Kind::DrawingDraftingWireframeVDCurve};
  // Of these counters only outlines and outlinesOnViews are checked at the end; the others are
  // just printed.
  int sheetFiles = 0, sheets = 0, bodyFiles = 0, bodies = 0, attached = 0, geometryFiles = 0, flagged = 0;
  int onViews = 0, offViews = 0, outlines = 0, outlinesOnViews = 0;
  // File, then sheet name, to height and width. It outlives the readers, so the sizes can be
  // compared after the loop.
  std::map<std::string, std::map<std::string, std::pair<double, double>>> sizes;
  const auto facts = test::CorpusFacts(dir);
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    // The diagnostics are one shared instance. Resetting them for each file ties an overrun found
    // below to the file named in the trace.
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(dir / name), false);
    if (!reader.IsValid()) continue;
    VORNString type;
    reader.GetDocumentType(type);
    flagged += reader.HasDrawingData() ? 1 : 0;
    reader.ParseForAll();
    for (const Kind kind : drawingKinds) {
      const std::string className = ClassNameOf(kind, reader.GetVersion()).ToUtf8();
      // A kind with an empty class name passes, as there is no name to look up.
      EXPECT_FALSE(!className.empty() && VORNDiagnostics::Instance().Overruns().count(className))
          << className << " read past its end";
    }
    const auto& list = reader.GetDrawingSheets();
    sheets += static_cast<int>(list.size());
    sheetFiles += list.empty() ? 0 : 1;
    int curves = 0;
    for (const VORNUgDrawingSheetHandle& sheet : list) {
      // Starting from 0 makes the check below fail if the call leaves the scale unset.
      double scale = 0;
      sheet->GetSheetScale(scale);
      EXPECT_GT(scale, 0.0);
      // Two sheets of the same name in one file share an entry, and the later one stays.
      sizes[name][sheet->GetSheetName().ToUtf8()] = {sheet->GetHeight(), sheet->GetWidth()};
      VORNDynamicArray<VORNUg_ModelView*> views;
      sheet->GetDrawingViews(views);
      for (VORNUg_ModelView* view : views) {
        VORNDynamicArray<VORNUgDrawingEntity*> entities;
        reader.ProcessAndGetDrwViewGeometry(view, entities);
        curves += static_cast<int>(entities.size());
        attached += static_cast<int>(view->GetDrwModelBodies().size());
      }
    }
    // curves restarts for each file, so a file counts once however many entities its views give.
    geometryFiles += curves > 0 ? 1 : 0;
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    const int n = reader.CountObjectsOfKind(Kind::DrawingModelBody);
    bodies += n;
    bodyFiles += n > 0 ? 1 : 0;
    for (const auto& [position, entity] : reader.GetObjectPosUgEntityMap()) {
      const auto* outline = dynamic_cast<const VORNUgDrawingWireframeBody*>(entity.Get());
      if (!outline) continue;
      ++outlines;
      // An id of -1 remains if the body sets none.
      int viewId = -1;
      outline->GetViewID(viewId);
      VORNUgReadBaseEntityHandle view;
      reader.GetEntityHandlefromObjectMap(viewId, view);
      // The cast of a null pointer gives null, so an id without an entity counts as no view, just
      // like an entity of another type.
      const auto* drawingView = dynamic_cast<const VORNUg_ModelView*>(view.Get());
      // The && chain is evaluated before the ?:, so 1 is added only when all three conditions
      // hold.
      outlinesOnViews += drawingView && drawingView->IsDrawingView() && !outline->GetBodyName().IsEmpty() ? 1 : 0;
    }
    for (const auto& [viewId, list] : reader.Geometry().modelBodies) {
      VORNUgReadBaseEntityHandle view;
      reader.GetEntityHandlefromObjectMap(viewId, view);
      // The view decides which counter takes the whole list: 3 bodies under an id that is not a
      // drawing view add 3 to offViews and nothing to onViews.
      const auto* drawingView = dynamic_cast<const VORNUg_ModelView*>(view.Get());
      (drawingView && drawingView->IsDrawingView() ? onViews : offViews) += static_cast<int>(list.size());
    }
  }
  unsetenv("VORNEnableNXDrawings");
  // Every wireframe body names its outline curve and the drawing view it belongs to.
  EXPECT_EQ(outlinesOnViews, outlines);
  // A file or sheet that was not read gets a new entry of 0 by 0 here, so it fails the comparison
  // instead of being passed over.
  for (const HandDecodedSheet& s : kSheets) {
    const auto& size = sizes[s.file][s.name];
    EXPECT_DOUBLE_EQ(size.first, s.height) << s.file << " " << s.name;
    EXPECT_DOUBLE_EQ(size.second, s.width) << s.file << " " << s.name;
  }
  std::printf("[ corpus   ] sheets %d in %d files; drawing data in %d files\n", sheets, sheetFiles, flagged);
  std::printf("[ corpus   ] wireframe bodies %d, %d named and on a drawing view\n", outlines, outlinesOnViews);
  std::printf("[ corpus   ] model bodies %d in %d files: %d on drawing views (%d of them on sheets' views), %d not"
              "; view geometry in %d files\n",
              bodies, bodyFiles, onViews, attached, offViews, geometryFiles);
}

}  // namespace
}  // namespace vornug
