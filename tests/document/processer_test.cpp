// The processer over documents of part files that the builder writes: its start, the main pass, the section filters,
// the Parasolid entity lookup and its maps, and the attributes it hands on; with a Parasolid side the test scripts.
#include "vornug/document/processer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/body_positions.h"
#include "file/class_names.h"
#include "platform/document/brep_exporter.h"
#include "vornug/geometry/solid_body.h"
#include "processer_fakes.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

using test::FakeHandler;
using test::PartBuilder;

// The factories below are plain functions and cannot carry state, so the handler they install is
// kept here. It is shared: the test can read the log while a processer uses the handler.
std::shared_ptr<FakeHandler> g_handler;
int g_factoryCalls = 0;

long InstallFake(std::shared_ptr<VORNUgPSHandler>& handler) {
  ++g_factoryCalls;
  handler = g_handler;
  return 0;
}

// Returns the same code as InstallFake and leaves the handler empty, so the missing handler is the
// only difference a processer can notice.
long InstallNothing(std::shared_ptr<VORNUgPSHandler>&) {
  ++g_factoryCalls;
  return 0;
}

// A solid body of the document standing for one Parasolid body.
class KindBodyOf : public VORNUgBody {
 public:
  // Overrides none of the kind predicates. The Parasolid body is not owned and must outlive this
  // object's use.
  explicit KindBodyOf(VORNReferenceCount* ps) : ps_(ps) {}
  VORNResult GetPSBody(VORNIdentifier& body) const override {
    body = VORNIdentifier(nullptr, "TagId", ps_);
    return kVORNSuccess;
  }

 private:
  VORNReferenceCount* ps_;
};

// Looks for the whole line; it says nothing about the position or about how often the line occurs.
// Tests that care about repetition count the lines themselves.
bool Logged(const FakeHandler& h, const std::string& line) {
  return std::find(h.log.begin(), h.log.end(), line) != h.log.end();
}

class ProcesserTest : public testing::Test {
 protected:
  void SetUp() override {
    VORNUgOption::Initialize();
    // A new handler for each test, so that log lines, bodies and read counts never carry over.
    g_handler = std::make_shared<FakeHandler>();
    g_factoryCalls = 0;
  }
  void TearDown() override {
    g_handler.reset();
    VORNUgOption::Finalize();
  }

  // Writes the same file again on each call, so two documents in one test start from equal
  // contents but have separate section entries.
  std::unique_ptr<VORNUgDocument> Loaded() { return test::LoadedWithThreeBodies(dir_.Path()); }
  // Returns the entry held by the document's reader, so a change made through it is seen by later
  // passes. The pointer stays null if the id is not found.
  static VORNUgPrtSectionInfo* Entry(VORNUgDocument& document, int id) {
    VORNUgPrtSectionInfo* entry = nullptr;
    document.GetReader()->FindSection(id, entry);
    return entry;
  }

  test::ScratchDirectory dir_;
};

TEST_F(ProcesserTest, StartsOnceWhateverTheFactoryGave) {
  VORNUgProcesser empty;
  empty.StartUgProcesser(InstallNothing);
  // Being started is recorded even though no handler arrived. The later start with a working
  // factory is therefore ignored, and the call count stays at 1.
  EXPECT_TRUE(empty.IsProcesserInitialized());
  empty.StartUgProcesser(InstallFake);
  EXPECT_EQ(g_factoryCalls, 1);
  // Without a handler this fails; with one, as below, the answer is that of the base handler,
  // which does not provide the operation.
  EXPECT_EQ(empty.ReleaseGeometryGkDef(), kVORNFailure);

  VORNUgProcesser processer;
  processer.StartUgProcesser(InstallFake);
  processer.StartUgProcesser(InstallFake);
  // The counter runs across both processers: one call for the first and one for the second, whose
  // repeated start adds nothing.
  EXPECT_EQ(g_factoryCalls, 2);
  EXPECT_EQ(std::count(g_handler->log.begin(), g_handler->log.end(), "start"), 1);
  EXPECT_EQ(processer.ReleaseGeometryGkDef(), kVORNNotProvided);
}

