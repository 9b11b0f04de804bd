// The host's ascending lookup answers each key as the map itself does.
#include "ascending_lookup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(AscendingLookup, AnswersAsTheMapInEveryRun) {
  std::mt19937 random(7);
  for (const int size : {0, 1, 2, 5, 64, 1000}) {
    VORNHashMap<int, std::string> map;
    while (map.Count() < static_cast<std::size_t>(size)) {
      const int key = static_cast<int>(random() % 4000) - 1000;
      map.Add(key, std::to_string(key));
    }
    ugread::AscendingLookup<std::string> lookup(map);
    // Runs of ascending keys, each begun again: dense and sparse ones, repeats, keys before the first and past the
    // last, and a run of every key there is.
    for (int run = 0; run < 40; ++run) {
      lookup.Restart();
      int key = -1200 + static_cast<int>(random() % 50);
      const int gap = run % 4 == 0 ? 1 : static_cast<int>(random() % 300) + 1;
      while (key < 3200) {
        ASSERT_EQ(lookup.Find(key), map.Lookup(key)) << "size " << size << ", run " << run << ", key " << key;
        // Every fifth run asks some keys twice over.
        const int least = run % 5 == 0 ? static_cast<int>(random() % 2) : 1;
        key += least + static_cast<int>(random() % static_cast<unsigned>(gap));
      }
    }
    lookup.Restart();
    for (const auto& [key, value] : map) ASSERT_EQ(lookup.Find(key), &value);
  }
}

}  // namespace
