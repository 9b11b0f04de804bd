#pragma once

#include "platform/base/containers.h"
#include "platform/document/external_links.h"
#include "vornug/export.h"
#include "vornug/reader/handles.h"

// The external links of a document as the exporters collect them, in the order added; the reader makes none. The
// name the framework passes with a query is not used: every link belongs to the one document.
class VORNUG_API VORNUgExternalLinksData : public VORNDocumentExternalLinks {
 public:
  VORNUgExternalLinksData() = default;
  VORNUgExternalLinksData(const VORNUgExternalLinksData& other) = default;

  const char* GetName() const override { return "VORNUgExternalLinksData"; }

  // Always 0.
  VORNResult GetNumberOfExternalLinks(int& count) const override;
  VORNResult GetNumberOfExternalLinks(const VORNString& name, int& count) const override;
  // 0 and link i when it is valid; 0x1000001 outside 0 .. count - 1 or for an empty link.
  VORNResult GetExternalLink(int i, VORNDocumentExternalLinkHandle& link) const override;
  VORNResult GetExternalLink(const VORNString& name, int i, VORNDocumentExternalLinkHandle& link) const override;
  void AddExternalLink(const VORNDocumentExternalLinkHandle& link) { links_.push_back(link); }

 private:
  VORNDynamicArray<VORNDocumentExternalLinkHandle> links_;
};
