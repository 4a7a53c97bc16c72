/*
 * Does coin sums in a wider type and narrows them only after clamping, so the stored total cannot
 * wrap around.
 */
#include "game/state/coins.h"

#include <limits>

#include "engine/log/log.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {
constexpr int64_t k_max = std::numeric_limits<int32_t>::max();
constexpr int64_t k_min = std::numeric_limits<int32_t>::min();

int32_t clamp_to_int32(int64_t v) {
  return static_cast<int32_t>(v > k_max ? k_max : (v < k_min ? k_min : v));
}
}  // namespace

// Two int32 values always fit an int64 sum: 2147483647 + 1 is 2147483648 there, then held at
// 2147483647.
int32_t saturating_add(int32_t a, int32_t b) {
  return clamp_to_int32(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

int32_t doubled_in_single_precision(int32_t amount) {
  // Single precision rounds large amounts: 16777217 becomes 16777216 and doubles to 33554432.
  const float f = static_cast<float>(amount);
  const float twice = f + f;
  // A float beyond the int range does not convert; hold it at the limit instead.
  if (twice >= static_cast<float>(k_max)) return static_cast<int32_t>(k_max);
  if (twice <= static_cast<float>(k_min)) return static_cast<int32_t>(k_min);
  return static_cast<int32_t>(twice);
}

int32_t add_coins(int32_t amount) {
  const int32_t before = Prefs::get(keys::total_coins);
  const int32_t after = saturating_add(before, amount);
  // Compares with the exact 64-bit sum, so only a clamped total is logged.
  if (static_cast<int64_t>(before) + amount != after) {
    Log::warning("total_coins held at " + std::to_string(after) + " instead of overflowing");
  }
  Prefs::set(keys::total_coins, after);
  return after;
}

}  // namespace ih
