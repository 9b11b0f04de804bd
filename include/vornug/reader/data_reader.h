#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/opened_file.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/identifier.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/entity_map.h"
#include "vornug/reader/handles.h"
#include "vornug/reader/parse_error.h"

class VORNAffine3D;
class VORNDocument;
class VORNLayerFilterC;
class VORNUgMaterialProperties;
class VORNUgMemStream;
class VORNUgPrtSectionInfo;
class VORNUgSectionInfo;
class VORNUgSolidFaceEdgeRecords;
class VORNTemporaryFile;
class VORNUgDocument;
VORN_DECLARE_HANDLE(VORNUgCSystem);
VORN_DECLARE_HANDLE(VORNUgReadSolidBody);
VORN_DECLARE_HANDLE(VORNUgReadSolidFaceEdge);
VORN_DECLARE_HANDLE(VORNUgUserProperties);
VORN_DECLARE_HANDLE(VORNUgOccPartOccurence);
VORN_DECLARE_HANDLE(VORNUgConfigComponent);

template <class V>
class VORNUgRecordMap;

namespace vornug {
class FilingContext;
class ObjectCatalog;
class RecordCursor;
class SectionCatalog;
enum class Kind : std::uint16_t;
struct AssemblyTables;
struct AttributeTables;
struct FeatureTables;
struct GeometryTables;
struct PmiTables;
struct PartIdentity;
struct ParasolidFiles;
struct ParasolidSource;
}  // namespace vornug

// The reader of one part file: it opens the part's main stream, identifies the file, reads the section directory and
// the record-manager section, and then serves every record reader. It holds the current object-model section, answers
// class and object questions about it, walks the objects of given classes, files the record entities built from them
// by object number, and owns the tables that the record families fill (one struct per area).
class VORNUG_API VORNUgDataReader {
 public:
  // Kinds of the object-model sections, as their directory ids carry them.
  enum SectionKind : int { kRecordManager = 1, kCmod = 3, kEss = 4, kOccurrence = 6, kKf = 15 };

  // One object of a walked class: a cursor at its first byte, bounded by its end, and its object number.
  using ObjectReader = std::function<void(vornug::RecordCursor& in, int objectNumber)>;
  using Directory = VORNDynamicArray<std::unique_ptr<VORNUgPrtSectionInfo>>;
  using EntityMap = VORNUgEntityMap;

  // The reader of the part file at `path`; `componentReader` when it reads a component file of an assembly.
  VORNUgDataReader(const VORNFilePath& path, bool componentReader);
  // The same from the file at `path` as it was opened already (a component file its search found and checked):
  // what is read is that file, never another one put at the path since.
  VORNUgDataReader(const VORNFilePath& path, VORNOpenedFile file, bool componentReader);
  // An empty reader: no stream, no section objects, not valid.
  VORNUgDataReader();
  virtual ~VORNUgDataReader();
  // A reader owns its stream, sections and directory; two readers never share them.
  VORNUgDataReader(const VORNUgDataReader&) = delete;
  VORNUgDataReader& operator=(const VORNUgDataReader&) = delete;

  // Frees what a loaded component no longer needs: the stream, the ESS and KF sections, and the tables of the
  // passes; the record-manager, CMOD and occurrence tables stay answerable. Safe to call more than once.
  void ReleaseUnusedMemory();
  // Frees everything else. Safe to call more than once.
  void ReleaseFinalMemory();
  void ReleaseStream();

