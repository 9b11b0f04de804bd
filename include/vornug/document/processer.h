#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/identifier.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"

class VORNUgDataReader;
class VORNUgAssemblyComponent;
class VORNUgAssembly;
VORN_DECLARE_HANDLE(VORNUgPart);
VORN_DECLARE_HANDLE(VORNUgOccPartOccurence);
class VORNUgDocument;
class VORNUgPrtSectionInfo;
class VORNUgPSAttributeHandler;
class VORNUgPSHandler;
class VORNUgAnnotationDatumElement;
class VORNUgDrawingEntity;
class VORNBRepExporter;

// The hand-off between a loaded part document and the exporters. An exporter installs its Parasolid handler through
// `StartUgProcesser`, then `ProcessAllEntities` walks the loaded part in a fixed order of passes: it hands the part's
// Parasolid bodies to the handler with their attributes, reads the free curves, builds the assembly tree of an
// assembly, and runs the document's annotation and free-geometry passes. The processer keeps the identifiers of the
// Parasolid bodies, faces and edges that the handler made, by reader, section id and Parasolid tag.
class VORNUG_API VORNUgProcesser {
 public:
  // A function of the exporter that fills the handler pointer it is given.
  using HandlerFactory = long (*)(std::shared_ptr<VORNUgPSHandler>& handler);
  // Identifiers by reader, section id and tag, as a caller may hold them.
  using IdentifierVsTagMap = VORNHashMap<VORNUgDataReader*, VORNHashMap<int, VORNHashMap<int, VORNIdentifier>>>;

  VORNUgProcesser();
  // A copy shares the Parasolid handler.
  VORNUgProcesser(const VORNUgProcesser& other) = default;
  VORNUgProcesser& operator=(const VORNUgProcesser& other) = default;
  // Stops the handler's system when a handler is installed.
  ~VORNUgProcesser();

  // Start, the main pass and its variants.
  // Installs the handler once: a second call does nothing, even when the first factory gave none.
  void StartUgProcesser(HandlerFactory factory);
  bool IsProcesserInitialized() const { return initialized_; }
  // The main pass; a second call outside a multi-process parent does nothing and answers 0x1000001.
  VORNResult ProcessAllEntities(VORNUgDocument& document);
  VORNResult ProcessBrepEntities(VORNUgDocument& document);
  VORNResult ProcessAssemblyEntities(VORNUgDocument& document);
  VORNResult ProcessBrepAssemblyEntities(VORNUgDocument& document);
  // The section is read: visible enough for the options in force.
  bool IsEntityToRead(VORNUgPrtSectionInfo*& section);
  // The section is in the configuration named (every section is, without a name).
  bool IsUGPrtSectionToAdd(VORNUgPrtSectionInfo*& section, VORNString& configName);
  VORNResult ReleaseGeometryGkDef();

