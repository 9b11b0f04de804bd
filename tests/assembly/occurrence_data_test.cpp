// Occurrence trees read from built assemblies, and the component entities that the occurrence data makes for the
// product structure loaded from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assembly/assembly_tables.h"
#include "attributes/attribute_tables.h"
#include "file/class_names.h"
#include "support/part_builder.h"
#include "vornug/assembly/occurrence_data.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"

namespace vornug::test {
namespace {

constexpr std::array<double, 12> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// A component instance of a component file, reached through an external reference of the top file.
struct Nested {
  std::string file;
  std::uint32_t id;
};

// An assembly with one instance per placed file, then the occurrence records: instance i is object i with the
// record-manager id 100 + i and external reference i, occurrence j is object (number of instances + j). Each nested
// instance adds an external reference after the instances', which an occurrence below the root reaches by its index.
PartBuilder AssemblyWithOccurrences(const std::string& own, const std::vector<std::string>& placed,
                                    const std::vector<OccurrenceSpec>& occurrences,
                                    const std::vector<Nested>& nested = {}) {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  part.Section(kRecordManager).Name(own);
  ObjectSection& section = part.Section(kOccurrence);
  section.Name(own);
  std::vector<ComponentFile> names{{own, "C:\\w"}};
  const auto index = [&names](const std::string& file) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].name == file) return static_cast<std::int32_t>(i);
    }
    names.push_back({file, "C:\\w"});
    return static_cast<std::int32_t>(names.size() - 1);
  };
  std::vector<Record> instances;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto id = static_cast<std::uint32_t>(100 + i);
    instances.push_back(InstanceRecord(kIdentity, "Entire Part", static_cast<std::int32_t>(i)).RmId(static_cast<std::int32_t>(id)));
    section.External({.type = 1, .second = 1, .first = index(placed[i]), .id = id});
  }
  for (const Nested& n : nested) section.External({.type = 1, .second = 1, .first = index(n.file), .id = n.id});
  section.Class(ClassNameOf(Kind::OccInstance, part.versionIndex()).ToUtf8(), instances);
  std::vector<Record> records;
  for (const OccurrenceSpec& o : occurrences) records.push_back(OccurrenceRecord(o));
  section.Class(ClassNameOf(Kind::OccPartOccurence, part.versionIndex()).ToUtf8(), records);
  part.Stream("/Root/UG_PART/ExternalReferences", ExternalReferencesStream(names, true));
  return part;
}

PartBuilder EmptyPart() { return std::move(PartBuilder().RawVersion(65).Compressed(true)); }

// The instance of the occurrence section that placed the component.
int InstanceId(const VORNUgComponentHandle& component) {
  return component && component->GetAssemblyComponent() ? component->GetAssemblyComponent()->GetId() : -1;
}

struct Entity {
  int pathLength;
  bool visible;
  bool suppressed;
};

class OccurrenceDataTest : public testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override {
    document_.reset();
    VORNUgOption::Finalize();
  }

  // Loads the assembly as the exporters drive it, without a Parasolid side: components are placed without bodies.
  VORNUgAssembly& Load(const std::string& name) {
    document_ = std::make_unique<VORNUgDocument>(true, false);
    document_->SetFileHandle(VORNFileHandle(VORNFilePath(dir_.Path() / name)));
    EXPECT_EQ(document_->LoadHeader(), kVORNSuccess);
    // The built files have no layer records; the top file shows every layer, so that only what an occurrence says
    // hides it.
    document_->GetReader()->Attributes().layerList.assign(51, -1);
    EXPECT_TRUE(document_->Load().IsSuccess());
    document_->GetUgProcesser()->StartUgProcesser(nullptr);
    document_->GetUgProcesser()->ProcessAllEntities(*document_);
    auto* root = dynamic_cast<VORNUgAssembly*>(document_->GetAssemblyAt(0).Get());
    EXPECT_NE(root, nullptr);
    return *root;
  }

  std::vector<VORNUgComponentEntityHandle> Walk(VORNUgAssembly& root) {
    VORNUgOccurrenceDataHandle data(new VORNUgOccurrenceData(document_.get()));
    VORNUgDocument* document = document_.get();
    data->ProcessOccurrenceData(&root, document);
    int n = -1;
    EXPECT_EQ(data->GetNumberOfComponents(n), kVORNSuccess);
    std::vector<VORNUgComponentEntityHandle> entities;
    for (int i = 0; i < n; ++i) {
      VORNUgComponentEntityHandle entity;
      EXPECT_EQ(data->GetComponent(i, entity), kVORNSuccess);
      entities.push_back(entity);
    }
    VORNUgComponentEntityHandle untouched;
    EXPECT_EQ(data->GetComponent(-1, untouched), kVORNFailure);
    EXPECT_EQ(data->GetComponent(n, untouched), kVORNFailure);
    EXPECT_FALSE(untouched);
    return entities;
  }

  VORNUgDataReader& Reader() { return *document_->GetReader(); }

  ScratchDirectory dir_;
  std::unique_ptr<VORNUgDocument> document_;
};