  // State.
  bool IsValid() const { return valid_; }
  // The version index; -1 for a file of unknown version.
  int GetVersion() const;
  bool IsCompressedFile() const { return compressed_; }
  bool IsAssembly() const { return assembly_; }
  bool HasDrawingData() const { return drawingData_; }
  bool HasDummyAsm() const { return dummyAsm_; }
  void SetDummyAsmFlag(bool value) { dummyAsm_ = value; }
  void SetIsSubAssembly(bool value) { subAssembly_ = value; }
  bool IsSubAssembly() const { return subAssembly_; }
  bool IsComponentReader() const { return componentReader_; }
  // The Parasolid-side document; not owned.
  void SetPsDocument(VORNDocument* document) { psDocument_ = document; }
  VORNDocument* GetPsDocument() const { return psDocument_; }
  void SetGlobalWCS(const VORNUgCSystemHandle& wcs);
  VORNUgMemStream* GetStream() const { return stream_.get(); }
  VORNFilePath GetFilePath() const { return filePath_; }
  VORNString GetFileName() const { return filePath_.GetFileName(); }
  // The stream's length in bytes as the file holds it; 0 without a stream.
  int GetFileSize() const;
  const VORNString& GetAuthorName() const { return authorName_; }
  // The NX version text ("NX 12.0.1"), cut after its last digit.
  VORNString GetVersionString() const;
  // A guessed release name for a file newer than the version table.
  VORNString GetPossibleNextVersionString() const;
  bool IsVersionStringStartsWith(const VORNString& text) const { return GetVersionString().StartsWith(text); }
  // The framework's unit: 8 and "INCH" for inch parts, else 4 and "MM".
  int GetUnit(VORNString& name) const;
  // File length units per metre: 1000 for millimetre parts, 1/0.0254 for inch parts.
  double GetScaleFactor() const;
  bool IsUnixFileType() const;
  VORNFilePath GetOriginalRootFilePath() const { return rootFilePath_; }
  void SetOriginalRootFilePath(const VORNFilePath& path) { rootFilePath_ = path; }
  // The file that a version-10 part's embedded Parasolid stream was extracted to; empty until then.
  VORNFilePath GetV10StreamPath() const;
  // Keeps a Parasolid temporary file for as long as the reader lives.
  void AddParasolidStreams(std::unique_ptr<VORNTemporaryFile> file);
  vornug::ParasolidFiles& GetParasolidFiles() { return *parasolid_files_; }
  // What extracting a section's Parasolid data reads of this part.
  vornug::ParasolidSource GetParasolidSource();
  // Extracts the Parasolid sections that a component file needs into temporary files; 0x100000b without a document.
  VORNResult SaveAllGenericDataToFile(VORNUgDocument* document);
  const Directory& GetSectionInfoArray() const { return directory_; }
  // The first directory entry with the id; false when there is none (at version index 11: the first with id 2).
  bool FindSection(int id, VORNUgPrtSectionInfo*& out) const;
  // The kept generic header text; false when there is none.
  bool GetGenericHeader(const std::uint8_t*& buffer, int& length) const;
  // Keeps a copy of the text; false for a null buffer or a negative length.
  bool SetGenericHeader(const std::uint8_t* buffer, int length);

  // Sections.
  // The section object of kind 1, 3, 4, 6 or 15; null for any other kind.
  VORNUgSectionInfo* GetSectionInfo(int kind) const;
  // Makes the section of that kind current; any other kind leaves no current section.
  void SwitchSection(int kind);
  VORNUgSectionInfo* GetCurrentSection() const { return current_; }
  // Takes the raw version at pos + 6 while the version index is still unknown. Nothing calls it.
  void CheckVersion(VORNUgMemStream* stream, long pos);

  // Class and object lookups, on the current section unless said otherwise. They answer absence (-1, false, an empty
  // text) and never throw.
  int FindIndexInClassNameArray(const VORNString& name) const;
  // Empty unless 1 <= c < class count.
  VORNString GetClassNameW(int classIndex) const;
  bool IsValidClassId(int classIndex) const;
  bool IsValidObjectLink(int n) const;
  bool IsValidObjectLinkForOMObjOnly(int n) const;
  // The class holding object n; false for an external reference or a number outside the section.
  bool ObjectOfClass(int n, VORNString& name) const;
  bool IsObjectOfClass(int n, const VORNString& name) const;
  // Objects of the class of that kind at this file's version, in the current section.
  int CountObjectsOfKind(vornug::Kind kind) const;
  int GetNoOfOmClasses() const;
  int GetNoOfOccObjects() const;
  // The record-manager id of object n of the current section; -1 when n is outside it or has no id.
  int GetRmObjectId(int n) const;
  // The data start of the record-manager section; 0 without it.
  long GetRecordMgrOffset() const;
  // Per-class object counts and object positions (relative to the data start) of the record-manager section; empty
  // without it.
  const VORNDynamicArray<int>& GetObjectArray() const;
  const VORNDynamicArray<long>& GetObjectNodePositionArray() const;
  // A one-byte link is relative to the object being read.
  static int GetCompressedId(int value, int base, int bytesUsed) { return bytesUsed > 1 ? value : value + base - 63; }

  // What a record cursor may ask of the current section and of this reader.
  const vornug::ObjectCatalog& Catalog() const;

