// Component loading: the processer turns the instances of an assembly into the product structure, loading each
// component file once, descending into component files that are assemblies themselves, and placing one component
// per part that an instance's reference set selects.

#include <algorithm>
#include <cstdio>
#include <memory>

#include "document/document_text.h"
#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"
#include "platform/base/options.h"
#include "platform/document/events.h"
#include "platform/document/system_modes.h"
#include "vornug/assembly/assembly.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/attributes/material.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/engine/options.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

// Component files are nested no deeper than this, and a document places no more components.
constexpr std::size_t kDeepestNesting = 64;
// Compared with placed_, which counts components of ordinary instances, multi-body nodes and
// missing files alike. A file used by a thousand instances is loaded once but counts a thousand
// times here.
constexpr long long kMostPlacedComponents = 1000000;
// The generated component that holds the bodies of a component file that also places components.
constexpr const char* kFreePartsName = "VORNFreeParts";

VORNString Decimal(long long value) { return VORNString::FromUtf8(VORNNumberFormat::Int(value)); }

using vornug::AsciiName;

VORNString Stem(const VORNString& fileName) { return VORNFilePath(fileName).GetName(); }

// A component file the assembly could not take in is a loss of the assembly; the rest is read.
void ReportLostComponent(const VORNString& file, const std::string& why) {
  // The file name goes through AsciiName first, as in the warnings of this code.
  VORNDiagnostics::Instance().Loss("component file \"" + AsciiName(file).ToUtf8() + "\" " + why);
}

}  // namespace

// "RM", the file name, a blank, "O", then both ids as eight lower-case hexadecimal digits.
void MakeComponentIdName(const VORNString& fileName, const int& id1, const int& id2, VORNString& out) {
  // Sixteen digits and the terminating zero need 17 characters, so 20 are enough for two 32-bit
  // ids.
  char digits[20];
  // The casts give %x the unsigned type it expects; a negative id prints as its two's complement,
  // so -1 becomes ffffffff. With ids 26 and 1 and the file name a.prt the result is "RMa.prt
  // O0000001a00000001".
  std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(id1), static_cast<unsigned>(id2));
  out = VORNString("RM") + fileName + " O" + VORNString(digits);
}

// The key is the storage path that LoadAssemblyComponent sets on the instance. Readers, reference
// set tables and part names of a component file are all filed under it, so it must not be used for
// a lookup before that step. A null instance gives an empty string.
VORNString VORNUgProcesser::ComponentKey(const VORNUgAssemblyComponentHandle& component) const {
  return component ? component->GetStoragePath().ToString() : VORNString();
}

// Builds the tree from the root file down, then hands it to the document. The result returned is
// that of the tree alone; user properties and the name map do not change it.
VORNResult VORNUgProcesser::ProcessRootAssembly(VORNUgDataReader& reader, VORNUgDocument& document) {
  VORNFilePath path;
  // Without a path there is no name for the root and no start for the cycle check, so nothing has
  // been built or filed when this returns.
  if (const VORNResult got = document.GetFilePath(path); got.IsFailure()) return got;
  VORNString unitName;
  VORNUgAssemblyHandle root(new VORNUgAssembly(false, static_cast<VORNUnit>(reader.GetUnit(unitName))));
  root->SetComponentName(path.ToString());
  root->SetComponentDataReader(&reader);
  // With the error code, weakly_canonical reports a failure instead of throwing, and the path as
  // given is used in that case.
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path.Native(), ec);
  // The root file opens the list of files being loaded. A component that leads back to it is
  // therefore recognised as a cycle, and the root counts as the first nesting level.
  loading_.assign(1, VORNFilePath(ec ? path.Native() : canonical));
  const VORNResult result =
      ProcessAssemblyComponents(reader, document, reader.GetRootPartOccurence(), root, &reader, true);
  // Cleared on success and failure alike, so no path of this document is taken for an ancestor in
  // the next run.
  loading_.clear();
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties;
  // These are filed under the bare file name, whereas component files use their full storage path
  // as key.
  if (reader.GetUserProperties(properties).IsSuccess()) document.AddComponentUserProperties(path.GetFileName(), properties);
  // The root is added whatever the result was, so a document whose tree is empty or incomplete
  // still has its root assembly.
  document.AddAssembly(root.Get());
  VORNUgOccPartOccurenceHandle occurrence = reader.GetRootPartOccurence();
  document.FillFileNameToCompMap(reader, occurrence, VORNString(), VORNString());
  document.ProcessRootAssembly(path);
  return result;
}

