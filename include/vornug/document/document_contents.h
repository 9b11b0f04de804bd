#pragma once

#include <memory>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/document.h"
#include "platform/document/identifier.h"
#include "platform/geometry/surfaces.h"
#include "vornug/assembly/assembly.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/component_entity.h"
#include "vornug/assembly/part.h"
#include "vornug/assembly/reference_set_table.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/part_family_table.h"
#include "vornug/attributes/property.h"
#include "vornug/export.h"
#include "vornug/features/feature.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
class VORNUgProcesser;
VORN_DECLARE_HANDLE(VORNUgDPlane);
VORN_DECLARE_HANDLE(VORNUgWireBody);

// What a part document holds for the exporters and how it offers them: the representations it can export and the
// exporter factory of each, the bodies, assemblies and coordinate systems that the processing passes hand it, the
// getters through which the exporters read them back, and the shared processer. The document proper derives from
// it and answers which readers it has and what type of document it is.
class VORNUG_API VORNUgDocumentContents : public VORNDocument {
 public:
  VORNUgDocumentContents();
  ~VORNUgDocumentContents() override;

  // The main reader, or null.
  virtual VORNUgDataReader* GetReader() const = 0;
  // The component's reader when the name is given and known, else the main reader, else the borrowed one.
  virtual VORNUgDataReader* GetDataReader(const VORNString& name) const = 0;
  // The reader that the framework's input assembly document holds for this document's component name, or null.
  virtual VORNUgDataReader* GetComponentNameReader() const = 0;
  // "Part", "Assembly", "Part+Assembly", "Drawing" and their "+Drawing" forms, or "Undetermined".
  virtual void GetDocumentType(VORNString& type) const = 0;
  // The registry option "VADOImportWorkFlow" as the document read it when it was made.
  virtual bool IsVADOImportWorkFlow() const = 0;

  // Representations.
  VORNResult GetSupportedExportRepTypes(VORNRepTypes& types) override;
  VORNResult GetPreferredExportRepTypes(VORNRepTypes& types) override;
  // The exporter of the type, made by its factory; 0x1000004 and a null representation for a type not offered.
  VORNResult GetKorvaneExportRep(VORNRepType& type, VORNExportRepresentation*& representation) override;
  // The current reader is of version index 26 or later.
  bool IsVisualizationSupported() const;
  // The part file is exported as a 2D drawing.
  bool IsDrawingMode() const { return drawingMode_; }

