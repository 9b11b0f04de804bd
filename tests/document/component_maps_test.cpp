// The document's bookkeeping of components, the data filed per component name, the reader's answers behind them,
// and the part-owner repair of component entities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assembly/assembly_tables.h"
#include "attributes/attribute_tables.h"
#include "features/feature_tables.h"
#include "attributes/test_entity.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;
using test::Record;

// The document with the operations that the loading passes use opened up, and a way to file the component
// entities that the annotation passes would make.
class Document : public VORNUgDocument {
 public:
  Document() : VORNUgDocument(true, false) {}
  using VORNUgDocumentContents::GetComponentfromFilePath;
  using VORNUgDocumentContents::GetUgAssemblyPartHandle;
  // The empty inner map is added first so that Lookup finds one to fill. Adding it again for a
  // file that already has entries does not replace them: entities filed one after another under
  // bolt.prt are all found later.
  void FileComponentEntity(const VORNString& file, int id, VORNUgComponentEntityHandle entity) {
    componentEntitiesByFile_.Add(file, {});
    componentEntitiesByFile_.Lookup(file)->Add(id, std::move(entity));
  }
  // Reads the map directly, so a test can see which component a key kept without going through a
  // path lookup.
  VORNUgComponentHandle ByInstanceKey(const VORNString& key) const {
    VORNUgComponentHandle component;
    componentByInstanceKey_.Find(key, component);
    return component;
  }
};

VORNUgComponentHandle Component(const char* name) { return new VORNUgComponent(name, "", false); }

std::string PidOf(const VORNUgComponentHandle& component) { return component->GetPID().ToUtf8(); }

class ComponentMapsTest : public ::testing::Test {
 protected:
  // The options are set up and torn down around each test, so nothing a test sets reaches the next
  // one. Documents local to a test body are gone before Finalize, while the scratch directory, a
  // fixture member, outlasts both.
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override { VORNUgOption::Finalize(); }

  // A document whose header load made its main reader for a small part file.
  std::unique_ptr<Document> HeaderLoaded(const std::string& name = "part.prt") {
    // The file has to be on disk before LoadHeader reads it, and it stays there for the whole test
    // because dir_ belongs to the fixture. The checks are EXPECT and not ASSERT because ASSERT
    // cannot return from a function that gives back a value.
    const auto path = dir_.Path() / name;
    PartBuilder().RawVersion(65).Compressed(true).WriteTo(path);
    auto document = std::make_unique<Document>();
    document->SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    EXPECT_EQ(document->LoadHeader(), kVORNSuccess);
    EXPECT_NE(document->GetReader(), nullptr);
    return document;
  }

  test::ScratchDirectory dir_;
};

TEST_F(ComponentMapsTest, InstancesOfOneFileAreHandedOutInTurn) {
  Document document;
  const VORNFilePath path(VORNString("/parts/bolt.prt"));
  VORNUgComponentHandle instances[] = {Component("a"), Component("b"), Component("c")};
  for (auto& instance : instances) EXPECT_EQ(document.AddToCompInstsMap(path, instance), kVORNSuccess);

  // Five requests over three instances show the turn wrapping round: a, b, c, then a and b again.
  // The call succeeds however often it is made, so a caller cannot tell from the result that all
  // instances were already given out.
  std::vector<VORNUgComponentHandle> given;
  for (int i = 0; i < 5; ++i) {
    VORNUgComponentHandle component;
    EXPECT_EQ(document.GetComponentfromFilePath(path, component), kVORNSuccess);
    given.push_back(component);
  }
  EXPECT_EQ(given, (std::vector<VORNUgComponentHandle>{instances[0], instances[1], instances[2], instances[0],
                                                         instances[1]}));

  // A later instance joins the turn where it stands.
  VORNUgComponentHandle late = Component("d");
  // After five requests the next turn is index 2. The new instance is appended at index 3, so c
  // comes next and then d; adding an instance neither restarts the turn nor jumps the queue.
  document.AddToCompInstsMap(path, late);
  VORNUgComponentHandle component;
  document.GetComponentfromFilePath(path, component);
  EXPECT_EQ(component, instances[2]);
  document.GetComponentfromFilePath(path, component);
  EXPECT_EQ(component, late);

  // The handle starts out valid so that the check can tell an output left alone from one that was
  // cleared on failure.
  VORNUgComponentHandle untouched = instances[1];
  EXPECT_EQ(document.GetComponentfromFilePath(VORNFilePath(VORNString("/parts/nut.prt")), untouched), kVORNFailure);
  EXPECT_EQ(untouched, instances[1]);
}

