// External references of the record-manager section, and the external links that exporters collect for a document.

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "file/section_info.h"
#include "reader/filing_context.h"
#include "vornug/assembly/external_links.h"

namespace vornug {

// Each external reference of the record-manager section, by the object number a link to it holds, to the id its
// entry carries: the occurrence of an entity of a component file. A compressed file counts its links to external
// references from 0, a plain one from the object count.
void ReadRMExternalRef(FilingContext& context, AssemblyTables& tables) {
  const VORNUgSectionInfo* section = context.CurrentSectionWithExternalReferences();
  if (!section) return;
  const int objects = section->GetObjectCount();
  const int references = static_cast<int>(section->GetExternalReferences().size());
  ExternalReferenceIds& filed = tables.rmExternalRefs;
  filed.first = objects;
  filed.ids.clear();
  filed.ids.reserve(static_cast<std::size_t>(references));
  for (int i = 0; i < references; ++i) {
    const int link = section->IsCompressed() ? i : objects + i;
    filed.ids.push_back(section->GetExternalReferenceId(link));
  }
}

}  // namespace vornug

VORNResult VORNUgExternalLinksData::GetNumberOfExternalLinks(int& count) const {
  count = static_cast<int>(links_.size());
  return kVORNSuccess;
}

VORNResult VORNUgExternalLinksData::GetNumberOfExternalLinks(const VORNString&, int& count) const {
  return GetNumberOfExternalLinks(count);
}

VORNResult VORNUgExternalLinksData::GetExternalLink(int i, VORNDocumentExternalLinkHandle& link) const {
  if (i < 0 || i >= static_cast<int>(links_.size())) return kVORNFailure;
  link = links_[static_cast<std::size_t>(i)];
  return link.IsValid() ? kVORNSuccess : kVORNFailure;
}

VORNResult VORNUgExternalLinksData::GetExternalLink(const VORNString&, int i,
                                                    VORNDocumentExternalLinkHandle& link) const {
  return GetExternalLink(i, link);
}
