// The generic-part pass: the Parasolid bodies of the part's body sections, found through the exporter's handler and
// kept by reader, section id and Parasolid tag.

#include <charconv>
#include <cstdint>
#include <iterator>

#include "document/document_text.h"
#include "document/entity_filter.h"
#include "platform/base/options.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/geometry/free_point.h"
#include "vornug/reader/data_reader.h"

namespace {

// Version index up to which a "REP" configuration may name the part's own "REP" reference set.
constexpr int kLastRepVersion = 20;

bool IsMultiProcessParent() { return VORNMProcSystemBase::IsParentProcessAndMultiProcessEnabledAndAllowed(); }

// The part uses its own "REP" reference set when a free point that the document reads and that is not construction
// geometry names it among its reference sets.
bool UsesRepReferenceSet(const VORNUgDataReader& reader, const VORNUgDocument& document) {
  const vornug::EntityFilter filter;
  for (const VORNUgFreePointHandle& point : reader.GetFreePoints()) {
    if (!point || !filter.Reads(*point) || point->GetConstructionGeomFlag()) continue;
    for (int i = 0; i < point->GetNumberOfReferenceSets(); ++i) {
      if (vornug::EqualsIgnoringCase(point->GetReferenceSetNameAt(i), "REP")) return true;
    }
  }
  return false;
}

}  // namespace

void VORNUgProcesser::GenerateKey(VORNUgDataReader* reader, int a, int b, std::string& key) const {
  // The address as the standard stream prints a pointer: "0x" and lowercase hex digits, a null one as "0".
  const auto address = reinterpret_cast<std::uintptr_t>(reader);
  key = address != 0 ? "0x" : "";
  const auto append = [&key](auto value, int base) {
    char digits[24];
    const char* end = std::to_chars(digits, std::end(digits), value, base).ptr;
    key.append(digits, static_cast<std::size_t>(end - digits));
  };
  append(address, 16);
  key += '_';
  append(a, 10);
  if (b != 0) {
    key += '_';
    append(b, 10);
  }
}