  // Record entities by object number.
  // Files the entity under n; a number already filed keeps its first entity.
  void AddToPosUgEntityMap(int n, VORNUgReadBaseEntity* entity);
  bool GetEntityHandlefromObjectMap(int n, VORNUgReadBaseEntityHandle& out) const;
  const EntityMap& GetObjectPosUgEntityMap() const { return positionToEntity_; }

  // One-link record areas.
  VORNResult AddToOneLinkRecordArea(VORNUgReadBaseEntity* entity, int link);
  VORNResult GetClassIdFromOneLink(const VORNUgReadBaseEntityHandle& entity, const VORNString& className,
                                   int& link) const;

  // The class walk: runs `perObject` over every object of the listed classes of the current section, in class
  // order, each with a cursor at its first byte and its end bound; an object whose read ran past its end is reported.
  // Classes the section does not have are passed over.
  void ReadClass(const VORNDynamicArray<VORNString>& classNames, const ObjectReader& perObject);
  // The class that records of the kind bear at this file's version.
  void ReadClass(vornug::Kind kind, const ObjectReader& perObject);

  // Record fields that every geometry record starts with: colour, layer and the status word (blanked status in its
  // low byte, font in its high byte). Always true.
  bool ReadStandardData(std::int16_t& colour, std::int16_t& layer, std::int16_t& status, std::int16_t& unused);

  // Parse drivers, in the fixed order of record families.
  UgPrtError ParseForAll();
  UgPrtError ParseForFree();
  VORNResult ParseAllEntities();
  // Names and folders of the instances from their part links; always true.
  bool PopulateAssemblyInformation();
  bool ParseForAssembly();
  UgPrtError ParseForGenericParts();
  // The file-information pass (author and version, colour table, part attributes, layers, part family, wave links,
  // points); runs once per reader.
  void ReadFileInfoData();
  bool IsFileInfoRead() const { return fileInfoRead_; }
  // "Part", "Assembly" or "Part+Assembly".
  VORNResult GetDocumentType(VORNString& type);
  // Reads the occurrence section of an assembly.
  bool ReadAssemblyInformation();
  // Reads every free curve and coordinate system of the part, once per reader; whether they have been read.
  bool ProcessFreeCurves();

  // Solid bodies and their faces and edges, as the solid, face and edge attribute readers filed them.
  // The solid-body records in reading order.
  const VORNDynamicArray<VORNUgReadSolidBodyHandle>& GetSolidBodyArr() const;
  // The solid-body record filed under a UG entity id; false, and the handle untouched, when there is none.
  bool GetSolidBodyObjectFromUGId(int ugId, VORNUgReadSolidBodyHandle& body) const;
  // The face and edge records of the body, by Parasolid identifier; null when the body has none.
  const VORNUgSolidFaceEdgeRecords* GetSolidFaceEdgeMapOfBody(int bodyId) const;
  // Files a face or edge record under its body id and Parasolid identifier; the first record filed stays.
  // 0x1000001 for an empty handle.
  VORNResult UpdateSolidFaceEdgeMap(const VORNUgReadSolidFaceEdgeHandle& record);
  // The entity id of the face or edge with the Parasolid identifier in the body of the section; -1 when there is none.
  int GetEdgeFaceUgId(int sectionId, int psIdentifier) const;
  // Its persistent id (entity id, "_", revision); empty when there is none.
  VORNString GetEdgeFacePersistentId(int sectionId, int psIdentifier) const;
  // The face or edge record itself; false when there is none.
  bool GetEdgeFaceUgEntity(int sectionId, int psIdentifier, VORNUgReadBaseEntityHandle& entity) const;
  // The entity id of the n-th (from 0) valid solid body of the section; 0 when there is none.
  int GetBodyUgId(int sectionId, int n) const;
  // The persistent id of the solid body with the entity id: 0, or 0x1000001 and `text` untouched.
  VORNResult GetMechBodyID(int id, VORNString& text) const;