// Prepares each instance of one file and places it under the given assembly. It calls itself
// indirectly: CreateAssemblyComponent loads the component file, and ProcessComponentAssemblyData
// comes back here with that file's reader. Only the root call passes topLevel, so nested files
// raise no progress events of their own here.
VORNResult VORNUgProcesser::ProcessAssemblyComponents(const VORNUgDataReader& reader, VORNUgDocument& document,
                                                      const VORNUgOccPartOccurenceHandle& occurrence,
                                                      VORNUgAssemblyHandle& assembly,
                                                      const VORNUgDataReader* rootReader, bool topLevel) {
  if (!reader.IsValid()) return kVORNFailure;
  const VORNDynamicArray<VORNUgAssemblyComponentHandle> instances = reader.GetAssemblyComponentList();
  // This is the normal outcome for a plain part file. ProcessComponentAssemblyData tells it from
  // success and registers no assembly node then.
  if (instances.empty()) return kVORNNothingToDo;
  // A nested file is read below the occurrence of the instance that led to it; without one, the
  // root occurrence of the file itself is taken.
  const VORNUgOccPartOccurenceHandle parent = occurrence ? occurrence : reader.GetRootPartOccurence();
  const int n = reader.GetNumInstanceNames();
  const bool progress = topLevel && n >= 1 && VORNQ7System::IsActivated();
  if (progress) {
    // Room for the names that CreateAssemblyComponent collects. It saves reallocation and does not
    // limit the list.
    componentNames_.reserve(static_cast<std::size_t>(n));
    KELDEventBus::Fire({"Product Structure Load", n, 0.8, true, false});
  }
  const VORNString assemblyFile = VORNFilePath(assembly->GetComponentName()).GetFileName();
  for (const VORNUgAssemblyComponentHandle& c : instances) {
    if (!c) continue;
    VORNString unused;
    // PID and PNAME are reset on the instance before they are copied to its component. The PID is
    // set later, when the component is filed by path.
    c->SetPID(unused);
    c->SetPNAME(unused);
    // The occurrence is found by the instance id and stored on the instance, because the placing
    // and loading steps read it from there.
    const VORNUgOccPartOccurenceHandle child = parent ? parent->GetChildOccurence(c->GetId()) : VORNUgOccPartOccurenceHandle();
    c->SetPartOccurence(child);
    // Without an occurrence both ids are 0, so such instances of one assembly file get the same
    // name, ending in sixteen zeros.
    const int id1 = child ? child->GetEntityId() : 0;
    const int id2 = child ? child->GetRevision() : 0;
    VORNString uuid;
    MakeComponentIdName(assemblyFile, id1, id2, uuid);
    c->SetCADUUID(uuid);
    // The result is dropped on purpose of the loop: an instance that fails has been reported on
    // its way, and its siblings are still placed.
    CreateAssemblyComponent(c, document, assembly, rootReader);
  }
  document.UpdateCompNameToAssemblyMap(reader.GetFileName(), assembly.Get());
  if (progress) KELDEventBus::Fire({"Product Structure Load", n, 0.8, true, true});
  return kVORNSuccess;
}

namespace {

// PID, PName, colour and transparency, user properties and CAD UUID of the instance onto its component, which
// keeps the instance.
void AddAttributesToComponent(const VORNUgAssemblyComponentHandle& c, VORNUgComponentHandle& component) {
  // This copies the instance's PID, so it has to run before the component is filed through
  // AddToFilePathToCompInstMap, which replaces the PID with the name it was filed under.
  component->SetPID(c->GetPID());
  component->SetPName(c->GetPNAME());
  component->SetRGBA(c->GetRGB(), c->GetTransparency());
  VORNDynamicArray<VORNUgUserPropertiesHandle> properties = c->GetUserProperties();
  component->SetUserProperties(properties);
  component->SetCADUUID(c->GetCADUUID());
  component->SetAssemblyComponent(c);
}

}  // namespace

