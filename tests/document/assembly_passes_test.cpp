// What the document makes of an assembly's occurrences: instance keys of the whole tree, instance paths of component
// entities, the annotation walks, the free-part passes and the free geometry of component files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assembly/assembly_tables.h"
#include "features/feature_tables.h"
#include "geometry/geometry_tables.h"
#include "support/part_builder.h"
#include "vornug/assembly/assembly.h"
#include "vornug/features/feature.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;

// The document with its assembly operations opened up.
class Document : public VORNUgDocument {
 public:
  Document() : VORNUgDocument(true, false) {}
  using VORNUgDocumentContents::GetComponentfromFilePath;
  using VORNUgDocumentContents::GetPathArrayForCompEntity;
  using VORNUgDocumentContents::GetPathArrayForCompEntityForSubAssembly;
  using VORNUgDocumentContents::ProcessAnnotationsForAssem;
  using VORNUgDocumentContents::ProcessAnnotationsForFreeParts;
};

VORNUgOccPartOccurenceHandle Occurrence(AssemblyTables& tables, int id, int parent, int componentId, int file) {
  VORNUgOccPartOccurenceHandle occurrence(new VORNUgOccPartOccurence(id));
  occurrence->SetParentLink(parent);
  occurrence->SetComponentId(componentId);
  occurrence->SetFileIndex(file);
  tables.partOccurrences.Add(id, occurrence);
  if (parent == -1) tables.rootOccurrence = occurrence;
  if (VORNUgOccPartOccurenceHandle up; tables.partOccurrences.Find(parent, up) && up) up->AddChild(occurrence);
  return occurrence;
}

VORNUgAssemblyComponentHandle Instance(int id, const std::filesystem::path& file) {
  VORNUgAssemblyComponentHandle instance(new VORNUgAssemblyComponent(id, VORNMorph3D(), "None", false));
  instance->SetName(VORNString(file.filename().string()));
  instance->SetStoragePath(VORNFilePath(file));
  return instance;
}

std::vector<std::string> Texts(const VORNDynamicArray<VORNFilePath>& path) {
  std::vector<std::string> texts;
  for (const VORNFilePath& level : path) texts.push_back(level.ToString().ToUtf8());
  return texts;
}

class AssemblyPassesTest : public testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override { VORNUgOption::Finalize(); }

  std::filesystem::path Part(const std::string& name) {
    const auto path = dir_.Path() / name;
    PartBuilder().RawVersion(65).Compressed(true).WriteTo(path);
    return path;
  }
  // A document whose main reader reads asm.prt and whose component readers read the named files, keyed by path.
  std::unique_ptr<Document> Assembly(const std::vector<std::string>& components) {
    auto document = std::make_unique<Document>();
    document->SetFileHandle(VORNFileHandle(VORNFilePath(Part("asm.prt"))));
    EXPECT_EQ(document->LoadHeader(), kVORNSuccess);
    for (const std::string& name : components) {
      const auto path = Part(name);
      document->UpdateMapOfComponentReaders(VORNFilePath(path).ToString(),
                                            std::make_unique<VORNUgDataReader>(VORNFilePath(path), true));
    }
    // The top file's component names: itself, the sub-assembly, the bolt; external reference 0 names the bolt.
    AssemblyTables& tables = document->GetReader()->Assembly();
    tables.componentNames = {"asm.prt", "sub.prt", "bolt.prt"};
    tables.externalFileIndices = {2};
    return document;
  }
  VORNUgDataReader* ReaderOf(Document& document, const std::string& name) {
    return document.GetComponentReader(VORNFilePath(dir_.Path() / name).ToString());
  }

  test::ScratchDirectory dir_;
};

