#include "vornug/document/user_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/document/converter.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"

namespace {

using Slot = std::shared_ptr<VORNOption>;
using Options = std::vector<std::pair<const char*, VORNOption::Value>>;

class UserOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override {
    VORNUgOption::Finalize();
    for (const char* name : {"TranslateDefaultWorkplanes", "Translate2DDrawingSheet", "AllowDrawingAsDocumentType"}) {
      unsetenv(name);
    }
  }

  // A document of the type, in a translation that asks for PMI or not, with the options given.
  std::unique_ptr<VORNUgDocument> Document(bool direct, bool pmi, const Options& translation,
                                          const Options& user = {}) {
    auto document =
        direct ? std::make_unique<VORNUgDirectDocument>(true, false) : std::make_unique<VORNUgDocument>(true, false);
    VORNRepTypes types;
    types.Add(VORNRepType(VORNString(VORNRepType::kBRep)));
    if (pmi) types.Add(VORNRepType(VORNString(VORNRepType::kPMI)));
    context_.SetRepresentations(types);
    for (const auto& [name, value] : translation) context_.GetOptions()->Add(name, value);
    for (const auto& [name, value] : user) document->GetUserOptions().Add(name, value);
    document->SetTranslationContext(&context_);
    return document;
  }

  VORNConverter context_;
};

VORNOption::Value Text(const char* text) { return VORNString(text); }

