#pragma once

#include <set>

#include "platform/base/containers.h"
#include "platform/base/string.h"

namespace vornug {

// What the occurrence, reference-set and external-link readers give the data reader.
struct AssemblyTables {
  // Object number of a reference set, or of one of its members -> the set's name; the first name filed stays.
  VORNHashMap<int, VORNString> referenceSetNames;
  // The names of the reference sets that the file's reference-set records define.
  std::set<VORNString> referenceSetNameSet;
  // Object number of an entity -> object numbers of the reference sets that list it, in reading order.
  VORNHashMap<int, VORNDynamicArray<int>> referenceSetContents;
  // Entity ids of the targets and tools of the part's assembly cuts.
  std::set<int> assemblyCutMembers;
};

}  // namespace vornug
