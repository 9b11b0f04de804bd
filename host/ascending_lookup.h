#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/containers.h"

namespace ugread {

// A map walked once into a list, which answers keys asked in ascending order by stepping on from where the last one
// was found; `Restart` before a run of keys that begins again from the smallest. The map outlives the lookup and is
// not changed while it is in use.
template <typename V>
class AscendingLookup {
 public:
  explicit AscendingLookup(const VORNHashMap<int, V>& map) {
    entries_.reserve(map.Count());
    for (const auto& [key, value] : map) entries_.emplace_back(key, &value);
  }
  void Restart() { next_ = 0; }
  // The value of `key`, which is no smaller than the key asked before it since the last restart; null if none.
  const V* Find(int key) {
    // Keys asked are mostly absent from a sparse map: the entry stepped to last already lies past them.
    if (next_ == entries_.size() || entries_[next_].first > key) return nullptr;
    // Every entry before `low` has a smaller key; the search doubles its stride until an entry's key is not smaller.
    std::size_t low = next_;
    std::size_t stride = 1;
    while (low + stride < entries_.size() && entries_[low + stride].first < key) {
      low += stride;
      stride *= 2;
    }
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(low);
    const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(entries_.size(), low + stride + 1));
    const auto found =
        std::lower_bound(first, last, key, [](const std::pair<int, const V*>& e, int k) { return e.first < k; });
    next_ = static_cast<std::size_t>(found - entries_.begin());
    return found != entries_.end() && found->first == key ? found->second : nullptr;
  }

 private:
  std::vector<std::pair<int, const V*>> entries_;
  std::size_t next_ = 0;
};

}  // namespace ugread
