/*
 * Compares the pixel and unit conversions with the same formulas written out in extended
 * precision, on chosen values and on many random ones. Each generator has a fixed seed, so a
 * failing pair comes up again on the next run.
 */
#include "base/pixel_transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The fast paths must agree with the extended-precision definitions
// everywhere, ties and the edges of their ranges included.

Single RandomSingle(std::mt19937& random) {
  // Random bits can form any single, so infinities, NaNs and denormal values are tested too.
  uint32_t bits = static_cast<uint32_t>(random());
  Single v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(PixelTransform, ScaleStepsIsTheRoundedExtendedProduct) {
  std::mt19937 random(11);
  const int32_t edges[] = {0,       1,          -1,         (1 << 29) - 1,  -(1 << 29) + 1,
                           1 << 29, -(1 << 29), 2147483647, -2147483647 - 1};
  const Single scales[] = {0.5f,  0.25f, 1.5f, 0.0746999979f, 1e-30f,
                           3e38f, -0.5f, 0.0f, 0x1p22f,       0x1p23f};
  for (const int32_t steps : edges) {
    for (const Single scale : scales) {
      EXPECT_EQ(ScaleSteps(steps, scale), Round32(Extended(steps) * Extended(scale)))
          << steps << " x " << scale;
    }
  }
  for (int i = 0; i < 200000; ++i) {
    // Shifting by 0 to 31 bits spreads the magnitudes; unshifted 32-bit values would hardly ever
    // be small step counts. The shift keeps the sign.
    const int32_t steps = static_cast<int32_t>(random()) >> (random() % 32);
    // Odd rounds take multiples of 1/4096 below 1, which can give exact halves such as 1 x
    // 2048/4096.
    const Single scale = i % 2 == 0 ? RandomSingle(random) : Single(random() % 4096) / 4096.0f;
    ASSERT_EQ(ScaleSteps(steps, scale), Round32(Extended(steps) * Extended(scale)))
        << steps << " x " << scale;
  }
}

TEST(PixelTransform, UnitsOfIsTheExtendedQuotientHeldAsSingle) {
  std::mt19937 random(12);
  const int32_t divisors[] = {1, 39, 100, 3, 7, -39, (1 << 22) - 1, 1 << 22, 2147483647};
  for (int i = 0; i < 300000; ++i) {
    const int32_t steps = static_cast<int32_t>(random()) >> (random() % 32);
    const int32_t divisor = divisors[i % std::size(divisors)];
    ASSERT_EQ(UnitsOf(steps, divisor), Single(Extended(steps) / Extended(divisor)))
        << steps << " / " << divisor;
  }
  EXPECT_EQ(UnitsOf(1250, 100), 12.5f);
  // A divisor of 0 must give infinity, not stop the program.
  EXPECT_TRUE(std::isinf(UnitsOf(5, 0)));
}

TEST(PixelTransform, RoundUnitsRoundsHalfwayToEven) {
  std::mt19937 random(13);
  // 2.5 must give 2 and -6.5 must give -6; the last three values lie beyond 32 bits.
  for (const Single v : {0.5f, 1.5f, 2.5f, -2.5f, 12.5f, -6.5f, 0x1p51f, -0x1p60f, 3e38f}) {
    EXPECT_EQ(RoundUnits(v), Round32(Extended(v))) << v;
  }
  for (int i = 0; i < 100000; ++i) {
    const Single v = RandomSingle(random);
    // NaNs are left out, but infinities are still compared.
    if (std::isnan(v)) continue;
    ASSERT_EQ(RoundUnits(v), Round32(Extended(v))) << v;
  }
}

}  // namespace