  // Free geometry, views and drawings, as the geometry, view and drawing families filed them.
  // The orientation of the matrix object filed under the index; false and `out` untouched when there is none.
  bool GetAffineMatrix(int matrixObject, VORNAffine3D& out) const;
  // Files the orientation of a matrix object; one filed before stays.
  void AddAffineMatrix(int matrixObject, const VORNAffine3D& matrix);
  // The free points in registration order.
  const VORNDynamicArray<VORNUgFreePointHandle>& GetFreePoints() const;
  // The datum planes kept by the work-plane choice, and the datum axes, in reading order.
  const VORNDynamicArray<VORNUgDrawingEntityHandle>& GetDatumPlanes() const;
  const VORNDynamicArray<VORNUgDrawingEntityHandle>& GetReferenceAxis() const;
  // The coordinate systems (but the global one) and, with drawing data read, the curves of the part.
  const VORNDynamicArray<VORNUgDrawingEntityHandle>& GetFreeCurves() const;
  bool AddCurveEntity(const VORNUgDrawingEntityHandle& entity);
  // The part's global work coordinate system; empty when it has none.
  VORNUgCSystemHandle GetGlobalWCS() const;
  // Adds (record-manager id of a faceted body -> entity id of its solid body) for the faceted bodies that the solid
  // bodies of selected generic-data sections link to, in the current section. Always 0.
  VORNResult GetBodiesIDForVisualization(VORNHashMap<int, int>& map) const;
  // The arrays become copies of the reader's cameras, model views. Always 0.
  VORNResult GetCameras(VORNDynamicArray<VORNUg_CameraHandle>& cameras) const;
  VORNResult GetModelViews(VORNDynamicArray<VORNUg_ModelViewHandle>& views) const;
  // Empty when the part has no drawing sheets.
  const VORNDynamicArray<VORNUgDrawingSheetHandle>& GetDrawingSheets() const;
  // Appends the paths of the part files the drawing refers to: 0 when `paths` is then not empty, else 0x1000001.
  VORNResult GetDrawingExternalLinks(std::vector<VORNString>& paths);
  // Appends the curves of a drawing view: its own lines, its sketch's arcs and lines, then the drafting lines and arcs
  // of its model bodies. 0 once a curve of the sketch was appended; 0x1000001 otherwise, and for no view.
  VORNResult ProcessAndGetDrwViewGeometry(VORNUg_ModelView* view, VORNDynamicArray<VORNUgDrawingEntity*>& out);
  // Appends the visual PMI entities of a drawing view: 0 when one was appended; 0x1000001 otherwise, and for no view.
  VORNResult ProcessAndGetDrwViewPMIs(VORNUg_ModelView* view, VORNDynamicArray<VORNUgVisualPMIEntityHandle>& out);
  // The current section holds objects of the class; the point class counts only with a point that is not
  // construction geometry.
  bool IsPresent(const VORNString& className);
  // The visual PMI entities of the part, and its annotation views by model view; 0x1000001 when the part has no PMI
  // records.
  VORNResult ProcessVisualPMI(bool flag, VORNDynamicArray<VORNUgVisualPMIEntityHandle>& entities,
                              VORNHashMap<int, VORNUgAnnotationViewHandle>& views);

  // Assembly cuts.
  // The solid body read from the Parasolid section is touched by an assembly cut.
  bool IsAMemberOfAssemblyCut(int sectionId) const;
  // The entity id is touched by an assembly cut.
  bool IsBodyAMemberOfAssemblyCut(int id) const;
  // The assembly cuts whose tools were found; the first call drops the others from the list.
  int GetAssemblyFeatureCount() const;
  // Cut i of those, or null; the reader keeps it.
  VORNUgAssemblyCutFeature* GetAssemblyFeatureAt(int i) const;
  // Finds the components that own the promoted bodies and the cuts' targets among the document's components (by
  // instance key), and the Parasolid entities of the cuts' tools; once, on the first call that has components.
  void ResolveLinks(const VORNHashMap<VORNString, VORNUgComponentHandle>& componentsByKey, VORNUgDocument* document);

  // Reference sets.
  // The names of the reference sets that hold the object, each once, appended to `names`: those of its links, else
  // those that list the object. True when this call appended one.
  bool FixAssemblyReferenceSetLinks(int objectNumber, const VORNDynamicArray<int>& links,
                                    VORNDynamicArray<VORNString>& names) const;
  // The file's reference-set records define a set of the name.
  bool IsReferenceSetNameValid(const VORNString& name) const;

  // Parasolid bodies by section id, kept beside the processer's in a multi-process parent.
  // 0x1000001, and nothing changed, for a section id already filed.
  VORNResult UpdatePSEntityMap(int sectionId, VORNIdentifier& entity);
  // 0 and the body; 0x1000001 and `out` untouched for a section id not filed.
  VORNResult GetPSEntityFrom(int sectionId, VORNIdentifier& out) const;