TEST_F(AssemblyPassesTest, ThePathOfAnEntityRunsFromTheTopDownToItsComponent) {
  auto document = Assembly({"sub.prt", "bolt.prt"});
  AssemblyTables& tables = document->GetReader()->Assembly();
  // The bolt is placed as occurrence 3 in the sub-assembly placed as occurrence 5 under the root 1.
  Occurrence(tables, 1, -1, -1, -1);
  Occurrence(tables, 5, 1, 200, 1);
  Occurrence(tables, 3, 5, 300, 2);
  VORNUgDataReader& reader = *document->GetReader();
  EXPECT_EQ(Texts(document->GetPathArrayForCompEntity(reader, {0, 0, 3}, false)),
            (std::vector<std::string>{"sub_5", "bolt_3"}));
  EXPECT_TRUE(document->GetPathArrayForCompEntity(reader, {0, 0}, false).empty()) << "the data has three entries";

  // Occurrences whose parents name each other end the path where it would repeat.
  tables.partOccurrences.Lookup(5)->Get()->SetParentLink(3);
  EXPECT_EQ(Texts(document->GetPathArrayForCompEntity(reader, {0, 0, 3}, false)),
            (std::vector<std::string>{"sub_5", "bolt_3"}));
  tables.partOccurrences.Lookup(3)->Get()->SetParentLink(3);
  EXPECT_EQ(Texts(document->GetPathArrayForCompEntity(reader, {0, 0, 3}, false)), (std::vector<std::string>{"bolt_3"}));
  EXPECT_TRUE(document->GetPathArrayForCompEntityForSubAssembly(reader, {0, 0, 3}).empty())
      << "no assembly node holds the bolt";
}

TEST_F(AssemblyPassesTest, TwoInstancesOfOneFileUnderOneParentEachKeepTheirOwnKey) {
  auto document = Assembly({"bolt.prt"});
  AssemblyTables& tables = document->GetReader()->Assembly();
  Occurrence(tables, 1, -1, -1, -1);
  Occurrence(tables, 3, 1, 101, 2);
  Occurrence(tables, 4, 1, 100, 2);
  // The root's node holds the two bolts, placed by the instances 100 and 101.
  VORNUgAssemblyHandle node(new VORNUgAssembly());
  VORNUgComponentHandle bolts[2];
  for (int i = 0; i < 2; ++i) {
    bolts[i] = new VORNUgComponent("bolt.prt", "", VORNUgPartHandle(new VORNUgPart()), VORNMorph3D(), false, false);
    bolts[i]->SetAssemblyComponent(Instance(100 + i, dir_.Path() / "bolt.prt"));
    node->AddComponent(bolts[i]);
  }
  document->UpdateCompNameToAssemblyMap("asm.prt", node.Get());
  VORNUgDataReader& reader = *document->GetReader();
  EXPECT_EQ(Texts(document->GetPathArrayForCompEntityForSubAssembly(reader, {0, 0, 3})),
            (std::vector<std::string>{"bolt_3"}));
  EXPECT_EQ(Texts(document->GetPathArrayForCompEntityForSubAssembly(reader, {0, 0, 4})),
            (std::vector<std::string>{"bolt_4"}));
  EXPECT_EQ(bolts[1]->GetPID(), VORNString("bolt_3"));
  EXPECT_EQ(bolts[0]->GetPID(), VORNString("bolt_4"));
  EXPECT_EQ(document->GetUgComponentFromPath(VORNFilePath(VORNString("bolt_3")), "asm.prt"), bolts[1]);
  EXPECT_EQ(document->GetUgComponentFromPath(VORNFilePath(VORNString("bolt_4")), "asm.prt"), bolts[0]);
}

