// What a part document offers the exporters: its representations and their factories, and the store of bodies and
// assemblies that the processing passes fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/document/converter.h"
#include "platform/document/exporter_registry.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::PartBuilder;

// The names come out in index order and duplicates stay, so a comparison with an expected list
// also checks the order in which the document offers its types.
std::vector<std::string> Names(const VORNRepTypes& types) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < types.Count(); ++i) names.push_back(types.At(i).GetName().ToUtf8());
  return names;
}

// The last factory run, as the registry's callers see it.
std::string g_lastFactory;

// A char pointer can only be a template argument if it names an array with static storage, which
// is why the names below stand at namespace scope. Each name gives its own function, and that
// function leaves its name in g_lastFactory.
template <const char* kName>
VORNResult Factory(VORNDocument*, const VORNRepType&, VORNExportRepresentation*& representation) {
  g_lastFactory = kName;
  // The representation belongs to the caller from here on; the tests delete each one they receive.
  representation = new VORNExportRepresentation();
  return kVORNSuccess;
}

// These strings do double duty: they are the factory names given to the registry and the trace
// that a run leaves behind, so a test can compare the two directly.
constexpr char kBRep[] = "VORNCreateUgParasolidBRepExporter";
constexpr char kVisual[] = "VORNCreateUgVisualizationExporter";
constexpr char kVisualAsm[] = "VORNCreateUgVisualizationAsmExporter";

class DocumentContentsTest : public testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  // The registry is static, so a factory left in it would still answer in the next test and could
  // hide a missing registration there.
  void TearDown() override {
    VORNExporterRegistry::Clear();
    VORNUgOption::Finalize();
  }

  // Writes a small part file and reads its header only; Load is never called, so the answers
  // tested here must come from the header and from what a test adds. The expectation on LoadHeader
  // does not stop the test, and the document is returned even when it fails. A second document in
  // one test needs another name, or it overwrites the first file.
  std::unique_ptr<VORNUgDocument> HeaderLoaded(int raw, const std::string& name = "part.prt") {
    const auto path = dir_.Path() / name;
    PartBuilder().RawVersion(raw).Compressed(true).WriteTo(path);
    auto document = std::make_unique<VORNUgDocument>(true, false);
    document->SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    EXPECT_EQ(document->LoadHeader(), kVORNSuccess);
    return document;
  }

  test::ScratchDirectory dir_;
};

TEST_F(DocumentContentsTest, RepresentationsOfAPartByVersion) {
  VORNConverter context;
  const struct {
    int raw;
    std::vector<std::string> offered, preferred;
  } cases[] = {
      {65, {"BRep", "DocumentFeature", "PMI", "Manufacturing", "Visualization"}, {"BRep", "Visualization"}},
      {45, {"BRep", "DocumentFeature", "PMI", "Manufacturing"}, {"BRep"}},
  };
  for (const auto& c : cases) {
    auto document = HeaderLoaded(c.raw, "part" + std::to_string(c.raw) + ".prt");
    int version = 0;
    document->GetVersion(version);
    document->SetTranslationContext(&context);
    VORNRepTypes offered, preferred;
    // The list starts with an entry that neither expected result contains, so the test passes only
    // if the getter replaces the contents of the list instead of appending to it.
    preferred.Add(VORNRepType("PMI"));
    EXPECT_EQ(document->GetSupportedExportRepTypes(offered), kVORNSuccess);
    EXPECT_EQ(document->GetPreferredExportRepTypes(preferred), kVORNSuccess);
    EXPECT_EQ(Names(offered), c.offered) << version;
    EXPECT_EQ(Names(preferred), c.preferred) << version;
    // The limit of 26 is compared with the number GetVersion gives, not with the raw number
    // written into the file.
    EXPECT_EQ(document->IsVisualizationSupported(), version >= 26) << version;
  }
}

// Takes one document through four states: no translation context, a bare context, a context with
// the option, and a context that also has an assembly context. The answer is worked out anew on
// each call, since the same document gives different lists.
TEST_F(DocumentContentsTest, WithATopNodeTheTranslationDecides) {
  VORNUgOption::AddTopNodeForFreeParts->SetValue(true);
  auto document = HeaderLoaded(65);
  VORNRepTypes without;
  document->GetSupportedExportRepTypes(without);
  // Without a context the document offers neither "BRep" nor "Assembly"; only the types that do
  // not depend on that choice remain.
  EXPECT_EQ(Names(without), (std::vector<std::string>{"PMI", "Manufacturing", "Visualization"}));

  VORNConverter context;
  document->SetTranslationContext(&context);
  VORNRepTypes alone;
  document->GetSupportedExportRepTypes(alone);
  EXPECT_EQ(Names(alone), (std::vector<std::string>{"Assembly", "PMI", "Manufacturing", "Visualization"}));
  // Exactly this option turns "Assembly" into "BRep" and "DocumentFeature"; the other three types
  // keep their places.
  context.GetOptions()->Add("TranslatePartAsAssembly", true);
  VORNRepTypes asAssembly;
  document->GetSupportedExportRepTypes(asAssembly);
  EXPECT_EQ(Names(asAssembly), (std::vector<std::string>{"BRep", "DocumentFeature", "PMI", "Manufacturing", "Visualization"}));

  VORNConverter assembly;
  // The option added above is still set, so this step checks that an assembly context on top of it
  // leaves the body types in place.
  context.SetAssemblyContext(&assembly);
  VORNRepTypes component;
  document->GetSupportedExportRepTypes(component);
  EXPECT_EQ(Names(component), (std::vector<std::string>{"BRep", "DocumentFeature", "PMI", "Manufacturing", "Visualization"}));
  // The option is a static object shared by the tests, so its value is put back.
  VORNUgOption::AddTopNodeForFreeParts->SetValue(false);
}

