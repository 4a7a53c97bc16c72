/*
 * Checks the coin arithmetic at the edges of int32_t, first as plain sums and doublings, then
 * through the stored total, where hitting the limit must also leave a warning in the log.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/engine.h"
#include "game/state/coins.h"
#include "game/state/pref_keys.h"

namespace ih {
namespace {

TEST(Coins, SumsHoldAtTheIntLimits) {
  struct Case {
    int32_t a, b, sum;
  };
  // One past the limit is enough to clamp: INT32_MAX - 3 plus 4. Operands of opposite sign cannot
  // overflow, so the last row is an exact -1.
  for (const Case c : {Case{5, 7, 12}, Case{INT32_MAX - 3, 3, INT32_MAX}, Case{INT32_MAX - 3, 4, INT32_MAX},
                       Case{INT32_MAX, INT32_MAX, INT32_MAX}, Case{INT32_MIN + 1, -5, INT32_MIN},
                       Case{INT32_MAX, INT32_MIN, -1}}) {
    EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
}

// 1 << 30 doubles to 2^31, one above INT32_MAX, so the result is capped.
TEST(Coins, DoublingGoesThroughSinglePrecision) {
  struct Case {
    int32_t amount, doubled;
  };
  // 16777217 is the first integer a float cannot hold: it rounds to 16777216 before doubling.
  for (const Case c : {Case{280, 560}, Case{0, 0}, Case{16777217, 33554432}, Case{1 << 30, INT32_MAX},
                       Case{INT32_MAX, INT32_MAX}, Case{-3, -6}}) {
    EXPECT_EQ(doubled_in_single_precision(c.amount), c.doubled) << c.amount;
  }
}

TEST(Coins, AddingToTheStoredTotalSaturatesAndSays) {
  Engine engine(EngineOptions::quiet());
  EXPECT_EQ(add_coins(40), 40) << "an absent total counts as 0";
  EXPECT_EQ(add_coins(-15), 25);
  EXPECT_FALSE(engine.log().contains("overflow"));
  // Ten below the limit, so adding 560 must clamp.
  Prefs::set(keys::total_coins, INT32_MAX - 10);
  EXPECT_EQ(add_coins(560), INT32_MAX);
  EXPECT_EQ(Prefs::get(keys::total_coins), INT32_MAX);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "total_coins"));
}

}  // namespace
}  // namespace ih
