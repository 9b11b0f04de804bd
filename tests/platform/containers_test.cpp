// The framework's map: a key made for the call is moved in only when it is new, and left as it was otherwise.
#include "platform/base/containers.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/base/string.h"

namespace {

TEST(Map, AKeyMadeForTheCallIsTakenOnlyWhenItIsNew) {
  VORNHashMap<VORNString, int> map;
  VORNString key("A name longer than a short text holds");
  EXPECT_TRUE(map.Add(std::move(key), 1));
  VORNString again("A name longer than a short text holds");
  EXPECT_FALSE(map.Add(std::move(again), 2));
  EXPECT_EQ(again, "A name longer than a short text holds") << "a key already there is not taken";
  ASSERT_NE(map.Lookup(again), nullptr);
  EXPECT_EQ(*map.Lookup(again), 1) << "the stored value stays";

  map.Set(VORNString("A name longer than a short text holds"), 3);
  map.Set(VORNString("Another name, also longer than a short one"), 4);
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_EQ(*map.Lookup(again), 3);
  EXPECT_EQ(*map.Lookup("Another name, also longer than a short one"), 4);
}

}  // namespace
