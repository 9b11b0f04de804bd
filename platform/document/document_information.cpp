#include "platform/document/document_information.h"

void VORNDocumentInformation::SetEntry(const VORNString& key, const VORNValue& value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  entries_.emplace_back(key, value);
}

bool VORNDocumentInformation::GetEntry(const VORNString& key, VORNValue& value) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) {
      value = v;
      return true;
    }
  }
  return false;
}