// Reduces a selection that mixes an assembly node with loose bodies to the node alone, with the
// bodies as components below it. From {body, node, body} comes {node}, and the node gains two
// generated components. A selection without a node, or with one part, is left as it is.
void VORNUgProcesser::FoldFreePartsIntoNode(VORNDynamicArray<VORNUgPartHandle>& parts) {
  VORNUgAssembly* node = nullptr;
  for (const VORNUgPartHandle& part : parts) {
    // The first assembly in the list is kept as the node; a null part yields a null cast and is
    // passed over.
    if (auto* assembly = dynamic_cast<VORNUgAssembly*>(part.Get())) node = node ? node : assembly;
  }
  if (!node || parts.size() < 2) return;
  // The node is shared by every instance of its file: its free parts join it once.
  if (foldedNodes_.insert(node).second) {
    // The bodies lie in the coordinates of their own file, so they join the node with a default
    // transformation; the instance's transformation goes on the component that places the node.
    for (const VORNUgPartHandle& part : parts) {
      if (!part || part->IsAssembly()) continue;
      part->SetGenerated(true);
      node->AddComponent(new VORNUgComponent(kFreePartsName, part->GetReferenceSetName(), part, VORNMorph3D(), false, false));
    }
  }
  // Done for later instances as well, whose bodies are in the node already; otherwise they would
  // be placed a second time beside it.
  parts = {VORNUgPartHandle(node)};
}

