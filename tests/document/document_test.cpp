#include "vornug/document/document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/messages.h"
#include "platform/document/converter.h"
#include "support/part_builder.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/record_objects.h"

namespace {

using vornug::test::PartBuilder;
using vornug::test::ScratchDirectory;

// The reader options exist while the engine runs; each test starts from their defaults.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { VORNUgOption::Initialize(); }
  void TearDown() override { VORNUgOption::Finalize(); }

  ScratchDirectory dir_;
};

std::string Entry(const VORNDocument& document, const char* key) {
  VORNDocumentInformation* header = nullptr;
  document.GetFileHeader(header);
  VORNValue value;
  VORNString text;
  if (header && header->GetEntry(key, value)) value.GetString(text);
  return text.ToUtf8();
}

bool HasEntry(const VORNDocument& document, const char* key) {
  VORNDocumentInformation* header = nullptr;
  document.GetFileHeader(header);
  VORNValue value;
  return header && header->GetEntry(key, value);
}

TEST_F(DocumentTest, CreationFunctionsMakeTheirDocument) {
  struct Case {
    std::uint32_t (*create)(void**);
    const char* type;
    bool reader;
  };
  const Case cases[] = {{VORNUgCreateReaderDocument, "UG", true},
                        {VORNUgCreateWriterDocument, "UG", false},
                        {VORNUgDirectCreateReaderDocument, "UGDirect", true},
                        {VORNUgDirectCreateWriterDocument, "UGDirect", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.create(nullptr), kVORNFailure);
    void* created = nullptr;
    ASSERT_EQ(c.create(&created), kVORNSuccess);
    const VORNHandle<VORNDocument> document(static_cast<VORNDocument*>(created));
    ASSERT_NE(dynamic_cast<VORNUgDocument*>(document.Get()), nullptr);
    VORNString type;
    EXPECT_EQ(document->GetType(type), kVORNSuccess);
    EXPECT_EQ(type.ToUtf8(), c.type);
    EXPECT_EQ(document->IsReader(), c.reader);
    EXPECT_EQ(document->IsWriter(), !c.reader);
    EXPECT_FALSE(document->IsThreadSafe());
    VORNRepType pmi(VORNString(VORNRepType::kPMI));
    VORNImportRepresentation* imported = reinterpret_cast<VORNImportRepresentation*>(&type);
    EXPECT_EQ(document->GetKorvaneImportRep(pmi, imported), kVORNNotSupported);
    EXPECT_EQ(imported, nullptr);
  }
}

