#pragma once

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/file_path.h"
#include "platform/base/string.h"
#include "vornug/assembly/assembly.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/features/assembly_cut.h"

namespace vornug {

// A value for each external reference of a section, by the object number a link to it holds: the references take
// the numbers from `first` on, one each, in table order.
struct ExternalReferenceIds {
  int first = 0;
  VORNDynamicArray<int> ids;
  // The id of the reference the object number links to; null for a number outside them.
  const int* Lookup(int objectNumber) const {
    const long k = static_cast<long>(objectNumber) - first;
    return k >= 0 && k < static_cast<long>(ids.size()) ? &ids[static_cast<std::size_t>(k)] : nullptr;
  }
};

// What an entity-occurrence record gives, by its record-manager id: the index id of the PMI owner, the assembly
// position and the instance position. Filed in reading order and ordered once the records are read; the entry filed
// first for an id is the one found, ordered or not.
class EntityOccurrences {
 public:
  using Entry = std::array<int, 3>;

  void Add(int id, const Entry& entry) {
    filed_.emplace_back(id, entry);
    ordered_ = false;
  }
  void Reserve(std::size_t n) { filed_.reserve(n); }
  // Orders what was filed so far, keeping the first entry of each id.
  void Order();
  // The entry of the id; null when none was filed.
  const Entry* Lookup(int id) const;

 private:
  std::vector<std::pair<int, Entry>> filed_;
  bool ordered_ = true;
};

// Four links of one configuration component-data-list record; the first names the suppressed state, the fourth the
// occurrence it belongs to.
struct ComponentDataListStruct {
  int link[4] = {-1, -1, -1, -1};
};

// What the occurrence, reference-set and external-link readers give the data reader.
struct AssemblyTables {
  // The occurrence section was read.
  bool assemblyRead = false;
  // One per instance record, in object order.
  VORNDynamicArray<VORNUgAssemblyComponentHandle> instances;
  // The part link of each instance, beside it (-1: none), so that pairing goes by instance.
  VORNDynamicArray<int> instancePartLinks;
  int lastInstancePartLink = -1;
  // Per external reference of the occurrence section: the file index it names.
  VORNDynamicArray<int> externalFileIndices;
  ExternalReferenceIds externalFileIndexMap;
  // Object number of an external reference -> the record-manager id of the component it names.
  ExternalReferenceIds externalComponentIds;
  // The component-name table: file names and the folders they were stored in, one index.
  VORNDynamicArray<VORNString> componentNames;
  VORNDynamicArray<VORNFilePath> componentPaths;
  // The folder the table gives for the part's own name.
  VORNFilePath storedRootPath;
  // Object number -> part occurrence; the root occurrence and the one assembly cuts count from.
  VORNHashMap<int, VORNUgOccPartOccurenceHandle> partOccurrences;
  VORNUgOccPartOccurenceHandle rootOccurrence;
  VORNUgOccPartOccurenceHandle cutRootOccurrence;
  // Promotions: body id -> instance key.
  VORNHashMap<int, VORNString> promotionInstanceKeys;
  VORNDynamicArray<ComponentDataListStruct> componentDataList;
  // Configurations: record-manager id -> suppressed state; configuration component -> state; component link ->
  // state.
  VORNHashMap<int, int> suppressedStates;
  VORNHashMap<int, int> configComponentStates;
  VORNHashMap<int, int> linkStates;
  VORNDynamicArray<VORNUgConfigComponentHandle> configComponents;

  // Object number of an external reference -> the occurrence id its entry carries.
  ExternalReferenceIds rmExternalRefs;
  EntityOccurrences entityOccurrences;
  // The texts of the part's WAVE-linked features, in record order.
  std::vector<VORNString> waveLinks;
  // Object number of a reference set, or of one of its members -> the set's name; the first name filed stays.
  VORNHashMap<int, VORNString> referenceSetNames;
  // The names of the reference sets that the file's reference-set records define.
  std::set<VORNString> referenceSetNameSet;
  // Reference-set name -> the set carries an instance marker.
  VORNHashMap<VORNString, bool> rsinst;
  // Object number of an entity -> object numbers of the reference sets that list it, in reading order.
  VORNHashMap<int, VORNDynamicArray<int>> referenceSetContents;
  // Object number of a faceted body -> the face ids of its level of detail; the first list filed stays.
  VORNHashMap<int, VORNDynamicArray<int>> facetLods;
  // The part's assembly cuts, their ids mapped to entity ids, in record order.
  VORNDynamicArray<VORNUgAssemblyCutFeatureHandle> assemblyCuts;
  // Entity ids of the targets and tools of the part's assembly cuts.
  std::set<int> assemblyCutMembers;
  // The cuts whose tools were not found have been dropped from the list.
  bool assemblyCutsFiltered = false;
  // Promoted solid body id -> the components that own it, each once.
  VORNHashMap<int, VORNDynamicArray<VORNUgComponentHandle>> solidBodyComponents;
  // The links were resolved against the document's components.
  bool cutLinksResolved = false;
};

}  // namespace vornug
