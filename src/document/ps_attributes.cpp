// Attributes of the part put on its Parasolid bodies, faces and edges through the exporter's attribute handler.

#include <array>

#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"
#include "platform/base/options.h"
#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

// The bit of the persistent-id and name options that asks for bodies' entity ids in any case.
constexpr int kBodyIdBit = 8;

// A missing option counts as a yes: ids are left out only when the option exists and is off.
bool TranslateIds() {
  return !VORNUgOption::TranslateEntityIDs || VORNOptionUtils::GetBoolValue(VORNUgOption::TranslateEntityIDs);
}

// Either option is enough, and only its bit 8 counts here: a value of 12 (8 + 4) asks for body
// ids, a value of 7 does not.
bool BodyIdsAsked() {
  return TranslateIds() || (VORNOptionUtils::GetIntValue(VORNUgOption::_pTransferAttributePID) & kBodyIdBit) != 0 ||
         (VORNOptionUtils::GetIntValue(VORNUgOption::_pTransferAttributePName) & kBodyIdBit) != 0;
}

// The body is marked not shown when hidden bodies are translated at all and this one is hidden.
bool MarkHidden(const VORNUgPrtSectionInfo& section) {
  // Hidden bodies count as translated when the first option is on, or when the visible-layer
  // option exists and is off. Unlike in TranslateIds, a missing option adds nothing here.
  const bool hiddenTranslated = VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities) ||
                                (VORNUgOption::ReadVisibleLayerOnly &&
                                 !VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly));
  return hiddenTranslated && (!section.GetLayerVisibility() || section.IsBlanked());
}

// The entry's colour, when it has one: red, green, blue.
bool EntryColour(const VORNUgPrtSectionInfo& section, std::array<double, 3>& rgb) {
  // A null pointer is how the entry says it has no colour; rgb is then left as it was, so callers
  // use it only after a true answer.
  const double* colour = section.GetColor();
  if (!colour) return false;
  rgb = {colour[0], colour[1], colour[2]};
  return true;
}

// The map is keyed by the entity id from GetEdgeFaceUgId, not by the Parasolid tag. It holds four
// values per face, of which the first three are taken.
bool FaceColour(const VORNUgDataReader& reader, int ugId, std::array<double, 3>& rgb) {
  const std::array<double, 4>* colour = reader.GetFaceColorMap().Lookup(ugId);
  if (!colour) return false;
  rgb = {(*colour)[0], (*colour)[1], (*colour)[2]};
  return true;
}

}  // namespace

// Success means only that there is a Parasolid handler: the result of the inner call is dropped,
// and the attribute handler may still be null. Callers therefore have to test the pointer, which
// is cleared first so that no old value survives.
VORNResult VORNUgProcesser::GetAttributeHandler(VORNUgPSAttributeHandler*& handler) {
  handler = nullptr;
  if (!handler_) return kVORNFailure;
  handler_->GetAttributeHandler(handler);
  return kVORNSuccess;
}

// Puts the entry's own colour, visibility and name on the body, and leaves faces, edges, ids,
// material and user properties to the three Apply methods. Those fetch the attribute handler again
// themselves instead of using the one passed in.
void VORNUgProcesser::TransferBodyAttributes(VORNUgDataReader& reader, VORNIdentifier& body, int sectionId,
                                             VORNUgPrtSectionInfo& section, VORNUgPSAttributeHandler& attributes) {
  // An entry without a colour gives the body none, rather than a colour read from nowhere.
  if (std::array<double, 3> rgb; EntryColour(section, rgb)) attributes.AttachColorAttribToEntity(body, rgb.data());
  ApplyFaceAttributes(&reader, body, sectionId);
  ApplyEdgeAttributes(&reader, body, sectionId);
  ApplySolidAttributes(&reader, body, sectionId);
  if (MarkHidden(section)) attributes.AttachShowAttribToEntity(body, false);
  if (!section.GetSectionName().IsEmpty()) attributes.AttachNameAttribToEntity(body, section.GetSectionName());
}

// Each face's tag within the body, together with the section id, leads to its entity id and its
// persistent id; the entity id then finds the colour and the name. The answer is true once the
// faces have been walked, even if there was no attribute handler and nothing was attached.
bool VORNUgProcesser::ApplyFaceAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId) {
  if (!reader || !handler_) return false;
  const bool translateIds = TranslateIds();
  VORNUgPSAttributeHandler* attributes = nullptr;
  GetAttributeHandler(attributes);
  VORNIdentifiers faces;
  handler_->GetPSFacesFromPSBody(body, faces);
  const auto& names = reader->GetEntityNameMap();
  for (VORNIdentifier& face : faces) {
    // Starting from 0 for each face keeps the previous face's tag from carrying over when the
    // handler writes none, as the base handler does not.
    int tag = 0;
    handler_->GetPSEntityID(body, face, tag);
    const int ugId = reader->GetEdgeFaceUgId(sectionId, tag);
    const VORNString persistentId = reader->GetEdgeFacePersistentId(sectionId, tag);
    if (!attributes) continue;
    attributes->AttachPersistantIdAttribToEntity(face, persistentId);
    if (std::array<double, 3> rgb; FaceColour(*reader, ugId, rgb)) attributes->AttachColorAttribToEntity(face, rgb.data());
    if (const VORNString* name = names.Lookup(ugId)) attributes->AttachNameAttribToEntity(face, *name);
    if (translateIds) attributes->AttachUgIdAttribToEntity(face, ugId);
  }
  return true;
}