  // Generic parts and Parasolid entities.
  VORNResult ProcessGenericParts(VORNUgDataReader& reader, VORNUgDocument& document);
  // The bodies of the part's body sections, in directory order, with the entries they came from; their attributes
  // and tags are transferred on the way.
  bool GetGenericTagList(VORNUgDataReader* reader, VORNIdentifiers& bodies,
                         VORNDynamicArray<VORNUgPrtSectionInfo*>& sections, VORNUgDocument& document);
  VORNResult ProcessV10Parts(VORNUgDataReader const& reader, VORNUgDocument& document);
  VORNResult GetV10Part(VORNUgDataReader* reader, VORNIdentifier& body);
  // The Parasolid body of the section, from what was found before or read afresh by the handler.
  VORNResult GetPSEntity(VORNUgDataReader* reader, VORNUgPrtSectionInfo* section, VORNIdentifier& body);
  // The first body filed for a section stays: 0x1000001 for a second one.
  VORNResult UpdatePSEntityMap(VORNUgDataReader* reader, int sectionId, VORNIdentifier& body);
  // Files the body under its tag, replacing one filed before. Always 0.
  VORNResult UpdateBodyToBdyMap(VORNUgDataReader* reader, int sectionId, int tag, VORNIdentifier& body);
  // The section id that the body filed for the section was stored under; false when no body is filed for it.
  bool GetSharedSectionIdFromPSEntity(VORNUgDataReader* reader, int sectionId, int& out) const;
  VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers& bodies, VORNUgDocument& document);

  // Attributes on Parasolid entities.
  bool ApplySolidAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId);
  bool ApplyFaceAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId);
  bool ApplyEdgeAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int const& sectionId);
  VORNResult ProcessAttributes(VORNUgPrtSectionInfo* section, VORNUgDataReader& reader);
  VORNResult ProcessGenericFaceEdgeAttributes(VORNUgDataReader* reader, VORNIdentifier& body, int sectionId);
  VORNResult ProcessGenericSolidAttributes(VORNUgDataReader* reader, VORNIdentifiers& bodies, int sectionId);
  // The handler's attribute handler: 0, or 0x1000001 and null without a handler.
  VORNResult GetAttributeHandler(VORNUgPSAttributeHandler*& handler);

  // Announces, for the reader, which records became which of the exporter's entities: every solid body with its faces
  // and edges, and the faces and edges that the PMI links of free points and curves reach. Only what the body hand-off
  // filed is announced.
  void FireUgEntitiesToPsEntitiesInRepLinker(VORNBRepExporter* exporter, VORNUgDataReader& reader);

  // Positions from a solid body's Parasolid body, in the part's scale.
  VORNResult GetPositionFromPSBody(VORNUgDataReader* reader, VORNUgReadBaseEntityHandle& body, double* const first,
                                   double* const second);
  VORNResult GetOrientPositions(VORNUgAnnotationDatumElement* element, double* const first, double* const second);

 private:
  using KeyedIdentifiers = std::unordered_map<std::string, VORNIdentifier>;

  bool IsPartSectionToBeProcessed(VORNUgPrtSectionInfo*& section) const;
  // The key text of (reader, a, b); b = 0 is left out, so (reader, 7, 0) and (reader, 7) are one key.
  void GenerateKey(VORNUgDataReader* reader, int a, int b, std::string& key) const;
  bool GetLink(VORNUgDataReader* reader, int sectionId, int tag, VORNIdentifier& out);
  bool GetEntityFromDataReaderBodyToBodyMap(VORNUgDataReader* reader, int sectionId, int tag,
                                            VORNIdentifier& out) const;
  void AddTodataReaderBodyToFcEdMap(std::string& key, VORNIdentifier& entity);
  VORNResult GetIdentifierVsTagMap(VORNUgDataReader* reader, int sectionId, const IdentifierVsTagMap& map,
                                   VORNHashMap<int, VORNIdentifier>& out);
  void ClearIdentifierVSTagMap(IdentifierVsTagMap& map);
  // The face or edge that the first deciding PMI link of the entity reaches.
  void FireUgCurveEntitiesToPsEntitiesInRepLinker(VORNUgDrawingEntity* entity, VORNBRepExporter* exporter,
                                                  VORNUgDataReader& reader);
  // The assembly tree of an assembly part.
  VORNResult ProcessRootAssembly(VORNUgDataReader& reader, VORNUgDocument& document);
  // Component loading: the instances of one file into its node, each instance's file loaded once, its bodies and
  // sub-assembly placed as its reference set selects them.
  VORNResult ProcessAssemblyComponents(const VORNUgDataReader& reader, VORNUgDocument& document,
                                       const VORNUgOccPartOccurenceHandle& occurrence, VORNUgAssemblyHandle& assembly,
                                       const VORNUgDataReader* rootReader, bool topLevel);
  VORNResult CreateAssemblyComponent(const VORNUgAssemblyComponentHandle& component, VORNUgDocument& document,
                                     VORNUgAssemblyHandle& parent, const VORNUgDataReader* rootReader);
  VORNResult LoadAssemblyComponent(const VORNUgAssemblyComponentHandle& component, VORNUgDocument& document,
                                   VORNUgAssemblyHandle& parent, const VORNUgDataReader* rootReader);
  VORNResult ProcessComponentEntities(const VORNUgAssemblyComponentHandle& component, VORNUgDocument& document,
                                      const VORNUgDataReader* rootReader);
  VORNResult ProcessComponentGenericParts(const VORNUgAssemblyComponentHandle& component, VORNUgDocument& document);
  VORNResult ProcessComponentAssemblyData(const VORNUgAssemblyComponentHandle& component, VORNUgDocument& document,
                                          const VORNUgDataReader* rootReader);
  // The placeholder of a component file that could not be read, added to the parent.
  VORNResult PlaceMissingComponent(const VORNUgAssemblyComponentHandle& component, const VORNFilePath& searched,
                                   VORNUgAssemblyHandle& parent);
  // One component per instance: a file that holds bodies and places components shows its bodies as a generated
  // component of its sub-assembly node, so the parts become that node alone.
  void FoldFreePartsIntoNode(VORNDynamicArray<VORNUgPartHandle>& parts);
  // With AddMultBodiesInSamePart, an instance that selects several bodies gets one component in the parent whose
  // generated dummy assembly (`target`) receives a component per body. True when the instance key went to it.
  bool PlaceMultiBodyNode(const VORNUgAssemblyComponentHandle& c, VORNUgDocument& document,
                          const VORNDynamicArray<VORNUgPartHandle>& parts, VORNUgAssemblyHandle& parent,
                          VORNUgAssemblyHandle& target);
  // The key the component file of the instance is known by: its canonical path; empty before it was resolved.
  VORNString ComponentKey(const VORNUgAssemblyComponentHandle& component) const;
  // The configuration name of the options, as the part's reference sets know it.
  VORNString ConfigurationName(VORNUgDataReader& reader, const VORNUgDocument& document) const;
  // The attribute step of the generic tag list for one gathered body.
  void TransferBodyAttributes(VORNUgDataReader& reader, VORNIdentifier& body, int sectionId,
                              VORNUgPrtSectionInfo& section, VORNUgPSAttributeHandler& attributes);
  // Files the tags of the body and of its faces and edges.
  void RegisterTags(VORNUgDataReader& reader, VORNIdentifier& body, int sectionId);

  KeyedIdentifiers psEntities_;
  VORNHashMap<VORNIdentifier, int> identifierSections_;
  KeyedIdentifiers bodyToBody_;
  KeyedIdentifiers faceEdges_;
  std::shared_ptr<VORNUgPSHandler> handler_;
  bool initialized_ = false;
  bool processedOnce_ = false;
  std::vector<VORNString> componentNames_;
  // The canonical paths of the files being loaded, outermost first: a file that is its own ancestor is not loaded.
  std::vector<VORNFilePath> loading_;
  std::set<const VORNUgAssembly*> foldedNodes_;
  long long placed_ = 0;
  bool placedLimitReported_ = false;
  bool depthLimitReported_ = false;
};