// The header load's verdict for each kind of file, and what a later load does with it: a refused file is never
// parsed, so the identity entries that only a parse writes stay absent.
TEST_F(DocumentTest, HeaderLoadVerdicts) {
  struct Case {
    const char* label;
    std::function<void(const std::filesystem::path&)> write;
    bool direct = false;
    const char* introspection = nullptr;
    VORNResult header;
    const char* version = nullptr;  // the version entry, when the header was loaded
    const char* units = nullptr;
  };
  auto part = [](std::function<void(PartBuilder&)> shape) {
    return [shape](const std::filesystem::path& path) {
      PartBuilder builder;
      shape(builder);
      builder.WriteTo(path);
    };
  };
  const Case cases[] = {
      {"good", part([](PartBuilder& b) { b.RawVersion(65).Compressed(true); }), false, nullptr, kVORNSuccess, "",
       "MM"},
      {"inch", part([](PartBuilder& b) { b.RawVersion(60).UnitCode(2); }), false, nullptr, kVORNSuccess, "", "INCH"},
      {"too old", part([](PartBuilder& b) { b.RawVersion(9); }), false, nullptr, kVORNUnsupportedVersion, "Pre V11",
       "MM"},
      {"too new", part([](PartBuilder& b) { b.RawVersion(71); }), false, nullptr, kVORNUnsupportedVersion, "NX2612",
       "MM"},
      {"not a part", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << "no part here"; },
       false, nullptr, kVORNInvalidReader},
      {"damaged", part([](PartBuilder& b) { b.RawVersion(65).WithoutRecordManager(); }), false, nullptr,
       kVORNInvalidReader},
      {"direct, index 18", part([](PartBuilder& b) { b.RawVersion(38); }), true, nullptr, kVORNUnsupportedVersion, "",
       "MM"},
      {"direct, index 45", part([](PartBuilder& b) { b.RawVersion(65); }), true, nullptr, kVORNSuccess, "", "MM"},
      {"introspection 1, index 30", part([](PartBuilder& b) { b.RawVersion(50); }), false, "1",
       kVORNUnsupportedVersion, "", "MM"},
      {"introspection 2, index 30", part([](PartBuilder& b) { b.RawVersion(50); }), false, "2", kVORNSuccess, "",
       "MM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The options are the process's; the introspection rows change them.
    VORNUgOption::Finalize();
    VORNUgOption::Initialize();
    const auto path = dir_.Path() / (std::string(c.label) + ".prt");
    c.write(path);
    std::unique_ptr<VORNUgDocument> document =
        c.direct ? std::make_unique<VORNUgDirectDocument>(true, false) : std::make_unique<VORNUgDocument>(true, false);
    if (c.introspection) document->GetUserOptions().Add("*.Reader.ProcessForIntrospection", VORNString(c.introspection));
    document->SetFileHandle(VORNFileHandle(VORNFilePath(path)));

    EXPECT_EQ(document->LoadHeader(), c.header);
    EXPECT_EQ(document->IsHeaderLoaded(), c.version != nullptr);
    if (c.version && *c.version) {
      EXPECT_EQ(Entry(*document, VORNDocumentInformation::VERSION), c.version);
    }
    if (c.units) {
      EXPECT_EQ(Entry(*document, VORNDocumentInformation::UNITS), c.units);
    }
    // Asked again, the header load keeps its verdict.
    EXPECT_EQ(document->LoadHeader(), c.header);

    const VORNResult loaded = document->Load();
    if (c.header == kVORNSuccess) {
      EXPECT_EQ(loaded, kVORNSuccess);
      EXPECT_TRUE(HasEntry(*document, "(NT/Unix)"));
    } else {
      EXPECT_TRUE(loaded.IsFailure());
      EXPECT_FALSE(HasEntry(*document, "(NT/Unix)"));
    }
    EXPECT_EQ(document->Load(), loaded);
  }
}

TEST_F(DocumentTest, HeaderEntriesOfAGoodFile) {
  const auto path = dir_.Path() / "good.prt";
  PartBuilder().RawVersion(65).Compressed(true).WriteTo(path);
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  int version = 0;
  EXPECT_EQ(document.GetVersion(version), kVORNSuccess);
  EXPECT_EQ(version, 45);
  EXPECT_EQ(Entry(document, VORNDocumentInformation::FILE_NAME), "good.prt");
  EXPECT_EQ(Entry(document, VORNDocumentInformation::DOCUMENT_TYPE), "Part");
  EXPECT_EQ(Entry(document, VORNDocumentInformation::FORMAT_TYPE), "UG");
  VORNUnit unit = kVORNUnitUnknown;
  document.GetUnit(unit);
  EXPECT_EQ(unit, kVORNUnitMillimetre);
  EXPECT_FALSE(document.IsCompressedFile());  // set by the parse

  ASSERT_EQ(document.Load(), kVORNSuccess);
  EXPECT_TRUE(document.IsLoaded());
  EXPECT_TRUE(document.IsCompressedFile());
  EXPECT_EQ(Entry(document, "(Compressed/Non-Compressed)"), "Compressed");
  EXPECT_EQ(Entry(document, "(Part/Assembly/Drawing)"), "Part");
  EXPECT_EQ(Entry(document, "(NT/Unix)"), "NT");
  EXPECT_EQ(Entry(document, "Document Type"), "Part");
}

TEST_F(DocumentTest, FilesThatCannotBeOpened) {
  VORNUgDocument missing(true, false);
  missing.SetFileHandle(VORNFileHandle(VORNFilePath(dir_.Path() / "absent.prt")));
  EXPECT_EQ(missing.LoadHeader(), kVORNCannotOpen);
  EXPECT_FALSE(missing.IsHeaderLoaded());
  EXPECT_EQ(missing.GetOpenRefusal(), VORNString("cannot be opened: no such file or directory"));

  // The open says what a path that is no regular file names.
  VORNUgDocument directory(true, false);
  directory.SetFileHandle(VORNFileHandle(VORNFilePath(dir_.Path())));
  EXPECT_EQ(directory.LoadHeader(), kVORNCannotOpen);
  EXPECT_EQ(directory.GetOpenRefusal(), VORNString("not a regular file: a directory"));

  VORNUgDocument none(true, false);
  EXPECT_EQ(none.LoadHeader(), kVORNInvalidFileHandle);
  // Without a reader there is nothing to load.
  EXPECT_EQ(none.Load(), kVORNFailure);
}

