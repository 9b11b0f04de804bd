// Instance keys and instance paths: the document names every placed component by its file and occurrence, and an
// entity of a component file by the chain of such names from the top assembly down to it.

#include <algorithm>
#include <set>

#include "document/document_text.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document_contents.h"
#include "vornug/reader/data_reader.h"

namespace {

// Component files nest no deeper than the loading allows.
constexpr std::size_t kDeepestNesting = 64;

// The keys in this file are built from this name and an occurrence id. Filing and path building
// must both go through it, or their keys would no longer agree.
VORNString Stem(const VORNString& fileName) { return VORNFilePath(fileName).GetName(); }

// The entity-occurrence data: the instance-name index, the assembly position and the occurrence.
constexpr std::size_t kOccurrenceDataSize = 3;

}  // namespace

// Several readers may share a file name in different places. Taking the smallest key makes the
// choice independent of the order in which the map is walked: of "a/x.prt" and "b/x.prt" the first
// is chosen.
VORNUgDataReader* VORNUgDocumentContents::ReaderOfComponentName(const VORNString& name) const {
  if (name.IsEmpty()) return nullptr;
  std::vector<std::pair<VORNString, VORNUgDataReader*>> matches;
  for (const auto& [key, reader] : GetComponentReaders()) {
    if (reader && vornug::EqualsIgnoringCase(reader->GetFileName(), name.ToUtf8())) matches.emplace_back(key, reader.get());
  }
  if (matches.empty()) return nullptr;
  return std::min_element(matches.begin(), matches.end())->second;
}

// Goes from index to file name to reader, and gives null if either step finds nothing.
VORNUgDataReader* VORNUgDocumentContents::ReaderOfFileIndex(const VORNUgDataReader& reader, int fileIndex) const {
  VORNString name;
  if (reader.GetCompNameFromId(fileIndex, name).IsFailure()) return nullptr;
  return ReaderOfComponentName(name);
}

VORNResult VORNUgDocumentContents::FillFileNameToCompMap(const VORNUgDataReader& reader,
                                                         VORNUgOccPartOccurenceHandle& occurrence,
                                                         const VORNString& name, const VORNString& parentFile) {
  // Starts with no file open; the recursion passes this list down to notice a file that contains
  // itself.
  VORNDynamicArray<const VORNUgDataReader*> open;
  return FillFileNameToCompMap(reader, occurrence, name, parentFile, open);
}

// Walks the component files depth first, gives each component its occurrence, and on the way back
// files the component for this occurrence under its instance key.
VORNResult VORNUgDocumentContents::FillFileNameToCompMap(const VORNUgDataReader& reader,
                                                         VORNUgOccPartOccurenceHandle& occurrence,
                                                         const VORNString& name, const VORNString& parentFile,
                                                         VORNDynamicArray<const VORNUgDataReader*>& open) {
  if (!reader.IsValid()) return kVORNFailure;
  // Without an occurrence from the caller, the reader's own root stands in. That applies to the
  // top call and to a child whose parent had no matching occurrence.
  const VORNUgOccPartOccurenceHandle o = occurrence ? occurrence : reader.GetRootPartOccurence();
  const VORNString f = reader.GetFileName();
  // The list holds just the chain of files being walked, so the same file may appear in two
  // sibling branches and is walked in both. The pop after the loop has to match this push.
  open.push_back(&reader);
  // Iterates over a copy, so the loop does not depend on the reader's list staying unchanged
  // during the recursion.
  for (const VORNUgAssemblyComponentHandle& c : VORNDynamicArray<VORNUgAssemblyComponentHandle>(
           reader.GetAssemblyComponentList())) {
    if (!c) continue;
    VORNUgOccPartOccurenceHandle child = o ? o->GetChildOccurence(c->GetId()) : VORNUgOccPartOccurenceHandle();
    // Done before the reader lookup, so a component whose file was not loaded still gets its
    // occurrence.
    c->SetPartOccurence(child);
    const auto* entry = GetComponentReaders().Lookup(c->GetStoragePath().ToString());
    if (!entry || !*entry) continue;
    // A component file that contains itself, or files nested deeper than the loading goes, are not walked again.
    const VORNUgDataReader* next = entry->get();
    if (std::find(open.begin(), open.end(), next) != open.end() || open.size() >= kDeepestNesting) continue;
    FillFileNameToCompMap(*next, child, c->GetStoragePath().GetFileName(), f, open);
  }
  open.pop_back();
  // The key needs an occurrence id; the components below have already been handled by now.
  if (!o) return kVORNFailure;
  const VORNString key = GetNameWithID(Stem(name), o->GetId());
  VORNUgComponentHandle component;
  const VORNUgDataReader* mainReader = GetReader();
  // The lookup name joins file and parent file: "bolt.prt" within "frame.prt" is sought as
  // "bolt.prt_frame.prt".
  if (GetComponentfromFilePath(VORNFilePath(name + "_" + parentFile), component).IsSuccess() && component &&
      mainReader) {
    // Filed under the main file's name at all depths, not under the direct parent's. A component
    // that is not found is no failure.
    AddToFilePathToCompInstMap(mainReader->GetFileName(), key, component);
  }
  return kVORNSuccess;
}

