#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/document/converter.h"
#include "platform/document/document.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"

namespace {

using vornug::test::PartBuilder;
using vornug::test::ScratchDirectory;

VORNHandle<VORNDocument> NewDocument() {
  void* created = nullptr;
  EXPECT_EQ(VORNUgCreateReaderDocument(&created), kVORNSuccess);
  return VORNHandle<VORNDocument>(static_cast<VORNDocument*>(created));
}

// What a document answers before anyone set anything: the settings the exporters read back have their neutral
// values, and the questions it cannot answer fail without touching the caller's text.
TEST(DocumentSettingsTest, FreshDocumentAnswers) {
  const VORNHandle<VORNDocument> document = NewDocument();
  ASSERT_TRUE(document.IsValid());

  bool flag = true;
  EXPECT_EQ(document->GetVisualization(flag), kVORNSuccess);
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_EQ(document->GetProhibitLoad(flag), kVORNSuccess);
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_EQ(document->GetHBRStatus(flag), kVORNSuccess);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(document->IsImportPartsMPSafe());
  EXPECT_FALSE(document->IsDocumentOfFeature());
  EXPECT_FALSE(document->IsUnitChanged());

  VORNWorldOrientation orientation{};
  EXPECT_EQ(document->GetWorldOrientation(orientation), kVORNSuccess);
  EXPECT_EQ(orientation, (VORNWorldOrientation{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  VORNShiftVector shift{7, 7, 7};
  EXPECT_EQ(document->GetShiftTranslation(shift), kVORNSuccess);
  EXPECT_EQ(shift, (VORNShiftVector{0, 0, 0}));

  VORNString text("kept");
  EXPECT_EQ(document->GetGUID(text), kVORNFailure);
  EXPECT_EQ(document->GetPartName(text), kVORNFailure);
  EXPECT_EQ(document->GetFileType(text), kVORNFailure);
  EXPECT_EQ(text.ToUtf8(), "kept");

  void* native = &text;
  EXPECT_EQ(document->GetNativeDocument(native), kVORNSuccess);
  EXPECT_EQ(native, nullptr);
  EXPECT_EQ(document->Import(), kVORNNotSupported);
  EXPECT_EQ(document->ImportFinish(), kVORNNotSupported);
  EXPECT_EQ(document->ProcessAssemblyPMI(), kVORNSuccess);
}

// Each of the four shared data slots keeps its own data, which lives on with the document after the caller lets go.
TEST(DocumentSettingsTest, SharedDataSlotsAreSeparate) {
  using Setter = VORNResult (VORNDocument::*)(std::shared_ptr<void>);
  using Getter = VORNResult (VORNDocument::*)(std::shared_ptr<void>&) const;
  struct Slot {
    const char* name;
    Setter set;
    Getter get;
  };
  const Slot slots[] = {{"misc", &VORNDocument::SetMiscData, &VORNDocument::GetMiscData},
                        {"PMI", &VORNDocument::SetPMIData, &VORNDocument::GetPMIData},
                        {"mapping", &VORNDocument::SetMappingData, &VORNDocument::GetMappingData},
                        {"manufacturing", &VORNDocument::SetMfgData, &VORNDocument::GetMfgData}};
  for (const Slot& chosen : slots) {
    SCOPED_TRACE(chosen.name);
    const VORNHandle<VORNDocument> document = NewDocument();
    std::weak_ptr<int> watch;
    {
      auto data = std::make_shared<int>(42);
      watch = data;
      EXPECT_EQ(((*document).*chosen.set)(data), kVORNSuccess);
    }
    for (const Slot& other : slots) {
      std::shared_ptr<void> data = std::make_shared<int>(0);
      const VORNResult result = ((*document).*other.get)(data);
      if (&other == &chosen) {
        EXPECT_EQ(result, kVORNSuccess);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(*static_cast<int*>(data.get()), 42);
      } else {
        EXPECT_EQ(result, kVORNFailure) << other.name;
        EXPECT_EQ(data, nullptr) << other.name;
      }
    }
    EXPECT_FALSE(watch.expired());
  }
}

// The part name and file type come from the file the framework gave the document.
TEST(DocumentSettingsTest, PartNameAndFileTypeFromTheFile) {
  struct Case {
    std::optional<std::string> path;  // none: no file handle at all
    const char* name;                 // null: the question fails
    const char* type;
  };
  const Case cases[] = {
      {"models/bracket.prt", "bracket", "prt"},
      {"/abs/dir/assembly.v2.PRT", "assembly.v2", "PRT"},
      {"noextension", "noextension", ""},
      {"", nullptr, nullptr},
      {std::nullopt, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.value_or("<no file>"));
    const VORNHandle<VORNDocument> document = NewDocument();
    if (c.path) document->SetFileHandle(VORNFileHandle(VORNFilePath(std::filesystem::path(*c.path))));
    VORNString name("unset");
    VORNString type("unset");
    EXPECT_EQ(document->GetPartName(name), c.name ? kVORNSuccess : kVORNFailure);
    EXPECT_EQ(document->GetFileType(type), c.type ? kVORNSuccess : kVORNFailure);
    EXPECT_EQ(name.ToUtf8(), c.name ? c.name : "unset");
    EXPECT_EQ(type.ToUtf8(), c.type ? c.type : "unset");
  }
}

// The default unit is the document's own once known; the unit counts as changed only for a known target that
// differs from a known document unit.
TEST(DocumentSettingsTest, DefaultUnitAndUnitChange) {
  struct Case {
    VORNUnit document;
    std::optional<VORNUnit> target;
    VORNUnit defaultUnit;
    bool changed;
  };
  const Case cases[] = {
      {kVORNUnitUnknown, std::nullopt, kVORNUnitMillimetre, false},
      {kVORNUnitUnknown, kVORNUnitInch, kVORNUnitMillimetre, false},
      {kVORNUnitInch, std::nullopt, kVORNUnitInch, false},
      {kVORNUnitInch, kVORNUnitInch, kVORNUnitInch, false},
      {kVORNUnitInch, kVORNUnitMillimetre, kVORNUnitInch, true},
      {kVORNUnitMillimetre, kVORNUnitInch, kVORNUnitMillimetre, true},
      {kVORNUnitMillimetre, kVORNUnitUnknown, kVORNUnitMillimetre, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "document " << c.document << ", target " << (c.target ? *c.target : -1));
    const VORNHandle<VORNDocument> document = NewDocument();
    document->SetUnit(c.document);
    if (c.target) {
      EXPECT_EQ(document->TargetUnitChanged(*c.target), kVORNSuccess);
    }
    VORNUnit unit = kVORNUnitUnknown;
    EXPECT_EQ(document->GetDefaultUnit(unit), kVORNSuccess);
    EXPECT_EQ(unit, c.defaultUnit);
    EXPECT_EQ(document->IsUnitChanged(), c.changed);
  }
}

// The header load sets the document's unit from the part, and the default unit and the unit change follow it.
TEST(DocumentSettingsTest, UnitOfALoadedPart) {
  VORNUgOption::Initialize();
  ScratchDirectory dir;
  const auto path = dir.Path() / "inch.prt";
  PartBuilder builder;
  builder.RawVersion(60).UnitCode(2);
  builder.WriteTo(path);

  const VORNHandle<VORNDocument> document = NewDocument();
  document->SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  ASSERT_EQ(document->LoadHeader(), kVORNSuccess);
  VORNUnit unit = kVORNUnitUnknown;
  EXPECT_EQ(document->GetDefaultUnit(unit), kVORNSuccess);
  EXPECT_EQ(unit, kVORNUnitInch);
  document->TargetUnitChanged(kVORNUnitMillimetre);
  EXPECT_TRUE(document->IsUnitChanged());
  VORNString name;
  EXPECT_EQ(document->GetPartName(name), kVORNSuccess);
  EXPECT_EQ(name.ToUtf8(), "inch");
  VORNUgOption::Finalize();
}

// The input document's options join the user options: new names in order after the document's own, a known name
// takes the new value; the user options are what the option mapping reads.
TEST(DocumentSettingsTest, InputDocumentOptionsJoinTheUserOptions) {
  const VORNHandle<VORNDocument> document = NewDocument();
  document->GetUserOptions().Add("PreserveAssemblyStructure", VORNString("0"));
  document->GetUserOptions().Add("Own", true);

  VORNOptions input;
  input.Add("PreserveAssemblyStructure", VORNString("1"));
  input.Add("*.Reader.ProcessForIntrospection", 2);
  EXPECT_EQ(document->SetInputDocumentOptions(input), kVORNSuccess);
  EXPECT_EQ(input.Count(), 2u);

  VORNOptions* options = nullptr;
  ASSERT_EQ(document->GetOptions(options), kVORNSuccess);
  ASSERT_EQ(options, &document->GetUserOptions());
  ASSERT_EQ(options->Count(), 3u);
  EXPECT_EQ(options->At(0)->GetName().ToUtf8(), "PreserveAssemblyStructure");
  EXPECT_EQ(options->At(0)->AsString().ToUtf8(), "1");
  EXPECT_EQ(options->At(1)->GetName().ToUtf8(), "Own");
  EXPECT_EQ(options->At(2)->GetName().ToUtf8(), "*.Reader.ProcessForIntrospection");
  EXPECT_EQ(options->At(3), nullptr);

  VORNOption* option = nullptr;
  EXPECT_EQ(document->GetUserOption(VORNString("*.Reader.ProcessForIntrospection"), option), kVORNSuccess);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->AsInt(), 2);
  option = reinterpret_cast<VORNOption*>(&input);
  EXPECT_EQ(document->GetOption(VORNString("Unknown"), option), kVORNFailure);
  EXPECT_EQ(option, nullptr);

  // Its own options given back change nothing.
  EXPECT_EQ(document->SetInputDocumentOptions(*options), kVORNSuccess);
  EXPECT_EQ(options->Count(), 3u);

  EXPECT_EQ(document->InitializeOptions(), kVORNSuccess);
  EXPECT_EQ(document->GetUserOptions().Count(), 0u);
  EXPECT_EQ(document->GetOption(VORNString("Own"), option), kVORNFailure);
}

}  // namespace