TEST(EntityOccurrences, TheEntryFiledFirstForAnIdIsFoundBeforeAndAfterOrdering) {
  EntityOccurrences table;
  const std::vector<std::pair<int, EntityOccurrences::Entry>> filed = {
      {40, {1, 2, 3}}, {7, {4, 5, 6}}, {40, {9, 9, 9}}, {-1, {7, 7, 7}}, {7, {8, 8, 8}}, {12, {0, -1, 2}}};
  for (const auto& [id, entry] : filed) table.Add(id, entry);
  const auto expect = [&](const char* when) {
    for (const auto& [id, entry] : std::vector<std::pair<int, EntityOccurrences::Entry>>{
             {40, {1, 2, 3}}, {7, {4, 5, 6}}, {-1, {7, 7, 7}}, {12, {0, -1, 2}}}) {
      const EntityOccurrences::Entry* found = table.Lookup(id);
      ASSERT_NE(found, nullptr) << when << ", id " << id;
      EXPECT_EQ(*found, entry) << when << ", id " << id;
    }
    for (const int absent : {0, 8, 13, 41}) EXPECT_EQ(table.Lookup(absent), nullptr) << when << ", id " << absent;
  };
  expect("as filed");
  table.Order();
  expect("ordered");
  // A later filing keeps what was found first.
  table.Add(7, {0, 0, 0});
  expect("filed after ordering");
  table.Order();
  expect("ordered again");
}

TEST_F(OccurrenceDataTest, TheTreeJoinsChildrenToParentsAndFollowsNoCycle) {
  // Objects 0 and 1 are the instances; 2 the root; 3 and 4 place the instances; 5 names itself as its parent; 6 and
  // 7 name each other.
  AssemblyWithOccurrences("asm.prt", {"a.prt", "b.prt"},
                          {{.parent = -1}, {.parent = 2, .instance = 0}, {.parent = 2, .instance = 1, .status = 4},
                           {.parent = 5, .instance = 0}, {.parent = 7, .instance = 1}, {.parent = 6, .instance = 0}})
      .WriteTo(dir_.Path() / "asm.prt");
  VORNUgDataReader reader(VORNFilePath(dir_.Path() / "asm.prt"), false);
  ASSERT_TRUE(reader.IsValid());
  reader.ParseAllEntities();
  ASSERT_TRUE(reader.IsAssembly());

  // An instance's id and the component id of its occurrence both come from the occurrence section's own table.
  const auto& instances = reader.GetAssemblyComponentList();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0]->GetId(), 100);
  EXPECT_EQ(instances[1]->GetId(), 101);
  const VORNUgOccPartOccurenceHandle& root = reader.GetRootPartOccurence();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetId(), 2);
  EXPECT_EQ(root->GetChildOccMapSize(), 2);
  ASSERT_TRUE(root->GetChildOccurence(100));
  EXPECT_EQ(root->GetChildOccurence(100)->GetId(), 3);
  ASSERT_TRUE(root->GetChildOccurence(101));
  EXPECT_TRUE(root->GetChildOccurence(101)->IsBlanked());
  for (const int n : {5, 6, 7}) {
    SCOPED_TRACE(n);
    const VORNUgOccPartOccurenceHandle occurrence = reader.GetOccPartOccurance(n);
    ASSERT_TRUE(occurrence) << "kept in the map";
    EXPECT_EQ(occurrence->GetChildOccMapSize(), 0) << "a parent link that closes a cycle is not followed";
  }
}

