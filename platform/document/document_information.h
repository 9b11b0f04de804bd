#pragma once

#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/string.h"
#include "platform/document/value.h"

// The file header a document gives the framework: named entries, in the order they were first written.
class VORN_PLATFORM_API VORNDocumentInformation {
 public:
  // The framework's standard keys.
  static constexpr const char* FILE_NAME = "FileName";
  static constexpr const char* AUTHOR = "Author";
  static constexpr const char* VERSION = "Version";
  static constexpr const char* UNITS = "Units";
  static constexpr const char* COMMENT = "Comment";
  static constexpr const char* DOCUMENT_TYPE = "DocumentType";
  static constexpr const char* FORMAT_TYPE = "FormatType";

  // Writing a key again replaces its value and keeps its place.
  void SetEntry(const VORNString& key, const VORNValue& value);
  void SetEntry(const VORNString& key, VORNValue&& value);
  bool GetEntry(const VORNString& key, VORNValue& value) const;
  // The value under the key, where it is kept; null when there is none.
  const VORNValue* FindEntry(const VORNString& key) const;
  // Room for `count` entries, for a writer that knows how many it writes.
  void Reserve(std::size_t count) { entries_.reserve(count); }
  const std::vector<std::pair<VORNString, VORNValue>>& GetEntries() const { return entries_; }

 private:
  std::vector<std::pair<VORNString, VORNValue>> entries_;
};