  // Filling.
  // Files a `VORNUgBody*` as a coordinate system, free surface, reference axis or solid; false for null. The
  // document keeps the body alive.
  virtual bool AddBody(void* body);
  // Files a `VORNUgPart*` as an assembly; the first becomes the root. False for null.
  virtual bool AddAssembly(void* part);
  // A wire body over the curve at the index joins the solids: 0, or 0x1000001 for an index outside the array.
  VORNResult AddFreeCurve(const VORNDynamicArray<VORNUgDrawingEntityHandle>& curves, int index);
  bool AddLocalCoordinateSystem(VORNUgBodyHandle body);
  void SetFeaturedPartEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& entities);
  void SetBrepProcessed() { brepProcessed_ = true; }
  void SetUgProcesser(std::shared_ptr<VORNUgProcesser>& processer) { processer_ = processer; }

  // Lists.
  VORNDynamicArray<VORNUgPartHandle> GetAssemblies() const { return assemblies_; }
  int GetNumberOfAssemblies() const { return static_cast<int>(assemblies_.size()); }
  // A null handle outside 0 .. count - 1.
  VORNUgPartHandle GetAssemblyAt(int i) const;
  VORNUgPartHandle GetRootAssemblyPart() const { return rootAssembly_; }
  VORNDynamicArray<VORNUgReadBaseEntityHandle> GetFeaturedPartEntities() const { return featuredPartEntities_; }
  VORNDynamicArray<VORNUgBodyHandle> GetLocalCoordinateSystems() const { return coordinateSystems_; }
  int GetNoOfLocalCoordinateSystems() const { return static_cast<int>(coordinateSystems_.size()); }
  VORNResult GetLocalCoordinateSystemAt(int i, VORNUgBodyHandle& body) const;
  int GetNumberOfSolids() const { return static_cast<int>(solids_.size()); }
  // Body i as a `VORNUgBody*`; null outside 0 .. count - 1.
  void* GetSolidAt(int i) const;
  // 0 when there is at least one free surface, else 0x1000001.
  VORNResult GetNoOfFreeSurfaces(int& n);
  void* GetSurfaceAsBodyAt(int i) const;
  // The surface of free surface body i: 0, or 0x1000001 and `surface` untouched when there is none.
  VORNResult GetSurfaceAt(int i, Gk_BaseSurface3Handle& surface) const;
  // 0 when there is at least one reference plane, else 0x1000001.
  VORNResult GetNoOfReferencePlanes(int& n);
  // 0 and plane i when it exists, else 0x1000001 and `plane` untouched.
  VORNResult GetReferencePlaneAt(int i, VORNUgDPlane*& plane) const;
  // A new surface body over reference plane i: 0, or 0x1000001 and `body` untouched outside 0 .. count - 1.
  VORNResult GetAssemblySurfaceBody(const int& i, VORNUgBodyHandle& body) const;
  // The number of reference points; none under the framework's host unless its VADO import workflow is on. Always 0.
  VORNResult GetNoOfReferencePoints(int& n);
  // Reference point i (under the framework's host without the VADO workflow, solid i) as a wire body, and the event
  // that tells the representation linker which point became it. 0, or 0x1000001 and `body` untouched for an index
  // outside the list.
  VORNResult GetReferencePointBodyAt(const int& i, VORNUgWireBodyHandle& body) const;
  int GetRefAxisCount() const { return static_cast<int>(referenceAxes_.size()); }
  VORNResult GetRefAxisAt(int i, VORNUgBody*& axis) const;
  // The body filed for the Parasolid body: 0, or 0x1000001 and `body` untouched.
  VORNResult GetUgBodyFromPSBody(const VORNIdentifier& psBody, VORNUgBody*& body);
  // Made on first use and shared with every caller that copies it.
  std::shared_ptr<VORNUgProcesser>& GetUgProcesser();
  bool IsBrepProcessed() const { return brepProcessed_; }
  bool IsAssembly() const { return isAssembly_; }

  // Reader forwarding.
  // The persistent id of the solid body with the entity id, from the current reader.
  VORNResult GetUGReaderBodyPID(const int& id, VORNString& text) const;
  // The current reader's faceted bodies of selected solid bodies; 0x1000001 without a reader.
  VORNResult GetBodiesIDForVisualization(VORNHashMap<int, int>& map);
  // The current reader's cameras; 0x1000001 without a reader.
  VORNResult GetCameras(VORNDynamicArray<VORNUg_CameraHandle>& cameras);
  // The component's reader's model views, or the current reader's for a name without a reader; 0x1000001 without
  // a reader.
  VORNResult GetModelViews(const VORNString& component, VORNDynamicArray<VORNUg_ModelViewHandle>& views);
  // The visual PMI of the component's reader, or of the current reader for a name without a reader; 0x1000001
  // without a reader.
  VORNResult GetVisualPMIEntityList(const VORNString& component, bool flag,
                                    VORNDynamicArray<VORNUgVisualPMIEntityHandle>& entities,
                                    VORNHashMap<int, VORNUgAnnotationViewHandle>& views);
  // A copy of the main reader's drawing sheets; empty without a main reader.
  VORNDynamicArray<VORNUgDrawingSheetHandle> GetDrawingSheets() const;
  // The part files a "Drawing" document refers to, from the main reader; 0x1000001 for any other document.
  VORNResult GetUGDrawingExternalLinks(std::vector<VORNString>& paths) const;
  // The borrowed reader's file path; `path` untouched without a borrowed reader.
  void GetComponentNameStoragePath(VORNFilePath& path);

  // Files and names.
  VORNResult GetFilePath(VORNFilePath& path);
  // The file name up to its last ".prt"; the whole name when it has none. 0x1000001 for an empty name.
  VORNResult GetFileTitle(VORNString& title) override;
  // name, "_" and the decimal id.
  static VORNString GetNameWithID(const VORNString& name, int id);
  // The reference-set name to use for the reader's file: the configuration option's, "REP" read as "PART" and
  // "FACET" as "MODEL", and "None" for a name the file does not define.
  void GetCompReferenceName(const VORNUgDataReader& reader, VORNString& name) const;
  // The entity filter of the free geometry: layers 1 to 256, visible when only visible layers are read, and not
  // blanked unless hidden entities are translated. The handle must hold an entity.
  bool IsEntityToRead(const VORNUgDrawingEntityHandle& entity) const;

  // Components.
  // This document's name as a component of the framework's input assembly.
  virtual void GetComponentName(VORNString& name) const = 0;
  // The readers of the component files, by component name.
  virtual const VORNHashMap<VORNString, std::unique_ptr<VORNUgDataReader>>& GetComponentReaders() const = 0;
  // Component instances by file path, handed out in turn. 0.
  VORNResult AddToCompInstsMap(const VORNFilePath& path, VORNUgComponentHandle& component);
  // Files the component under the instance key and path, and gives it the path's file name as its PID; 0x1000001
  // and nothing changed when the key holds the path already.
  VORNResult AddToFilePathToCompInstMap(const VORNString& key, const VORNString& path,
                                        VORNUgComponentHandle component);
  // The component filed under the key and path; a null handle when there is none.
  VORNUgComponentHandle GetUgComponentFromPath(const VORNFilePath& path, const VORNString& key);
  // The first component filed under a key stays.
  void AddToInstanceKeyVsComponent(VORNString& key, VORNUgComponentHandle& component);
  // Replaces a component filed under the path before.
  void UpdateOrgFilePathToCompInstMap(const VORNFilePath& path, VORNUgComponentHandle component);
  // The first assembly filed under a name stays.
  void UpdateCompNameToAssemblyMap(const VORNString& name, VORNUgAssembly* assembly);
  // True and the assembly filed under the name; false and `assembly` untouched when there is none.
  bool GetComponentFromDefinitionName(const VORNString& name, VORNUgAssembly*& assembly);
  // Gives each instance of the reader's occurrence tree its occurrence and files every placed component of the tree
  // under the main reader's file name by its instance key (file name without extension, "_", occurrence id). A
  // component file already being walked is not walked again. 0, or 0x1000001 for an invalid reader or without an
  // occurrence.
  VORNResult FillFileNameToCompMap(const VORNUgDataReader& reader, VORNUgOccPartOccurenceHandle& occurrence,
                                   const VORNString& name, const VORNString& parentFile);
  // The nodes the root-assembly pass makes for the free parts and the root; null before it ran.
  VORNUgAssemblyHandle GetDummyAssemblyHdl() { return dummyAssembly_; }
  VORNUgComponentHandle GetDummyFreePartHdl() { return dummyFreePart_; }
  VORNUgPartHandle GetDummyPartHdl() { return dummyPart_; }
  VORNUgComponentHandle GetDummyRootNodeHdl() { return dummyRootNode_; }

  // Per-component data, filed under component names by the component passes. Each adder keeps the first entry of a
  // name and answers 0x1000001 for a name filed before; each getter answers 0 and the entry, or 0x1000001 and its
  // output untouched.
  // Sets of the part itself for an empty name, else of the named component; 2 for an empty list.
  VORNResult AddAnnotationSets(const VORNDynamicArray<VORNUgAnnotationSetHandle>& sets, const VORNString& name);
  VORNDynamicArray<VORNUgAnnotationSetHandle> GetAnnotationSetList() { return annotationSets_; }
  VORNResult GetCompAnnotationSets(const VORNString& name, VORNDynamicArray<VORNUgAnnotationSetHandle>& sets);
  VORNResult AddComponentFeatures(const VORNString& name, VORNDynamicArray<VORNUgFeatureHandle>& features);
  VORNResult GetComponentFeatures(const VORNString& name, VORNDynamicArray<VORNUgFeatureHandle>& features);
  VORNResult AddComponentMaterialProps(const VORNString& name, VORNUgMaterialProperties& material);
  VORNResult GetComponentMaterialProps(const VORNString& name, VORNUgMaterialProperties& material);
  // An invalid table is refused.
  VORNResult AddComponentPartFamilyTable(VORNString& name, VORNUgPartFamilyTableHandle& table);
  VORNResult GetComponentPartFamilyTable(VORNString& name, VORNUgPartFamilyTableHandle& table);
  // An empty list is refused.
  VORNResult AddComponentUserProperties(const VORNString& name,
                                        VORNDynamicArray<VORNUgUserPropertiesHandle>& properties);
  VORNResult GetComponentUserProperties(const VORNString& name,
                                        VORNDynamicArray<VORNUgUserPropertiesHandle>& properties);
  // An empty list is refused.
  VORNResult AddComponentWaveLinkData(VORNString& name, std::vector<VORNString>& links);
  VORNResult GetComponentWaveLinkData(VORNString& name, std::vector<VORNString>& links);
  // The parts that the instance's reference set selects in the component file filed under the key: 0, or
  // 0x1000001 when its geometry is hidden, the key has no table, or no name the file knows selects anything.
  VORNResult GetComponentReferenceSet(const VORNUgAssemblyComponentHandle& component, const VORNString& key,
                                      VORNDynamicArray<VORNUgPartHandle>& parts);
  // Enters the parts into the component's reference set. 0.
  VORNResult AddComponentReferenceSet(const VORNString& component, const VORNString& referenceSet,
                                      const VORNDynamicArray<VORNUgPartHandle>& parts);
  // The part's own data from the main reader; without one, what is filed under this document's component name.
  VORNResult GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& features);
  VORNResult GetMaterialProperties(VORNUgMaterialProperties& material);
  VORNResult GetUGPartFamilyTable(VORNUgPartFamilyTableHandle& table);
  VORNResult GetUGUserProperties(VORNDynamicArray<VORNUgUserPropertiesHandle>& properties);
  VORNResult GetUGWaveLinkData(std::vector<VORNString>& links);
  // Expression name -> value as the part stores it; 0x1000001 without a main reader or expressions.
  VORNResult GetExpressionNameValueMap(VORNHashMap<VORNString, double>& values);

  // Component entities: the annotated entities of component files as the assembly places them.
  VORNDynamicArray<VORNUgComponentEntityHandle> GetComponentEntities() { return componentEntities_; }
  // Appends the entities of the file with the ids, in the order of the ids; 0x1000001 for an empty list of ids.
  VORNResult GetComponentEntityHandleArray(const VORNString& file, VORNDynamicArray<int> ids,
                                           VORNDynamicArray<VORNUgComponentEntityHandle>& out) const;
  // Gives the component entities that the part's annotations link to the matching entity of the component's
  // reader as their part owner. 0x1000001 without a main reader, 2 when the part has no annotation set.
  VORNResult SetComponentPartOwnerEntity(VORNUgDataReader*& componentReader);
  // The same for the links of one annotation: each resolved by the main reader, or else by each component reader
  // that reads an assembly. 0x1000001 without a main reader, else 0.
  VORNResult SetPartOwnerEnitity(VORNDynamicArray<int>& links, VORNUgDataReader* componentReader);
  // The same for link k, resolved by the link reader. 0, or 0x1000001 when k is not an index of the links or the
  // component entity filed for the link is not valid.
  VORNResult SetPartOwnerEnitity(VORNUgDataReader* linkReader, VORNUgDataReader* componentReader, int k,
                                 VORNDynamicArray<int>& links);

  // The part's own annotation sets; answers that it found nothing (2) until the PMI records are read.
  virtual VORNResult ProcessAnnotations(VORNUgDataReader& reader, const VORNString& componentName);
  // Files the annotation sets of every component file: those of a sub-assembly with the part's own, after which its
  // annotations get their component entities; the others under the component's key. Always 0.
  virtual VORNResult ProcessCompAnnotations();
  // Component entities for the geometry that the annotations of an assembly file link to: the root's own sets (when
  // not a sub-assembly and the document holds some), else the reader's. 2 without sets or annotations; else the
  // result of the last annotation.
  virtual VORNResult ProcessAnnotationDataForAssem(VORNUgDataReader& reader, const VORNString& componentName,
                                                   bool subAssembly);
  // The main file's features and material filed under "FreeParts": 0, 2 when the file has none, 0x1000001 when
  // "FreeParts" holds some already.
  virtual VORNResult ProcessFreePartFeatures();
  virtual VORNResult ProcessFreePartMaterialProps();
  virtual VORNResult ProcessFreeGeometries(VORNUgDataReader*& reader);
  // The exporters' sketch bodies. The wire and point bodies among the solids (free curves and points, not
  // coordinate systems), after the free-geometry pass, which runs here when it has not yet: 0, or the pass's
  // failure; 0x1000001 without a main reader.
  VORNResult ProcessAndGetSketchBodies(std::vector<VORNUgWireBodyHandle>& out);
  // A new wire or point body over each curve of a drawing view (ProcessAndGetDrwViewGeometry): the reader's result
  // (0 once a curve of the view's sketch was found); 0x1000001 without a main reader.
  VORNResult ProcessAndGetSketchBodiesForDrwView(VORNUg_ModelView* view, std::vector<VORNUgWireBodyHandle>& out);
  // The visual PMI a drawing view shows (the reader's ProcessAndGetDrwViewPMIs): the reader's result; 0x1000001
  // without a main reader.
  VORNResult ProcessAndGetPMIBodiesForDrwView(VORNUg_ModelView* view, VORNDynamicArray<VORNUgVisualPMIEntityHandle>& out);
  // The entity lists one of the reader's reference sets by the name, ignoring case; below version index 26 "REP"
  // is passed over.
  bool IsEntityRefered(VORNUgDrawingEntity*& entity, int versionIndex, int referenceSetCount, VORNString& name) const;

 protected:
  // The folder of the document's part file; empty without one.
  VORNFilePath GetBasePath() const;
  // Vertex bodies of free points and the datum planes, which the free-geometry pass files.
  VORNDynamicArray<VORNUgBodyHandle> referencePoints_;
  VORNDynamicArray<VORNUgDPlaneHandle> referencePlanes_;

 private:
  // The drawing-mode decision, made once while "VORNEnableNXDrawings" is set.
  void DecideDrawingMode();
  bool VerifyLinkedEntities(VORNUgDataReader*& reader, VORNUgReadBaseEntityHandle& entity);
  // `open`: the readers whose trees are being walked, outermost first.
  VORNResult FillFileNameToCompMap(const VORNUgDataReader& reader, VORNUgOccPartOccurenceHandle& occurrence,
                                   const VORNString& name, const VORNString& parentFile,
                                   VORNDynamicArray<const VORNUgDataReader*>& open);

  VORNDynamicArray<VORNUgBodyHandle> solids_;
  VORNDynamicArray<VORNUgBodyHandle> coordinateSystems_;
  VORNDynamicArray<VORNUgBodyHandle> freeSurfaces_;
  VORNDynamicArray<VORNUgBodyHandle> referenceAxes_;
  VORNHashMap<VORNIdentifier, VORNUgBody*> psBodies_;
  VORNDynamicArray<VORNUgPartHandle> assemblies_;
  VORNUgPartHandle rootAssembly_;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> featuredPartEntities_;
  std::shared_ptr<VORNUgProcesser> processer_;
  bool brepProcessed_ = false;
  bool isAssembly_ = false;
  bool drawingModeDecided_ = false;
  bool drawingMode_ = false;
  bool partAsAssembly_ = false;
  // The free-geometry pass ran once; the free curves it set aside as construction geometry.
  bool freeGeometryProcessed_ = false;
  VORNDynamicArray<VORNUgDrawingEntityHandle> freeCurveEntities_;

  VORNResult ProcessFreePoints(const VORNUgDataReader& reader, const VORNString& referenceSet);
  VORNResult ProcessFreeCurves(const VORNUgDataReader& reader, const VORNString& referenceSet);
  VORNResult ProcessReferenceAxis(const VORNUgDataReader& reader, const VORNString& referenceSet);
  VORNResult ProcessFreeSurfaces(const VORNUgDataReader& reader, const VORNString& referenceSet);
  VORNResult ProcessReferencePlanes(const VORNUgDataReader& reader, const VORNString& referenceSet);

  VORNHashMap<VORNString, VORNUgReferenceSetTableHandle> componentReferenceSets_;
  VORNHashMap<VORNString, VORNDynamicArray<VORNUgAnnotationSetHandle>> componentAnnotationSets_;
  VORNHashMap<VORNString, VORNDynamicArray<VORNUgUserPropertiesHandle>> componentUserProperties_;
  VORNHashMap<VORNString, VORNUgPartFamilyTableHandle> componentPartFamilyTables_;
  VORNHashMap<VORNString, VORNUgMaterialProperties> componentMaterials_;
  VORNHashMap<VORNString, VORNDynamicArray<VORNUgFeatureHandle>> componentFeatures_;
  VORNHashMap<VORNString, std::vector<VORNString>> componentWaveLinks_;
  VORNDynamicArray<VORNUgAnnotationSetHandle> annotationSets_;
  // The sets of sub-assembly files among them, which their own readers walk.
  VORNDynamicArray<VORNUgAnnotationSetHandle> subAssemblySets_;
  VORNHashMap<VORNFilePath, VORNUgComponentHandle> componentByOriginalPath_;
  VORNHashMap<VORNFilePath, VORNDynamicArray<VORNUgComponentHandle>> componentInstancesByPath_;
  VORNHashMap<VORNFilePath, int> nextInstanceByPath_;
  VORNHashMap<VORNString, VORNUgAssembly*> assemblyByComponentName_;
  VORNHashMap<VORNString, VORNHashMap<VORNFilePath, VORNUgComponentHandle>> componentInstancesByKey_;

 protected:
  // The next instance of the path's components, in turn: 0, or 0x1000001 when the path has none.
  VORNResult GetComponentfromFilePath(const VORNFilePath& path, VORNUgComponentHandle& component);
  // The root assembly part, or with `fromComponent` the part definition of the component filed under the
  // reader's file name when there is one.
  void GetUgAssemblyPartHandle(VORNUgDataReader& reader, bool fromComponent, VORNUgPartHandle& part);

  // The path of keys from the top assembly down to the component that holds the entity of the entity-occurrence
  // data (instance-name index, assembly position, occurrence), with the dummy levels of an assembly component file
  // unless they are not wanted. Each occurrence is passed once, so cyclic parent links end the path.
  VORNDynamicArray<VORNFilePath> GetPathArrayForCompEntity(VORNUgDataReader& reader, VORNDynamicArray<int> data,
                                                           bool withoutDummyLevels);
  // The same for a sub-assembly's annotation: each level's component in its parent's node, the instance the
  // occurrence places, filed under the main reader's file name by its key and given it as its PID.
  VORNDynamicArray<VORNFilePath> GetPathArrayForCompEntityForSubAssembly(VORNUgDataReader& reader,
                                                                         VORNDynamicArray<int> data);
  // Component entities for the annotation's links, one per link and file: 0 for no links, 0x1000001 when the
  // geometry of a link is found nowhere (the other links are still taken), else the last link's result.
  VORNResult ProcessAnnotationsForAssem(VORNUgDataReader& reader, VORNDynamicArray<int> const& links,
                                        bool subAssembly);
  // A component entity for a link into the free parts of the reader's file: 0, or 0x1000001 when the link is no
  // object or links to no geometry.
  VORNResult ProcessAnnotationsForFreeParts(VORNUgDataReader& reader, int link, bool subAssembly);
  // The reader of the loaded component file of the name, ignoring case; the first in key order when files of one name
  // were loaded from several folders. Null when none was.
  VORNUgDataReader* ReaderOfComponentName(const VORNString& name) const;
  // The reader of the component file that entry `fileIndex` of the reader's component-name table names.
  VORNUgDataReader* ReaderOfFileIndex(const VORNUgDataReader& reader, int fileIndex) const;

  // Filled by the annotation passes: component entities, and by file name the component entity of each entity id.
  VORNDynamicArray<VORNUgComponentEntityHandle> componentEntities_;
  VORNHashMap<VORNString, VORNHashMap<int, VORNUgComponentEntityHandle>> componentEntitiesByFile_;
  // Set by the root-assembly pass.
  VORNUgComponentHandle dummyFreePart_;
  VORNUgAssemblyHandle dummyAssembly_;
  VORNUgPartHandle dummyPart_;
  VORNUgComponentHandle dummyRootNode_;
  // Instance key -> component; read by the assembly-cut pass.
  VORNHashMap<VORNString, VORNUgComponentHandle> componentByInstanceKey_;
};
