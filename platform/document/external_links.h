#pragma once

#include "platform/base/export.h"
#include "platform/base/file_path.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"

// A document another document refers to: the part file a component, a drawing or a linked feature comes from.
class VORN_PLATFORM_API VORNDocumentExternalLink : public VORNReferenceCount {
 public:
  VORNDocumentExternalLink() = default;
  explicit VORNDocumentExternalLink(VORNFilePath path) : path_(std::move(path)) {}
  const char* GetName() const override { return "VORNDocumentExternalLink"; }
  const VORNFilePath& GetPath() const { return path_; }

 private:
  VORNFilePath path_;
};
using VORNDocumentExternalLinkHandle = VORNHandle<VORNDocumentExternalLink>;

// The external links of a document as an exporter collects them. The base holds none; the links by configuration id
// are not offered (0x1000005) unless a derived class keeps them.
class VORN_PLATFORM_API VORNDocumentExternalLinks : public VORNReferenceCount {
 public:
  const char* GetName() const override { return "VORNDocumentExternalLinks"; }

  virtual VORNResult GetNumberOfExternalLinks(int& count) const {
    count = 0;
    return kVORNSuccess;
  }
  virtual VORNResult GetNumberOfExternalLinks(const VORNString& /*name*/, int& count) const {
    return GetNumberOfExternalLinks(count);
  }
  virtual VORNResult GetExternalLink(int /*i*/, VORNDocumentExternalLinkHandle& /*link*/) const {
    return kVORNFailure;
  }
  virtual VORNResult GetExternalLink(const VORNString& /*name*/, int i, VORNDocumentExternalLinkHandle& link) const {
    return GetExternalLink(i, link);
  }
  virtual VORNResult GetNumberOfConfigIdExternalLinks(const VORNString& /*configId*/, int& count) const {
    count = 0;
    return kVORNNotProvided;
  }
  virtual VORNResult GetConfigIdExternalLink(const VORNString& /*configId*/, int /*i*/,
                                             VORNDocumentExternalLinkHandle& /*link*/) const {
    return kVORNNotProvided;
  }
};
