// The feature reader's lookups by id: what they answer once ordered must be what a map filed in the same order
// answers, whatever order the file gives.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "features/feature_reader.h"

namespace vornug {
namespace {

std::vector<int> Faces(const FaceIdsByRecord& ids, int record) {
  const std::span<const int> faces = ids.Lookup(record);
  return {faces.begin(), faces.end()};
}

TEST(FaceIdsByRecord, AnswersAsAMapOfListsFiledInTheSameOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> filed;
  };
  const Case cases[] = {
      {"in record order", {{3, 30}, {3, 31}, {5, 50}, {9, 90}}},
      {"records interleaved, faces of a record not ascending", {{7, 72}, {2, 20}, {7, 70}, {2, 21}, {7, 71}}},
      {"an absent record link among them", {{-1, 5}, {4, 40}, {-1, 6}, {4, 41}}},
      // Records this far apart are ordered by sorting rather than by counting.
      {"records far apart", {{1000000, 1}, {3, 2}, {1000000, 3}, {-2000000, 4}, {3, 5}}},
      {"nothing filed", {}},
  };
  for (const Case& c : cases) {
    FaceIdsByRecord ids;
    std::map<int, std::vector<int>> expected;
    for (const auto& [record, face] : c.filed) {
      ids.Add(record, face);
      expected[record].push_back(face);
    }
    ids.Order();
    for (const auto& [record, faces] : expected) {
      EXPECT_EQ(Faces(ids, record), faces) << c.what << ", record " << record;
    }
    for (const int other : {0, 6, 8, 999999, 1000001}) {
      if (!expected.contains(other)) {
        EXPECT_TRUE(ids.Lookup(other).empty()) << c.what << ", record " << other;
      }
    }
  }
}

TEST(ExpressionValues, TheValueFiledFirstForAnIdIsFound) {
  ExpressionValues values;
  values.Add(12, 1.5);
  values.Add(4, -2.0);
  values.Add(12, 7.0);
  values.Add(9, 0.0);
  values.Add(4, 3.0);
  values.Order();
  ASSERT_NE(values.Lookup(12), nullptr);
  EXPECT_EQ(*values.Lookup(12), 1.5);
  ASSERT_NE(values.Lookup(4), nullptr);
  EXPECT_EQ(*values.Lookup(4), -2.0);
  ASSERT_NE(values.Lookup(9), nullptr);
  EXPECT_EQ(*values.Lookup(9), 0.0);
  EXPECT_EQ(values.Lookup(5), nullptr);
  EXPECT_EQ(values.Lookup(13), nullptr);
}

}  // namespace
}  // namespace vornug