TEST_F(ProcesserTest, TheMainPassRunsOnceAndHandsTheBodiesOverInDirectoryOrder) {
  VORNUgDocument unloaded(true, false);
  // A document that has loaded nothing cannot be processed, and the pass reports this as a
  // failure.
  EXPECT_EQ(unloaded.GetUgProcesser()->ProcessAllEntities(unloaded), kVORNFailure);

  auto document = Loaded();
  g_handler->Bodies(7, {"a"});
  g_handler->Bodies(9, {"c"});
  g_handler->Body("a").section = 7;
  g_handler->Body("c").section = 9;
  auto& processer = document->GetUgProcesser();
  // The document gives out a reference to the pointer it stores, so each call reaches the same
  // processer and its state lasts between calls.
  EXPECT_EQ(&processer, &document->GetUgProcesser());
  processer->StartUgProcesser(InstallFake);
  // Section 8 yields no body and is passed over; the passes that find nothing do not make the pass fail.
  EXPECT_EQ(processer->ProcessAllEntities(*document), kVORNSuccess);
  EXPECT_TRUE(Logged(*g_handler, "handed a@7 c@9"));
  const int reads = g_handler->fileReads;
  EXPECT_EQ(processer->ProcessAllEntities(*document), kVORNFailure);
  // The unchanged read count shows that the second run stops before it touches a section file.
  EXPECT_EQ(g_handler->fileReads, reads);
}

TEST_F(ProcesserTest, TheAssemblyPassesFoldIntoAResultCode) {
  VORNUgDocument unloaded(true, false);
  VORNUgProcesser processer;
  // The two passes report an unloaded document differently: this one has its own code for a
  // missing reader, the other gives the general failure.
  EXPECT_EQ(processer.ProcessAssemblyEntities(unloaded), kVORNNoDataReader);
  EXPECT_EQ(processer.ProcessBrepAssemblyEntities(unloaded), kVORNFailure);
  auto document = Loaded();
  // Passes that find nothing fold into success; the free-curve pass's "true" is not taken for the code 1.
  EXPECT_EQ(processer.ProcessAssemblyEntities(*document), kVORNSuccess);
  // The plain assembly pass must leave this mark alone; only the B-rep assembly pass sets it.
  EXPECT_FALSE(document->IsBrepProcessed());
  EXPECT_EQ(processer.ProcessBrepAssemblyEntities(*document), kVORNSuccess);
  EXPECT_TRUE(document->IsBrepProcessed());
}

TEST_F(ProcesserTest, BodySectionsOutsideTheLayerRangeAreLeftOut) {
  auto document = Loaded();
  const struct {
    int id;
    // The values sit around the limits: -2 is below the range, 256 is the last layer still taken,
    // and 257 is just above it. Only section 8 is handed over.
    std::int16_t layer;
  } layers[] = {{7, -2}, {8, 256}, {9, 257}};
  for (const auto& l : layers) Entry(*document, l.id)->SetLayerNum(l.layer);
  for (const int id : {7, 8, 9}) {
    const std::string name = "s" + std::to_string(id);
    g_handler->Bodies(id, {name});
    g_handler->Body(name).section = id;
  }
  auto& processer = document->GetUgProcesser();
  processer->StartUgProcesser(InstallFake);
  processer->ProcessAllEntities(*document);
  EXPECT_TRUE(Logged(*g_handler, "handed s8@8"));

  // With no section in range, the selected sections on any layer are taken.
  auto other = Loaded();
  for (const int id : {7, 8, 9}) Entry(*other, id)->SetLayerNum(300);
  // Both documents use the same handler, so the first hand-over is removed before the second pass
  // is checked.
  g_handler->log.clear();
  auto& second = other->GetUgProcesser();
  second->StartUgProcesser(InstallFake);
  second->ProcessAllEntities(*other);
  EXPECT_TRUE(Logged(*g_handler, "handed s7@7 s8@8 s9@9"));
}

