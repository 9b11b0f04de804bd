#include "vornug/reader/entity_map.h"

#include <algorithm>

#include "vornug/reader/record_objects.h"

VORNUgEntityMap::VORNUgEntityMap(std::initializer_list<std::pair<int, VORNUgReadBaseEntityHandle>> entries) {
  for (const auto& [n, entity] : entries) try_emplace(n, entity);
}

bool VORNUgEntityMap::try_emplace(int n, const VORNUgReadBaseEntityHandle& entity) {
  if (!entity) return false;
  const auto slot = static_cast<std::size_t>(n);
  if (n >= 0 && slot < allowed_ && !others_.contains(n)) {
    if (slot >= table_.size()) {
      // Numbers are mostly filed in rising order: the room for every number allowed is taken once, so that the
      // table is never moved while it grows, and slots are made by doubling, a thousand at most at a time, rather
      // than one by one.
      constexpr std::size_t kMostAtOnce = 1024;
      if (table_.capacity() < allowed_) table_.reserve(allowed_);
      table_.resize(std::min(allowed_, std::max(slot + 1, table_.size() + std::min(table_.size(), kMostAtOnce))));
    }
    if (table_[slot]) return false;
    table_[slot] = entity;
  } else if (!others_.try_emplace(n, entity).second) {
    return false;
  }
  ++count_;
  return true;
}

const VORNUgReadBaseEntityHandle* VORNUgEntityMap::FindOther(int n) const {
  const auto it = others_.find(n);
  return it == others_.end() ? nullptr : &it->second;
}

VORNUgEntityMap::const_iterator VORNUgEntityMap::find(int n) const {
  const auto slot = static_cast<std::size_t>(n);
  if (n >= 0 && slot < table_.size() && table_[slot]) return {this, slot, others_.begin()};
  return {this, table_.size(), others_.find(n)};
}

VORNUgEntityMap::const_iterator VORNUgEntityMap::begin() const {
  const_iterator first(this, 0, others_.begin());
  first.SkipEmpty();
  return first;
}

void VORNUgEntityMap::clear() {
  table_.clear();
  table_.shrink_to_fit();
  others_.clear();
  allowed_ = 0;
  count_ = 0;
}

VORNUgEntityMap::value_type VORNUgEntityMap::const_iterator::operator*() const {
  if (slot_ < map_->table_.size()) return {static_cast<int>(slot_), map_->table_[slot_]};
  return {other_->first, other_->second};
}

VORNUgEntityMap::const_iterator& VORNUgEntityMap::const_iterator::operator++() {
  if (slot_ < map_->table_.size()) {
    ++slot_;
    SkipEmpty();
  } else {
    ++other_;
  }
  return *this;
}

void VORNUgEntityMap::const_iterator::SkipEmpty() {
  while (slot_ < map_->table_.size() && !map_->table_[slot_]) ++slot_;
}
