// Files read one after the other in one process, each between its own start and stop of the engine, as the framework
// reads them: what one file and its options leave must not reach the next.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "corpus/corpus_files.h"
#include "platform/base/layer_filter.h"
#include "platform/base/options.h"
#include "platform/document/converter.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/engine/system.h"
#include "vornug/reader/data_reader.h"

namespace {

using Options = std::vector<std::pair<const char*, VORNOption::Value>>;

// What a read gives that the built-in tables and the options decide: the part's material with its density, the
// properties, the layer filters and the values of two options once the document has taken its own.
struct Outcome {
  bool loaded = false;
  std::string material;
  double density = 0;
  std::vector<std::string> properties;
  std::size_t layerFilters = 0;
  bool visibleLayerOnly = false;
  bool hiddenEntities = false;

  bool operator==(const Outcome&) const = default;
};

Outcome Read(const std::filesystem::path& path, const Options& options) {
  Outcome outcome;
  VORNUgLoader();
  {
    VORNConverter context;
    VORNRepTypes types;
    types.Add(VORNRepType(VORNString(VORNRepType::kBRep)));
    context.SetRepresentations(types);
    for (const auto& [name, value] : options) context.GetOptions()->Add(name, value);
    VORNUgDocument document(true, false);
    document.SetTranslationContext(&context);
    document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    document.ProcessUserOptions();
    outcome.visibleLayerOnly = VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly);
    outcome.hiddenEntities = VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities);
    outcome.loaded = document.LoadHeader().IsSuccess() && document.Load().IsSuccess();
    if (const VORNUgDataReader* reader = document.GetDataReader(VORNString())) {
      VORNUgMaterialProperties material;
      if (reader->GetMaterialProperties(material).IsSuccess()) {
        outcome.material = material.Name().ToUtf8();
        VORNString unit;
        material.GetMassDensity(outcome.density, unit);
      }
      VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
      if (reader->GetUserProperties(sets).IsSuccess()) {
        for (const VORNUgUserPropertiesHandle& set : sets) {
          if (!set.IsValid()) continue;
          for (const VORNUgPropertyHandle& property : set->Properties()) {
            if (!property.IsValid()) continue;
            VORNString name, value;
            int kind = 0;
            property->GetData(name, value, kind);
            outcome.properties.push_back(name.ToUtf8() + "=" + value.ToUtf8());
          }
        }
      }
      outcome.layerFilters = reader->GetLayerFilterList().size();
    }
  }
  VORNUgUnloader();
  return outcome;
}

TEST(FileAfterFile, EachFileGivesWhatItGivesAloneWhateverCameBefore) {
  const std::filesystem::path corpus = vornug::test::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  // Parts that name a built-in material.
  const std::filesystem::path withMaterial = corpus / "exercises/practice.prt";
  const std::filesystem::path other = corpus / "manipulator/Cad/Pullys/20t8mm.prt";
  const std::filesystem::path first = corpus / "command-module/CAD/Box_v4/boxPlatev4.prt";
  for (const auto& path : {withMaterial, other, first}) {
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not in the corpus";
  }
  const Options changed = {{"ReadVisibleLayerOnly", false}, {"TranslateHiddenEntities", true}};

  const Outcome alone = Read(withMaterial, {});
  const Outcome changedAlone = Read(other, changed);
  ASSERT_TRUE(alone.loaded);
  ASSERT_TRUE(changedAlone.loaded);
  EXPECT_FALSE(alone.material.empty());
  EXPECT_TRUE(alone.visibleLayerOnly);
  EXPECT_FALSE(alone.hiddenEntities);
  EXPECT_FALSE(changedAlone.visibleLayerOnly);
  EXPECT_TRUE(changedAlone.hiddenEntities);

  // After other files, with other options and in the other order, each gives the same again.
  Read(first, changed);
  EXPECT_EQ(Read(other, changed), changedAlone);
  EXPECT_EQ(Read(withMaterial, {}), alone);
  Read(first, {});
  EXPECT_EQ(Read(withMaterial, {}), alone);
  EXPECT_EQ(Read(other, changed), changedAlone);
}

}  // namespace
