/*
 * Reduces an angle by its nearest multiple of pi, or of half pi for the tangent, evaluates a short
 * formula on the remainder, and recovers the sign or quotient from whether the multiple is odd.
 * SinS, CosS and TanR6 wrap these kernels, while the two inverse functions rest on the library's
 * atan2. The conversions to Single fix where rounding happens, so merging steps can change result
 * bits.
 */
#include "geometry/trig.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr Extended kHalfPi = 1.5707963267948966192L;
constexpr Extended kOneOverPi = 0.3183098862L;
constexpr Extended kTwoOverPi = 0.6366197724L;
// Two-part reduction constants: the first part is exact in single.
constexpr Extended kPiHigh = 3.140625L;  // 201/64
constexpr Extended kPiLow = 0.0009676535897L;
constexpr Extended kHalfPiHigh = 1.5703125L;  // 201/128
constexpr Extended kHalfPiLow = 0.000483826794897L;
// The multiplier of the six-decimal rounding, a single constant.
constexpr Single kMillion = 1000000.0f;

// The quadrant count keeps only the low 32 bits of the truncated value.
int32_t QuadrantCount(Extended v) {
  return Low32(Trunc(v));
}

// Rounds v to six decimals and holds the result as single.
Single RoundSixDecimals(Extended v) {
  return Single(Extended(RoundEven(v * kMillion)) / kMillion);
}

}  // namespace

Single SinCosKernel(TrigMode mode, Single x) {
  const Single magnitude = std::fabs(x);
  Single y;
  bool negate = false;
  if (mode == TrigMode::kCosine) {
    // The cosine is taken as sin(|x| + pi/2). This sum serves only the range check and the choice
    // of n; f is reduced from |x| itself with n - 0.5. For x = 1, n = 1 and f = -0.5708, whose
    // sine -0.5403 is negated.
    y = Single(Extended(magnitude) + kHalfPi);
  } else if (x < 0) {
    y = -x;
    negate = true;
  } else {
    y = x;
  }
  if (y > 12867.0f) return 0;

  const int32_t n = QuadrantCount(Extended(y) * kOneOverPi + 0.5L);
  if ((n & 1) != 0) negate = !negate;
  Single xn = Single(n);
  if (mode == TrigMode::kCosine) xn = Single(Extended(xn) - 0.5L);

  y = magnitude;
  const Single x1 = Single(Trunc(y));
  const Single x2 = Single(Extended(y) - x1);
  Single f = Single(((Extended(x1) - Extended(xn) * kPiHigh) + x2) - Extended(xn) * kPiLow);
  const Single g = Single(Extended(f) * f);
  if (Extended(g) > 5.96046e-8L) {
    const Single r = Single(
        (((0.000002601903036L * g - 0.0001980741872L) * g + 0.008333025139L) * g - 0.1666665668L) *
        g);
    f = Single(Extended(f) * r + f);
  }
  if (negate) f = -f;
  // Keeps axis-parallel directions exact: the cosine of half pi held in single would otherwise be
  // about -4e-8.
  if (Extended(std::fabs(f)) < 1e-7L) return 0;
  return f;
}

Single TanKernel(Single x) {
  if (std::fabs(x) > 6433.0f) return 0;
  // Truncation goes towards zero, so the added half takes the sign of x: -2 gives -1.77 and n =
  // -1.
  const int32_t n = x > 0 ? QuadrantCount(Extended(x) * kTwoOverPi + 0.5L)
                          : QuadrantCount(Extended(x) * kTwoOverPi - 0.5L);
  const Single xn = Single(n);
  const Single x1 = Single(Trunc(x));
  const Single x2 = Single(Extended(x) - x1);
  const Single f =
      Single(((Extended(x1) - Extended(xn) * kHalfPiHigh) + x2) - Extended(xn) * kHalfPiLow);

  Single numerator = f;
  Single denominator = 1.0f;
  if (!(Extended(std::fabs(f)) < 0.00024414062L)) {
    const Single g = Single(Extended(f) * f);
    numerator = Single(-0.0958017723L * g * f + f);
    denominator = Single((0.00971685835L * g - 0.429135777L) * g + 1.0L);
  }
  if ((n & 1) == 0) return Single(Extended(numerator) / denominator);
  // In odd quadrants tan x = -1 / tan f: for x = -2, f = -0.4292 and the result is 2.185.
  return Single(-Extended(denominator) / numerator);
}

Single SinS(Single x) {
  if (x == 0) return 0;
  return SinCosKernel(TrigMode::kSine, x);
}

Single CosS(Single x) {
  if (x == 0) return 1.0f;
  return SinCosKernel(TrigMode::kCosine, x);
}

Single TanR6(Single x) {
  return RoundSixDecimals(TanKernel(x));
}

Single ArcTan2R6(Single y, Single x) {
  return RoundSixDecimals(std::atan2(Extended(y), Extended(x)));
}

Extended ArcCosX(Extended v) {
  // The root is not negative, so the angle runs from 0 at v = 1 to pi at v = -1.
  return std::atan2(std::sqrt(1.0L - v * v), v);
}