// Works as for faces, through tag and section id, but edges get no colour.
bool VORNUgProcesser::ApplyEdgeAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId) {
  if (!reader || !handler_) return false;
  const bool translateIds = TranslateIds();
  VORNIdentifiers edges;
  handler_->GetPSEdgesFromPSBody(body, edges);
  const auto& names = reader->GetEntityNameMap();
  for (VORNIdentifier& edge : edges) {
    int tag = 0;
    handler_->GetPSEntityID(body, edge, tag);
    const int ugId = reader->GetEdgeFaceUgId(sectionId, tag);
    VORNUgPSAttributeHandler* attributes = nullptr;
    GetAttributeHandler(attributes);
    if (!attributes) continue;
    if (const VORNString* name = names.Lookup(ugId)) attributes->AttachNameAttribToEntity(edge, *name);
    attributes->AttachPersistantIdAttribToEntity(edge, reader->GetEdgeFacePersistentId(sectionId, tag));
    if (translateIds) attributes->AttachUgIdAttribToEntity(edge, ugId);
  }
  return true;
}

// Attaches the id, the material and the user properties in that order. When the user properties
// cannot be read, the answer tells whether the material was attached; otherwise it is the answer
// of the last attach call.
bool VORNUgProcesser::ApplySolidAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId) {
  if (!reader || !handler_) return false;
  VORNUgPSAttributeHandler* attributes = nullptr;
  GetAttributeHandler(attributes);
  if (!attributes) return false;
  if (BodyIdsAsked()) attributes->AttachUgIdAttribToEntity(body, reader->GetBodyUgId(sectionId, 0));
  bool attached = false;
  if (VORNUgMaterialProperties material; reader->GetBodyMaterialProperties(sectionId, material) == kVORNSuccess) {
    attached = attributes->AttachMaterialAttribToEntity(body, material);
  }
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties;
  if (reader->GetBodyUserProperties(sectionId, 0, properties) != kVORNSuccess) return attached;
  return attributes->AttachUserPropertiesAttribToEntity(body, properties);
}

// Besides attaching attributes, this files each face and edge in faceEdges_, where GetLink finds
// them by reader, section and tag. The Apply methods do not fill that map, so links can be
// resolved only for bodies that went through here.
VORNResult VORNUgProcesser::ProcessGenericFaceEdgeAttributes(VORNUgDataReader* reader, VORNIdentifier& body,
                                                            int sectionId) {
  if (!reader || !handler_) return kVORNFailure;
  const auto& names = reader->GetEntityNameMap();
  VORNIdentifiers faces;
  // Only kVORNFailure ends the pass. The base handler's kVORNNotProvided lets it go on with an
  // empty list.
  if (handler_->GetPSFacesFromPSBody(body, faces) == kVORNFailure) return kVORNFailure;
  const bool translateIds = TranslateIds();
  VORNUgPSAttributeHandler* attributes = nullptr;
  GetAttributeHandler(attributes);
  for (VORNIdentifier& face : faces) {
    int tag = 0;
    handler_->GetPSEntityID(body, face, tag);
    const int ugId = reader->GetEdgeFaceUgId(sectionId, tag);
    if (attributes) {
      attributes->AttachPersistantIdAttribToEntity(face, reader->GetEdgeFacePersistentId(sectionId, tag));
      if (std::array<double, 3> rgb; FaceColour(*reader, ugId, rgb)) attributes->AttachColorAttribToEntity(face, rgb.data());
      if (const VORNString* name = names.Lookup(ugId)) attributes->AttachNameAttribToEntity(face, *name);
      if (translateIds) attributes->AttachUgIdAttribToEntity(face, ugId);
    }
    // The key is made outside the attribute test, so the face can be found later even without an
    // attribute handler. GetLink has to build its key from the same three values.
    std::string key;
    GenerateKey(reader, sectionId, tag, key);
    AddTodataReaderBodyToFcEdMap(key, face);
  }
  VORNIdentifiers edges;
  // A failure at this point does not undo the faces: their attributes and map entries stay.
  if (handler_->GetPSEdgesFromPSBody(body, edges) == kVORNFailure) return kVORNFailure;
  for (VORNIdentifier& edge : edges) {
    int tag = 0;
    handler_->GetPSEntityID(body, edge, tag);
    std::string key;
    GenerateKey(reader, sectionId, tag, key);
    AddTodataReaderBodyToFcEdMap(key, edge);
    const int ugId = reader->GetEdgeFaceUgId(sectionId, tag);
    // The edge is already in the map at this point, so skipping it costs only its attributes.
    if (!attributes) continue;
    if (const VORNString* name = names.Lookup(ugId)) attributes->AttachNameAttribToEntity(edge, *name);
    if (translateIds) attributes->AttachUgIdAttribToEntity(edge, ugId);
  }
  return kVORNSuccess;
}