TEST_F(ComponentMapsTest, InstanceKeysFileEachPathOnce) {
  Document document;
  VORNUgComponentHandle first = Component("bolt.prt"), second = Component("bolt.prt");
  // Filing also gives the component its id, taken from the last part of the path: /parts/bolt_12
  // becomes bolt_12. The directory does not enter the id.
  EXPECT_EQ(document.AddToFilePathToCompInstMap("asm.prt", "/parts/bolt_12", first), kVORNSuccess);
  EXPECT_EQ(PidOf(first), "bolt_12");
  // The refusal has to come before the id is set. A component keeps its first id for good, so one
  // set by a refused filing could not be corrected by a later successful one.
  EXPECT_EQ(document.AddToFilePathToCompInstMap("asm.prt", "/parts/bolt_12", second), kVORNFailure);
  EXPECT_EQ(PidOf(second), "") << "a refused component keeps its id";
  // The same path under another key is another instance.
  EXPECT_EQ(document.AddToFilePathToCompInstMap("sub.prt", "/parts/bolt_12", second), kVORNSuccess);

  const VORNFilePath path(VORNString("/parts/bolt_12"));
  EXPECT_EQ(document.GetUgComponentFromPath(path, "asm.prt"), first);
  EXPECT_EQ(document.GetUgComponentFromPath(path, "sub.prt"), second);
  EXPECT_FALSE(document.GetUgComponentFromPath(path, "other.prt"));
  EXPECT_FALSE(document.GetUgComponentFromPath(VORNFilePath(VORNString("/parts/nut_3")), "asm.prt"));

  // A component keeps the first id it was given.
  first->SetPID("other");
  EXPECT_EQ(PidOf(first), "bolt_12");

  VORNString key = "bolt_12";
  document.AddToInstanceKeyVsComponent(key, first);
  document.AddToInstanceKeyVsComponent(key, second);
  EXPECT_EQ(document.ByInstanceKey(key), first) << "the first component of a key stays";
}

TEST_F(ComponentMapsTest, AssembliesByNameAndTheAssemblyPartOfAReader) {
  Document document;
  VORNUgAssembly first, second;
  // The first assembly filed under a name stays, and a later one is dropped without a report.
  // Names are compared with their case, so "Gear" is not found, and the failed lookup leaves the
  // pointer from the earlier one in place.
  document.UpdateCompNameToAssemblyMap("gear", &first);
  document.UpdateCompNameToAssemblyMap("gear", &second);
  VORNUgAssembly* found = nullptr;
  EXPECT_TRUE(document.GetComponentFromDefinitionName("gear", found));
  EXPECT_EQ(found, &first);
  EXPECT_FALSE(document.GetComponentFromDefinitionName("Gear", found));
  EXPECT_EQ(found, &first);

  // The root is what the lookup falls back on whenever no usable component is filed for the
  // reader. The raw pointer is kept only to compare identities.
  auto* root = new VORNUgPart();
  document.AddAssembly(root);
  const auto path = dir_.Path() / "wheel.prt";
  PartBuilder().RawVersion(65).WriteTo(path);
  VORNUgDataReader reader(VORNFilePath(path), true);
  VORNUgPartHandle part;
  document.GetUgAssemblyPartHandle(reader, true, part);
  EXPECT_EQ(part.Get(), root) << "no component is filed under the reader's file";

  VORNUgComponentHandle old = Component("wheel.prt"), current = Component("wheel.prt");
  VORNUgPartHandle oldPart = new VORNUgPart(), definition = new VORNUgPart();
  old->SetPartdefinition(oldPart);
  current->SetPartdefinition(definition);
  // The key here is the bare file name although the reader was opened with a full path, and the
  // lookup still finds the component. Two files of the same name in different directories would
  // therefore share one entry.
  document.UpdateOrgFilePathToCompInstMap(VORNFilePath(VORNString("wheel.prt")), old);
  // In contrast to the assembly names above, a second filing under the same path replaces the
  // first, so the definition of `current` is the answer and oldPart is no longer reached.
  document.UpdateOrgFilePathToCompInstMap(VORNFilePath(VORNString("wheel.prt")), current);
  document.GetUgAssemblyPartHandle(reader, true, part);
  EXPECT_EQ(part, definition) << "the component filed last under the path";
  // With false the filed component is passed over and the root is given, even though the same
  // reader has just led to `definition`.
  document.GetUgAssemblyPartHandle(reader, false, part);
  EXPECT_EQ(part.Get(), root);

  // A component without a valid handle leaves the root.
  document.UpdateOrgFilePathToCompInstMap(VORNFilePath(VORNString("wheel.prt")), VORNUgComponentHandle());
  document.GetUgAssemblyPartHandle(reader, true, part);
  EXPECT_EQ(part.Get(), root);
}

