// The reader's entities by object number: the flat table for the numbers a section has, the rest kept aside.
#include "vornug/reader/entity_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "vornug/reader/record_objects.h"

namespace {

VORNUgReadBaseEntityHandle Entity() {
  return VORNUgReadBaseEntityHandle(new VORNUgDrawingEntity("UGS::POINT", VORNUG_ENTITY_POINT));
}

std::vector<std::pair<int, VORNUgReadBaseEntity*>> Listed(const VORNUgEntityMap& map) {
  std::vector<std::pair<int, VORNUgReadBaseEntity*>> listed;
  for (const auto& [n, entity] : map) listed.emplace_back(n, entity.Get());
  return listed;
}

TEST(EntityMap, InAndOutsideTheTableTheFirstEntityStaysAndEachNumberIsFoundAsFiled) {
  VORNUgEntityMap map;
  const auto early = Entity();
  // Filed before the table allows it: kept aside, and it stays first once the table allows its number.
  ASSERT_TRUE(map.try_emplace(2, early));
  map.AllowObjects(10);
  map.AllowObjects(4);  // a smaller count keeps the table's reach
  EXPECT_FALSE(map.try_emplace(2, Entity()));

  const auto zero = Entity(), nine = Entity(), negative = Entity(), far = Entity(), lowest = Entity();
  EXPECT_TRUE(map.try_emplace(9, nine));
  EXPECT_TRUE(map.try_emplace(0, zero));
  EXPECT_TRUE(map.try_emplace(-1, negative));
  EXPECT_TRUE(map.try_emplace(10, far));
  EXPECT_TRUE(map.try_emplace(INT_MIN, lowest));
  for (const int n : {9, 0, -1, 10, INT_MIN}) EXPECT_FALSE(map.try_emplace(n, Entity())) << n;
  EXPECT_FALSE(map.try_emplace(5, VORNUgReadBaseEntityHandle()));

  const std::vector<std::pair<int, VORNUgReadBaseEntity*>> expected = {
      {0, zero.Get()}, {9, nine.Get()}, {INT_MIN, lowest.Get()}, {-1, negative.Get()}, {2, early.Get()},
      {10, far.Get()}};
  EXPECT_EQ(Listed(map), expected);
  EXPECT_EQ(map.size(), expected.size());
  for (const auto& [n, entity] : expected) {
    ASSERT_NE(map.Find(n), nullptr) << n;
    EXPECT_EQ(map.Find(n)->Get(), entity) << n;
    const auto it = map.find(n);
    ASSERT_NE(it, map.end()) << n;
    EXPECT_EQ(it->first, n);
    EXPECT_EQ(it->second.Get(), entity) << n;
  }
  for (const int n : {1, 5, 8, 11, INT_MAX, -2}) {
    EXPECT_EQ(map.Find(n), nullptr) << n;
    EXPECT_EQ(map.find(n), map.end()) << n;
    EXPECT_FALSE(map.contains(n)) << n;
  }

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.begin(), map.end());
  EXPECT_EQ(map.Find(0), nullptr);
  // The entities are released with the map's references.
  EXPECT_EQ(zero->ReferenceCount(), 1);
}

TEST(EntityMap, ATableGrownInStepsFindsEveryNumberAndNoOther) {
  VORNUgEntityMap map;
  map.AllowObjects(5000);
  std::vector<std::pair<int, VORNUgReadBaseEntity*>> expected;
  // Numbers in rising order with gaps, one far ahead of the rest, then one behind them.
  for (const int n : {0, 1, 3, 700, 2049, 4999, 1500}) {
    const auto entity = Entity();
    ASSERT_TRUE(map.try_emplace(n, entity)) << n;
    expected.emplace_back(n, entity.Get());
  }
  // The table reaches further once a section allows more numbers; its entities stay where they were filed.
  map.AllowObjects(9000);
  const auto later = Entity();
  ASSERT_TRUE(map.try_emplace(8999, later));
  expected.emplace_back(8999, later.Get());
  EXPECT_FALSE(map.try_emplace(9000 - 1, Entity()));

  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listed(map), expected);
  EXPECT_EQ(map.size(), expected.size());
  for (const auto& [n, entity] : expected) {
    ASSERT_NE(map.Find(n), nullptr) << n;
    EXPECT_EQ(map.Find(n)->Get(), entity) << n;
  }
  for (const int n : {2, 4, 699, 1023, 1024, 2048, 4998, 5000, 8998, 9000}) {
    EXPECT_EQ(map.Find(n), nullptr) << n;
    EXPECT_EQ(map.find(n), map.end()) << n;
  }
}

}  // namespace