TEST_F(DocumentContentsTest, ExportersComeFromTheirFactories) {
  auto document = HeaderLoaded(65);
  VORNExporterRegistry::Register("VORNUgParasolid", kBRep, Factory<kBRep>);
  // Both visualization factories are registered under one library name and differ only in the
  // factory name, so the lookup has to use both.
  VORNExporterRegistry::Register("VORNUgVisualizationExporter", kVisual, Factory<kVisual>);
  VORNExporterRegistry::Register("VORNUgVisualizationExporter", kVisualAsm, Factory<kVisualAsm>);

  VORNExportRepresentation* representation = nullptr;
  VORNRepType brep("BRep");
  EXPECT_EQ(document->GetKorvaneExportRep(brep, representation), kVORNSuccess);
  EXPECT_EQ(g_lastFactory, kBRep);
  ASSERT_NE(representation, nullptr);
  delete representation;

  // A factory no library provides cannot be loaded; a type no factory serves is not supported.
  VORNRepType pmi("PMI"), unknown("Mesh");
  // Nothing was registered for "PMI", although the document offers that type. The result therefore
  // differs from that of a type the document does not know at all.
  representation = nullptr;
  EXPECT_EQ(document->GetKorvaneExportRep(pmi, representation), kVORNCannotOpen);
  EXPECT_EQ(representation, nullptr);
  // The pointer goes in filled to show that a refused request sets it to null. The call does not
  // free the old object, so the test keeps a second pointer to delete it.
  representation = new VORNExportRepresentation();
  VORNExportRepresentation* given = representation;
  EXPECT_EQ(document->GetKorvaneExportRep(unknown, representation), kVORNNotSupported);
  EXPECT_EQ(representation, nullptr);
  delete given;

  VORNRepType visual("Visualization");
  EXPECT_EQ(document->GetKorvaneExportRep(visual, representation), kVORNSuccess);
  EXPECT_EQ(g_lastFactory, kVisual);
  delete representation;
  // Once the document holds an assembly, the assembly's visualization exporter serves it.
  document->AddAssembly(new VORNUgPart());
  EXPECT_EQ(document->GetKorvaneExportRep(visual, representation), kVORNSuccess);
  EXPECT_EQ(g_lastFactory, kVisualAsm);
  delete representation;

  // The visualization factories are still registered, so this refusal comes from the version of
  // the document and not from a missing factory.
  auto old = HeaderLoaded(45, "old.prt");
  EXPECT_EQ(old->GetKorvaneExportRep(visual, representation), kVORNNotSupported);
}

// A body whose kind and Parasolid body the test chooses.
class KindBody : public VORNUgBody {
 public:
  // Kinds 1, 2 and 3 each make one of the predicates below true; with 0 all of them are false, and
  // the document files the body as a solid. The Parasolid body is only pointed to and may be null.
  KindBody(int kind, VORNReferenceCount* ps) : kind_(kind), ps_(ps) {}
  bool IsWCSBody() const override { return kind_ == 1; }
  bool IsSurfaceBody() const override { return kind_ == 2; }
  bool IsRefAxis() const override { return kind_ == 3; }
  // A new identifier is built on each call, so a lookup can match bodies only by the entity inside
  // it, not by the identifier object.
  VORNResult GetPSBody(VORNIdentifier& body) const override {
    body = VORNIdentifier(nullptr, "TagId", ps_);
    return kVORNSuccess;
  }

 private:
  int kind_;
  VORNReferenceCount* ps_;
};