// Places one instance: load its file, select the parts of its reference set, fold loose bodies,
// add a multi-body node if wanted, then create one component per part. The steps depend on this
// order, since the key exists only after loading and the number of parts is final only after
// folding.
VORNResult VORNUgProcesser::CreateAssemblyComponent(const VORNUgAssemblyComponentHandle& c, VORNUgDocument& document,
                                                    VORNUgAssemblyHandle& parent,
                                                    const VORNUgDataReader* rootReader) {
  if (!c) return kVORNFailure;
  VORNFilePath own;
  document.GetFilePath(own);
  // Compares file names without folders and without regard to case, against the document's own
  // file. Longer cycles through other files are caught by path in LoadAssemblyComponent. The
  // instance is skipped with a warning and counts as success.
  if (vornug::EqualsIgnoringCase(c->FileName(), own.GetFileName().ToUtf8())) {
    VORNWarningEvent::Fire("Attempt to load cyclic assembly struture, the component \"" + AsciiName(c->FileName()) +
                           "\" could not be loaded");
    return kVORNSuccess;
  }
  // Tested before loading, so the file of a suppressed instance is not opened on its account when
  // the option is off.
  if (c->IsSuppressed() && !VORNOptionUtils::GetBoolValue(VORNUgOption::TranslateSuppressedEntities)) {
    return kVORNSuccess;
  }
  const VORNResult loaded = LoadAssemblyComponent(c, document, parent, rootReader);
  // On failure nothing more is placed here; LoadAssemblyComponent has already added a component
  // for the missing file if the option asks for it.
  if (loaded.IsFailure() || !parent) return loaded;
  if (placed_ >= kMostPlacedComponents) {
    // The warning and the loss are given once, although every later instance that gets this far
    // ends here too.
    if (!placedLimitReported_) {
      VORNWarningEvent::Fire("The assembly places more than " + Decimal(kMostPlacedComponents) +
                             " components; the rest are not placed.");
      placedLimitReported_ = true;
      ReportLostComponent(c->FileName(), "and the components after it are not placed");
    }
    return kVORNFailure;
  }
  const VORNString key = ComponentKey(c);
  VORNDynamicArray<VORNUgPartHandle> parts;
  // A failure here is not final: the result turns to success as soon as one component is placed
  // below.
  VORNResult result = document.GetComponentReferenceSet(c, key, parts);
  if (parts.empty()) {
    // The instance stays in the tree without bodies.
    VORNWarningEvent::Fire("The reference set \"" + AsciiName(c->GetReferenceSetName()) + "\" of component \"" +
                           AsciiName(c->FileName()) + "\" selects nothing; it is placed without bodies.");
    // One empty part gives the loop below something to place, so the instance keeps its position,
    // attributes and keys. An instance whose geometry property says "NO" arrives here as well.
    VORNUgPartHandle empty(new VORNUgPart());
    empty->SetComponentName(key);
    parts.push_back(empty);
  }
  FoldFreePartsIntoNode(parts);
  VORNUgDataReader* mainReader = document.GetReader();
  const VORNUgOccPartOccurenceHandle& occurrence = c->GetPartOccurence();
  VORNString instanceKey = occurrence ? occurrence->GetInstanceKey() : VORNString();
  // Components go straight under the parent unless PlaceMultiBodyNode puts a node in between and
  // redirects the target.
  VORNUgAssemblyHandle target = parent;
  const bool keyAdded = PlaceMultiBodyNode(c, document, parts, parent, target);
  // The component of a multi-body node already carries the instance's transformation. Giving it to
  // the parts below as well would apply it twice.
  const VORNMorph3D placement = target->IsADummyPartNode() ? VORNMorph3D() : c->GetTransformation();
  const VORNFilePath storage(key);
  const VORNString fileName = storage.GetFileName();
  const VORNString parentFile = VORNFilePath(parent->GetComponentName()).GetFileName();
  for (const VORNUgPartHandle& p : parts) {
    if (!p) continue;
    VORNUgComponentHandle component(
        new VORNUgComponent(c->FileName(), c->GetReferenceSetName(), p, placement, c->IsSuppressed(), false));
    AddAttributesToComponent(c, component);
    const int layer = c->GetLayerNumber();
    // The instance's layer is applied if a root reader was given, the layer is above 0, and
    // neither its entities nor its child instances differ in layer. Visibility is asked of the
    // main document's reader, not of the component file's.
    if (rootReader && layer > 0 && mainReader && !c->IsComponentEntitiesHaveDifferentLayer(layer) &&
        !c->IsChildInstancesLayerDiffernt(layer)) {
      if (mainReader->IsThisLayerVisible(layer, false)) {
        component->SetLayerNum(layer);
      } else if (VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly)) {
        // With visible layers only, the part is left out altogether: it is not counted and not
        // filed in any map.
        continue;
      } else {
        // Otherwise it is placed but hidden, and keeps its layer number.
        component->SetShow(false);
        component->SetLayerNum(layer);
      }
    }
    target->AddComponent(component);
    ++placed_;
    result = kVORNSuccess;
    // Skipped when the multi-body node has taken the key. Else the first part placed keeps it,
    // because the map does not replace an entry.
    if (!keyAdded && occurrence) document.AddToInstanceKeyVsComponent(instanceKey, component);
    document.UpdateOrgFilePathToCompInstMap(VORNFilePath(fileName), component);
    // The name list lets the event fire once per distinct file name, however many instances the
    // file has.
    if (std::find(componentNames_.begin(), componentNames_.end(), fileName) == componentNames_.end()) {
      componentNames_.push_back(fileName);
      if (VORNQ7System::IsActivated()) {
        VORNStartTranslateEntityEvent::Fire("Product Structure Load", "JT Product Structure Load", 1);
      }
    }
    // The key joins component and parent file names, for instance "bolt.prt_frame.prt", so that
    // instances of one file under different assemblies are kept apart.
    document.AddToCompInstsMap(VORNFilePath(fileName + "_" + parentFile), component);
    if (p->IsSubAssemlbyFreePart()) {
      document.AddToFilePathToCompInstMap(fileName, Stem(fileName) + "_VORNFreeParts", component);
    }
    // Filed after the free parts entry, so if both are accepted the PID set on the component comes
    // from this name with the occurrence id.
    if (occurrence && mainReader) {
      document.AddToFilePathToCompInstMap(mainReader->GetFileName(),
                                          VORNUgDocumentContents::GetNameWithID(Stem(fileName), occurrence->GetId()),
                                          component);
    }
  }
  return result;
}

