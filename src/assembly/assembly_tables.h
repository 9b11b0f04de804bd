#pragma once

#include <set>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/features/assembly_cut.h"

namespace vornug {

// What the occurrence, reference-set and external-link readers give the data reader.
struct AssemblyTables {
  // Object number of an external reference -> the occurrence id its entry carries.
  VORNHashMap<int, int> rmExternalRefs;
  // Occurrence id -> the index id of the PMI owner, the assembly position and the instance position.
  VORNHashMap<int, VORNDynamicArray<int>> entityOccurrences;
  // Object number of an external reference -> the record-manager id of the component it names.
  VORNHashMap<int, int> externalComponentIds;
  // The texts of the part's WAVE-linked features, in record order.
  std::vector<VORNString> waveLinks;
  // Object number of a reference set, or of one of its members -> the set's name; the first name filed stays.
  VORNHashMap<int, VORNString> referenceSetNames;
  // The names of the reference sets that the file's reference-set records define.
  std::set<VORNString> referenceSetNameSet;
  // Object number of an entity -> object numbers of the reference sets that list it, in reading order.
  VORNHashMap<int, VORNDynamicArray<int>> referenceSetContents;
  // The part's assembly cuts, their ids mapped to entity ids, in record order.
  VORNDynamicArray<VORNUgAssemblyCutFeatureHandle> assemblyCuts;
  // Entity ids of the targets and tools of the part's assembly cuts.
  std::set<int> assemblyCutMembers;
};

}  // namespace vornug