TEST_F(ProcesserTest, VisibilityAndConfigurationFilters) {
  auto document = Loaded();
  VORNUgProcesser& processer = *document->GetUgProcesser();
  VORNUgPrtSectionInfo* entry = Entry(*document, 7);
  VORNUgPrtSectionInfo* none = nullptr;
  // A null entry is answered with false and not dereferenced.
  EXPECT_FALSE(processer.IsEntityToRead(none));

  const struct {
    // The two conditions are independent. Layer visibility counts only when visibleOnly is set, so
    // the last row is read although its layer is off. Blanking counts only when hidden entities
    // are not translated: row two is refused, while row three, blanked as well, is read. Row four
    // shows that translating hidden entities does not bring back an invisible layer.
    bool visibleOnly, hidden, layerVisible, blanked, read;
  } cases[] = {
      {false, false, true, false, true},  {false, false, true, true, false}, {false, true, true, true, true},
      {true, true, false, false, false},  {true, false, true, false, true},  {false, false, false, false, true},
  };
  for (const auto& c : cases) {
    VORNUgOption::ReadVisibleLayerOnly->SetValue(c.visibleOnly);
    VORNUgOption::_pTranslateHiddenEntities->SetValue(c.hidden);
    entry->SetLayerVisibility(c.layerVisible);
    // 4 stands in for a status other than zero; the filter treats it as blanked and 0 as shown.
    entry->SetBlankStatus(c.blanked ? 4 : 0);
    EXPECT_EQ(processer.IsEntityToRead(entry), c.read) << c.visibleOnly << c.hidden << c.layerVisible << c.blanked;
  }

  // Switches both visibility conditions off, so that the next checks depend on the configuration
  // name alone. The entry's layer is still invisible from the last row, which no longer matters.
  VORNUgOption::ReadVisibleLayerOnly->SetValue(false);
  VORNUgOption::_pTranslateHiddenEntities->SetValue(false);
  entry->SetBlankStatus(0);
  VORNString empty, model("model"), other("OTHER"), noneName("nOnE");
  // An empty configuration name sets no condition, so an entry without reference sets passes.
  EXPECT_TRUE(processer.IsUGPrtSectionToAdd(entry, empty));
  EXPECT_FALSE(processer.IsUGPrtSectionToAdd(entry, model));  // the entry has no reference sets
  entry->AppendReferenceSetName("MODEL");
  // The names are compared without regard to case: "model" matches the set "MODEL".
  EXPECT_TRUE(processer.IsUGPrtSectionToAdd(entry, model));
  EXPECT_FALSE(processer.IsUGPrtSectionToAdd(entry, other));
  // "None" in any case admits the entry whatever reference sets it has, but the check after it
  // shows that a blanked entry is still refused.
  EXPECT_TRUE(processer.IsUGPrtSectionToAdd(entry, noneName));
  entry->SetBlankStatus(4);
  EXPECT_FALSE(processer.IsUGPrtSectionToAdd(entry, noneName));
}