TEST_F(DocumentTest, ReaderLookups) {
  const auto path = dir_.Path() / "good.prt";
  PartBuilder().RawVersion(65).WriteTo(path);
  VORNUgDocument document(true, false);
  EXPECT_EQ(document.GetComponentReader("FreeParts"), nullptr);
  document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  VORNUgDataReader* main = document.GetReader();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(document.GetComponentReader("FreeParts"), main);
  EXPECT_EQ(document.GetComponentReader("freeparts"), nullptr);
  EXPECT_EQ(document.GetDataReader(VORNString()), main);

  auto first = std::make_unique<VORNUgDataReader>();
  VORNUgDataReader* kept = first.get();
  EXPECT_EQ(document.UpdateMapOfComponentReaders("bracket", std::move(first)), kept);
  EXPECT_EQ(document.UpdateMapOfComponentReaders("bracket", std::make_unique<VORNUgDataReader>()), kept);
  EXPECT_EQ(document.GetComponentReader("bracket"), kept);
  EXPECT_EQ(document.GetDataReader("bracket"), kept);
  EXPECT_EQ(document.UpdateMapOfComponentReaders("FreeParts", nullptr), nullptr);
  EXPECT_EQ(document.GetComponentReader("FreeParts"), main);
  EXPECT_EQ(document.GetDataReader("unknown"), main);
}

// A document of an assembly translation reads through the reader that the input assembly document holds for it; it
// parses nothing itself and never deletes that reader.
TEST_F(DocumentTest, BorrowedReader) {
  const auto path = dir_.Path() / "bracket.prt";
  PartBuilder().RawVersion(65).WriteTo(path);
  VORNUgDocument assembly(true, false);
  auto component = std::make_unique<VORNUgDataReader>(VORNFilePath(path), true);
  VORNUgDataReader* borrowed = component.get();
  assembly.UpdateMapOfComponentReaders("bracket", std::move(component));

  VORNConverter assemblyContext;
  assemblyContext.SetInputDocument(&assembly);
  VORNConverter context;
  context.SetAssemblyContext(&assemblyContext);
  {
    VORNUgDocument part(true, false);
    part.SetTranslationContext(&context);
    part.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    EXPECT_EQ(part.LoadHeader(), kVORNSuccess);
    EXPECT_EQ(part.GetReader(), nullptr);
    EXPECT_EQ(part.GetDataReader(VORNString()), borrowed);
    EXPECT_EQ(part.Load(), kVORNSuccess);
    EXPECT_FALSE(HasEntry(part, "(NT/Unix)"));
  }
  EXPECT_EQ(assembly.GetComponentReader("bracket"), borrowed);
}

class RecordEntity : public VORNUgReadBaseEntity {
 public:
  RecordEntity() : VORNUgReadBaseEntity(12, VORNUG_ENTITY_DEFAULT) {}
  void Dump() const override {}
};

// Answers pid texts through a provider, itself, or neither.
class Representation : public VORNExportRepresentation, public VORNPersistentIDProvider {
 public:
  Representation(bool provider, bool itself) : provider_(provider), itself_(itself) {}
  VORNPersistentIDProvider* GetPersistentIDProvider() override { return provider_ ? this : nullptr; }
  bool GetPersistentIDText(const VORNIdentifier&, VORNString& text) override {
    if (!itself_ && !provider_) return false;
    text = provider_ ? "from the provider" : "from the representation";
    return true;
  }

 private:
  bool provider_, itself_;
};

