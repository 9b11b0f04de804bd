#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/export.h"

// Storage for the nodes of the framework's maps: a read adds and drops them by the thousand, one at a time. It comes
// from a store of dropped storage by size, like that of the shared objects.
VORN_PLATFORM_API void* VORNTakeNodeStorage(std::size_t size);
VORN_PLATFORM_API void VORNGiveNodeStorage(void* node, std::size_t size) noexcept;

template <class T>
struct VORNNodeAllocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  using value_type = T;

  VORNNodeAllocator() = default;
  template <class U>
  VORNNodeAllocator(const VORNNodeAllocator<U>&) {}  // NOLINT: rebinding converts

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(VORNTakeNodeStorage(n * sizeof(T)));
  }
  void deallocate(T* node, std::size_t n) noexcept { VORNGiveNodeStorage(node, n * sizeof(T)); }

  template <class U>
  bool operator==(const VORNNodeAllocator<U>&) const {
    return true;
  }
};

template <class T>
using VORNDynamicArray = std::vector<T>;

// The framework's map: `Add` never replaces a stored key. Iteration is in key order, so nothing that reaches a result
// depends on hashing.
template <class K, class V>
class VORNHashMap {
 public:
  using Map = std::map<K, V, std::less<K>, VORNNodeAllocator<std::pair<const K, V>>>;

  // False when the key is already there; the stored value stays.
  bool Add(const K& key, V value) { return map_.try_emplace(key, std::move(value)).second; }
  // A key made for the call is moved in, not copied; it is left as it was when the key is already there.
  bool Add(K&& key, V value) { return map_.try_emplace(std::move(key), std::move(value)).second; }
  void Set(const K& key, V value) { map_.insert_or_assign(key, std::move(value)); }
  void Set(K&& key, V value) { map_.insert_or_assign(std::move(key), std::move(value)); }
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
