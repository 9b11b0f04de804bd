#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "vornug/export.h"
#include "vornug/reader/handles.h"

// The record entities of a reader by object number; a number filed once keeps its first entity. Object numbers are
// dense within a section, so the numbers that a loaded section has index a flat table; any other number is kept
// aside by key. Iteration gives the table's numbers in order, then the others in order.
class VORNUG_API VORNUgEntityMap {
 public:
  // What iteration yields: the object number and the entity filed under it.
  using value_type = std::pair<int, const VORNUgReadBaseEntityHandle&>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = VORNUgEntityMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    struct Arrow {
      value_type entry;
      const value_type* operator->() const { return &entry; }
    };

    value_type operator*() const;
    Arrow operator->() const { return {**this}; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

   private:
    friend class VORNUgEntityMap;
    using Others = std::map<int, VORNUgReadBaseEntityHandle>;
    const_iterator(const VORNUgEntityMap* map, std::size_t slot, Others::const_iterator other)
        : map_(map), slot_(slot), other_(other) {}
    // Moves on from the slot to the next filled one, if it is empty.
    void SkipEmpty();

    const VORNUgEntityMap* map_;
    std::size_t slot_;
    Others::const_iterator other_;
  };

  VORNUgEntityMap() = default;
  VORNUgEntityMap(std::initializer_list<std::pair<int, VORNUgReadBaseEntityHandle>> entries);

  // Numbers from 0 up to `count` may go in the flat table; a smaller count than before changes nothing.
  // Inline, as is a lookup in the table: a record asks at every number it files.
  void AllowObjects(int count) {
    if (count > 0 && static_cast<std::size_t>(count) > allowed_) allowed_ = static_cast<std::size_t>(count);
  }
  // Files the entity under n unless n has one; false when it had. A null entity is not filed.
  bool try_emplace(int n, const VORNUgReadBaseEntityHandle& entity);
  // The entity filed under n; null when there is none.
  const VORNUgReadBaseEntityHandle* Find(int n) const {
    const auto slot = static_cast<std::size_t>(n);
    if (n >= 0 && slot < table_.size() && table_[slot]) return &table_[slot];
    return others_.empty() ? nullptr : FindOther(n);
  }

  const_iterator find(int n) const;
  const_iterator begin() const;
  const_iterator end() const { return {this, table_.size(), others_.end()}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool contains(int n) const { return Find(n) != nullptr; }
  // Releases every entity; the flat table allows no number until told again.
  void clear();

 private:
  const VORNUgReadBaseEntityHandle* FindOther(int n) const;

  std::vector<VORNUgReadBaseEntityHandle> table_;
  std::map<int, VORNUgReadBaseEntityHandle> others_;
  std::size_t allowed_ = 0;
  std::size_t count_ = 0;
};