VORNResult VORNUgProcesser::UpdatePSEntityMap(VORNUgDataReader* reader, int sectionId, VORNIdentifier& body) {
  std::string key;
  GenerateKey(reader, sectionId, 0, key);
  return psEntities_.try_emplace(key, body).second ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgProcesser::UpdateBodyToBdyMap(VORNUgDataReader* reader, int sectionId, int tag, VORNIdentifier& body) {
  std::string key;
  GenerateKey(reader, sectionId, tag, key);
  bodyToBody_[key] = body;
  identifierSections_.Add(body, sectionId);
  return kVORNSuccess;
}

bool VORNUgProcesser::GetSharedSectionIdFromPSEntity(VORNUgDataReader* reader, int sectionId, int& out) const {
  // A body may be filed under any tag of the section: the section's bodies are found by the key's prefix, the first
  // in the order of their tags' keys. (Looking up the key without a tag found only a body filed under tag 0.)
  std::string prefix;
  GenerateKey(reader, sectionId, 0, prefix);
  const VORNIdentifier* found = nullptr;
  std::string foundKey;
  for (const auto& [key, body] : bodyToBody_) {
    const bool match = key == prefix || (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
                                         key[prefix.size()] == '_');
    if (match && (!found || key < foundKey)) {
      found = &body;
      foundKey = key;
    }
  }
  if (!found) return false;
  identifierSections_.Find(*found, out);
  return true;
}

VORNResult VORNUgProcesser::GetPSEntity(VORNUgDataReader* reader, VORNUgPrtSectionInfo* section, VORNIdentifier& body) {
  if (!reader || !section || !handler_) return kVORNFailure;
  const int id = section->GetID();
  const int link = section->GetOtherPrtSectionLink();
  const bool parent = IsMultiProcessParent();
  std::string key;

  const auto cached = [&](int sectionId, VORNIdentifier& out) {
    GenerateKey(reader, sectionId, 0, key);
    const auto it = psEntities_.find(key);
    if (it == psEntities_.end()) return false;
    out = it->second;
    return true;
  };
  if (!parent) {
    if (cached(id, body)) return kVORNSuccess;
  } else if (reader->GetPSEntityFrom(id, body) == kVORNSuccess) {
    return kVORNSuccess;
  }
  if (link > 0 && cached(link, body)) return kVORNSuccess;

  VORNDynamicArray<VORNIdentifier> bodies;
  VORNResult result = handler_->GetPSEntityFromFile(reader, section, bodies);
  if (bodies.empty()) return kVORNFailure;

  VORNIdentifier found;
  if (bodies.size() == 1) {
    if (result == kVORNSuccess) {
      found = bodies.front();
      UpdatePSEntityMap(reader, id, found);
      if (parent) reader->UpdatePSEntityMap(id, found);
    }
  } else {
    // A file that holds the bodies of several sections: each is filed under the section the handler names, and the
    // one of this section, or of the section it links to, is the answer. A body whose section is not known is
    // passed over; the result is that of finding this section's body, whatever the others gave.
    bool matched = false;
    for (VORNIdentifier& candidate : bodies) {
      int sectionOfBody = 0;
      if (handler_->GetSectionId(candidate, sectionOfBody) != kVORNSuccess) continue;
      UpdatePSEntityMap(reader, sectionOfBody, candidate);
      if (parent) reader->UpdatePSEntityMap(sectionOfBody, candidate);
      if (sectionOfBody == id || sectionOfBody == link) {
        found = candidate;
        matched = true;
      }
    }
    result = matched ? kVORNSuccess : kVORNFailure;
  }

  // The entity ids of the section's generic header name sections whose body this one is; only a body that was
  // found is filed for them, so that an empty answer is never kept.
  if (found.IsValid()) {
    for (const int shared : section->getPSEntityIDList()) UpdatePSEntityMap(reader, shared, found);
  }

  if (!found.IsValid()) {
    if (link == -1 || !cached(link, found) || !found.IsValid()) return kVORNFailure;
    result = kVORNSuccess;
  }
  body = found;
  return result;
}

VORNResult VORNUgProcesser::GetV10Part(VORNUgDataReader* reader, VORNIdentifier& body) {
  if (!reader || !handler_) return kVORNFailure;
  bool flag = false;
  VORNDynamicArray<VORNIdentifier> bodies;
  VORNDocument* psDocument = nullptr;
  const VORNFilePath path = reader->GetV10StreamPath();
  if (handler_->ReadPSFile(path, flag, bodies, psDocument) != 0 || bodies.empty()) return kVORNFailure;
  body = bodies.front();
  if (!body.IsValid()) return kVORNFailure;
  reader->SetPsDocument(psDocument);
  return kVORNSuccess;
}

VORNResult VORNUgProcesser::ProcessV10Parts(VORNUgDataReader const& reader, VORNUgDocument& document) {
  VORNIdentifier body;
  const VORNResult result = GetV10Part(const_cast<VORNUgDataReader*>(&reader), body);
  if (result != kVORNSuccess) return kVORNNothingToDo;
  VORNIdentifiers bodies{body};
  if (handler_) handler_->AddPSEntitiesToUgDocument(bodies, document);
  return result;
}

VORNResult VORNUgProcesser::ProcessGenericParts(VORNUgDataReader& reader, VORNUgDocument& document) {
  if (ProcessV10Parts(reader, document) == kVORNSuccess) return kVORNSuccess;
  VORNIdentifiers bodies;
  VORNDynamicArray<VORNUgPrtSectionInfo*> sections;
  GetGenericTagList(&reader, bodies, sections, document);
  const VORNResult result = bodies.empty() ? kVORNNothingToDo : kVORNSuccess;
  if (handler_) handler_->AddPSEntitiesToUgDocument(bodies, document, sections);
  return result;
}

VORNString VORNUgProcesser::ConfigurationName(VORNUgDataReader& reader, const VORNUgDocument& document) const {
  VORNString name = VORNOptionUtils::GetStringValue(VORNUgOption::_configName);
  if (vornug::EqualsIgnoringCase(name, "REP")) {
    const bool keepRep =
        reader.GetVersion() <= kLastRepVersion && name == VORNString("REP") && UsesRepReferenceSet(reader, document);
    if (!keepRep) name = "PART";
  } else if (vornug::EqualsIgnoringCase(name, "FACET")) {
    name = "MODEL";
  }
  if (!name.IsEmpty() && !reader.IsReferenceSetNameValid(name)) name = "None";
  return name;
}

bool VORNUgProcesser::GetGenericTagList(VORNUgDataReader* reader, VORNIdentifiers& bodies,
                                        VORNDynamicArray<VORNUgPrtSectionInfo*>& sections,
                                        VORNUgDocument& document) {
  if (!reader || !handler_ || reader->GetSectionInfoArray().empty()) return false;
  VORNUgPSAttributeHandler* attributes = nullptr;
  handler_->GetAttributeHandler(attributes);
  if (!attributes) return false;

  const bool transferAttribute = VORNOptionUtils::GetBoolValue(VORNUgOption::TransferAttribute);
  const bool transferLayer = VORNOptionUtils::GetBoolValue(VORNUgOption::TransferLayer);
  const bool translateIds = !VORNUgOption::TranslateEntityIDs || VORNOptionUtils::GetBoolValue(VORNUgOption::TranslateEntityIDs);
  VORNHashMap<VORNIdentifier, int> sectionOfBody;
  VORNHashMap<int, VORNUgPrtSectionInfo*> sectionById;
  VORNString configName = ConfigurationName(*reader, document);

  VORNDynamicArray<VORNUgPrtSectionInfo*> directory;
  for (const auto& entry : reader->GetSectionInfoArray()) directory.push_back(entry.get());

  const auto gather = [&](VORNUgPrtSectionInfo* entry) {
    int id = entry->GetID();
    sectionById.Add(id, entry);
    if (reader->IsAMemberOfAssemblyCut(id)) return;
    VORNIdentifier body;
    if (GetPSEntity(reader, entry, body) != kVORNSuccess) return;
    int storedUnder = 0;
    const VORNResult known = handler_->GetSectionId(body, storedUnder);
    if (!IsUGPrtSectionToAdd(entry, configName)) return;
    if (known == kVORNSuccess) id = storedUnder;
    sectionOfBody.Add(body, id);
    sectionById.Add(id, entry);
    bodies.push_back(body);
    sections.push_back(entry);
  };

  for (VORNUgPrtSectionInfo* entry : directory) {
    if (IsPartSectionToBeProcessed(entry)) gather(entry);
  }
  if (bodies.empty()) {
    for (VORNUgPrtSectionInfo* entry : directory) {
      if (!entry->IsGenericDataSection() || entry->IsSelectedPart()) continue;
      sectionById.Add(entry->GetID(), entry);
      if (reader->IsAMemberOfAssemblyCut(entry->GetID())) continue;
      VORNIdentifier scratch;
      GetPSEntity(reader, entry, scratch);
    }
    for (VORNUgPrtSectionInfo* entry : directory) {
      if (entry->IsGenericDataSection() && entry->IsSelectedPart()) gather(entry);
    }
  }

  VORNDynamicArray<std::pair<VORNIdentifier, int>> layers;
  for (VORNIdentifier& body : bodies) {
    int id = 0;
    VORNUgPrtSectionInfo* entry = nullptr;
    if (!sectionOfBody.Find(body, id) || !sectionById.Find(id, entry) || !entry) continue;
    if (transferAttribute || transferLayer) {
      layers.emplace_back(body, entry->GetLayerNum());
      if (transferAttribute) TransferBodyAttributes(*reader, body, id, *entry, *attributes);
    }
    if (translateIds) RegisterTags(*reader, body, id);
  }
  for (const auto& [body, layer] : layers) attributes->AttachLayerAttribToEntity(body, layer);
  return true;
}

void VORNUgProcesser::RegisterTags(VORNUgDataReader& reader, VORNIdentifier& body, int sectionId) {
  int tag = 0;
  handler_->GetPSEntityID(body, body, tag);
  UpdateBodyToBdyMap(&reader, sectionId, tag, body);
  for (const bool faces : {true, false}) {
    VORNIdentifiers entities;
    if (faces) {
      handler_->GetPSFacesFromPSBody(body, entities);
    } else {
      handler_->GetPSEdgesFromPSBody(body, entities);
    }
    for (VORNIdentifier& entity : entities) {
      int entityTag = 0;
      handler_->GetPSEntityID(body, entity, entityTag);
      std::string key;
      GenerateKey(&reader, sectionId, entityTag, key);
      AddTodataReaderBodyToFcEdMap(key, entity);
    }
  }
}

VORNResult VORNUgProcesser::AddPSEntitiesToUgDocument(VORNIdentifiers& bodies, VORNUgDocument& document) {
  if (bodies.empty() || !handler_) return kVORNFailure;
  handler_->AddPSEntitiesToUgDocument(bodies, document);
  return kVORNSuccess;
}