// The translation's options, walked in order: the first row whose name matches decides, and a name of the
// document's own type wins over the plain name in either order.
TEST_F(UserOptionsTest, TranslationOptions) {
  struct Case {
    const char* label;
    bool direct;
    bool pmi;
    Options options;
    Slot* target;
    VORNOption::Value expected;
  };
  const Case cases[] = {
      {"typed name after plain", false, false,
       {{"ReadVisibleLayerOnly", true}, {"UG.*.Reader.ReadVisibleLayerOnly", false}}, &VORNUgOption::ReadVisibleLayerOnly,
       false},
      {"typed name before plain", false, false,
       {{"UG.*.Reader.ReadVisibleLayerOnly", false}, {"ReadVisibleLayerOnly", true}}, &VORNUgOption::ReadVisibleLayerOnly,
       false},
      {"other type's name is ignored", true, false,
       {{"ReadVisibleLayerOnly", false}, {"UG.*.Reader.ReadVisibleLayerOnly", true}},
       &VORNUgOption::ReadVisibleLayerOnly, false},
      {"own type's hidden entities", true, false,
       {{"UGDirect.*.Reader.TranslateHiddenEntities", true}, {"TranslateHiddenEntities", false}},
       &VORNUgOption::_pTranslateHiddenEntities, true},
      {"free points under the other type's name", true, false, {{"UG.*.Reader.TranslateFreePoints", false}},
       &VORNUgOption::ReadFreePoint, false},
      {"entity ids after a PMI request", false, true, {{"Representation", Text("PMI")}, {"TranslateEntityIDs", false}},
       &VORNUgOption::TranslateEntityIDs, true},
      {"entity ids before a PMI request", false, true, {{"TranslateEntityIDs", false}, {"Representation", Text("PMI")}},
       &VORNUgOption::TranslateEntityIDs, true},
      {"entity ids without a PMI request", false, false,
       {{"Representation", Text("BRep")}, {"TranslateEntityIDs", true}}, &VORNUgOption::TranslateEntityIDs, true},
      {"plain configuration name wins last", false, false,
       {{"UG.*.Reader.ConfigName", Text("A")}, {"ConfigName", Text("B")}}, &VORNUgOption::_configName, Text("B")},
      {"configuration name of the other type", false, false, {{"UGDirect.*.Reader.ConfigName", Text("A")}},
       &VORNUgOption::_configName, Text("")},
      {"a bool that does not read is false", false, false, {{"TranslateAttributes", Text("maybe")}},
       &VORNUgOption::TransferAttribute, false},
      {"a bool given as text", false, false, {{"TranslateLayersAndFilters", Text("yes")}}, &VORNUgOption::TransferLayer,
       true},
      {"a bool word in any case", false, false, {{"TranslateLayersAndFilters", Text("TrUe")}},
       &VORNUgOption::TransferLayer, true},
      {"an off word in capitals", false, false, {{"TranslateAttributes", Text("OFF")}}, &VORNUgOption::TransferAttribute,
       false},
      {"a bool word with a letter outside ASCII does not read", false, false,
       {{"TranslateLayersAndFilters", Text("y\u00C9s")}}, &VORNUgOption::TransferLayer, false},
      {"a name with a letter outside ASCII is another option", false, false,
       {{"TranslateLayersAndFilter\u00DF", true}}, &VORNUgOption::TransferLayer, false},
      {"visual PMI mode under either name", true, false, {{"UG.*.Reader.VisuPMIProcessingMode", Text("3")}},
       &VORNUgOption::_pVisuPMIProcessingMode, 3},
      {"an int that does not read is 0", false, false,
       {{"TranslateDimensionPrecisionMode", Text("fine")}}, &VORNUgOption::TranslateDimensionPrecisionMode, 0},
      {"drawing as document type", false, false, {{"AllowDrawingAsDocumentType", Text("2")}},
       &VORNUgOption::_pAllowDrawingAsDocumentType, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VORNUgOption::Finalize();
    VORNUgOption::Initialize();
    context_ = VORNConverter();
    auto document = Document(c.direct, c.pmi, c.options);
    EXPECT_EQ(document->ProcessUserOptions(), kVORNSuccess);
    ASSERT_TRUE(*c.target);
    EXPECT_EQ((*c.target)->GetValue(), c.expected);
  }
}

TEST_F(UserOptionsTest, DrawingAsDocumentTypeOnlyWhenItReads) {
  VORNUgOption::_pAllowDrawingAsDocumentType->SetValue(3);
  Document(false, false, {{"AllowDrawingAsDocumentType", Text("abc")}})->ProcessUserOptions();
  EXPECT_EQ(VORNUgOption::_pAllowDrawingAsDocumentType->GetValue(), VORNOption::Value(3));
}

TEST_F(UserOptionsTest, RepresentationRaisesThePMIRequest) {
  Document(false, false, {{"Representation", Text("BRep")}})->ProcessUserOptions();
  EXPECT_FALSE(VORNUgOption::_isPMIRep);
  context_ = VORNConverter();
  Document(false, true, {{"Representation", Text("PMI")}})->ProcessUserOptions();
  EXPECT_TRUE(VORNUgOption::_isPMIRep);
}

TEST_F(UserOptionsTest, DocumentOptions) {
  struct Case {
    const char* label;
    Options user;
    std::optional<const char*> environment;  // TranslateDefaultWorkplanes
    Slot* target;
    VORNOption::Value expected;
  };
  const Case cases[] = {
      {"structure preserved: 0 turns bodies apart", {{"PreserveAssemblyStructure", Text("0")}}, {},
       &VORNUgOption::AddMultBodiesInSamePart, false},
      {"structure preserved: 1 leaves it", {{"PreserveAssemblyStructure", Text("1")}}, {},
       &VORNUgOption::AddMultBodiesInSamePart, true},
      {"a search path is stored", {{"Assembly.Reader.AssemblySearchPath", Text("/parts/lib")}}, {},
       &VORNUgOption::_assemblySearchPath, Text("/parts/lib")},
      {"a number is no search path", {{"Assembly.Reader.AssemblySearchPath", Text("5")}}, {},
       &VORNUgOption::_assemblySearchPath, Text("")},
      {"work planes", {{"TranslateWorkPlanes", Text("no")}}, {}, &VORNUgOption::TranslateWorkPlanes, false},
      {"default work planes from the environment", {}, "2", &VORNUgOption::_pTranslateDefaultWorkplanes, 2},
      {"a negative environment value is not taken", {}, "-5", &VORNUgOption::_pTranslateDefaultWorkplanes, 0},
      {"the user option wins over the environment", {{"TranslateDefaultWorkplanes", Text("3")}}, "2",
       &VORNUgOption::_pTranslateDefaultWorkplanes, 3},
      {"attribute name", {{"*.Reader.PName", Text("1")}}, {}, &VORNUgOption::_pTransferAttributePName, 1},
      {"suppressed entities", {{"Assembly.Reader.TranslateSuppressedEntities", true}}, {},
       &VORNUgOption::TranslateSuppressedEntities, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VORNUgOption::Finalize();
    VORNUgOption::Initialize();
    if (c.environment) {
      setenv("TranslateDefaultWorkplanes", *c.environment, 1);
    } else {
      unsetenv("TranslateDefaultWorkplanes");
    }
    context_ = VORNConverter();
    Document(false, false, {}, c.user)->ProcessUserOptions();
    EXPECT_EQ((*c.target)->GetValue(), c.expected);
  }
}

TEST_F(UserOptionsTest, WithoutATranslationContextNothingChanges) {
  setenv("TranslateDefaultWorkplanes", "2", 1);
  setenv("Translate2DDrawingSheet", "1", 1);
  VORNUgDocument document(true, false);
  document.GetUserOptions().Add("PreserveAssemblyStructure", Text("0"));
  EXPECT_EQ(document.ProcessUserOptions(), kVORNSuccess);
  EXPECT_EQ(VORNUgOption::AddMultBodiesInSamePart->GetValue(), VORNOption::Value(true));
  EXPECT_EQ(VORNUgOption::_pTranslateDefaultWorkplanes->GetValue(), VORNOption::Value(0));
  EXPECT_EQ(VORNUgOption::_pTranslate2DDrawingSheet->GetValue(), VORNOption::Value(false));

  Document(false, false, {})->ProcessUserOptions();
  EXPECT_EQ(VORNUgOption::_pTranslate2DDrawingSheet->GetValue(), VORNOption::Value(true));
}

TEST_F(UserOptionsTest, InternalOptions) {
  VORNUgDocument document(true, false);
  EXPECT_EQ(document.SetInternalOption("SomethingElse", VORNValue(1)), kVORNSuccess);
  EXPECT_EQ(VORNUgOption::_pTranslateDocumentType->GetValue(), VORNOption::Value(true));
  EXPECT_EQ(VORNUgOption::TransferLayer->GetValue(), VORNOption::Value(false));

  document.SetInternalOption("AddTopNodeForFreeParts", VORNValue(true));
  EXPECT_EQ(VORNUgOption::AddTopNodeForFreeParts->GetValue(), VORNOption::Value(true));

  document.SetInternalOption("EnableZorbelleDefaultBehaviour", VORNValue());
  EXPECT_EQ(VORNUgOption::_pTranslateHiddenEntities->GetValue(), VORNOption::Value(true));
  EXPECT_EQ(VORNUgOption::ReadVisibleLayerOnly->GetValue(), VORNOption::Value(false));
  EXPECT_EQ(VORNUgOption::TranslateEntityIDs->GetValue(), VORNOption::Value(true));
}

TEST_F(UserOptionsTest, IntrospectionOverridesDrawingAsDocumentType) {
  setenv("AllowDrawingAsDocumentType", "1", 1);
  vornug::test::ScratchDirectory dir;
  const auto path = dir.Write("plain.txt", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'r', 't'});
  VORNUgDocument document(true, false);
  document.GetUserOptions().Add("*.Reader.ProcessForIntrospection", Text("3"));
  document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  // Both steps run once the file opens, before its reader is made.
  EXPECT_EQ(document.LoadHeader(), kVORNInvalidReader);
  EXPECT_EQ(VORNUgOption::_pProcessForIntrospection->GetValue(), VORNOption::Value(3));
  EXPECT_EQ(VORNUgOption::_pAllowDrawingAsDocumentType->GetValue(), VORNOption::Value(2));

  VORNUgDocument fresh(true, false);
  int value = 2;
  fresh.AdjustProcessForIntrospectionValueIfNeeded(value);
  EXPECT_EQ(value, 2);  // without a reader the value stays
  EXPECT_EQ(VORNUgOption::_pProcessForIntrospection->GetValue(), VORNOption::Value(2));
}

TEST(UserOptionPlaces, ByName) {
  EXPECT_EQ(VORNUgFindUserOptionPlace("TranslateFreePoints"), VORNUgUserOptionPlace::kTranslation);
  EXPECT_EQ(VORNUgFindUserOptionPlace("UGDirect.*.Reader.ConfigName"), VORNUgUserOptionPlace::kTranslation);
  EXPECT_EQ(VORNUgFindUserOptionPlace("Assembly.Reader.AssemblySearchPath"), VORNUgUserOptionPlace::kDocument);
  EXPECT_EQ(VORNUgFindUserOptionPlace("*.Reader.ProcessForIntrospection"), VORNUgUserOptionPlace::kDocument);
  EXPECT_EQ(VORNUgFindUserOptionPlace("translatefreepoints"), VORNUgUserOptionPlace::kUnknown);
}

}  // namespace