// Climbs from the entity's occurrence, data[2], through the parent links and reverses the names at
// the end. With occurrence 7 under 3 under root 1, the names for 7 and 3 are collected and
// returned as 3, 7; the root is left out.
VORNDynamicArray<VORNFilePath> VORNUgDocumentContents::GetPathArrayForCompEntity(VORNUgDataReader& reader,
                                                                                 VORNDynamicArray<int> data,
                                                                                 bool withoutDummyLevels) {
  VORNDynamicArray<VORNFilePath> path;
  if (data.size() < kOccurrenceDataSize) return path;
  int id = data[2];
  const int rootId = reader.GetRootOccurenceId();
  const VORNUgDataReader* current = ReaderOfFileIndex(reader, reader.GetFileIDIndexForInstanceName(data[0]));
  const VORNString mainFile = reader.GetFileName();
  // Occurrence ids already visited; a parent link that leads back to one of them ends the climb
  // instead of looping forever.
  std::set<int> passed;
  for (int level = 0; current && id != rootId && passed.insert(id).second; ++level) {
    const VORNString stem = Stem(current->GetFileName());
    const bool dummyLevels = current->IsAssembly() && !withoutDummyLevels;
    if (dummyLevels && level == 0) {
      path.push_back(VORNFilePath(stem + "_DummyNode"));
      path.push_back(VORNFilePath(stem + "_DummyAsm"));
    } else {
      path.push_back(VORNFilePath(GetNameWithID(stem, id)));
    }
    const VORNString dummyAssembly = stem + "_DummyAsm";
    if (dummyLevels && current->HasDummyAsm() && GetUgComponentFromPath(VORNFilePath(dummyAssembly), mainFile)) {
      // Added after the level's own name, so after the reversal the dummy assembly stands above
      // it.
      path.push_back(VORNFilePath(dummyAssembly));
    }
    const VORNUgOccPartOccurenceHandle occurrence = reader.GetOccPartOccurance(id);
    // The levels collected so far are still returned.
    if (!occurrence) break;
    // One level up: the parent occurrence, placed in the file it names.
    id = occurrence->GetParentLink();
    const VORNUgOccPartOccurenceHandle parent = reader.GetOccPartOccurance(id);
    current = parent ? ReaderOfFileIndex(reader, parent->GetFileIndexIdForCompName()) : nullptr;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {

// The component of the node that the occurrence's instance placed; for a dummy part node, its first part.
VORNUgComponentHandle PlacedBy(const VORNUgAssembly& node, const VORNString& file, const VORNUgOccPartOccurence& occurrence) {
  for (int i = 0; i < node.GetNumberOfComponents(); ++i) {
    VORNUgComponentHandle component = node.GetComponent(i);
    const VORNUgAssemblyComponentHandle& instance = component->GetAssemblyComponent();
    // Both id and file have to match, since an instance with the same id but another file is not
    // the one placed.
    if (!instance || instance->GetId() != occurrence.GetComponentId() ||
        !vornug::EqualsIgnoringCase(component->FileName(), file.ToUtf8())) {
      continue;
    }
    if (!component->IsADummyPartNode()) return component;
    const auto* dummy = dynamic_cast<const VORNUgAssembly*>(component->GetPartDefinition().Get());
    return dummy ? dummy->GetComponent(0) : VORNUgComponentHandle();
  }
  return {};
}

}  // namespace

// Climbs like GetPathArrayForCompEntity, but resolves each level to a real component of its
// parent's definition, files that component and gives it the key as PID. Levels that cannot be
// resolved are left out of the path.
VORNDynamicArray<VORNFilePath> VORNUgDocumentContents::GetPathArrayForCompEntityForSubAssembly(
    VORNUgDataReader& reader, VORNDynamicArray<int> data) {
  VORNDynamicArray<VORNFilePath> path;
  if (data.size() < kOccurrenceDataSize) return path;
  const VORNString top = reader.GetFileName();
  int id = data[2];
  const VORNUgDataReader* current = ReaderOfFileIndex(reader, reader.GetFileIDIndexForInstanceName(data[0]));
  std::set<int> passed;
  while (current && passed.insert(id).second) {
    const VORNString f = current->GetFileName();
    const VORNString key = GetNameWithID(Stem(f), id);
    const VORNUgOccPartOccurenceHandle occurrence = reader.GetOccPartOccurance(id);
    if (!occurrence) break;
    // The parent: the file of the parent occurrence, or the top file for an occurrence placed at the root.
    id = occurrence->GetParentLink();
    const VORNUgOccPartOccurenceHandle parent = reader.GetOccPartOccurance(id);
    // A parent link of -1 marks the root occurrence. An occurrence directly below it belongs to
    // the top file, and current then becomes null, which makes this level the last.
    const bool nested = parent && parent->GetParentLink() != -1;
    VORNString parentName = top;
    if (nested) reader.GetCompNameFromId(parent->GetFileIndexIdForCompName(), parentName);
    current = nested ? ReaderOfComponentName(parentName) : nullptr;
    VORNUgAssembly* node = nullptr;
    // Skipping is possible because id and current have already moved up; advancing them after this
    // line would let the visited check end the climb here.
    if (!GetComponentFromDefinitionName(parentName, node) || !node) continue;
    VORNUgComponentHandle component = PlacedBy(*node, f, *occurrence);
    if (!component) continue;
    AddToFilePathToCompInstMap(top, key, component);
    component->SetPID(key);
    path.push_back(VORNFilePath(key));
  }
  std::reverse(path.begin(), path.end());
  return path;
}