TEST_F(ComponentMapsTest, AnnotationSetsOfThePartAndOfComponents) {
  Document document;
  // An empty list is reported as nothing to do, for a component as well as for the part itself,
  // and leaves no entry behind: the lookup of "bolt" still fails, and the later filing under that
  // name succeeds.
  EXPECT_EQ(document.AddAnnotationSets({}, "bolt"), kVORNNothingToDo);
  EXPECT_EQ(document.AddAnnotationSets({}, ""), kVORNNothingToDo);
  VORNDynamicArray<VORNUgAnnotationSetHandle> untouched;
  EXPECT_EQ(document.GetCompAnnotationSets("bolt", untouched), kVORNFailure);

  const VORNUgAnnotationSetHandle a = new VORNUgAnnotationSet({}), b = new VORNUgAnnotationSet({});
  EXPECT_EQ(document.AddAnnotationSets({a}, "bolt"), kVORNSuccess);
  EXPECT_EQ(document.AddAnnotationSets({b}, "bolt"), kVORNFailure);
  VORNDynamicArray<VORNUgAnnotationSetHandle> sets;
  EXPECT_EQ(document.GetCompAnnotationSets("bolt", sets), kVORNSuccess);
  EXPECT_EQ(sets, (VORNDynamicArray<VORNUgAnnotationSetHandle>{a}));
  EXPECT_TRUE(document.GetAnnotationSetList().empty()) << "a component's sets are not the part's";

  // The part's own sets: the valid ones are appended, call after call.
  EXPECT_EQ(document.AddAnnotationSets({b, VORNUgAnnotationSetHandle(), a}, ""), kVORNSuccess);
  EXPECT_EQ(document.AddAnnotationSets({b}, ""), kVORNSuccess);
  EXPECT_EQ(document.GetAnnotationSetList(), (VORNDynamicArray<VORNUgAnnotationSetHandle>{b, a, b}));
}

