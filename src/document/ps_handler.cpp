/*
 * Answers most requests to a Parasolid handler with kVORNNotProvided and leaves their output
 * arguments untouched, so callers must set those beforehand. The one thing the handler keeps is
 * its attribute handler, which it owns and lends out on request. The attribute handler in turn
 * stores persistent ids by entity, so an id attached to a face or edge can be read back later.
 */
#include "vornug/document/ps_handler.h"

// Setting null deletes the attribute handler still held.
VORNUgPSHandler::~VORNUgPSHandler() { SetAttributeHandler(nullptr); }

// Takes ownership, so the object must come from new and must not be deleted by the caller. Passing
// the current one again has to return early, or it would be deleted and then kept.
void VORNUgPSHandler::SetAttributeHandler(VORNUgPSAttributeHandler* handler) {
  if (handler == attributeHandler_) return;
  delete attributeHandler_;
  attributeHandler_ = handler;
}

int VORNUgPSHandler::ReadPSFile(const VORNFilePath&, bool&, VORNDynamicArray<VORNIdentifier>&, VORNDocument*&) {
  return -1;
}

VORNResult VORNUgPSHandler::GetPSEntityFromFile(VORNUgDataReader*, VORNUgPrtSectionInfo*,
                                                VORNDynamicArray<VORNIdentifier>&) {
  return kVORNNotProvided;
}

VORNResult VORNUgPSHandler::GetPSEntityID(VORNIdentifier&, VORNIdentifier&, int&) { return kVORNNotProvided; }

VORNResult VORNUgPSHandler::GetPSFacesFromPSBody(VORNIdentifier&, VORNIdentifiers&) { return kVORNNotProvided; }

VORNResult VORNUgPSHandler::GetPSEdgesFromPSBody(VORNIdentifier&, VORNIdentifiers&) { return kVORNNotProvided; }

VORNResult VORNUgPSHandler::AddPSEntitiesToUgDocument(VORNIdentifiers&, VORNUgDocument&,
                                                      VORNDynamicArray<VORNUgPrtSectionInfo*>&) {
  return kVORNNotProvided;
}

VORNResult VORNUgPSHandler::AddPSEntitiesToUgDocument(VORNIdentifiers&, VORNUgDocument&) {
  return kVORNNotProvided;
}

VORNResult VORNUgPSHandler::GetPositionFromPSBody(VORNIdentifier&, double, double* const, double* const) {
  return kVORNNotProvided;
}

VORNResult VORNUgPSHandler::CreateUgPartHandle(VORNIdentifier&, VORNUgPartHandle&, VORNUgPrtSectionInfo*) {
  return kVORNNotProvided;
}

// The pointer stays owned here and is valid only until another attribute handler is set or this
// object is destroyed.
VORNResult VORNUgPSHandler::GetAttributeHandler(VORNUgPSAttributeHandler*& handler) {
  handler = attributeHandler_;
  return handler ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgPSHandler::GetSectionId(VORNIdentifier&, int&) { return kVORNNotProvided; }

VORNResult VORNUgPSHandler::ReleaseGeometryGkDef() { return kVORNNotProvided; }

bool VORNUgPSAttributeHandler::AttachPersistantIdAttribToEntity(const VORNIdentifier& entity, const VORNString& id) {
  return persistentIds_.Add(entity, id);
}

// Fails for an entity that has no stored id.
VORNResult VORNUgPSAttributeHandler::GetPersistentId(const VORNIdentifier& entity, VORNString& id) {
  return persistentIds_.Find(entity, id) ? kVORNSuccess : kVORNFailure;
}