TEST_F(AssemblyPassesTest, TheKeysOfTheWholeTreeAreFiledAndCyclicFilesWalkedOnce) {
  auto document = Assembly({"b.prt", "c.prt"});
  VORNUgDataReader& top = *document->GetReader();
  VORNUgDataReader& b = *ReaderOf(*document, "b.prt");
  VORNUgDataReader& c = *ReaderOf(*document, "c.prt");
  // asm places b (instance 10), b places c (20), and c places b again (30): b > c > b.
  top.Assembly().instances = {Instance(10, dir_.Path() / "b.prt")};
  b.Assembly().instances = {Instance(20, dir_.Path() / "c.prt")};
  c.Assembly().instances = {Instance(30, dir_.Path() / "b.prt")};
  Occurrence(top.Assembly(), 1, -1, -1, -1);
  Occurrence(top.Assembly(), 7, 1, 10, 1);
  Occurrence(top.Assembly(), 8, 7, 20, 2);
  // The loading filed the placed component of b under its file and its parent's.
  VORNUgComponentHandle placed(new VORNUgComponent("b.prt", "", false));
  document->AddToCompInstsMap(VORNFilePath(VORNString("b.prt_asm.prt")), placed);
  VORNUgOccPartOccurenceHandle none;
  EXPECT_EQ(document->FillFileNameToCompMap(top, none, VORNString(), VORNString()), kVORNSuccess);
  EXPECT_EQ(document->GetUgComponentFromPath(VORNFilePath(VORNString("b_7")), "asm.prt"), placed);
  EXPECT_EQ(top.Assembly().instances[0]->GetPartOccurence()->GetId(), 7);
  EXPECT_EQ(b.Assembly().instances[0]->GetPartOccurence()->GetId(), 8) << "each level gets its occurrence";

  VORNUgDataReader invalid;
  EXPECT_EQ(document->FillFileNameToCompMap(invalid, none, VORNString(), VORNString()), kVORNFailure);
}

TEST_F(AssemblyPassesTest, AnnotationWalksOverLinksThatReachNoGeometry) {
  auto document = Assembly({"bolt.prt"});
  VORNUgDataReader& reader = *document->GetReader();
  EXPECT_EQ(document->ProcessAnnotationDataForAssem(reader, VORNString(), false), kVORNNothingToDo) << "no sets";
  EXPECT_EQ(document->ProcessCompAnnotations(), kVORNSuccess);

  // A link into the file's own free parts that names no object, and one into the bolt whose PMI object links to
  // nothing: both fail, no component entity is made, and the walk reports the failure.
  reader.Assembly().rmExternalRefs = {6, {900}};
  reader.Assembly().entityOccurrences.Add(900, {0, 0, 3});
  EXPECT_EQ(document->ProcessAnnotationsForAssem(reader, {}, false), kVORNSuccess);
  EXPECT_EQ(document->ProcessAnnotationsForAssem(reader, {5}, false), kVORNFailure);
  EXPECT_EQ(document->ProcessAnnotationsForAssem(reader, {6, 5}, false), kVORNFailure);
  EXPECT_EQ(document->ProcessAnnotationsForFreeParts(reader, 5, false), kVORNFailure);
  EXPECT_TRUE(document->GetComponentEntities().empty());

  // A set whose only annotation links nothing has nothing to do; one whose link fails reports it.
  VORNUgAnnotationHandle quiet(new VORNUgAnnotation());
  const VORNUgAnnotationViewHandle view(new VORNUgAnnotationView(VORNDynamicArray<VORNUgAnnotationHandle>{quiet}));
  const VORNUgAnnotationSetHandle set(new VORNUgAnnotationSet(VORNDynamicArray<VORNUgAnnotationViewHandle>{view}));
  EXPECT_EQ(document->AddAnnotationSets({set}, ""), kVORNSuccess);
  EXPECT_EQ(document->ProcessAnnotationDataForAssem(reader, VORNString(), false), kVORNSuccess);
  quiet->SetSMSPGeomLinkArray({6});
  EXPECT_EQ(document->ProcessAnnotationDataForAssem(reader, VORNString(), false), kVORNFailure);
}

TEST_F(AssemblyPassesTest, TheFreePartsFileTheMainFilesFeaturesOnce) {
  auto document = Assembly({});
  VORNDynamicArray<VORNUgFeatureHandle> filed;
  EXPECT_EQ(document->ProcessFreePartFeatures(), kVORNNothingToDo) << "a file without features files nothing";
  EXPECT_EQ(document->GetComponentFeatures("FreeParts", filed), kVORNFailure);
  EXPECT_EQ(document->ProcessFreePartMaterialProps(), kVORNNothingToDo);

  VORNString name = "hole";
  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
  document->GetReader()->Features().features.push_back(new VORNUgFeature(VORNUgFeature::kHole, name, faces));
  EXPECT_EQ(document->ProcessFreePartFeatures(), kVORNSuccess);
  EXPECT_EQ(document->GetComponentFeatures("FreeParts", filed), kVORNSuccess);
  EXPECT_EQ(filed.size(), 1u);
  EXPECT_EQ(document->ProcessFreePartFeatures(), kVORNFailure) << "the first filing stays";
}

