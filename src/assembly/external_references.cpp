// External references of the record-manager section, and the external links that exporters collect for a document.

#include "assembly/families.h"
#include "vornug/assembly/external_links.h"

namespace vornug {

// GAP(assembly): these families read nothing until their readers are built here.
void ReadRMExternalRef(FilingContext&, AssemblyTables&) {}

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