TEST_F(ComponentMapsTest, ComponentDataIsFiledOncePerName) {
  Document document;
  VORNString bolt = "bolt", nut = "nut";
  VORNString name = "M8";

  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
  VORNDynamicArray<VORNUgFeatureHandle> features{new VORNUgFeature(VORNUgFeature::kHole, name, faces)};
  VORNDynamicArray<VORNUgFeatureHandle> otherFeatures{new VORNUgFeature(VORNUgFeature::kThread, name, faces)};
  // The same pattern is repeated for each kind of data: the first filing under a name stays, a
  // second is refused, and a lookup gives back what was filed first. The two features differ in
  // type so that a replaced entry would show.
  EXPECT_EQ(document.AddComponentFeatures(bolt, features), kVORNSuccess);
  EXPECT_EQ(document.AddComponentFeatures(bolt, otherFeatures), kVORNFailure);
  VORNDynamicArray<VORNUgFeatureHandle> gotFeatures;
  EXPECT_EQ(document.GetComponentFeatures(bolt, gotFeatures), kVORNSuccess);
  EXPECT_EQ(gotFeatures, features);
  // otherFeatures still holds the thread feature that was refused above, so it doubles as a
  // marker: finding it unchanged shows that a failed lookup does not clear its output.
  EXPECT_EQ(document.GetComponentFeatures(nut, otherFeatures), kVORNFailure);
  EXPECT_EQ(otherFeatures.front()->GetFeatureType(), VORNUgFeature::kThread);

  // Only the names are compared afterwards, so the zeros of the second material do not matter; it
  // just has to be distinguishable from the first.
  VORNUgMaterialProperties steel("Steel", 210000, 0.3, 7.8e-6, 1.2e-5, 50, 250, 400, 460), iron("Iron", 0, 0, 0, 0, 0,
                                                                                               0, 0, 0);
  EXPECT_EQ(document.AddComponentMaterialProps(bolt, steel), kVORNSuccess);
  EXPECT_EQ(document.AddComponentMaterialProps(bolt, iron), kVORNFailure);
  VORNUgMaterialProperties material;
  EXPECT_EQ(document.GetComponentMaterialProps(bolt, material), kVORNSuccess);
  VORNString materialName;
  material.GetMaterialName(materialName);
  EXPECT_EQ(materialName, VORNString("Steel"));
  EXPECT_EQ(document.GetComponentMaterialProps(nut, iron), kVORNFailure);

  VORNUgPartFamilyTableHandle none, table = new VORNUgPartFamilyTable("/family"), other = new VORNUgPartFamilyTable();
  EXPECT_EQ(document.AddComponentPartFamilyTable(nut, none), kVORNFailure) << "an invalid table is refused";
  EXPECT_EQ(document.AddComponentPartFamilyTable(bolt, table), kVORNSuccess);
  EXPECT_EQ(document.AddComponentPartFamilyTable(bolt, other), kVORNFailure);
  VORNUgPartFamilyTableHandle gotTable;
  EXPECT_EQ(document.GetComponentPartFamilyTable(bolt, gotTable), kVORNSuccess);
  EXPECT_EQ(gotTable, table);
  EXPECT_EQ(document.GetComponentPartFamilyTable(nut, other), kVORNFailure) << "the refused table left no entry";

  VORNDynamicArray<VORNUgUserPropertiesHandle> noProperties, properties{new VORNUgUserProperties()};
  EXPECT_EQ(document.AddComponentUserProperties(nut, noProperties), kVORNFailure) << "an empty list is refused";
  EXPECT_EQ(document.AddComponentUserProperties(bolt, properties), kVORNSuccess);
  EXPECT_EQ(document.AddComponentUserProperties(bolt, properties), kVORNFailure);
  VORNDynamicArray<VORNUgUserPropertiesHandle> gotProperties;
  EXPECT_EQ(document.GetComponentUserProperties(bolt, gotProperties), kVORNSuccess);
  EXPECT_EQ(gotProperties, properties);
  EXPECT_EQ(document.GetComponentUserProperties(nut, gotProperties), kVORNFailure);

  std::vector<VORNString> noLinks, links{"link A", "link B"}, otherLinks{"link C"};
  EXPECT_EQ(document.AddComponentWaveLinkData(nut, noLinks), kVORNFailure) << "an empty list is refused";
  EXPECT_EQ(document.AddComponentWaveLinkData(bolt, links), kVORNSuccess);
  EXPECT_EQ(document.AddComponentWaveLinkData(bolt, otherLinks), kVORNFailure);
  std::vector<VORNString> gotLinks;
  EXPECT_EQ(document.GetComponentWaveLinkData(bolt, gotLinks), kVORNSuccess);
  EXPECT_EQ(gotLinks, links);
  EXPECT_EQ(document.GetComponentWaveLinkData(nut, otherLinks), kVORNFailure);
  EXPECT_EQ(otherLinks, std::vector<VORNString>{"link C"});
}