// Puts a generated node between the parent and the parts if the instance yields several bodies and
// the option is on. Returns whether the node took the instance key, not whether a node was made;
// the caller sees the node through target.
bool VORNUgProcesser::PlaceMultiBodyNode(const VORNUgAssemblyComponentHandle& c, VORNUgDocument& document,
                                         const VORNDynamicArray<VORNUgPartHandle>& parts,
                                         VORNUgAssemblyHandle& parent, VORNUgAssemblyHandle& target) {
  const std::size_t m = parts.size();
  // Several bodies means two or more parts, or one part with at least two definitions.
  const bool several = m >= 2 || (m == 1 && parts.front() && parts.front()->GetPartDefCount() >= 2);
  if (!several || !VORNOptionUtils::GetBoolValue(VORNUgOption::AddMultBodiesInSamePart)) return false;
  const VORNFilePath first(parts.front() ? parts.front()->GetComponentName() : VORNString());
  VORNUgAssemblyHandle node(new VORNUgAssembly(true, parent->Getunit()));
  // The name comes from the first part, with the suffix set before the extension so that the
  // extension is kept.
  node->SetComponentName(first.GetNameWithoutLastExtension() + "_MultiBodies" + first.GetExtension());
  node->SetGenerated(true);
  // The node's component carries the transformation and the suppression of the instance for all
  // parts beneath it.
  VORNUgComponentHandle multi(new VORNUgComponent(c->FileName(), c->GetReferenceSetName(), node, c->GetTransformation(),
                                                  c->IsSuppressed(), true));
  multi->SetPID(c->GetPID());
  multi->SetPName(c->GetPNAME() + "_VORNMultiBodies");
  multi->SetCADUUID(c->GetCADUUID());
  if (m >= 2) {
    if (const VORNUgDataReader* mainReader = document.GetReader()) {
      document.AddToFilePathToCompInstMap(mainReader->GetFileName(), Stem(c->FileName()) + "_DummyAsm", multi);
    }
    multi->SetDummyPartNode(false);
    if (VORNUgDataReader* reader = document.GetComponentReader(ComponentKey(c)); reader && reader->IsValid()) {
      reader->SetDummyAsmFlag(true);
    }
  }
  parent->AddComponent(multi);
  ++placed_;
  target = node;
  const VORNUgOccPartOccurenceHandle& occurrence = c->GetPartOccurence();
  // A single part with several definitions leaves the key to its own component, which the caller
  // files; without an occurrence there is no key to file.
  if (m == 1 || !occurrence) return false;
  VORNString instanceKey = occurrence->GetInstanceKey();
  document.AddToInstanceKeyVsComponent(instanceKey, multi);
  return true;
}

// Keeps an instance whose file could not be found or read in the tree, with an empty body under
// the path that was tried. Callers still return the loading error, so the placed component does
// not hide it.
VORNResult VORNUgProcesser::PlaceMissingComponent(const VORNUgAssemblyComponentHandle& c, const VORNFilePath& searched,
                                                  VORNUgAssemblyHandle& parent) {
  VORNUgBodyHandle body(new VORNUgBody());
  body->SetComponentName(searched.ToString());
  const VORNUgOccPartOccurenceHandle& occurrence = c->GetPartOccurence();
  // An occurrence with children shows that the file was an assembly, so the definition is made one
  // even though its contents are unknown.
  VORNUgPartHandle definition = occurrence && occurrence->GetChildOccMapSize() > 0
                                    ? VORNUgPartHandle(new VORNUgAssembly(false, kVORNUnitUnknown))
                                    : VORNUgPartHandle(new VORNUgPart());
  definition->AddPartDef(body);
  definition->SetComponentName(searched.ToString());
  definition->SetIsTopPart(true);
  definition->SetPartMissing();
  VORNUgComponentHandle component(
      new VORNUgComponent(c->FileName(), c->GetReferenceSetName(), definition, c->GetTransformation(), false, false));
  // Without a parent there is nowhere to place it, and the count stays unchanged.
  if (!parent) return kVORNFailure;
  AddAttributesToComponent(c, component);
  parent->AddComponent(component);
  ++placed_;
  return kVORNSuccess;
}