// A free entity of a component file on layer 1, listed in the reference sets given.
VORNUgDrawingEntityHandle FreeEntity(VORNUG_ENTITY_TYPE type, const VORNDynamicArray<VORNString>& sets,
                                     bool blanked = false) {
  VORNUgDrawingEntityHandle entity(new VORNUgDrawingEntity("ENTITY", type));
  entity->SetLayerNumber(1);
  entity->SetLayerVisibility(true);
  if (blanked) entity->SetBlankedStatus(4);
  entity->SetReferenceSetName(sets);
  return entity;
}

// The parts the component's reference set holds, as wire and surface bodies.
std::vector<std::string> Bodies(Document& document, const VORNUgAssemblyComponentHandle& instance,
                                const std::string& set) {
  VORNUgAssemblyComponentHandle chosen(new VORNUgAssemblyComponent(1, VORNMorph3D(), VORNString(set), false));
  chosen->SetStoragePath(instance->GetStoragePath());
  VORNDynamicArray<VORNUgPartHandle> parts;
  std::vector<std::string> kinds;
  if (document.GetComponentReferenceSet(chosen, instance->GetStoragePath().ToString(), parts).IsFailure()) return kinds;
  for (const VORNUgPartHandle& part : parts) {
    for (int i = 0; i < part->GetPartDefCount(); ++i) {
      const auto* body = dynamic_cast<const VORNUgBody*>(part->GetPartDef(i).Get());
      kinds.push_back(!body ? "?" : body->IsSurfaceBody() ? "surface" : body->IsWireBody() ? "wire" : "body");
    }
  }
  return kinds;
}

TEST_F(AssemblyPassesTest, AComponentFilesFreeGeometryJoinsItsReferenceSets) {
  auto document = Assembly({"bolt.prt"});
  const VORNUgAssemblyComponentHandle instance = Instance(1, dir_.Path() / "bolt.prt");
  VORNUgDataReader& bolt = *ReaderOf(*document, "bolt.prt");
  EXPECT_EQ(document->ProcessComponentFreeCurves(instance), kVORNNothingToDo);
  EXPECT_EQ(document->ProcessComponentFreeCurves(Instance(1, dir_.Path() / "absent.prt")), kVORNFailure);

  GeometryTables& geometry = bolt.Geometry();
  VORNUgDrawingEntityHandle construction = FreeEntity(VORNUG_ENTITY_LINE, {"MODEL"});
  construction->SetConstructionGeomFlag(true);
  geometry.freeCurves = {FreeEntity(VORNUG_ENTITY_LINE, {"MODEL", "REP"}), FreeEntity(VORNUG_ENTITY_ARC, {}, true),
                         construction, VORNUgDrawingEntityHandle()};
  geometry.datumPlanes = {FreeEntity(VORNUG_ENTITY_DATUM_PLANE, {"MODEL"})};
  EXPECT_EQ(document->ProcessComponentFreeCurves(instance), kVORNSuccess);
  EXPECT_EQ(document->ProcessComponentFreeSurfaces(instance), kVORNSuccess);
  // The blanked arc is in no set it lists, and not shown while hidden entities are not translated.
  EXPECT_EQ(Bodies(*document, instance, "MODEL"), (std::vector<std::string>{"wire", "surface"}));
  EXPECT_EQ(Bodies(*document, instance, "REP"), (std::vector<std::string>{"wire"})) << "version index 45 keeps REP";
  EXPECT_EQ(Bodies(*document, instance, "Entire Part"), (std::vector<std::string>{"wire", "surface"}));

  // Free points only when free points are translated.
  geometry.freePoints = {};
  EXPECT_EQ(document->ProcessComponentFreePoints(instance), kVORNNothingToDo);
}

}  // namespace
}  // namespace vornug