TEST_F(DocumentContentsTest, BodiesAreFiledByKindAndParasolidBody) {
  VORNUgDocument document(true, false);
  VORNReferenceCount ps;
  EXPECT_FALSE(document.AddBody(nullptr));
  auto* first = new KindBody(0, &ps);
  EXPECT_TRUE(document.AddBody(first));
  // Shares its Parasolid body with the first solid. Both are kept and counted, but the lookup
  // further down must return the one added first.
  EXPECT_TRUE(document.AddBody(new KindBody(0, &ps)));
  EXPECT_TRUE(document.AddBody(new KindBody(1, nullptr)));
  EXPECT_TRUE(document.AddBody(new KindBody(2, nullptr)));
  EXPECT_TRUE(document.AddBody(new KindBody(3, nullptr)));
  // Five bodies went in and two are counted here: axes, surfaces and coordinate systems are left
  // out of the solids and have counts of their own.
  EXPECT_EQ(document.GetNumberOfSolids(), 2);
  EXPECT_EQ(document.GetNoOfLocalCoordinateSystems(), 1);
  int surfaces = 0;
  EXPECT_EQ(document.GetNoOfFreeSurfaces(surfaces), kVORNSuccess);
  EXPECT_EQ(surfaces, 1);
  EXPECT_EQ(document.GetRefAxisCount(), 1);
  EXPECT_EQ(document.GetSolidAt(0), first);
  // Valid indices are 0 and 1. One past the end and a negative index both give null rather than
  // reading outside the list.
  EXPECT_EQ(document.GetSolidAt(2), nullptr);
  EXPECT_EQ(document.GetSolidAt(-1), nullptr);
  VORNUgBody* axis = nullptr;
  EXPECT_EQ(document.GetRefAxisAt(1, axis), kVORNFailure);
  EXPECT_EQ(document.GetRefAxisAt(-1, axis), kVORNFailure);
  EXPECT_EQ(axis, nullptr);
  VORNUgBodyHandle system;
  EXPECT_EQ(document.GetLocalCoordinateSystemAt(1, system), kVORNFailure);
  EXPECT_FALSE(system);

  VORNUgBody* found = nullptr;
  EXPECT_EQ(document.GetUgBodyFromPSBody(VORNIdentifier(nullptr, "TagId", &ps), found), kVORNSuccess);
  EXPECT_EQ(found, first);
  VORNReferenceCount other;
  EXPECT_EQ(document.GetUgBodyFromPSBody(VORNIdentifier(nullptr, "TagId", &other), found), kVORNFailure);

  EXPECT_FALSE(document.AddAssembly(nullptr));
  auto* root = new VORNUgPart();
  EXPECT_TRUE(document.AddAssembly(root));
  EXPECT_TRUE(document.AddAssembly(new VORNUgPart()));
  EXPECT_EQ(document.GetNumberOfAssemblies(), 2);
  // The root is the assembly that was added first; adding another does not replace it.
  EXPECT_EQ(document.GetRootAssemblyPart().Get(), root);
  EXPECT_TRUE(document.IsAssembly());
  EXPECT_FALSE(document.GetAssemblyAt(2));
}

TEST_F(DocumentContentsTest, TitlesAndNames) {
  const struct {
    const char* file;
    // Only one trailing ".prt" is cut, so "a.prt.prt" becomes "a.prt", and a name with another
    // extension stays whole.
    const char* title;
  } cases[] = {{"bracket.prt", "bracket"}, {"a.prt.prt", "a.prt"}, {"notes.txt", "notes.txt"}};
  for (const auto& c : cases) {
    VORNUgDocument document(true, false);
    document.SetFileHandle(VORNFileHandle(VORNFilePath(dir_.Path() / c.file)));
    VORNString title;
    EXPECT_EQ(document.GetFileTitle(title), kVORNSuccess);
    EXPECT_EQ(title.ToUtf8(), c.title);
  }
  VORNUgDocument unnamed(true, false);
  VORNString title = "kept";
  // Without a file handle there is no name to derive a title from; the call fails and leaves the
  // caller's string as it was.
  EXPECT_EQ(unnamed.GetFileTitle(title), kVORNFailure);
  EXPECT_EQ(title, VORNString("kept"));
  EXPECT_EQ(VORNUgDocument::GetNameWithID("wheel", 12), VORNString("wheel_12"));
}

TEST_F(DocumentContentsTest, ReferenceNamesOfTheConfiguration) {
  // The reader has loaded nothing, so no configuration can be found in it. An empty configuration
  // then gives an empty name, and the others give "None", whatever their case.
  VORNUgDataReader reader;
  const struct {
    const char* configuration;
    const char* name;
  } cases[] = {{"", ""}, {"rep", "None"}, {"Facet", "None"}, {"MODEL", "None"}};
  for (const auto& c : cases) {
    VORNUgOption::_configName->SetValue(VORNString(c.configuration));
    VORNUgDocument document(true, false);
    VORNString name;
    document.GetCompReferenceName(reader, name);
    EXPECT_EQ(name.ToUtf8(), c.name) << c.configuration;
  }
  VORNUgOption::_configName->SetValue(VORNString());
}

}  // namespace
}  // namespace vornug