// Makes sure the file of an instance is loaded and its reference sets are registered. It places
// nothing unless the file is missing or unreadable and the option for missing components is on. A
// file loaded before succeeds at once.
VORNResult VORNUgProcesser::LoadAssemblyComponent(const VORNUgAssemblyComponentHandle& c, VORNUgDocument& document,
                                                  VORNUgAssemblyHandle& parent, const VORNUgDataReader* rootReader) {
  if (!c) return kVORNFailure;
  const bool placeMissing = VORNOptionUtils::GetBoolValue(VORNUgOption::_enableMissingComponentsData);
  VORNFilePath path;
  const VORNResult found = document.GetComponentStoragePath(c, path);
  if (found.IsFailure()) {
    ReportLostComponent(c->FileName(), "was not found or was refused");
    if (placeMissing) PlaceMissingComponent(c, path, parent);
    return found;
  }
  // A file that is being loaded already would contain itself.
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    // The list holds the files on the way down to this one, so a file used twice side by side is
    // no cycle. If a.prt holds b.prt and b.prt holds a.prt again, the message shows "a.prt > b.prt
    // > a.prt".
    VORNString chain;
    for (const VORNFilePath& file : loading_) chain += AsciiName(file.GetFileName()) + " > ";
    VORNWarningEvent::Fire("The component \"" + AsciiName(path.GetFileName()) + "\" contains itself (" + chain +
                           AsciiName(path.GetFileName()) + "); it is not loaded again.");
    ReportLostComponent(c->FileName(), "contains itself");
    return kVORNFailure;
  }
  // The root is in the list too, so a component is refused once 64 files, root included, are open
  // above it.
  if (loading_.size() >= kDeepestNesting) {
    // The warning comes once, the loss for every component refused.
    if (!depthLimitReported_) {
      VORNWarningEvent::Fire("Component files are nested deeper than " + Decimal(kDeepestNesting) +
                             " levels; the deeper ones are not loaded.");
      depthLimitReported_ = true;
    }
    ReportLostComponent(c->FileName(), "is nested too deep");
    return kVORNFailure;
  }
  // From here on ComponentKey finds this file; the processing steps below take their key from the
  // instance.
  c->SetStoragePath(path);
  const VORNString key = path.ToString();
  // This must follow the cycle check. A file still being loaded already has a valid reader in the
  // map and would pass for finished.
  if (const VORNUgDataReader* known = document.GetComponentReaders().Lookup(key) ? document.GetComponentReaders().Lookup(key)->get() : nullptr) {
    // Loaded for an earlier instance: its reference sets are registered.
    if (known->IsValid()) return kVORNSuccess;
    // The invalid reader stays filed, so the file is not opened again, but each further instance
    // is reported and placed as missing on its own.
    ReportLostComponent(c->FileName(), "could not be read");
    if (placeMissing) PlaceMissingComponent(c, path, parent);
    return kVORNInvalidReader;
  }
  // The document owns the reader from here on; this function and the assembly nodes hold plain
  // pointers to it.
  VORNUgDataReader* reader =
      document.UpdateMapOfComponentReaders(key, std::make_unique<VORNUgDataReader>(path, true));
  if (!reader || !reader->IsValid()) {
    if (reader) reader->ReleaseUnusedMemory();
    VORNWarningEvent::Fire("Instance file \"" + AsciiName(key) + "\" could not be read as a part.");
    ReportLostComponent(c->FileName(), "could not be read");
    if (placeMissing) PlaceMissingComponent(c, path, parent);
    return kVORNInvalidReader;
  }
  // Pushed before the entities are processed, since nested components check the list during that
  // call. No return lies between this and the matching pop.
  loading_.push_back(path);
  reader->ParseAllEntities();
  reader->SaveAllGenericDataToFile(&document);
  const VORNResult result = ProcessComponentEntities(c, document, rootReader);
  // Called after the nested files are done as well. The reader itself remains in the document's
  // map and marks the file as loaded.
  reader->ReleaseUnusedMemory();
  loading_.pop_back();
  return result;
}

// Runs every pass over one component file. Their results are not examined, so a file without
// curves or materials, say, still counts as loaded.
VORNResult VORNUgProcesser::ProcessComponentEntities(const VORNUgAssemblyComponentHandle& c,
                                                     VORNUgDocument& document, const VORNUgDataReader* rootReader) {
  if (!c) return kVORNFailure;
  ProcessComponentGenericParts(c, document);
  document.ProcessComponentFreeCurves(c);
  document.ProcessComponentFreePoints(c);
  document.ProcessComponentFreeSurfaces(c);
  document.ProcessComponentUserProperties(c);
  document.ProcessComponentWaveLinkData(c);
  document.ProcessComponentPartFamilyTable(c);
  document.ProcessComponentMaterialProps(c);
  document.ProcessComponentFeatures(c);
  // Last, because it descends into further files; by then this file's own bodies and data are
  // registered.
  ProcessComponentAssemblyData(c, document, rootReader);
  return kVORNSuccess;
}

