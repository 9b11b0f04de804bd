#pragma once

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/identifier.h"
#include "vornug/assembly/part.h"
#include "vornug/export.h"

class VORNDocument;
class VORNUgDataReader;
class VORNUgDocument;
class VORNUgMaterialProperties;
class VORNUgPrtSectionInfo;
class VORNUgPSAttributeHandler;
VORN_DECLARE_HANDLE(VORNUgUserProperties);


// The Parasolid side of an exporter: the exporter library derives from it, installs an instance through the
// processer's handler factory, and receives the part's Parasolid bodies through it. Every operation of this base
// answers "not provided" (0x1000005) unless said otherwise.
class VORNUG_API VORNUgPSHandler {
 public:
  VORNUgPSHandler() = default;
  // A copy has no attribute handler of its own: the attribute handler belongs to the handler that was given it.
  VORNUgPSHandler(const VORNUgPSHandler&) {}
  VORNUgPSHandler& operator=(const VORNUgPSHandler&) { return *this; }
  virtual ~VORNUgPSHandler();

  // Reads a whole Parasolid file: 0 on success, the file's bodies appended to `bodies` and its document in
  // `document`. -1 here.
  virtual int ReadPSFile(const VORNFilePath& path, bool& flag, VORNDynamicArray<VORNIdentifier>& bodies,
                         VORNDocument*& document);
  // Appends the Parasolid bodies of the section, whose data the section entry extracts into a file.
  virtual VORNResult GetPSEntityFromFile(VORNUgDataReader* reader, VORNUgPrtSectionInfo* section,
                                         VORNDynamicArray<VORNIdentifier>& bodies);
  // The Parasolid tag of `entity`: the body itself, or a face or edge of `body`.
  virtual VORNResult GetPSEntityID(VORNIdentifier& body, VORNIdentifier& entity, int& tag);
  virtual VORNResult GetPSFacesFromPSBody(VORNIdentifier& body, VORNIdentifiers& faces);
  virtual VORNResult GetPSEdgesFromPSBody(VORNIdentifier& body, VORNIdentifiers& edges);
  // Receives the gathered bodies of the part with the section entries they came from.
  virtual VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers& bodies, VORNUgDocument& document,
                                               VORNDynamicArray<VORNUgPrtSectionInfo*>& sections);
  virtual VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers& bodies, VORNUgDocument& document);
  // Positions taken from the body, scaled by `scale`.
  virtual VORNResult GetPositionFromPSBody(VORNIdentifier& body, double scale, double* const first,
                                           double* const second);
  // The part node of one body.
  virtual VORNResult CreateUgPartHandle(VORNIdentifier& body, VORNUgPartHandle& part, VORNUgPrtSectionInfo* section);
  virtual void StartPSHandlerSystem() {}
  virtual void StopPSHandlerSystem() {}
  // The attribute handler: 0 when there is one, else 0x1000001 and null.
  virtual VORNResult GetAttributeHandler(VORNUgPSAttributeHandler*& handler);
  // The section id the body was stored under, for a file that holds the bodies of several sections.
  virtual VORNResult GetSectionId(VORNIdentifier& body, int& sectionId);
  virtual VORNResult ReleaseGeometryGkDef();

 protected:
  // The handler takes the attribute handler over; a handler set before is destroyed.
  void SetAttributeHandler(VORNUgPSAttributeHandler* handler);

 private:
  VORNUgPSAttributeHandler* attributeHandler_ = nullptr;
};

// Receives the attributes of the Parasolid bodies, faces and edges: the exporter library derives from it and writes
// them in its own format. The base keeps the persistent id attached to each entity.
class VORNUG_API VORNUgPSAttributeHandler {
 public:
  VORNUgPSAttributeHandler() = default;
  VORNUgPSAttributeHandler(const VORNUgPSAttributeHandler&) = default;
  VORNUgPSAttributeHandler& operator=(const VORNUgPSAttributeHandler&) = default;
  virtual ~VORNUgPSAttributeHandler() = default;

  // Red, green and blue, three doubles (0 to 1).
  virtual void AttachColorAttribToEntity(const VORNIdentifier& entity, double* rgb) = 0;
  virtual void AttachNameAttribToEntity(const VORNIdentifier& entity, const VORNString& name) = 0;
  virtual void AttachLayerAttribToEntity(const VORNIdentifier& entity, int layer) = 0;
  virtual void AttachShowAttribToEntity(const VORNIdentifier& entity, bool show) = 0;
  virtual bool AttachMaterialAttribToEntity(const VORNIdentifier& entity, VORNUgMaterialProperties& material) = 0;
  virtual bool AttachUserPropertiesAttribToEntity(const VORNIdentifier& entity,
                                                  VORNDynamicArray<VORNUgUserPropertiesHandle>& properties) = 0;
  virtual void AttachUgIdAttribToEntity(const VORNIdentifier& entity, int ugId) = 0;
  // Keeps the first persistent id of an entity: false, and nothing changed, when it already has one.
  virtual bool AttachPersistantIdAttribToEntity(const VORNIdentifier& entity, const VORNString& id);
  // The persistent id attached to the entity: 0, or 0x1000001 and `id` untouched.
  virtual VORNResult GetPersistentId(const VORNIdentifier& entity, VORNString& id);

 private:
  VORNHashMap<VORNIdentifier, VORNString> persistentIds_;
};