TEST_F(ProcesserTest, ASectionFileWithSeveralBodiesServesEachSection) {
  auto document = Loaded();
  VORNUgDataReader* reader = document->GetReader();
  VORNUgProcesser& processer = *document->GetUgProcesser();
  processer.StartUgProcesser(InstallFake);
  // The file of section 8 yields bodies of three sections and one that cannot be placed. One read
  // has to file each placeable body under its own section, not under the section that was asked
  // for.
  g_handler->Bodies(8, {"five", "six", "seven", "lost"});
  g_handler->Body("five").section = 5;
  g_handler->Body("six").section = 8;
  g_handler->Body("seven").section = 7;
  g_handler->Body("lost").sectionKnown = false;  // a body the handler cannot place does not spoil the answer

  VORNIdentifier body;
  EXPECT_EQ(processer.GetPSEntity(reader, Entry(*document, 8), body), kVORNSuccess);
  EXPECT_EQ(test::NameOf(body), "six");
  // Sections 5 and 7 are answered from the same read.
  VORNIdentifier seven;
  // The handler has no file for section 7, so a read of it would fail; success means that the body
  // came from what the first read filed.
  EXPECT_EQ(processer.GetPSEntity(reader, Entry(*document, 7), seven), kVORNSuccess);
  EXPECT_EQ(test::NameOf(seven), "seven");
  EXPECT_EQ(g_handler->fileReads, 1);
  VORNIdentifier again = g_handler->Id("x");
  // A section that already has a body keeps it. The update is refused, and the next lookup still
  // gives "six".
  EXPECT_EQ(processer.UpdatePSEntityMap(reader, 8, again), kVORNFailure);
  EXPECT_EQ(processer.GetPSEntity(reader, Entry(*document, 8), body), kVORNSuccess);
  EXPECT_EQ(test::NameOf(body), "six");
}

TEST_F(ProcesserTest, ASectionWithoutItsBodyFallsBackOnItsLinkOnly) {
  auto document = Loaded();
  VORNUgDataReader* reader = document->GetReader();
  VORNUgProcesser& processer = *document->GetUgProcesser();
  processer.StartUgProcesser(InstallFake);
  // The file holds bodies of two other sections and none of its own.
  g_handler->Bodies(9, {"other", "sixth"});
  g_handler->Body("other").section = 5;
  g_handler->Body("sixth").section = 6;
  VORNUgPrtSectionInfo* entry = Entry(*document, 9);
  // Gives the entry a second id, under which a body could be filed as well.
  entry->insertPSEntityID(44);

  VORNIdentifier body = g_handler->Id("untouched");
  // The file was read and its two bodies were filed for sections 5 and 6, but neither is taken as
  // a substitute for section 9. The caller's identifier stays as it was.
  EXPECT_EQ(processer.GetPSEntity(reader, entry, body), kVORNFailure);
  EXPECT_EQ(test::NameOf(body), "untouched");
  // No empty answer was kept for the sections the header names: a body found later is filed for them.
  VORNIdentifier real = g_handler->Id("real");
  // An update fails for an id that is already filed, so success here proves that the failed lookup
  // left nothing under 44.
  EXPECT_EQ(processer.UpdatePSEntityMap(reader, 44, real), kVORNSuccess);

  // With a link, the body filed for the linked section answers.
  ASSERT_TRUE(entry->SetOtherPrtSectionLink(5));
  EXPECT_EQ(processer.GetPSEntity(reader, entry, body), kVORNSuccess);
  EXPECT_EQ(test::NameOf(body), "other");

  VORNUgPrtSectionInfo* missing = nullptr;
  // A null entry and a processer without a handler both end in a plain failure.
  EXPECT_EQ(processer.GetPSEntity(reader, missing, body), kVORNFailure);
  VORNUgProcesser unstarted;
  EXPECT_EQ(unstarted.GetPSEntity(reader, entry, body), kVORNFailure);
}

TEST_F(ProcesserTest, BodiesAreFoundAgainByTheirTagsUnderAnyTag) {
  auto document = Loaded();
  VORNUgDataReader* reader = document->GetReader();
  // Never started: filing and finding tags uses the processer's own maps and needs no handler.
  VORNUgProcesser processer;
  VORNIdentifier seven = g_handler->Id("seven"), three = g_handler->Id("three");
  int section = -1;
  EXPECT_FALSE(processer.GetSharedSectionIdFromPSEntity(reader, 7, section));
  // Files a body of section 7 under tag 3. The lookup is given the section alone and must find it
  // whatever the tag is.
  processer.UpdateBodyToBdyMap(reader, 7, 3, seven);
  // (reader, 7, 3) is not (reader, 73).
  EXPECT_FALSE(processer.GetSharedSectionIdFromPSEntity(reader, 73, section));
  EXPECT_TRUE(processer.GetSharedSectionIdFromPSEntity(reader, 7, section));
  EXPECT_EQ(section, 7);
  // Tag 0 is an ordinary tag here and not a sign that nothing was filed.
  processer.UpdateBodyToBdyMap(reader, 12, 0, three);
  EXPECT_TRUE(processer.GetSharedSectionIdFromPSEntity(reader, 12, section));
  EXPECT_EQ(section, 12);
  VORNUgDataReader otherReader;
  // The reader is part of the key, so equal section numbers in two files do not mix.
  EXPECT_FALSE(processer.GetSharedSectionIdFromPSEntity(&otherReader, 7, section));
}

