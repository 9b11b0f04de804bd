/*
 * Replaces the Parasolid side of the processer with answers looked up by name, so that a test
 * needs no real geometry. A test first states which bodies the file of a section yields and what
 * each body holds, then runs a pass and reads the log and the read counter. A name stands for one
 * entity whose address goes into the identifiers, and NameOf turns such an identifier back into
 * the name. The handler and its attribute recorder write to the same log, so starts, hand-overs
 * and attachments appear in the order they happened. The loader at the end supplies a document
 * whose section ids the scripted bodies can refer to.
 */
#pragma once
// A Parasolid side that the tests script: bodies per section with their faces, edges, tags and section ids, and an
// attribute handler that writes down every attachment.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/number_format.h"
#include "support/part_builder.h"
#include "vornug/document/document.h"
#include "vornug/document/ps_handler.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace vornug::test {

// An entity the fakes hand out; its name shows in the attachment log.
class FakeEntity : public VORNReferenceCount {
 public:
  explicit FakeEntity(std::string name) : name(std::move(name)) {}
  std::string name;
};

// An identifier that is empty or holds some other kind of entity gives "-", so a log line shows
// the mistake instead of crashing the test.
inline std::string NameOf(const VORNIdentifier& id) {
  const auto* entity = dynamic_cast<const FakeEntity*>(id.GetEntity());
  return entity ? entity->name : "-";
}

class RecordingAttributes : public VORNUgPSAttributeHandler {
 public:
  // Keeps a reference to the log, not a copy, so the log must outlive every call made on the
  // recorder.
  explicit RecordingAttributes(std::vector<std::string>& log) : log_(log) {}
  // Only the first component is written: a colour of 0.5, 0.25, 1.0 on entity a logs "colour a
  // 0.5". A null colour is logged rather than read.
  void AttachColorAttribToEntity(const VORNIdentifier& e, double* rgb) override {
    log_.push_back("colour " + NameOf(e) + (rgb ? " " + VORNNumberFormat::Double(rgb[0]) : " null"));
  }
  void AttachNameAttribToEntity(const VORNIdentifier& e, const VORNString& name) override {
    log_.push_back("name " + NameOf(e) + " " + name.ToUtf8());
  }
  void AttachLayerAttribToEntity(const VORNIdentifier& e, int layer) override {
    log_.push_back("layer " + NameOf(e) + " " + std::to_string(layer));
  }
  void AttachShowAttribToEntity(const VORNIdentifier& e, bool show) override {
    log_.push_back("show " + NameOf(e) + (show ? " true" : " false"));
  }
  bool AttachMaterialAttribToEntity(const VORNIdentifier& e, VORNUgMaterialProperties&) override {
    log_.push_back("material " + NameOf(e));
    return true;
  }
  bool AttachUserPropertiesAttribToEntity(const VORNIdentifier& e,
                                          VORNDynamicArray<VORNUgUserPropertiesHandle>& p) override {
    log_.push_back("properties " + NameOf(e) + " " + std::to_string(p.size()));
    return true;
  }
  void AttachUgIdAttribToEntity(const VORNIdentifier& e, int id) override {
    log_.push_back("id " + NameOf(e) + " " + std::to_string(id));
  }
  // Logs before the base class decides, so an attachment that is refused because the entity
  // already has an id also leaves a line.
  bool AttachPersistantIdAttribToEntity(const VORNIdentifier& e, const VORNString& id) override {
    log_.push_back("pid " + NameOf(e) + " " + id.ToUtf8());
    return VORNUgPSAttributeHandler::AttachPersistantIdAttribToEntity(e, id);
  }

 private:
  std::vector<std::string>& log_;
};

// What the fake knows of one body.
struct FakeBody {
  int section = 0;       // what GetSectionId answers; 0 with sectionKnown false: it fails
  bool sectionKnown = true;
  int tag = 0;
  // The empty defaults let a test name just the fields it needs, as in {.section = 8, .tag = 80}.
  std::vector<std::pair<std::string, int>> faces = {};  // name, tag
  std::vector<std::pair<std::string, int>> edges = {};
};

class FakeHandler : public VORNUgPSHandler {
 public:
  explicit FakeHandler(bool withAttributes = true) {
    // The constructor body runs after the members are built, so the log already exists when the
    // recorder takes its reference.
    if (withAttributes) SetAttributeHandler(new RecordingAttributes(log));
  }