// Registers each body of the section under its own tag and attaches nothing. An empty list is a
// failure, not an empty success.
VORNResult VORNUgProcesser::ProcessGenericSolidAttributes(VORNUgDataReader* reader, VORNIdentifiers& bodies,
                                                         int sectionId) {
  if (bodies.empty() || !reader || !handler_) return kVORNFailure;
  for (VORNIdentifier& body : bodies) {
    int tag = 0;
    // The body is passed as both container and entity, which asks for the tag of the body itself.
    handler_->GetPSEntityID(body, body, tag);
    UpdateBodyToBdyMap(reader, sectionId, tag, body);
  }
  return kVORNSuccess;
}

// Finds the body of one selected generic section, puts the entry's attributes on it and then goes
// down to its faces and edges. The results of those later steps are dropped, so success means that
// the body was found.
VORNResult VORNUgProcesser::ProcessAttributes(VORNUgPrtSectionInfo* section, VORNUgDataReader& reader) {
  if (!section || !handler_ || !section->IsGenericDataSection() || !section->IsSelectedPart()) return kVORNFailure;
  const bool transferAttribute = VORNOptionUtils::GetBoolValue(VORNUgOption::TransferAttribute);
  const bool transferLayer = VORNOptionUtils::GetBoolValue(VORNUgOption::TransferLayer);
  const bool translateIds = TranslateIds();
  const int sectionId = section->GetID();
  VORNIdentifier body;
  // Without a body there is nothing to put attributes on.
  if (GetPSEntity(&reader, section, body) != kVORNSuccess) return kVORNFailure;
  VORNUgPSAttributeHandler* attributes = nullptr;
  GetAttributeHandler(attributes);
  if (attributes) {
    // Either option is enough for the layer, while colour and visibility need TransferAttribute.
    // With only TransferLayer on, a red body on layer 5 gets the layer but not the colour.
    if (transferAttribute || transferLayer) attributes->AttachLayerAttribToEntity(body, section->GetLayerNum());
    if (transferAttribute) {
      if (std::array<double, 3> rgb; EntryColour(*section, rgb)) attributes->AttachColorAttribToEntity(body, rgb.data());
      if (MarkHidden(*section)) attributes->AttachShowAttribToEntity(body, false);
    }
    // The name, the face and edge attributes and the body's id are attached once, whatever the options.
    if (!section->GetSectionName().IsEmpty()) attributes->AttachNameAttribToEntity(body, section->GetSectionName());
  }
  ProcessGenericFaceEdgeAttributes(&reader, body, sectionId);
  ApplySolidAttributes(&reader, body, sectionId);
  // With id translation off, the body is not registered from here.
  if (translateIds) {
    int tag = 0;
    handler_->GetPSEntityID(body, body, tag);
    UpdateBodyToBdyMap(&reader, sectionId, tag, body);
  }
  return kVORNSuccess;
}

// Looks up a face or edge filed by ProcessGenericFaceEdgeAttributes, so that has to run first for
// the section. On a miss, out keeps its old value.
bool VORNUgProcesser::GetLink(VORNUgDataReader* reader, int sectionId, int tag, VORNIdentifier& out) {
  std::string key;
  GenerateKey(reader, sectionId, tag, key);
  const auto it = faceEdges_.find(key);
  if (it == faceEdges_.end()) return false;
  out = it->second;
  return true;
}

// The counterpart of GetLink for whole bodies, reading bodyToBody_ instead; out is again untouched
// on a miss.
bool VORNUgProcesser::GetEntityFromDataReaderBodyToBodyMap(VORNUgDataReader* reader, int sectionId, int tag,
                                                           VORNIdentifier& out) const {
  std::string key;
  GenerateKey(reader, sectionId, tag, key);
  const auto it = bodyToBody_.find(key);
  if (it == bodyToBody_.end()) return false;
  out = it->second;
  return true;
}

// Adding under a key that is already there replaces the entity, so the last one added wins.
void VORNUgProcesser::AddTodataReaderBodyToFcEdMap(std::string& key, VORNIdentifier& entity) { faceEdges_[key] = entity; }

// Goes from reader to section to tags. If either level is missing, the call fails and out is
// unchanged; on success out is replaced as a whole, not merged with what it held.
VORNResult VORNUgProcesser::GetIdentifierVsTagMap(VORNUgDataReader* reader, int sectionId,
                                                  const IdentifierVsTagMap& map, VORNHashMap<int, VORNIdentifier>& out) {
  const auto* sections = map.Lookup(reader);
  if (!sections) return kVORNFailure;
  const auto* tags = sections->Lookup(sectionId);
  if (!tags) return kVORNFailure;
  out = *tags;
  return kVORNSuccess;
}

// Empties the maps from the inside out. The outer map may be cleared only after the loop, which is
// still walking it.
void VORNUgProcesser::ClearIdentifierVSTagMap(IdentifierVsTagMap& map) {
  for (auto& [reader, sections] : map) {
    for (auto& [section, tags] : sections) tags.Clear();
    sections.Clear();
  }
  map.Clear();
}
