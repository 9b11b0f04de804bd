#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/string.h"

namespace ugread {

// The values of a map by the UTF-8 of their names, in the order of its bytes, each name once: a name whose UTF-8
// comes twice keeps the value that came first. The map's order is mostly that of the UTF-8 too, so the list is sorted
// again only where it is not.
template <typename V>
std::vector<std::pair<std::string, V>> ByUtf8Name(const VORNHashMap<VORNString, V>& map) {
  std::vector<std::pair<std::string, V>> named;
  named.reserve(map.Count());
  for (const auto& [name, value] : map) named.emplace_back(name.ToUtf8(), value);
  const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(named.begin(), named.end(), byName)) std::stable_sort(named.begin(), named.end(), byName);
  const auto sameName = [](const auto& a, const auto& b) { return a.first == b.first; };
  named.erase(std::unique(named.begin(), named.end(), sameName), named.end());
  return named;
}

}  // namespace ugread
