#pragma once

#include <map>
#include <utility>
#include <vector>

template <class T>
using VORNDynamicArray = std::vector<T>;

// The framework's map: `Add` never replaces a stored key. Iteration is in key order, so nothing that reaches a result
// depends on hashing.
template <class K, class V>
class VORNHashMap {
 public:
  using Map = std::map<K, V>;

  // False when the key is already there; the stored value stays.
  bool Add(const K& key, V value) { return map_.try_emplace(key, std::move(value)).second; }
  void Set(const K& key, V value) { map_.insert_or_assign(key, std::move(value)); }
  bool Find(const K& key, V& out) const {
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    out = it->second;
    return true;
  }
  const V* Lookup(const K& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  V* Lookup(const K& key) {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  bool Contains(const K& key) const { return map_.count(key) != 0; }
  bool Remove(const K& key) { return map_.erase(key) != 0; }
  std::size_t Count() const { return map_.size(); }
  bool IsEmpty() const { return map_.empty(); }
  void Clear() { map_.clear(); }

  typename Map::const_iterator begin() const { return map_.begin(); }
  typename Map::const_iterator end() const { return map_.end(); }
  typename Map::iterator begin() { return map_.begin(); }
  typename Map::iterator end() { return map_.end(); }

 private:
  Map map_;
};