TEST_F(ProcesserTest, AttributesFollowTheOptions) {
  struct Case {
    const char* name;
    bool attribute, layer, ids;
    std::vector<std::string> present, absent;
  };
  // The attribute option attaches the layer too, which is why "everything" expects "layer a 1"
  // with the layer option off. "show a false" follows from the blank status and "colour a 0.5"
  // from the first colour component. "pid fa " ends in a blank because the persistent id is empty.
  // Section 8 gets no colour, so no null colour may be attached to b.
  const Case cases[] = {
      {"everything", true, false, true,
       {"name a Bolt", "colour a 0.5", "pid fa ", "id fa -1", "id ea -1", "id a 0", "layer a 1", "show a false"},
       // Section 7 has no solid-body record here, so there are no user properties to attach.
       {"colour b null", "properties a 0"}},
      {"layers only", false, true, true, {"layer a 1", "layer b 1"}, {"name a Bolt", "pid fa ", "colour a 0.5"}},
      {"no entity ids", true, false, false, {"pid fa "}, {"id fa -1", "id a 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh handler per case: the checks for absent lines would otherwise find lines left by the
    // case before.
    g_handler = std::make_shared<FakeHandler>();
    VORNUgOption::TransferAttribute->SetValue(c.attribute);
    VORNUgOption::TransferLayer->SetValue(c.layer);
    VORNUgOption::TranslateEntityIDs->SetValue(c.ids);
    // Section 7 is blanked below and would be filtered out if hidden entities were not translated.
    VORNUgOption::_pTranslateHiddenEntities->SetValue(true);
    auto document = Loaded();
    VORNUgPrtSectionInfo* seven = Entry(*document, 7);
    seven->SetSectionName("Bolt");
    const double rgb[3] = {0.5, 0.25, 1.0};
    seven->SetColor(rgb);
    seven->SetBlankStatus(4);
    g_handler->Bodies(7, {"a"});
    g_handler->Bodies(8, {"b"});
    g_handler->Body("a") = {.section = 7, .tag = 70, .faces = {{"fa", 71}}, .edges = {{"ea", 72}}};
    g_handler->Body("b").section = 8;
    auto& processer = document->GetUgProcesser();
    processer->StartUgProcesser(InstallFake);
    processer->ProcessAllEntities(*document);
    for (const std::string& line : c.present) EXPECT_TRUE(Logged(*g_handler, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(Logged(*g_handler, line)) << line;

    // The tags were filed: the body by its own tag, its face and edge by theirs.
    int section = 0;
    // Filing the tags depends on the id option alone: "layers only" attaches no names or
    // persistent ids and still files them.
    EXPECT_EQ(processer->GetSharedSectionIdFromPSEntity(document->GetReader(), 7, section), c.ids);
  }
  VORNUgOption::TransferLayer->SetValue(false);
}

TEST_F(ProcesserTest, AttributesOfOneSectionNeedItsBody) {
  VORNUgOption::TransferAttribute->SetValue(true);
  auto document = Loaded();
  VORNUgProcesser& processer = *document->GetUgProcesser();
  processer.StartUgProcesser(InstallFake);
  // No file is scripted for section 8 yet, so the lookup of its body fails and the attributes are
  // not attempted.
  EXPECT_EQ(processer.ProcessAttributes(Entry(*document, 8), *document->GetReader()), kVORNFailure);
  EXPECT_TRUE(g_handler->log.size() == 1);  // "start" alone: nothing was put on an empty identifier

  g_handler->Bodies(8, {"b"});
  g_handler->Body("b") = {.section = 8, .tag = 80, .faces = {{"fb", 81}}};
  Entry(*document, 8)->SetSectionName("Nut");
  // The same call now succeeds, which shows that the earlier failure was not remembered. The
  // counts below also check that nothing is attached twice.
  EXPECT_EQ(processer.ProcessAttributes(Entry(*document, 8), *document->GetReader()), kVORNSuccess);
  EXPECT_EQ(std::count(g_handler->log.begin(), g_handler->log.end(), "name b Nut"), 1);
  EXPECT_EQ(std::count(g_handler->log.begin(), g_handler->log.end(), "pid fb "), 1);
}

TEST_F(ProcesserTest, TheRepLinkerLearnsWhatEachRecordBecame) {
  // A part with one solid body in section 7 (Parasolid identifier 1), on layer 1.
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  const test::Record body = test::Record()
                                .Short(1).Short(0).UInt(0).Short(-1)
                                .Short(0).Short(0).Short(0).Short(0)
                                .UInt(0).Short(7).Short(1)
                                .UInt(7).Int(1);
  part.Section(test::kRecordManager).Class(ClassNameOf(Kind::Solidbody, 45).ToUtf8(), {body, test::Record().Int(0)});
  part.Generic({.id = 7, .parasolid = test::Bytes(8, 'p')});
  const auto path = dir_.Path() / "solid.prt";
  part.WriteTo(path);
  VORNUgOption::ReadVisibleLayerOnly->SetValue(false);
  VORNUgOption::TranslateEntityIDs->SetValue(true);
  VORNUgDocument document(true, false);
  document.SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  ASSERT_EQ(document.LoadHeader(), kVORNSuccess);
  ASSERT_EQ(document.Load(), kVORNSuccess);
  VORNUgDataReader& reader = *document.GetReader();
  // Stops the test if the record was not read, because the first expected event depends on it.
  ASSERT_EQ(reader.GetSolidBodyArr().size(), 1u);
  // Tag 71 is also the tag of the fake face fa; this shared number is what ties the record to the
  // entity.
  VORNUgReadSolidFaceEdgeHandle face(new VORNUgReadSolidFaceEdge(5, VORNUG_ENTITY_FACE, 71, 35859));
  face->SetBodyId(7);
  reader.UpdateSolidFaceEdgeMap(face);
  // No scripted entity has tag 99, so this edge record has no counterpart and must not raise an
  // event.
  VORNUgReadSolidFaceEdgeHandle unfiled(new VORNUgReadSolidFaceEdge(6, VORNUG_ENTITY_EDGE, 99, 35347));
  unfiled->SetBodyId(7);
  reader.UpdateSolidFaceEdgeMap(unfiled);

  g_handler->Bodies(7, {"a"});
  g_handler->Body("a") = {.section = 7, .tag = 1, .faces = {{"fa", 71}}};
  auto& processer = document.GetUgProcesser();
  processer->StartUgProcesser(InstallFake);
  // Has to run before the linker is fed, since it files the tags through which the records are
  // matched to entities.
  processer->ProcessAllEntities(document);
  // The handler gives the document its body for the Parasolid body.
  VORNReferenceCount* psBody = g_handler->entities["a"].get();
  // The fake only logs the hand-over and adds nothing to the document, so the test adds the body
  // that the linker looks up by its Parasolid body.
  document.AddBody(new KindBodyOf(psBody));

  std::vector<std::string> events;
  // Registered after the main pass, so only events of the linking step are collected. It captures
  // local variables by reference and is therefore removed before they go out of scope.
  const int listener = VORNEndProcessEntityEvent::AddListener(
      [&](VORNResult, const VORNIdentifier& source, const VORNIdentifier& target) {
        // The entity is recognised by its address. The face event ends in "fa"; the body event
        // ends in the blank alone.
        events.push_back(std::string(source.GetTypeName()) + " -> " + target.GetTypeName() + " " +
                         (target.GetEntity() == g_handler->entities["fa"].get() ? "fa" : ""));
      });
  VORNBRepExporter exporter(&document);
  processer->FireUgEntitiesToPsEntitiesInRepLinker(&exporter, reader);
  VORNEndProcessEntityEvent::RemoveListener(listener);
  // The list is compared as a whole, so the body must come before the face and there must be no
  // third event for the edge.
  EXPECT_EQ(events, (std::vector<std::string>{"VORNUgReadSolidBody -> VORNBRepBody ",
                                              "VORNUgReadSolidFaceEdge -> TagId fa"}));
}

TEST(PSHandler, ACopyOwnsNoAttributeHandler) {
  auto original = std::make_unique<FakeHandler>();
  VORNUgPSAttributeHandler* attributes = nullptr;
  EXPECT_EQ(original->GetAttributeHandler(attributes), kVORNSuccess);
  EXPECT_NE(attributes, nullptr);
  // Copies only the base part of the fake, so the copy is a plain handler without the scripted
  // answers.
  auto copy = std::make_unique<VORNUgPSHandler>(*original);
  EXPECT_EQ(copy->GetAttributeHandler(attributes), kVORNFailure);
  // The pointer still held the original's attribute handler; a failed request has to clear it so
  // that no caller goes on using it.
  EXPECT_EQ(attributes, nullptr);
  copy.reset();
  original.reset();  // the attribute handler is freed once, by its owner

  VORNUgPSHandler base;
  VORNIdentifier id;
  int tag = 0;
  // The base class provides no geometry itself: this call says so by its result code, and reading
  // a file answers -1.
  EXPECT_EQ(base.GetPSEntityID(id, id, tag), kVORNNotProvided);
  bool flag = false;
  VORNDynamicArray<VORNIdentifier> bodies;
  VORNDocument* document = nullptr;
  EXPECT_EQ(base.ReadPSFile(VORNFilePath(), flag, bodies, document), -1);
}

TEST(PSHandler, TheFirstPersistentIdStays) {
  std::vector<std::string> log;
  // Used without any handler, which shows that the persistent ids are kept without one.
  test::RecordingAttributes attributes(log);
  test::FakeEntity entity("e");
  const VORNIdentifier id(nullptr, "TagId", &entity);
  VORNString text = "kept";
  // Before anything is attached the lookup fails and leaves the caller's text alone.
  EXPECT_EQ(attributes.GetPersistentId(id, text), kVORNFailure);
  EXPECT_EQ(text, VORNString("kept"));
  EXPECT_TRUE(attributes.AttachPersistantIdAttribToEntity(id, "1_2"));
  // The second id is refused and the first one stays, so an id already handed out for an entity
  // does not change later.
  EXPECT_FALSE(attributes.AttachPersistantIdAttribToEntity(id, "3_4"));
  EXPECT_EQ(attributes.GetPersistentId(id, text), kVORNSuccess);
  EXPECT_EQ(text, VORNString("1_2"));
}

TEST(BodyPositions, TheMirrorOfAPointThroughAnother) {
  const struct {
    // The mirror image of q through p is 2p - q for each coordinate: with p = (1, 2, 3) and q =
    // (1, 2, 5) the last coordinate is 2 * 3 - 5 = 1.
    Point3 p, q, mirror;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
      {{1, 2, 3}, {1, 2, 5}, {1, 2, 1}},
      // No direction: the mirror image is the point itself, not a point computed from a division by zero.
      {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}},
  };
  for (const auto& c : cases) {
    const Point3 m = MirrorThrough(c.p, c.q);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(m[i], c.mirror[i]);
  }
}

}  // namespace
}  // namespace vornug