// Creates a part for each selected section of body data and registers it under the section's
// reference sets. The result is success once one section has been handled, even if no body came
// out of it.
VORNResult VORNUgProcesser::ProcessComponentGenericParts(const VORNUgAssemblyComponentHandle& c,
                                                         VORNUgDocument& document) {
  VORNResult result = kVORNFailure;
  const VORNString key = ComponentKey(c);
  VORNUgDataReader* reader = document.GetComponentReader(key);
  if (!c || !handler_ || !reader || !reader->IsValid()) return result;
  VORNDynamicArray<VORNUgPrtSectionInfo*> directory;
  for (const auto& entry : reader->GetSectionInfoArray()) directory.push_back(entry.get());
  if (directory.empty()) return result;
  const bool visibleOnly = VORNOptionUtils::GetBoolValue(VORNUgOption::ReadVisibleLayerOnly);
  const bool hidden = VORNOptionUtils::GetBoolValue(VORNUgOption::_pTranslateHiddenEntities);
  VORNDynamicArray<VORNUgPartHandle> visible;
  for (VORNUgPrtSectionInfo* section : directory) {
    if (!section || !section->IsGenericDataSection() || !section->IsSelectedPart()) continue;
    const int layer = section->GetLayerNum();
    // Accepts layers -1 to 256 inclusive; a section on layer 257 or -2 is skipped.
    if (layer < -1 || layer > 256) continue;
    ProcessAttributes(section, *reader);
    VORNIdentifier body;
    GetPSEntity(reader, section, body);
    VORNUgPartHandle part;
    handler_->CreateUgPartHandle(body, part, section);
    VORNDynamicArray<VORNUgPartHandle> sectionParts;
    if (part) {
      part->SetComponentName(key);
      // Bodies of a file that is also an assembly are marked, so that CreateAssemblyComponent
      // files them under the free parts name.
      if (reader->IsAssembly()) part->SetSubAssemlbyFreePart(true);
      sectionParts.push_back(part);
      // Layer and blanking decide about the two general sets below, not about the named sets: a
      // blanked body is still registered under the names its section lists.
      if ((!visibleOnly || section->GetLayerVisibility()) && (hidden || !section->IsBlanked())) visible.push_back(part);
    }
    VORNDynamicArray<VORNString> met;
    for (int i = 0; i < section->GetNoOfReferenceSets(); ++i) {
      const VORNString name = section->GetReferenceSetNameAt(i);
      // A name listed twice in one section would otherwise register the same part twice.
      if (std::find(met.begin(), met.end(), name) != met.end()) continue;
      met.push_back(name);
      // Without a part the list is empty, but the name is still registered.
      document.AddComponentReferenceSet(key, name, sectionParts);
    }
    result = kVORNSuccess;
  }
  if (!visible.empty()) {
    // "None" is also the last fallback of GetComponentReferenceSet, so what is collected as
    // visible here is what an instance with an unknown reference set gets.
    document.AddComponentReferenceSet(key, "None", visible);
    document.AddComponentReferenceSet(key, "Entire Part", visible);
  }
  return result;
}

// Builds the assembly node of a component file that holds instances itself, and registers it
// beside the file's bodies. FoldFreePartsIntoNode later joins the two where one set selects both.
VORNResult VORNUgProcesser::ProcessComponentAssemblyData(const VORNUgAssemblyComponentHandle& c,
                                                         VORNUgDocument& document,
                                                         const VORNUgDataReader* rootReader) {
  const VORNString key = ComponentKey(c);
  VORNUgDataReader* reader = c ? document.GetComponentReader(key) : nullptr;
  if (!reader || !reader->IsValid()) return kVORNFailure;
  VORNString unitName;
  VORNUgAssemblyHandle node(new VORNUgAssembly(false, static_cast<VORNUnit>(reader->GetUnit(unitName))));
  node->SetComponentDataReader(reader);
  node->SetComponentName(key);
  const VORNResult result =
      ProcessAssemblyComponents(*reader, document, c->GetPartOccurence(), node, rootReader, false);
  // A file without instances leaves here with nothing to do, so no empty node is registered for
  // it.
  if (result != kVORNSuccess) return result;
  const VORNDynamicArray<VORNUgPartHandle> parts{VORNUgPartHandle(node.Get())};
  VORNString name = c->GetReferenceSetName();
  // Older and newer files name the same set differently, so the node is registered under the name
  // the version uses: REP in version 25 becomes PART, FACET in version 26 becomes MODEL, and REP
  // in version 26 stays.
  if (reader->DoesRSINSTExist(name)) {
    const int v = reader->GetVersion();
    if (name == VORNString("REP") && v < 26) name = "PART";
    if (name == VORNString("FACET") && v > 25) name = "MODEL";
    document.AddComponentReferenceSet(key, name, parts);
  }
  // Registered in addition to the named set, whether or not that one exists.
  document.AddComponentReferenceSet(key, "Entire Part", parts);
  return result;
}
