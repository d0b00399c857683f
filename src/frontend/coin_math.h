#pragma once
// Coin arithmetic on stored balances: a balance edited outside the game may
// sit near the int32 limits, and a bonus must not wrap it around.
#include <cstdint>
#include <limits>

/// a + b, held within the int32 range.
inline int32_t saturatingAdd(int32_t a, int64_t b) {
  int64_t sum = int64_t(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(sum);
}
