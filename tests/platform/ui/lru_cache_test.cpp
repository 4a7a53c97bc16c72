/*
 * Drives a cache bounded by entry count and by total cost, with a callback that receives each
 * value it lets go. The tests record those releases to show which entry leaves and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/ui/lru_cache.h"

namespace ih::test {
namespace {

struct Released {
  std::vector<int> values;
};

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondTheEntryBound) {
  Released released;
  LruCache<std::string, int> cache(3, 1000, [&](int& v) { released.values.push_back(v); });
  cache.insert("a", 1, 1);
  cache.insert("b", 2, 1);
  cache.insert("c", 3, 1);
  ASSERT_NE(cache.find("a"), nullptr);  // a is now the most recent; b the least
  cache.insert("d", 4, 1);
  EXPECT_EQ(cache.find("b"), nullptr);
  // The newcomer d took b's place; a survived because the earlier find renewed it.
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(released.values, std::vector<int>{2});
  EXPECT_EQ(cache.size(), 3u);
}

TEST(LruCache, CostBoundKeepsTheNewestEvenWhenItAloneIsTooBig) {
  Released released;
  LruCache<std::string, int> cache(100, 10, [&](int& v) { released.values.push_back(v); });
  cache.insert("a", 1, 4);
  cache.insert("b", 2, 4);
  cache.insert("c", 3, 4);  // 12 > 10: a goes
  EXPECT_EQ(released.values, std::vector<int>{1});
  EXPECT_EQ(cache.cost(), 8u);
  // 8 + 50 exceeds 10, so b and c are dropped, yet the new entry stays although it alone is over
  // the bound.
  cache.insert("huge", 4, 50);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.find("huge"), 4);
  EXPECT_EQ(cache.cost(), 50u);
}

TEST(LruCache, ReplacingAKeyReleasesTheOldValueAndClearReleasesAll) {
  Released released;
  {
    LruCache<std::string, int> cache(10, 100, [&](int& v) { released.values.push_back(v); });
    cache.insert("score", 1, 5);
    cache.insert("score", 2, 7);
    EXPECT_EQ(cache.size(), 1u);
    // The old cost 5 is taken off before 7 is added, so the total is 7 and not 12.
    EXPECT_EQ(cache.cost(), 7u);
    EXPECT_EQ(released.values, std::vector<int>{1});
    cache.insert("time", 3, 1);
  }
  EXPECT_EQ(released.values.size(), 3u);  // the rest went with the cache
}

TEST(LruCache, AChangingCounterStaysWithinTheBound) {
  int live = 0;
  // Sixteen entries of cost 64 make 1024, far below 1 << 20, so only the entry bound acts here.
  LruCache<std::string, int> cache(16, 1 << 20, [&](int&) { --live; });
  for (int i = 0; i < 5000; ++i) {
    ++live;
    cache.insert("Score " + std::to_string(i), i, 64);
  }
  EXPECT_EQ(cache.size(), 16u);
  EXPECT_EQ(live, 16);
  EXPECT_NE(cache.find("Score 4999"), nullptr);
}

}  // namespace
}  // namespace ih::test