  // Properties, colours, layers and materials, as the attribute families left them.
  // Adds a property set of the part; an empty handle is ignored.
  void AddUserProperties(const VORNUgUserPropertiesHandle& properties);
  // The part's property sets in the order read; a failure when the part has none.
  VORNResult GetUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& out) const;
  // The property set of a component instance; a failure and out unchanged when it has none.
  VORNResult GetUserPropertiesFromGivenObjet(int objectNumber, VORNUgUserPropertiesHandle& out) const;
  // The property sets of the n-th solid body (from 0, in reading order) of a Parasolid section; out unchanged when
  // there is no such body. Always success.
  VORNResult GetBodyUserProperties(int sectionId, int n, VORNDynamicArray<VORNUgUserPropertiesHandle>& out) const;
  // One filter per layer category that holds a layer, in reading order.
  const VORNDynamicArray<VORNLayerFilterC>& GetLayerFilterList() const;
  // Whether a layer (1 to 256) is visible; solid bodies ask with the solid-body rule.
  bool IsThisLayerVisible(int layer, bool solidBodyRule) const;
  // Red, green and blue (0 to 1) of a colour number; null when the colour table has none.
  const double* GetRGBFromColorTable(int colourNumber) const;
  // RM object id of a face -> red, green, blue (0 to 1, -1 unknown) and transparency (-1 unknown).
  const VORNHashMap<int, std::array<double, 4>>& GetFaceColorMap() const;
  // RM object id of a face or edge -> its name.
  const VORNHashMap<int, VORNString>& GetEntityNameMap() const;
  const VORNDynamicArray<VORNString>& GetPartAttributeArray() const;
  // Per solid body: its id, the faces of its faceted body, whether it is hidden; and the colours (red, green, blue,
  // transparency) of the bodies and faces that have one. Always success.
  VORNResult GetBodyFaceColorMap(VORNDynamicArray<int>& bodyIds, VORNDynamicArray<VORNDynamicArray<int>>& facesPerBody,
                                 VORNHashMap<int, VORNDynamicArray<double>>& colours,
                                 VORNDynamicArray<bool>& hidden) const;
  // The part's material: the library entry its attributes name, under the name they give; a failure when none.
  VORNResult GetMaterialProperties(VORNUgMaterialProperties& out) const;
  // The material of a physical-material object of the current section becomes that of a Parasolid section.
  VORNResult FillSectionIDVsMaterialPropertiesMap(int materialObject, int sectionId);
  // A material (a body's own density) for a section that has none yet; a failure when it has one.
  VORNResult AddDefaultDensity(int sectionId, VORNUgMaterialProperties& values);
  VORNResult GetBodyMaterialProperties(int sectionId, VORNUgMaterialProperties& out) const;

  // Components: what an assembly's documents ask of each component file, and the links of its PMI into them.
  // The machining features (holes, threads): 0 and a copy; 0x1000001 and `features` untouched when there are none.
  VORNResult GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& features) const;
  // 0 and the part's family table; 0x1000001 and `table` untouched when the part has none.
  VORNResult GetPartFamilyTable(VORNUgPartFamilyTableHandle& table) const;
  // 0 and the texts of the part's WAVE links; 0x1000001 and `links` untouched when there are none.
  VORNResult GetWaveLinkData(std::vector<VORNString>& links) const;
  // The record-manager id of the component that object n names: the one its external reference gives, else that of
  // object n of the occurrence section; -1 when there is none.
  int GetComponentId(int n) const;
  // The number of the first object of the record-manager section with the record-manager id; -1 when none has it.
  int GetObjPosFromCompId(int id) const;
  // The occurrence id that the external reference with object number n carries; -1 when there is none.
  int GetEntityOccIdFromRMExtRef(int n) const;
  // The index id of the PMI owner, the assembly position and the instance position of the occurrence; empty when
  // the occurrence is not known.
  VORNDynamicArray<int> GetOccEntityData(int componentId) const;
  // The assembly's instances and occurrences, as the occurrence section gives them.
  // The instances in object order.
  const VORNDynamicArray<VORNUgAssemblyComponentHandle>& GetAssemblyComponentList() const;
  // Copies the four links of each configuration component-data-list record.
  void GetComponentDataList(VORNDynamicArray<std::array<int, 4>>& list) const;
  int GetNumInstanceNames() const;
  // 0 and the name of entry i of the component table when it has one; 0x1000001, and `name` untouched for an index
  // outside the table.
  VORNResult GetCompNameFromId(int i, VORNString& name) const;
  // The folder entry i of the component table was stored in; empty outside it.
  VORNFilePath GetCompPathFromId(int i) const;
  // The component-table index of the file that the external reference with object number n names; -1 when none.
  int GetFileIDIndexForInstanceName(int n) const;
  VORNUgOccPartOccurenceHandle GetOccPartOccurance(int n) const;
  const VORNUgOccPartOccurenceHandle& GetRootPartOccurence() const;
  // Never set by the load: invalid.
  const VORNUgOccPartOccurenceHandle& GetPartOccurence() const;
  int GetRootOccurenceId() const;
  int GetRootOccurenceIdForUGAssemblyCut() const;
  // Copies of the configuration's containers: the configured components, record-manager id -> suppressed state,
  // configuration component -> state, component link -> state.
  void GetConfigComponentList(VORNDynamicArray<VORNUgConfigComponentHandle>& list) const;
  void GetConfigSuppressedStateMap(VORNHashMap<int, int>& map) const;
  void GetMapOfconfigCompIdVsSuppressedState(VORNHashMap<int, int>& map) const;
  void GetSuppressedStateLinkVsValueMap(VORNHashMap<int, int>& map) const;
  // Whether the part has a reference set of the name that carries an instance marker; a few common names count
  // without one.
  bool DoesRSINSTExist(const VORNString& name) const;
  // PMI registries: the records the PMI readers gathered and the annotations built from them.
  void AddToPMIArray(const VORNUgReadBaseEntityHandle& record);
  const VORNDynamicArray<VORNUgReadBaseEntityHandle>& GetPMIArray() const;
  // Files the annotation under the id unless the id already holds it. Always 0.
  VORNResult PMIEntIDToAnnotationHandleMapCheckandAdd(int id, const VORNUgAnnotationHandle& annotation);
  const VORNHashMap<int, VORNDynamicArray<VORNUgAnnotationHandle>>& GetPMIEntIDToAnnotationHandleMap() const;
  // True and `out` set when an annotation was built for the record; `out` untouched otherwise.
  bool GetLinkedAnnotation(const VORNUgReadBaseEntityHandle& record, VORNUgAnnotationHandle& out) const;
  // Records the annotation of a PMI record; one recorded before is replaced.
  void SetLinkedAnnotation(const VORNUgReadBaseEntityHandle& record, const VORNUgAnnotationHandle& annotation);
  // In the order the records were entered.
  const VORNUgRecordMap<VORNUgAnnotationHandle>& GetPMIEntHandleToAnnotationHandleMap() const;
  // Object position of a PMI record -> the object link of its observer record.
  std::unordered_map<int, int>& GetAnnotObserverMap();
  const std::unordered_map<int, int>& GetAnnotObserverMap() const;
  // The record's sequence number; -1 for a null handle or a record without one.
  int GetPMISeqNum(const VORNUgReadBaseEntityHandle& record) const;
  // Enters the record's number unless it has one.
  void AddToSubFeatMap(const VORNUgReadBaseEntityHandle& record, int number);
  // The part's PMI as annotation sets: empty, or one set.
  VORNDynamicArray<VORNUgAnnotationSetHandle> GetAnnotationSets();
  // Appends, never clearing, the model entities that the PMI object at the position refers to; nothing for a
  // position below 1. The entity at `excluded` is not followed again.
  void GetPMILinkedEntities(int position, VORNDynamicArray<VORNUgReadBaseEntityHandle>& entities, int excluded,
                            bool annotationMode, bool offsetMode, bool constructionPoints) const;

  // Part history, as the feature records of the CMOD section left it.
  // Files the record under an entity id it named: false, and nothing changed, when the id has a record.
  bool AddIdToFeatureRecordMap(int id, const VORNUgReadFeatureRecordHandle& record);
  // The record that named the entity id: false and `record` untouched when none did.
  bool GetFromIdToFeatureRecordMap(int id, VORNUgReadFeatureRecordHandle& record) const;
  // The planes of datum coordinate systems, which are the part's default workplanes.
  void AddDefaultWorkplaneID(int id);
  const std::set<int>& GetDefaultWorkplaneIDs() const;
  // The entity ids of the part's reference points; always 0.
  VORNResult GetRefPointFeatures(std::set<int>& ids) const;
  // Expression name -> value as the part stores it (no unit applied): 0 and a copy; 0x1000001 and `values`
  // untouched when the part has none.
  VORNResult GetExpressionNameValueMap(VORNHashMap<VORNString, double>& values) const;
  // The assembly cuts of the part, unfiltered.
  const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& GetAssemblyCutFeatureList() const;
  // The record-manager id of object n of the current section; -1 when n is outside its id table.
  int GetCompIdFromObjPos(int n) const;

  // PMI record classes, by the class names of this file's version. The object questions hold only for a valid
  // object link of the current section; an empty class name is of no kind.
  bool IsObjectOfDimensionClass(int object) const;
  // A drafting dimension that no PMI record accepted as its own.
  bool IsObjectOfDimensionToBeSkipped(int object) const;
  bool IsTolFeatTypeClassObject(int object) const;
  bool IsPMIBalloon(const VORNString& className) const;
  bool IsTolFeatTypeClass(const VORNString& className) const;
  bool IsTolFeatTypeClassInstanse(const VORNString& className) const;

  // GD&T symbol names ("Straightness", "MMC", "Projected Zone") as numbers.
  // The characteristic or modifier number, which indexes the GD&T symbols; 0 for any other name.
  int GetGDTType(const VORNString& name) const;
  // Appends the zone modifier of the name to the row; `emptyName` becomes 1 for an empty name.
  void GetModifierFilled(const VORNString& name, VORNUgAnnotationGDTRowHandle& row, int& emptyName) const;
  // The zone modifier type of the material modifier the symbol record stands for; 0 for any other.
  int GetDatumModifierType(int symbolObject) const;
  int GetDatumModifierValue(VORNString& name) const;
  // The name of the symbol record filed under the object index; empty when there is none.
  VORNString GetTolSymbolFromSYMBOL_master(int symbolObject) const;
  // The leader of the frame filed under the object index carries the all-around mark.
  bool GetAllAroundSymbol(int toleranceObject) const;

  // The tables of each area.
  vornug::AssemblyTables& Assembly() { return *assembly_tables_; }
  vornug::AttributeTables& Attributes() { return *attribute_tables_; }
  const vornug::AttributeTables& Attributes() const { return *attribute_tables_; }
  vornug::FeatureTables& Features() { return *feature_tables_; }
  vornug::GeometryTables& Geometry() { return *geometry_tables_; }
  vornug::PmiTables& Pmi() { return *pmi_tables_; }

 private:
  bool IsVersionStringOf(const VORNString& text) const { return IsVersionStringStartsWith(text); }
  // Every change of the current section or of the version index goes through these, so that the catalog's answers
  // are known to change.
  void MakeCurrent(VORNUgSectionInfo* section);
  void SetVersionIndex(int versionIndex);
  friend class vornug::SectionCatalog;
  // The CMOD section's loading and compact mode, for the families that read it from the file-information pass.
  friend class vornug::FilingContext;
  // Turns the assembly cuts that the feature records hold into the reader's list, their ids mapped to entity ids;
  // 0x1000001 for none.
  VORNResult ProcessAssemblyCutFeature(const VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& features);
  // The component owns the solid body; each component once per body.
  void AddToSolidBodyIdVsUgComponent(int id, const VORNUgComponentHandle& component);
  struct SectionDeleter {
    void operator()(VORNUgSectionInfo* section) const noexcept;
  };
  using SectionPtr = std::unique_ptr<VORNUgSectionInfo, SectionDeleter>;

  // Identifies the part in its main stream and reads its section directory and record-manager section.
  VORNUgDataReader(const VORNFilePath& path, std::unique_ptr<VORNUgMemStream> stream, bool componentReader);
  void Init();
  void InitStream();
  void CreateSections();
  VORNResult CheckSectionId(int kind);
  bool LoadSection(int kind, bool fileCompressed);
  // The class walk over the objects of one class of the section.
  void ReadObjectsOfClass(const VORNUgSectionInfo& section, const VORNString& name, const ObjectReader& perObject);
  // The objects of class index c, named `name` (which outlives the walk).
  void ReadObjectsOfClass(const VORNUgSectionInfo& section, int c, const VORNString& name,
                          const ObjectReader& perObject);
  // The class index of the kind's class name at the file's version in the section.
  int ClassIndexOf(const VORNUgSectionInfo& section, vornug::Kind kind) const;
  bool IsValidExtrenalRefId(int n) const;
  bool OccObjectOfClass(int n, VORNString& name) const;
  int GetCompressedExternalRefId(int id, bool relative) const;
  void SetCompactMode(bool compact);

  // Identity, version and directory.
  void ReadUgIIData();
  void SetVersionNumber(int raw);
  void ReadVersion(vornug::RecordCursor& in);
  bool ProcessAndSetVersionString(const VORNString& text, bool& alreadySet);
  bool ReadSectionInfo();

  // The steps of the parse and of the file-information pass.
  void ReadAuthorAndVersionInformationFromNX12();
  void ReadAuthorAndVerInfo();
  bool ReadColorTable();
  void ReadCOLOR_tableSection();
  VORNResult ReadCMSection();
  VORNResult ReadESSSection();
  UgPrtError SelectForRestoration();
  UgPrtError RestoreGenericParts();
  UgPrtError ReadGenericHeader();
  // Writes the header bytes, then the data bytes; false without a file or when any byte was not written.
  bool WriteGenericFile(std::FILE* file, short headerLength, const unsigned char* header, long dataLength,
                        const unsigned char* data);
  bool ExtractV10GenericData();
  int CountOccurrenceInstances();
  // The drawing's views show parts of an assembly read from other files.
  bool AreViewsImportedFromExtPRTFile();
  // What the sheet-number class and the drawing options make of the document type and the drawing-data flag.
  void ApplyDrawingDocumentType(VORNString& type, bool hasInstances);

  // Diagnostic dumps, only while the dump switch is on.
  void DumpKFSectionInfo();
  void DumpDirectoryInfo();
  void DumpSectionInfo(bool force);
  void DumpCurrentSection();
  // Byte tables of the stream for debugging, written through the dump files; nothing in the reader calls them.
  VORNResult DumpData(long start, long end, const VORNString& fileName, bool, int sectionId);
  VORNResult DumpDataWithinOffsets(long start, long end, const VORNString& fileName, int sectionId);
  VORNResult DumpObjectData(long objectIndex, const VORNString& fileName, int sectionId);
  VORNResult DumpClassObjectsData(const VORNString& className, const VORNString& fileName, int sectionId);
  VORNResult DumpClassObjectsData(long classIndex, const VORNString& fileName, int sectionId);
  VORNResult DumpParasolidSections(const VORNString& fileName);
  VORNResult DumpAllSections();
  void ReadAssemblySectionDataWithinOffsets(long start, long end);
  VORNString GetFileNameForDataDump(long start, long end, int objectIndex, const VORNString& name,
                                    bool withoutClassName) const;

  VORNFilePath filePath_;
  VORNFilePath rootFilePath_;
  bool componentReader_ = false;
  bool fileInfoRead_ = false;

  std::unique_ptr<vornug::PartIdentity> identity_;
  bool valid_ = false;
  bool compressed_ = false;
  VORNString authorName_;
  // Where the record-manager section's tables end: the file-information pass reads its author and version texts
  // from there, whatever was read in between.
  long recordManagerEnd_ = -1;

  std::unique_ptr<VORNUgMemStream> stream_;
  Directory directory_;
  SectionPtr recordManager_;
  // The record-manager section's object positions as GetObjectNodePositionArray hands them out, widened from the
  // four-byte values the section keeps when asked for.
  mutable VORNDynamicArray<long> nodePositions_;
  SectionPtr cmod_;
  SectionPtr occurrence_;
  SectionPtr ess_;
  SectionPtr kf_;
  VORNUgSectionInfo* current_ = nullptr;
  std::unique_ptr<vornug::SectionCatalog> catalog_;

  std::unique_ptr<vornug::ParasolidFiles> parasolid_files_;
  std::vector<std::uint8_t> genericHeader_;
  bool hasGenericHeader_ = false;

  bool assembly_ = false;
  bool drawingData_ = false;
  bool dummyAsm_ = false;
  bool subAssembly_ = false;
  bool freeCurvesRead_ = false;
  VORNDocument* psDocument_ = nullptr;

  EntityMap positionToEntity_;
  VORNHashMap<int, VORNIdentifier> psEntities_;

  std::unique_ptr<vornug::AssemblyTables> assembly_tables_;
  std::unique_ptr<vornug::AttributeTables> attribute_tables_;
  std::unique_ptr<vornug::FeatureTables> feature_tables_;
  std::unique_ptr<vornug::GeometryTables> geometry_tables_;
  std::unique_ptr<vornug::PmiTables> pmi_tables_;
};
