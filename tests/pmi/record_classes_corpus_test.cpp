#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "corpus/corpus_files.h"
#include "file/section_info.h"
#include "vornug/reader/data_reader.h"

namespace {

// Over every object of the record-manager sections of the real files, the class predicates find the PMI and drafting
// dimensions, the one GD&T symbol and no balloon that a separate count of their class names gives. No dimension reader
// runs here, so no drafting dimension has been accepted and all of them are to be skipped; the 42 drafting minor-angle
// dimensions of the newer class are of no skipped kind.
TEST(RecordClassesCorpus, PredicatesCountTheKnownObjects) {
  const auto corpus = vornug::test::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  int pmiDimensions = 0, pmiFiles = 0, skipped = 0, skippedFiles = 0, toleranceFeatures = 0, balloons = 0;
  int targets = 0;
  const auto facts = vornug::test::CorpusFacts(corpus);
  for (const auto& [name, fileFacts] : facts.items()) {
    VORNUgDataReader reader(VORNFilePath(corpus / name), false);
    if (!reader.IsValid()) continue;
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    const VORNUgSectionInfo* section = reader.GetCurrentSection();
    if (!section) continue;
    int pmiHere = 0, skippedHere = 0;
    for (int n = 0; n < section->GetNoOfObjectLinks(); ++n) {
      pmiHere += reader.IsObjectOfDimensionClass(n) ? 1 : 0;
      skippedHere += reader.IsObjectOfDimensionToBeSkipped(n) ? 1 : 0;
      targets += reader.IsTolFeatTypeClassObject(n) ? 1 : 0;
      VORNString className;
      if (!reader.ObjectOfClass(n, className)) continue;
      toleranceFeatures += reader.IsTolFeatTypeClass(className) ? 1 : 0;
      balloons += reader.IsPMIBalloon(className) ? 1 : 0;
    }
    pmiDimensions += pmiHere;
    skipped += skippedHere;
    pmiFiles += pmiHere > 0 ? 1 : 0;
    skippedFiles += skippedHere > 0 ? 1 : 0;
  }
  EXPECT_EQ(pmiDimensions, 130);
  EXPECT_EQ(pmiFiles, 9);
  EXPECT_EQ(skipped, 1240);
  EXPECT_EQ(skippedFiles, 93);
  EXPECT_EQ(toleranceFeatures, 1);
  EXPECT_EQ(targets, 0);
  EXPECT_EQ(balloons, 0);
}

}  // namespace