TEST_F(ComponentMapsTest, ThePartsOwnDataComeFromTheMainReaderElseFromItsComponentEntry) {
  // Without a main reader the entry under the document's component name answers.
  Document component;
  // This name is the key under which the document looks for its own data. The first request fails
  // although the name is set, because nothing is filed under it yet; the same call succeeds after
  // the filing.
  component.SetComponentName("bolt");
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties{new VORNUgUserProperties()}, got;
  EXPECT_EQ(component.GetUGUserProperties(got), kVORNFailure);
  component.AddComponentUserProperties("bolt", properties);
  EXPECT_EQ(component.GetUGUserProperties(got), kVORNSuccess);
  EXPECT_EQ(got, properties);
  std::vector<VORNString> links{"link"}, gotLinks;
  VORNString bolt = "bolt";
  component.AddComponentWaveLinkData(bolt, links);
  EXPECT_EQ(component.GetUGWaveLinkData(gotLinks), kVORNSuccess);
  EXPECT_EQ(gotLinks, links);
  VORNDynamicArray<VORNUgFeatureHandle> features;
  EXPECT_EQ(component.GetAllFeaturesList(features), kVORNFailure);
  VORNUgPartFamilyTableHandle table;
  EXPECT_EQ(component.GetUGPartFamilyTable(table), kVORNFailure);
  VORNUgMaterialProperties material;
  EXPECT_EQ(component.GetMaterialProperties(material), kVORNFailure);

  // With a main reader only the reader's own data count, whatever the maps hold.
  auto document = HeaderLoaded();
  // The name and the filed data are the same as for the document above, so the main reader is the
  // only difference that can turn the answers into failures. An empty reader does not fall back on
  // the maps.
  document->SetComponentName("bolt");
  document->AddComponentUserProperties("bolt", properties);
  document->AddComponentWaveLinkData(bolt, links);
  // Both outputs still hold the results of the first document. They are emptied so that the checks
  // below can show that a failed call writes nothing into them.
  got.clear();
  gotLinks.clear();
  EXPECT_EQ(document->GetUGUserProperties(got), kVORNFailure);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(document->GetUGWaveLinkData(gotLinks), kVORNFailure);
  EXPECT_TRUE(gotLinks.empty());

  VORNUgDataReader& reader = *document->GetReader();
  VORNString name = "Hole 1";
  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
  // The reader's tables are filled directly, which stands in for reading these data from a file;
  // the document holds no copy of its own, so the next requests see them at once.
  reader.Features().features.push_back(new VORNUgFeature(VORNUgFeature::kHole, name, faces));
  reader.Assembly().waveLinks = {"wave"};
  reader.Attributes().partFamilyTable = new VORNUgPartFamilyTable("/family");
  reader.AddUserProperties(new VORNUgUserProperties());
  EXPECT_EQ(document->GetAllFeaturesList(features), kVORNSuccess);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0]->GetFeatureName(), VORNString("Hole 1"));
  EXPECT_EQ(document->GetUGWaveLinkData(gotLinks), kVORNSuccess);
  EXPECT_EQ(gotLinks, std::vector<VORNString>{"wave"});
  EXPECT_EQ(document->GetUGPartFamilyTable(table), kVORNSuccess);
  EXPECT_EQ(table->GetPartFamilyDirectory(), VORNString("/family"));
  EXPECT_EQ(document->GetUGUserProperties(got), kVORNSuccess);
  EXPECT_EQ(got.size(), 1u);
  // The size alone would not tell the two sources apart, since the map under "bolt" also holds one
  // entry. The differing handle shows that the answer came from the reader.
  EXPECT_NE(got[0], properties[0]);
}