TEST_F(OccurrenceDataTest, ABlankedLeafGetsAHiddenEntityWithItsPathAndOwner) {
  EmptyPart().WriteTo(dir_.Path() / "a.prt");
  EmptyPart().WriteTo(dir_.Path() / "b.prt");
  AssemblyWithOccurrences("asm.prt", {"a.prt", "b.prt"},
                          {{.parent = -1}, {.parent = 2, .instance = 0}, {.parent = 2, .instance = 1, .status = 4}})
      .WriteTo(dir_.Path() / "asm.prt");
  VORNUgAssembly& root = Load("asm.prt");
  ASSERT_EQ(root.GetNumberOfComponents(), 2);
  const VORNUgComponentHandle b = root.GetComponent(1);
  ASSERT_EQ(InstanceId(b), 101);

  const std::vector<VORNUgComponentEntityHandle> entities = Walk(root);
  ASSERT_EQ(entities.size(), 1u) << "a shown leaf with nothing to tell gets none";
  const VORNUgComponentEntityHandle& hidden = entities[0];
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_FALSE(hidden->IsSuppressed());
  EXPECT_FALSE(hidden->HasColorRGBA());
  EXPECT_EQ(hidden->GetOwnerComponentDefinition(), static_cast<VORNReferenceCount*>(&root));
  ASSERT_EQ(hidden->GetComponentInstancePathLength(), 1);
  EXPECT_EQ(hidden->GetComponentInstance(0).Get(), static_cast<VORNReferenceCount*>(b.Get()));
  EXPECT_FALSE(hidden->GetComponentInstance(1));
  EXPECT_EQ(hidden->GetComponentEntityPID(), b->GetPID());
}

TEST_F(OccurrenceDataTest, ComponentsPairWithTheirOwnInstanceWhateverTheirCount) {
  EmptyPart().WriteTo(dir_.Path() / "a.prt");
  EmptyPart().WriteTo(dir_.Path() / "b.prt");
  AssemblyWithOccurrences("asm.prt", {"a.prt", "b.prt"},
                          {{.parent = -1}, {.parent = 2, .instance = 0, .status = 4}, {.parent = 2, .instance = 1}})
      .WriteTo(dir_.Path() / "asm.prt");
  VORNUgAssembly& root = Load("asm.prt");
  ASSERT_EQ(root.GetNumberOfComponents(), 2);
  // A made-up node without an instance first, and a second body of the blanked instance: four components for two
  // instances.
  VORNUgPartHandle part(new VORNUgPart());
  VORNUgComponentHandle generated(new VORNUgComponent("VORNFreeParts", "", part, VORNMorph3D(), false, false));
  VORNUgComponentHandle secondBody(new VORNUgComponent("a.prt", "", part, VORNMorph3D(), false, false));
  secondBody->SetAssemblyComponent(root.GetComponent(0)->GetAssemblyComponent());
  VORNUgAssemblyHandle shuffled(new VORNUgAssembly());
  for (const VORNUgComponentHandle& c : {generated, root.GetComponent(1), root.GetComponent(0), secondBody}) {
    shuffled->AddComponent(c);
  }
  const std::vector<VORNUgComponentEntityHandle> entities = Walk(*shuffled);
  ASSERT_EQ(entities.size(), 2u) << "both components of the blanked instance, and only they";
  EXPECT_EQ(entities[0]->GetComponentInstance(0).Get(), static_cast<VORNReferenceCount*>(root.GetComponent(0).Get()));
  EXPECT_EQ(entities[1]->GetComponentInstance(0).Get(), static_cast<VORNReferenceCount*>(secondBody.Get()));
  for (const auto& entity : entities) EXPECT_FALSE(entity->IsVisible());
}

TEST_F(OccurrenceDataTest, ConfigurationStatesAndTransparencyOfALeaf) {
  EmptyPart().WriteTo(dir_.Path() / "a.prt");
  // The occurrence of a.prt (object 2) names data link 40; the configuration gives link 7 to occurrence 2 in its
  // component data list, at an odd position.
  AssemblyWithOccurrences("asm.prt", {"a.prt"}, {{.parent = -1}, {.parent = 1, .instance = 0, .dataLink = 40}})
      .WriteTo(dir_.Path() / "asm.prt");
  VORNUgAssembly& root = Load("asm.prt");
  ASSERT_EQ(root.GetNumberOfComponents(), 1);
  AssemblyTables& tables = Reader().Assembly();
  tables.componentDataList.push_back({{40, 0, 0, 99}});
  tables.componentDataList.push_back({{7, 0, 0, 2}});

  struct Case {
    int state;
    bool entity;
    bool suppressed;
  };
  for (const Case c : {Case{1, true, true}, Case{257, true, true}, Case{0, true, false}, Case{256, true, false},
                       Case{2, false, false}}) {
    SCOPED_TRACE(c.state);
    tables.configComponentStates.Set(7, c.state);
    tables.configComponentStates.Set(40, 1);  // the occurrence's own link does not count while an entry names it
    const std::vector<VORNUgComponentEntityHandle> entities = Walk(root);
    ASSERT_EQ(entities.size(), c.entity ? 1u : 0u);
    if (!c.entity) continue;
    EXPECT_EQ(entities[0]->IsSuppressed(), c.suppressed);
    EXPECT_TRUE(entities[0]->IsVisible());
  }

  // A transparency of 30 is an alpha of 0.7; on its own it makes no entity.
  const double rgb[3] = {0.25, 0.5, 1.0};
  root.GetComponent(0)->SetRGBA(rgb, 30);
  tables.configComponentStates.Set(7, 2);
  EXPECT_TRUE(Walk(root).empty());
  tables.configComponentStates.Set(7, 0);
  const std::vector<VORNUgComponentEntityHandle> coloured = Walk(root);
  ASSERT_EQ(coloured.size(), 1u);
  ASSERT_TRUE(coloured[0]->HasColorRGBA());
  EXPECT_EQ(coloured[0]->GetColorRGBA()[0], 0.25f);
  EXPECT_EQ(coloured[0]->GetColorRGBA()[2], 1.0f);
  EXPECT_NEAR(coloured[0]->GetColorRGBA()[3], 0.7f, 1e-6);
}

