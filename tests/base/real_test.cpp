/*
 * Fixes the two roundings to integers: RoundEven to 64 bits with ties to even, and Round32 to the
 * low 32 bits.
 */
#include "base/real.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundEven, RoundsHalfwayValuesToTheEvenNeighbour) {
  struct Case {
    Extended value;
    int64_t expected;
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // 1.5 goes up to 2 and 2.5 down to 2. 2^61 - 0.5 lies midway between an odd and an even integer
  // and takes the even 2^61. Beyond 64 bits the result stops at the nearer end of the range.
  for (const Case c : {Case{0.0L, 0}, Case{-0.0L, 0}, Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2},
                       Case{-0.5L, 0}, Case{-1.5L, -2}, Case{-2.5L, -2}, Case{0.49999999L, 0},
                       Case{-0.50000001L, -1}, Case{373.49999L, 373}, Case{896.92L, 897},
                       // around the end of the fast path
                       Case{0x1p61L - 0.5L, 1LL << 61}, Case{0x1p61L + 1, (1LL << 61) + 1},
                       Case{-0x1p61L + 0.5L, -(1LL << 61)}, Case{-0x1p62L - 2, -(1LL << 62) - 2},
                       // saturation and NaN
                       Case{1e30L, kMax}, Case{-1e30L, kMin},
                       Case{std::numeric_limits<Extended>::infinity(), kMax},
                       Case{std::numeric_limits<Extended>::quiet_NaN(), 0}}) {
    EXPECT_EQ(RoundEven(c.value), c.expected) << static_cast<double>(c.value);
  }
}

// 2^32 + 5 loses its upper bits and leaves 5; 2^31 wraps to the lowest int32_t instead of
// saturating.
TEST(Round32, KeepsTheLow32Bits) {
  EXPECT_EQ(Round32(4294967296.0L + 5), 5);
  EXPECT_EQ(Round32(2147483648.0L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Round32(-2.5L), -2);
}

}  // namespace