TEST_F(ComponentMapsTest, ReferenceSetTablesGatherTheirParts) {
  VORNUgReferenceSetTable table;
  VORNDynamicArray<VORNUgPartHandle> parts;
  // Neither an empty list nor an empty set name may create a set. "All" on an empty table succeeds
  // but creates nothing either, as it only addresses sets that already exist.
  EXPECT_EQ(table.Update("bolt", "MODEL", {}), kVORNFailure);
  EXPECT_EQ(table.Update("bolt", "", {new VORNUgPart()}), kVORNFailure);
  EXPECT_EQ(table.Update("bolt", "All", {new VORNUgPart()}), kVORNSuccess);
  EXPECT_EQ(table.Query("All", parts), kVORNFailure) << "\"All\" is no set of its own";

  const VORNUgPartHandle a = new VORNUgPart(), b = new VORNUgPart(), assembly = new VORNUgAssembly();
  b->SetSubAssemlbyFreePart(true);
  // The empty handle is dropped, the assembly enters the set as itself, and the plain parts b and
  // a are gathered in one new part. The set thus holds two parts, with the assembly ahead of the
  // gathered part although b precedes it in the list.
  EXPECT_EQ(table.Update("bolt", "MODEL", {VORNUgPartHandle(), b, assembly, a}), kVORNSuccess);
  EXPECT_EQ(table.Query("MODEL", parts), kVORNSuccess);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], assembly);
  // This handle is kept because later updates change the same gathered part. Its definitions grow
  // from {b, a} to {b, a, c} and then {b, a, c, d}, and the checks see that without another query.
  const VORNUgPartHandle gathered = parts[1];
  EXPECT_EQ(gathered->GetComponentName(), VORNString("bolt"));
  EXPECT_EQ(gathered->GetReferenceSetName(), VORNString("MODEL"));
  EXPECT_TRUE(gathered->IsTopPart());
  EXPECT_TRUE(gathered->IsSubAssemlbyFreePart()) << "its first part is a sub-assembly's free part";
  ASSERT_EQ(gathered->GetPartDefCount(), 2);
  EXPECT_EQ(gathered->GetPartDef(0), b);
  EXPECT_EQ(gathered->GetPartDef(1), a);

  // A set that exists gathers the further parts into its own part; a further assembly joins the set beside it
  // (once), so that a file with bodies and instances keeps its sub-assembly.
  const VORNUgPartHandle c = new VORNUgPart();
  const VORNUgPartHandle later = new VORNUgAssembly();
  // The assembly is listed twice but joins once, at the end of the set, which becomes {assembly,
  // gathered, later}. The plain part c goes into the existing gathered part, so no second one is
  // made.
  EXPECT_EQ(table.Update("bolt", "MODEL", {later, c, later}), kVORNSuccess);
  EXPECT_EQ(table.Query("MODEL", parts), kVORNSuccess);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[2], later);
  EXPECT_EQ(gathered->GetPartDefCount(), 3);
  EXPECT_EQ(gathered->GetPartDef(2), c);

  // "All" reaches every set the table holds.
  table.Update("bolt", "FACET", {new VORNUgPart()});
  const VORNUgPartHandle d = new VORNUgPart();
  // One call adds d to both sets: in MODEL it becomes the fourth definition, index 3, and in
  // FACET, which held one part, it becomes index 1.
  EXPECT_EQ(table.Update("bolt", "All", {d}), kVORNSuccess);
  EXPECT_EQ(gathered->GetPartDef(3), d);
  VORNDynamicArray<VORNUgPartHandle> facet;
  table.Query("FACET", facet);
  EXPECT_EQ(facet.at(0)->GetPartDef(1), d);

  // Set names are compared with their case, and the marker a shows that the failed query leaves
  // the output alone.
  VORNDynamicArray<VORNUgPartHandle> untouched{a};
  EXPECT_EQ(table.Query("model", untouched), kVORNFailure);
  EXPECT_EQ(untouched, (VORNDynamicArray<VORNUgPartHandle>{a}));

  Document document;
  EXPECT_EQ(document.AddComponentReferenceSet("bolt", "MODEL", {a}), kVORNSuccess);
  EXPECT_EQ(document.AddComponentReferenceSet("bolt", "", {a}), kVORNSuccess) << "the table's refusal is not passed on";
}