  // The bodies that reading the file of a section gives.
  void Bodies(int section, std::vector<std::string> names) { files[section] = std::move(names); }
  // Creates the body with default values on first use. The reference stays valid while more bodies
  // are added, because a map does not move its elements.
  FakeBody& Body(const std::string& name) {
    auto& entity = entities[name];
    if (!entity) entity = std::make_unique<FakeEntity>(name);
    return bodies[name];
  }
  // Asking twice for one name gives identifiers with the same entity address, which is what
  // lookups by entity rely on. No FakeBody is created here.
  VORNIdentifier Id(const std::string& name) {
    auto& entity = entities[name];
    if (!entity) entity = std::make_unique<FakeEntity>(name);
    return VORNIdentifier(nullptr, "TagId", entity.get());
  }

  VORNResult GetPSEntityFromFile(VORNUgDataReader*, VORNUgPrtSectionInfo* section,
                                 VORNDynamicArray<VORNIdentifier>& out) override {
    // Counted before the lookup, so a read that fails is counted too.
    ++fileReads;
    const auto it = files.find(section->GetID());
    if (it == files.end()) return kVORNFailure;
    for (const std::string& name : it->second) out.push_back(Id(name));
    return kVORNSuccess;
  }
  VORNResult GetSectionId(VORNIdentifier& body, int& section) override {
    // A body that was never described gets a default entry here and answers section 0 with
    // success; a failure has to be asked for through sectionKnown.
    const FakeBody& b = bodies[NameOf(body)];
    if (!b.sectionKnown) return kVORNFailure;
    section = b.section;
    return kVORNSuccess;
  }
  VORNResult GetPSEntityID(VORNIdentifier& body, VORNIdentifier& entity, int& tag) override {
    const FakeBody& b = bodies[NameOf(body)];
    // The body's own tag comes first, then those of its faces and edges. With body a tagged 70 and
    // its face fa tagged 71, asking for fa gives 71. An entity that is not listed leaves the tag
    // unchanged and still succeeds.
    if (NameOf(body) == NameOf(entity)) {
      tag = b.tag;
      return kVORNSuccess;
    }
    for (const auto* list : {&b.faces, &b.edges}) {
      for (const auto& [name, t] : *list) {
        if (name == NameOf(entity)) tag = t;
      }
    }
    return kVORNSuccess;
  }
  VORNResult GetPSFacesFromPSBody(VORNIdentifier& body, VORNIdentifiers& out) override {
    for (const auto& face : bodies[NameOf(body)].faces) out.push_back(Id(face.first));
    return kVORNSuccess;
  }
  VORNResult GetPSEdgesFromPSBody(VORNIdentifier& body, VORNIdentifiers& out) override {
    for (const auto& edge : bodies[NameOf(body)].edges) out.push_back(Id(edge.first));
    return kVORNSuccess;
  }
  VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers& ids, VORNUgDocument&,
                                       VORNDynamicArray<VORNUgPrtSectionInfo*>& sections) override {
    std::string text = "handed";
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // The two lists run in parallel: section i is the one that body i came from. Bodies a and c
      // from sections 7 and 9 give "handed a@7 c@9".
      text += " " + NameOf(ids[i]) + "@" + std::to_string(sections[i]->GetID());
    }
    log.push_back(text);
    return kVORNSuccess;
  }
  void StartPSHandlerSystem() override { log.push_back("start"); }

  std::vector<std::string> log;
  std::map<int, std::vector<std::string>> files;
  std::map<std::string, FakeBody> bodies;
  std::map<std::string, std::unique_ptr<FakeEntity>> entities;
  int fileReads = 0;
};

// A loaded document of a part of the raw version with generic sections 7, 8 and 9, each selected, on layer 1 and
// shown, written into the directory.
inline std::unique_ptr<VORNUgDocument> LoadedWithThreeBodies(const std::filesystem::path& directory, int raw = 65) {
  PartBuilder part;
  part.RawVersion(raw).Compressed(true);
  // The payload is filler, since FakeHandler answers by section id and never looks at the bytes.
  for (const int id : {7, 8, 9}) part.Generic({.id = id, .parasolid = Bytes(8, 'p')});
  const auto path = directory / "bodies.prt";
  part.WriteTo(path);
  auto document = std::make_unique<VORNUgDocument>(true, false);
  document->SetFileHandle(VORNFileHandle(VORNFilePath(path)));
  EXPECT_EQ(document->LoadHeader(), kVORNSuccess);
  EXPECT_EQ(document->Load(), kVORNSuccess);
  for (const auto& entry : document->GetReader()->GetSectionInfoArray()) {
    // Sections that are not generic data are deselected here. With the layer and visibility values
    // below, the three bodies pass the filters until a test changes one of them.
    entry->SelectForRestoration(entry->IsGenericDataSection());
    entry->SetLayerNum(1);
    entry->SetLayerVisibility(true);
    entry->SetBlankStatus(0);
  }
  return document;
}

}  // namespace vornug::test
