// The occurrence data of every corpus assembly, loaded as the assembly exporter loads it (without a Parasolid side):
// each instance of the top file pairs with an occurrence of the root, and each component entity's path is a chain of
// placed components from its owner down to a leaf.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "corpus/corpus_files.h"
#include "platform/base/options.h"
#include "platform/document/converter.h"
#include "vornug/assembly/occurrence_data.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/engine/system.h"
#include "vornug/reader/data_reader.h"

namespace {

// Whether the component is placed in the part (an assembly).
bool Places(const VORNReferenceCount* part, const VORNReferenceCount* component) {
  // A null part also casts to null here, so a level that hangs below a component without a
  // definition is reported as not placed instead of being dereferenced.
  const auto* assembly = dynamic_cast<const VORNUgAssembly*>(part);
  if (!assembly) return false;
  for (int i = 0; i < assembly->GetNumberOfComponents(); ++i) {
    // The comparison is by object identity, so another instance of the same file does not count as
    // this component.
    if (assembly->GetComponent(i).Get() == component) return true;
  }
  return false;
}

// Why the entity's path is no chain from its owner down to a leaf; empty when it is one.
std::string PathFault(const VORNUgComponentEntity& entity) {
  const int n = entity.GetComponentInstancePathLength();
  if (n < 1) return "an empty path";
  // Each step checks the next level against `up` and then moves `up` to that level's own
  // definition. For an owner asm and a path {sub, bolt}, asm must hold sub, and the definition of
  // sub must hold bolt.
  const VORNReferenceCount* up = entity.GetOwnerComponentDefinition();
  for (int i = 0; i < n; ++i) {
    const auto* component = dynamic_cast<const VORNUgComponent*>(entity.GetComponentInstance(i).Get());
    if (!component) return "level " + std::to_string(i) + " is no component";
    if (!Places(up, component)) return "level " + std::to_string(i) + " is not placed in the level above";
    up = component->GetPartDefinition().Get();
  }
  // This cast cannot give null: n is at least 1 and the loop has already cast every level.
  const auto* leaf = dynamic_cast<const VORNUgComponent*>(entity.GetComponentInstance(n - 1).Get());
  // A leaf without a definition is accepted; only a definition that is an assembly shows that the
  // path stops too early.
  if (leaf->GetPartDefinition() && leaf->GetPartDefinition()->IsAssembly()) return "the last level is an assembly";
  if (leaf->GetPID() != entity.GetComponentEntityPID()) return "the PID is not the leaf's";
  return {};
}

TEST(OccurrenceDataCorpus, InstancesPairWithOccurrencesAndEntityPathsAreChains) {
  const std::filesystem::path dir = vornug::test::CorpusDirectory();
  if (dir.empty()) {
    if (vornug::test::CorpusRequired()) FAIL() << "the corpus is missing";
    GTEST_SKIP() << "no corpus beside the checkout";
  }
  const nlohmann::json facts = vornug::test::CorpusFacts(dir);
  int assemblies = 0, instances = 0, paired = 0, entities = 0;
  for (const auto& [name, fact] : facts.items()) {
    // Files without instances, or whose facts do not give the number, have no occurrences to pair
    // and are left out of the counts.
    if (fact.value("instances", 0) <= 0) continue;
    SCOPED_TRACE(name);
    ++assemblies;
    VORNUgLoader();
    {
      // The inner block ends the life of the document and its context before VORNUgUnloader runs.
      // Inside it the context is declared first, so it outlives the document that holds its
      // address.
      VORNConverter context;
      for (const char* option : {"TranslateHiddenEntities", "EnableMissingComponentsData",
                                 "Assembly.Reader.TranslateSuppressedEntities"}) {
        context.GetOptions()->Add(option, true);
      }
      context.GetOptions()->Add("ReadVisibleLayerOnly", false);
      VORNUgDocument document(true, false);
      document.SetTranslationContext(&context);
      document.SetFileHandle(VORNFileHandle(VORNFilePath(dir / name)));
      document.ProcessUserOptions();
      ASSERT_TRUE(document.LoadHeader().IsSuccess());
      document.Load();
      document.GetUgProcesser()->StartUgProcesser(nullptr);
      document.GetUgProcesser()->ProcessAllEntities(document);
      const VORNUgDataReader* reader = document.GetReader();
      ASSERT_NE(reader, nullptr);
      const VORNUgOccPartOccurenceHandle& root = reader->GetRootPartOccurence();
      ASSERT_TRUE(root);
      for (const VORNUgAssemblyComponentHandle& instance : reader->GetAssemblyComponentList()) {
        ++instances;
        // An empty instance handle is counted in `instances` but never in `paired`, so it makes
        // the comparison after the loop fail just like an instance without an occurrence.
        if (instance && root->GetChildOccurence(instance->GetId())) ++paired;
      }

      auto* top = dynamic_cast<VORNUgAssembly*>(document.GetAssemblyAt(0).Get());
      ASSERT_NE(top, nullptr);
      VORNUgOccurrenceData data(&document);
      VORNUgDocument* given = &document;
      data.ProcessOccurrenceData(top, given);
      int n = 0;
      data.GetNumberOfComponents(n);
      entities += n;
      for (int i = 0; i < n; ++i) {
        VORNUgComponentEntityHandle entity;
        ASSERT_EQ(data.GetComponent(i, entity), kVORNSuccess);
        EXPECT_EQ(PathFault(*entity), "") << "entity " << i;
      }
    }
    VORNUgUnloader();
  }
  // The totals run over the whole corpus, so a mismatch here does not name the assembly;
  // SCOPED_TRACE names it only for failures inside the loop.
  EXPECT_EQ(paired, instances) << "every instance of a top file has its occurrence under the root";
  std::printf("%d assemblies, %d instances (%d with their occurrence), %d component entities\n", assemblies, instances,
              paired, entities);
}

}  // namespace