TEST_F(OccurrenceDataTest, ASubAssemblyPlacedTwiceIsWalkedOnceInItsFileAndOnceInEachPlacement) {
  EmptyPart().WriteTo(dir_.Path() / "bolt.prt");
  // sub.prt places the bolt (instance id 100) and blanks it in its own tree.
  AssemblyWithOccurrences("sub.prt", {"bolt.prt"}, {{.parent = -1}, {.parent = 1, .instance = 0, .status = 4}})
      .WriteTo(dir_.Path() / "sub.prt");
  // asm.prt places sub.prt twice (objects 0 and 1); its tree reaches the bolt of each placement through the external
  // reference after the instances' (instance id 100 of sub.prt), link 2 once the section's object count is added.
  AssemblyWithOccurrences("asm.prt", {"sub.prt", "sub.prt"},
                          {{.parent = -1}, {.parent = 2, .instance = 0}, {.parent = 2, .instance = 1},
                           {.parent = 3, .instance = 2}, {.parent = 4, .instance = 2}},
                          {{"bolt.prt", 100}})
      .WriteTo(dir_.Path() / "asm.prt");
  VORNUgAssembly& root = Load("asm.prt");
  ASSERT_EQ(root.GetNumberOfComponents(), 2);
  const auto* sub = dynamic_cast<const VORNUgAssembly*>(root.GetComponent(0)->GetPartDefinition().Get());
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(root.GetComponent(1)->GetPartDefinition().Get(), sub) << "one node for the file";
  ASSERT_EQ(sub->GetNumberOfComponents(), 1);
  const VORNUgComponentHandle bolt = sub->GetComponent(0);

  const std::vector<VORNUgComponentEntityHandle> entities = Walk(root);
  ASSERT_EQ(entities.size(), 3u);
  // The sub-assembly's own tree hides the bolt: one entity, owned by the sub-assembly.
  EXPECT_FALSE(entities[0]->IsVisible());
  EXPECT_EQ(entities[0]->GetOwnerComponentDefinition(), static_cast<const VORNReferenceCount*>(sub));
  ASSERT_EQ(entities[0]->GetComponentInstancePathLength(), 1);
  // In each placement of the top tree the bolt is shown again, because a hidden entity of the same component ends
  // its path.
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(entities[i]->IsVisible());
    EXPECT_EQ(entities[i]->GetOwnerComponentDefinition(), static_cast<VORNReferenceCount*>(&root));
    ASSERT_EQ(entities[i]->GetComponentInstancePathLength(), 2);
    EXPECT_EQ(entities[i]->GetComponentInstance(0).Get(), static_cast<VORNReferenceCount*>(root.GetComponent(i - 1).Get()));
    EXPECT_EQ(entities[i]->GetComponentInstance(1).Get(), static_cast<VORNReferenceCount*>(bolt.Get()));
  }
}

TEST_F(OccurrenceDataTest, NothingWithoutARootOrADocument) {
  VORNUgOccurrenceData data(nullptr);
  VORNUgDocument* none = nullptr;
  VORNUgAssemblyHandle root(new VORNUgAssembly());
  data.ProcessOccurrenceData(root.Get(), none);
  data.ProcessOccurrenceData(nullptr, none);
  int n = -1;
  EXPECT_EQ(data.GetNumberOfComponents(n), kVORNSuccess);
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace vornug::test
