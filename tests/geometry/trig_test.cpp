/*
 * Pins down the single-precision trigonometric functions from two sides. A table of exact cases
 * fixes results at zeros, clamps and range ends down to the bit, while a sweep compares the
 * kernels with the long double library functions within a tolerance. Separate tests cover the
 * arctangent, rounded to six decimals, and the long double arc cosine. The tests share only the pi
 * constants, so they can run in any order.
 */
#include "geometry/trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>

namespace {

const Single kPi = std::numbers::pi_v<Single>;  // the single nearest pi
// Halving a binary float only lowers its exponent, so no new rounding error enters here or in
// kQuarterPi.
const Single kHalfPi = kPi / 2;                 // the single nearest pi/2
const Single kQuarterPi = kPi / 4;

struct ExactCase {
  const char* name;
  Single (*fn)(Single);
  Single arg;
  Single expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExactCase.
void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class ExactValues : public testing::TestWithParam<ExactCase> {};

// Compared as bits: a clamp that lets 4e-8 through, or a rounding that gives
// 0.99999994 instead of 1, changes a rounded step coordinate downstream.
TEST_P(ExactValues, MatchBitForBit) {
  const ExactCase& c = GetParam();
  const Single got = c.fn(c.arg);
  // Unlike ==, the bit patterns tell 0.0 from -0.0, so a clamped result must be positive zero even
  // for SinS(-pi).
  EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(c.expected))
      << c.name << ": got " << got << ", expected " << c.expected;
}

// The single kHalfPi lies about 4.4e-8 above pi/2, just past the pole, so TanR6 gives a huge
// negative value there and a positive one at -kHalfPi.
INSTANTIATE_TEST_SUITE_P(
    Trig, ExactValues,
    testing::Values(ExactCase{"SinS(0)", SinS, 0.0f, 0.0f}, ExactCase{"CosS(0)", CosS, 0.0f, 1.0f},
                    ExactCase{"CosS(-0)", CosS, -0.0f, 1.0f},
                    ExactCase{"CosS(pi/2) clamps", CosS, kHalfPi, 0.0f},
                    ExactCase{"SinS(pi) clamps", SinS, kPi, 0.0f},
                    ExactCase{"SinS(-pi) clamps", SinS, -kPi, 0.0f},
                    ExactCase{"SinS(1e-8) clamps", SinS, 1e-8f, 0.0f},
                    ExactCase{"CosS(pi)", CosS, kPi, -1.0f},
                    ExactCase{"SinS(pi/2)", SinS, kHalfPi, 1.0f},
                    ExactCase{"SinS(-pi/2)", SinS, -kHalfPi, -1.0f},
                    ExactCase{"SinS beyond range", SinS, 12867.001f, 0.0f},
                    ExactCase{"SinS beyond range, negative", SinS, -20000.0f, 0.0f},
                    ExactCase{"CosS once |x|+pi/2 passes the range", CosS, 12865.5f, 0.0f},
                    ExactCase{"CosS beyond range, negative", CosS, -12865.5f, 0.0f},
                    ExactCase{"TanKernel beyond range", TanKernel, 6434.0f, 0.0f},
                    ExactCase{"TanKernel beyond range, negative", TanKernel, -6434.0f, 0.0f},
                    ExactCase{"TanKernel(pi/4) is one ulp above 1", TanKernel, kQuarterPi,
                              std::nextafter(1.0f, 2.0f)},
                    ExactCase{"TanR6(pi/4) rounds to 1", TanR6, kQuarterPi, 1.0f},
                    ExactCase{"TanR6(-pi/4)", TanR6, -kQuarterPi, -1.0f},
                    ExactCase{"TanR6(pi/2)", TanR6, kHalfPi, -22877334.0f},
                    ExactCase{"TanR6(-pi/2)", TanR6, -kHalfPi, 22877334.0f},
                    ExactCase{"TanR6(pi)", TanR6, kPi, 0.0f},
                    ExactCase{"TanR6(0)", TanR6, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<ExactCase>& caseInfo) {
      // Test names may hold only letters, digits and underscores, which the case names break. The
      // index is used instead, so inserting a row renumbers the later ones.
      return "Case" + std::to_string(caseInfo.index);
    });

TEST(Trig, KernelValuesNearTheRangeLimits) {
  // 12865.4 + pi/2 is about 12866.97, still in range; the table's 12865.5 gives about 12867.07 and
  // returns 0.
  EXPECT_NEAR(CosS(12865.4f), -0.8373, 5e-5);
  EXPECT_NEAR(TanKernel(6433.0f), -1.4966, 5e-5);
  // The tangent has no clamp of tiny results.
  EXPECT_EQ(TanKernel(1e-8f), 1e-8f);
  // kPi exceeds pi by about 8.74e-8, and the tangent returns that excess where SinS gives 0.
  EXPECT_NEAR(TanKernel(kPi), 8.74e-8, 1e-9);
}

TEST(Trig, ArcTan2R6RoundsToSixDecimalsAndHonoursSignedZeros) {
  struct Case {
    Single y, x, expected;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},        {1.0f, 1.0f, 0.785398f},        {1.0f, 0.0f, 1.570796f},
      {-1.0f, 0.0f, -1.570796f}, {0.0f, -1.0f, 3.141593f},       {-0.0f, -1.0f, -3.141593f},
      {-0.0f, 1000.0f, 0.0f},    {1000.0f, -1000.0f, 2.356194f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArcTan2R6(c.y, c.x), c.expected) << "ArcTan2R6(" << c.y << ", " << c.x << ")";
  }
  // 3.141593 is slightly larger than pi.
  EXPECT_GT(ArcTan2R6(0.0f, -1.0f), kPi);
}

// Across many periods the kernels stay within a few units of the last place
// of the true values: a wrong reduction constant or coefficient shows here.
TEST(Trig, KernelsFollowTheTrueFunctions) {
  for (int i = -20000; i <= 20000; ++i) {
    const Single x = Single(i) * 0.00313f;  // about -62.6 to 62.6 rad
    // The reference takes the already rounded x, so the rounding of the product above does not
    // count as a kernel error.
    const long double sx = std::sin(static_cast<long double>(x));
    const long double cx = std::cos(static_cast<long double>(x));
    const Single s = SinS(x);
    const Single c = CosS(x);
    // Near a zero crossing SinS may clamp to 0, so such values skip this comparison but still
    // reach the symmetry checks below.
    if (std::fabs(sx) >= 2e-7L) {
      EXPECT_NEAR(s, sx, 4e-7) << "SinS(" << x << ")";
    }
    if (std::fabs(cx) >= 2e-7L) {
      EXPECT_NEAR(c, cx, 4e-7) << "CosS(" << x << ")";
    }
    // Compared as numbers, so at x = 0 the 0.0 on one side equals the -0.0 on the other.
    EXPECT_EQ(SinS(-x), -s) << "SinS is odd at " << x;
    EXPECT_EQ(CosS(-x), c) << "CosS is even at " << x;
    const long double tx = std::tan(static_cast<long double>(x));
    if (std::fabs(tx) < 100) {
      // The tangent's slope is 1 + tan², so an argument error grows by that factor near a pole.
      // The tolerance grows likewise: 4e-7 at tx = 0, 4e-5 at tx = 9.
      EXPECT_NEAR(TanKernel(x), tx, 4e-7 * (1 + std::fabs(tx)) * (1 + std::fabs(tx)))
          << "TanKernel(" << x << ")";
    }
  }
}

TEST(Trig, ArcCosXIsTheArcCosineInsideItsDomain) {
  EXPECT_EQ(ArcCosX(1.0L), 0.0L);
  // Doubles near pi are about 4.4e-16 apart, so 1e-15 leaves room for two such steps.
  EXPECT_NEAR(static_cast<double>(ArcCosX(0.0L)), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(ArcCosX(-1.0L)), std::numbers::pi, 1e-15);
  EXPECT_NEAR(static_cast<double>(ArcCosX(0.5L)), std::numbers::pi / 3, 1e-15);
  EXPECT_TRUE(std::isnan(ArcCosX(1.5L)));
}

}  // namespace
