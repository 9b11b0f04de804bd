#include "platform/document/document_information.h"

void VORNDocumentInformation::SetEntry(const VORNString& key, const VORNValue& value) {
  SetEntry(key, VORNValue(value));
}

void VORNDocumentInformation::SetEntry(const VORNString& key, VORNValue&& value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

bool VORNDocumentInformation::GetEntry(const VORNString& key, VORNValue& value) const {
  const VORNValue* kept = FindEntry(key);
  if (kept) value = *kept;
  return kept != nullptr;
}

const VORNValue* VORNDocumentInformation::FindEntry(const VORNString& key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return &v;
  }
  return nullptr;
}