TEST_F(ComponentMapsTest, TheReaderAnswersFromItsOccurrenceTables) {
  const auto path = dir_.Path() / "asm.prt";
  PartBuilder part;
  // Only the second and third records carry an id. The first still takes position 0, so 41 leads
  // to position 2; the position is neither the record's integer, 3, nor its rank among the records
  // with ids.
  part.RawVersion(65).Compressed(true).Section(test::kRecordManager)
      .Class("UGS::POINT", {Record().Int(1), Record().Int(2).RmId(40), Record().Int(3).RmId(41)});
  part.WriteTo(path);
  VORNUgDataReader reader(VORNFilePath(path), false);
  ASSERT_TRUE(reader.IsValid());
  EXPECT_EQ(reader.GetObjPosFromCompId(41), 2);
  EXPECT_EQ(reader.GetObjPosFromCompId(7), -1);

  // The first number is the id that the first list entry answers for: 5 gives 900, while 6 lies
  // past the only entry and gives -1. The value found is in turn the key into entityOccurrences,
  // which gives {3, 1, 2}.
  reader.Assembly().rmExternalRefs = {5, {900}};
  reader.Assembly().entityOccurrences.Add(900, {3, 1, 2});
  reader.Assembly().externalComponentIds = {5, {41}};
  EXPECT_EQ(reader.GetEntityOccIdFromRMExtRef(5), 900);
  EXPECT_EQ(reader.GetEntityOccIdFromRMExtRef(6), -1);
  EXPECT_EQ(reader.GetOccEntityData(900), (VORNDynamicArray<int>{3, 1, 2}));
  EXPECT_TRUE(reader.GetOccEntityData(901).empty());
  EXPECT_EQ(reader.GetComponentId(5), 41);
  EXPECT_EQ(reader.GetComponentId(0), -1) << "the part has no occurrence section";

  // Empty tables answer a failure and leave the outputs alone.
  VORNUgDataReader empty;
  // Each output is given recognizable content beforehand, here a list with one empty handle, so
  // that a failed call which cleared or replaced it would be noticed.
  VORNDynamicArray<VORNUgFeatureHandle> features{nullptr};
  VORNUgPartFamilyTableHandle table = new VORNUgPartFamilyTable("kept");
  std::vector<VORNString> links{"kept"};
  EXPECT_EQ(empty.GetAllFeaturesList(features), kVORNFailure);
  EXPECT_EQ(features.size(), 1u);
  EXPECT_EQ(empty.GetPartFamilyTable(table), kVORNFailure);
  EXPECT_EQ(table->GetPartFamilyDirectory(), VORNString("kept"));
  EXPECT_EQ(empty.GetWaveLinkData(links), kVORNFailure);
  EXPECT_EQ(links, std::vector<VORNString>{"kept"});
  EXPECT_EQ(empty.GetObjPosFromCompId(41), -1);
  EXPECT_TRUE(empty.GetAnnotationSets().empty());
}

TEST_F(ComponentMapsTest, ComponentEntitiesOfAFileByIds) {
  Document document;
  VORNDynamicArray<VORNUgComponentEntityHandle> out;
  // Asking for no ids is a failure, while asking for ids of a file that has no entities succeeds
  // with an empty result. Success therefore does not mean that something was found.
  EXPECT_EQ(document.GetComponentEntityHandleArray("bolt.prt", {}, out), kVORNFailure);
  EXPECT_EQ(document.GetComponentEntityHandleArray("bolt.prt", {1}, out), kVORNSuccess);
  EXPECT_TRUE(out.empty());

  const VORNUgComponentEntityHandle a = new VORNUgComponentEntity(), b = new VORNUgComponentEntity();
  document.FileComponentEntity("bolt.prt", 1, a);
  document.FileComponentEntity("bolt.prt", 2, b);
  document.FileComponentEntity("bolt.prt", 3, VORNUgComponentEntityHandle());
  const VORNUgComponentEntityHandle kept = new VORNUgComponentEntity();
  out = {kept};
  // The results follow the order of the ids and are appended to what the list already holds. Id 3
  // has an empty handle and 9 is not filed, so both are skipped; 2 is asked for twice and gives b
  // twice. The result is kept, b, a, b.
  EXPECT_EQ(document.GetComponentEntityHandleArray("bolt.prt", {2, 3, 9, 1, 2}, out), kVORNSuccess);
  EXPECT_EQ(out, (VORNDynamicArray<VORNUgComponentEntityHandle>{kept, b, a, b}));
}

