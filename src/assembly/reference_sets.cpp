// The data reader's reference-set queries.

#include <algorithm>

#include "assembly/assembly_tables.h"
#include "vornug/reader/data_reader.h"

bool VORNUgDataReader::FixAssemblyReferenceSetLinks(int objectNumber, const VORNDynamicArray<int>& links,
                                                    VORNDynamicArray<VORNString>& names) const {
  const vornug::AssemblyTables& tables = *assembly_tables_;
  // Without a reference set there is no name to find.
  if ((objectNumber <= 0 && links.empty()) || tables.referenceSetNames.IsEmpty()) return false;
  // Names are appended once each; names the caller passed in are not appended again.
  VORNDynamicArray<VORNString> appended;
  const auto append = [&](const VORNString& name) {
    if (std::find(appended.begin(), appended.end(), name) != appended.end()) return;
    appended.push_back(name);
    names.push_back(name);
  };
  for (const int link : links) {
    if (const VORNString* name = tables.referenceSetNames.Lookup(link)) append(*name);
  }
  // The contents table is a fallback, consulted only while names is still empty: one linked name,
  // or one the caller brought along, keeps it from being read.
  if (names.empty()) {
    if (const VORNDynamicArray<int>* sets = tables.referenceSetContents.Lookup(objectNumber)) {
      for (const int set : *sets) {
        // These numbers belong to contents records, which carry a name only if a named set listed
        // them as members; the others are passed over.
        if (const VORNString* name = tables.referenceSetNames.Lookup(set)) append(*name);
      }
    }
  }
  // True only if this call added a name; names that were there before do not count.
  return !appended.empty();
}

bool VORNUgDataReader::IsReferenceSetNameValid(const VORNString& name) const {
  return assembly_tables_->referenceSetNameSet.count(name) != 0;
}

bool VORNUgDataReader::DoesRSINSTExist(const VORNString& name) const {
  // A stored entry decides first, even if it holds false. The built-in names follow, some tied to
  // one version: "MODELL" passes in version 26 but not in 27.
  if (const bool* stored = assembly_tables_->rsinst.Lookup(name)) return *stored;
  const int v = GetVersion();
  for (const char* known : {"MODEL", "FACET", "None", "PART"}) {
    if (name == VORNString(known)) return true;
  }
  return (v == 26 && name == VORNString("MODELL")) || (v == 24 && name == VORNString("REP")) ||
         (v == 11 && name == VORNString("SOLID"));
}