TEST_F(DocumentTest, PersistentIds) {
  VORNUgDocument document(true, false);
  const VORNHandle<RecordEntity> entity(new RecordEntity);
  entity->SetEntityId(1234);
  entity->SetRevision(2);
  Representation provider(true, false), itself(false, true), neither(false, false);
  struct Case {
    const char* label;
    VORNIdentifier id;
    bool found;
    const char* text;
  };
  const Case cases[] = {
      {"record entity", {&neither, "VORNUgReadBaseEntity", entity.Get()}, true, "1234_2"},
      {"edge of a record entity", {&neither, "VORNBRepTypeEdge", entity.Get(), "VORNUgReadBaseEntity"}, true,
       "1234_2"},
      {"record entity without its entity", {&neither, "VORNUgReadSolidBody", nullptr}, true, ""},
      {"other edge, through the provider", {&provider, "VORNBRepTypeEdge", entity.Get(), "Other"}, true,
       "from the provider"},
      {"other type, through the representation", {&itself, "Other", nullptr}, true, "from the representation"},
      {"nobody knows it", {&neither, nullptr, nullptr}, false, nullptr},
      {"no representation", {nullptr, "VORNUgReadBaseEntity", entity.Get()}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VORNPersistentID pid;
    ASSERT_EQ(document.DoGetPersistentID(c.id, pid), c.found);
    if (!c.found) continue;
    ASSERT_NE(pid.GetSource(), nullptr);
    EXPECT_EQ(pid.GetSource()->GetSourceName().ToUtf8(), "Unigraphics PID");
    EXPECT_EQ(pid.GetSource()->GetText().ToUtf8(), c.text);
  }
}

// Files older than version index 14 are not imported in several processes; the option says so for the whole process.
TEST_F(DocumentTest, OldFilesTurnMultiProcessImportOff) {
  for (const auto& [raw, allowed] : {std::pair{33, true}, std::pair{32, false}}) {
    SCOPED_TRACE(raw);
    VORNUgOption::Finalize();
    VORNUgOption::Initialize();
    const auto path = dir_.Path() / ("raw" + std::to_string(raw) + ".prt");
    PartBuilder().RawVersion(raw).WriteTo(path);
    VORNUgDocument document(true, false);
    document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    document.LoadHeader();
    EXPECT_EQ(std::get<bool>(VORNUgOption::_pImportPartsMP->GetValue()), allowed);
  }
}

// Under "VORNTaskTiming" each populated document prints the running total of the part sizes of the process.
TEST_F(DocumentTest, SourceSizeTotalRunsOverDocuments) {
  std::vector<long long> totals;
  VORNMessages::SetSink([&totals](VORNMessages::Level, const std::string& text) {
    const std::string prefix = "Source Document File Size = ";
    if (text.starts_with(prefix)) totals.push_back(std::stoll(text.substr(prefix.size())));
  });
  setenv("VORNTaskTiming", "1", 1);
  std::vector<int> sizes;
  for (const char* name : {"first.prt", "second.prt"}) {
    const auto path = dir_.Path() / name;
    PartBuilder().RawVersion(65).WriteTo(path);
    VORNUgDocument document(true, false);
    document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
    ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
    sizes.push_back(document.GetReader()->GetFileSize());
    ASSERT_EQ(document.Load(), kVORNSuccess);
  }
  unsetenv("VORNTaskTiming");
  VORNMessages::SetSink(nullptr);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_GT(sizes[1], 0);
  EXPECT_EQ(totals[1] - totals[0], sizes[1]);
}

// The exporters can hand the document a reader of their own; its identity goes into the header information.
TEST_F(DocumentTest, PartDocumentInfoFromAReader) {
  VORNUgDocument document(true, false);
  EXPECT_EQ(document.UpdateUGPartDocumentInfo(nullptr), kVORNFailure);
  struct Case {
    int raw;
    VORNResult result;
    const char* version;
  };
  for (const Case& c : {Case{65, kVORNSuccess, ""}, Case{9, kVORNUnsupportedVersion, "PreUG10"},
                        Case{71, kVORNUnsupportedVersion, "NX2612"}}) {
    SCOPED_TRACE(c.raw);
    const auto path = dir_.Path() / ("info" + std::to_string(c.raw) + ".prt");
    PartBuilder().RawVersion(c.raw).UnitCode(2).WriteTo(path);
    VORNUgDataReader reader(VORNFilePath(path), false);
    VORNUgDocument fresh(true, false);
    EXPECT_EQ(fresh.UpdateUGPartDocumentInfo(&reader), c.result);
    EXPECT_EQ(Entry(fresh, VORNDocumentInformation::VERSION), c.version);
    VORNUnit unit = kVORNUnitUnknown;
    fresh.GetUnit(unit);
    EXPECT_EQ(unit, kVORNUnitInch);
  }
}

}  // namespace
