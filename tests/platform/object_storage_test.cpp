// The store that shared objects take their storage from: dropped storage serves the next object of its size, a read
// never holds more blocks than the largest read before it, and several threads may take and give at once.
#include "platform/base/object_storage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each store lives as long as the process, as the process's own does: its blocks stay reachable.
constinit VORNObjectStorage reusing;
constinit VORNObjectStorage bounded;
constinit VORNObjectStorage shared;

TEST(ObjectStorage, DroppedStorageServesTheNextObjectOfItsSizeOnly) {
  void* a = reusing.Take(40);
  void* keep = reusing.Take(8);  // keeps the store from starting over
  reusing.Give(a, 40);
  void* other = reusing.Take(200);
  EXPECT_NE(other, a);
  void* again = reusing.Take(40);
  EXPECT_EQ(again, a);
  EXPECT_EQ(reusing.Living(), 3u);

  // Storage larger than the store keeps comes from the heap and is not counted.
  void* large = reusing.Take(VORNObjectStorage::kLargestKept + 1);
  std::memset(large, 0xAB, VORNObjectStorage::kLargestKept + 1);
  EXPECT_EQ(reusing.Living(), 3u);
  reusing.Give(large, VORNObjectStorage::kLargestKept + 1);

  for (auto [object, size] : {std::pair{again, 40}, {keep, 8}, {other, 200}}) reusing.Give(object, size);
  EXPECT_EQ(reusing.Living(), 0u);
}

// Takes objects of the given sizes until they fill `bytes`, writes each whole, and gives them all back.
std::size_t Read(VORNObjectStorage& storage, const std::vector<std::size_t>& sizes, std::size_t bytes) {
  std::vector<std::pair<void*, std::size_t>> taken;
  std::set<std::uintptr_t> addresses;
  for (std::size_t total = 0, i = 0; total < bytes; ++i) {
    const std::size_t size = sizes[i % sizes.size()];
    void* object = storage.Take(size);
    std::memset(object, static_cast<int>(i), size);
    EXPECT_TRUE(addresses.insert(reinterpret_cast<std::uintptr_t>(object)).second);
    taken.emplace_back(object, size);
    total += size;
  }
  const std::size_t blocks = storage.Blocks();
  for (auto [object, size] : taken) storage.Give(object, size);
  EXPECT_EQ(storage.Living(), 0u);
  return blocks;
}

TEST(ObjectStorage, OnceNoObjectLivesTheBlocksServeAnySize) {
  const std::size_t largest = Read(bounded, {24, 48, 96}, 10 * VORNObjectStorage::kBlockSize);
  EXPECT_GE(largest, 10u);
  // Later reads of other sizes, as large or smaller, cut the same blocks afresh.
  EXPECT_EQ(Read(bounded, {16, 512}, 10 * VORNObjectStorage::kBlockSize), largest);
  EXPECT_EQ(Read(bounded, {1000}, 3 * VORNObjectStorage::kBlockSize), largest);
  EXPECT_EQ(Read(bounded, {16, 24, 48, 96, 512}, 10 * VORNObjectStorage::kBlockSize), largest);
}

TEST(ObjectStorage, ThreadsTakeAndGiveAtOnce) {
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &faults] {
      const auto mark = static_cast<unsigned char>(t + 1);
      for (int round = 0; round < 50; ++round) {
        std::vector<std::pair<unsigned char*, std::size_t>> taken;
        for (std::size_t i = 0; i < 200; ++i) {
          const std::size_t size = 16 + 16 * ((i + static_cast<std::size_t>(t)) % 8);
          auto* object = static_cast<unsigned char*>(shared.Take(size));
          std::memset(object, mark, size);
          taken.emplace_back(object, size);
        }
        for (auto [object, size] : taken) {
          for (std::size_t b = 0; b < size; ++b) faults[static_cast<std::size_t>(t)] += object[b] != mark;
          shared.Give(object, size);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[static_cast<std::size_t>(t)], 0) << t;
  EXPECT_EQ(shared.Living(), 0u);
}

}  // namespace