TEST_F(ComponentMapsTest, PartOwnerRepairNeedsAMainReaderAndAnnotations) {
  Document without;
  VORNUgDataReader* component = nullptr;
  VORNDynamicArray<int> links{5};
  // Without a main reader both calls fail even though a link is given. With one, an empty list of
  // links is a success, because there is nothing to resolve.
  EXPECT_EQ(without.SetComponentPartOwnerEntity(component), kVORNFailure);
  EXPECT_EQ(without.SetPartOwnerEnitity(links, component), kVORNFailure);

  auto document = HeaderLoaded("asm.prt");
  VORNUgDataReader& reader = *document->GetReader();
  EXPECT_EQ(document->SetComponentPartOwnerEntity(component), kVORNNothingToDo) << "the part has no PMI";
  VORNDynamicArray<int> none;
  EXPECT_EQ(document->SetPartOwnerEnitity(none, component), kVORNSuccess);

  // A link that the main reader resolves to an occurrence of a component.
  VORNUgDataReader componentReader;
  // Link 5 resolves in two steps, first to the occurrence entry 900 and then to its data {3, 1,
  // 2}. The entity below is filed under the main reader's file name and the same id 5, so that the
  // link and the entity belong together.
  reader.Assembly().rmExternalRefs = {5, {900}};
  reader.Assembly().entityOccurrences.Add(900, {3, 1, 2});
  // The raw pointer is kept next to the handle that the entity holds, so that the last check can
  // compare the owner by identity.
  auto* owner = new testing::TestEntity(3);
  owner->SetEntityId(77);
  VORNUgPartHandle storage;
  const VORNUgComponentEntityHandle entity = new VORNUgComponentEntity({}, owner, storage, "bolt", false);
  document->FileComponentEntity(reader.GetFileName(), 5, entity);

  // This overload handles a single link, chosen by its index in the list. A null main reader
  // counts as success with nothing done. The list has one entry, so index 0 is the only valid one,
  // and both 1 and -1 are refused.
  EXPECT_EQ(document->SetPartOwnerEnitity(nullptr, &componentReader, 0, links), kVORNSuccess);
  EXPECT_EQ(document->SetPartOwnerEnitity(&reader, &componentReader, 1, links), kVORNFailure) << "no link 1";
  EXPECT_EQ(document->SetPartOwnerEnitity(&reader, &componentReader, -1, links), kVORNFailure);
  EXPECT_EQ(document->SetPartOwnerEnitity(&reader, &componentReader, 0, links), kVORNSuccess);
  EXPECT_EQ(document->SetPartOwnerEnitity(links, &componentReader), kVORNSuccess);
  EXPECT_EQ(entity->GetPartOwnerEnitity().Get(), owner)
      << "the component reader links the PMI object to nothing, so the owner stays";

  // The document's own sets are walked: every annotation of every view.
  VORNUgAnnotationHandle annotation = new VORNUgAnnotation();
  // Repeated links are dropped when the array is set and the order of first appearance is kept, so
  // {5, 6, 5} becomes {5, 6}.
  annotation->SetSMSPGeomLinkArray({5, 6, 5});
  EXPECT_EQ(annotation->GetSMSPGeomLinkArr(), (VORNDynamicArray<int>{5, 6}));
  // The view and the set each also contain an empty handle, which the walk has to step over. Link
  // 6 has no entry in the external references, yet the walk as a whole still reports success.
  const VORNUgAnnotationViewHandle view = new VORNUgAnnotationView({annotation, VORNUgAnnotationHandle()});
  document->AddAnnotationSets({new VORNUgAnnotationSet({view, VORNUgAnnotationViewHandle()})}, "");
  VORNUgDataReader* componentPointer = &componentReader;
  EXPECT_EQ(document->SetComponentPartOwnerEntity(componentPointer), kVORNSuccess);
}

}  // namespace
}  // namespace vornug
