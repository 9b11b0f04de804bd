#pragma once

#include <map>
#include <utility>

#include "platform/base/containers.h"
#include "vornug/reader/handles.h"
#include "vornug/reader/record_objects.h"

// A map from record entities to values that iterates in the order the records were entered, never by address.
template <class V>
class VORNUgRecordMap {
 public:
  using Entry = std::pair<VORNUgReadBaseEntityHandle, V>;

  // False, and the stored value kept, for a record already entered or a null handle.
  bool Add(const VORNUgReadBaseEntityHandle& record, V value) {
    if (!record.IsValid() || index_.count(record.Get()) != 0) return false;
    index_.emplace(record.Get(), entries_.size());
    entries_.emplace_back(record, std::move(value));
    return true;
  }
  // Enters the record or replaces its value.
  void Set(const VORNUgReadBaseEntityHandle& record, V value) {
    if (V* stored = Lookup(record)) {
      *stored = std::move(value);
    } else {
      Add(record, std::move(value));
    }
  }
  const V* Lookup(const VORNUgReadBaseEntityHandle& record) const {
    const auto it = index_.find(record.Get());
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Lookup(const VORNUgReadBaseEntityHandle& record) {
    const auto it = index_.find(record.Get());
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  std::size_t Count() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  typename VORNDynamicArray<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename VORNDynamicArray<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  VORNDynamicArray<Entry> entries_;
  std::map<const VORNUgReadBaseEntity*, std::size_t> index_;
};
