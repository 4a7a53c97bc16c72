#pragma once
// Coin arithmetic shared by the results and the stores: the stored "total_coins" is a 32-bit
// integer, so every change saturates at the ends of its range instead of wrapping around.
#include <cstdint>

namespace ih {

/// `a` + `b`, held at the int32 limits instead of overflowing.
int32_t saturating_add(int32_t a, int32_t b);
/// Twice `amount` the way the results double a win: through single precision, truncated,
/// held at the int32 limits.
int32_t doubled_in_single_precision(int32_t amount);
/// Adds `amount` (negative to spend) to the stored "total_coins"; returns the new total.
int32_t add_coins(int32_t amount);

}  // namespace ih
