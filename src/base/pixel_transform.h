// The rounded products and quotients of the view transform and the readout,
// shared by the transform's members and the step application's hot path.
// Each has a fast path in double precision where that is provably exact, and
// falls back to extended precision elsewhere.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/real.h"

// Round to nearest, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves a
// double whose last bit is worth 1, so the add itself rounds v.
inline int64_t RoundSmallDouble(double v) {
  return static_cast<int64_t>((v + 0x1.8p52) - 0x1.8p52);
}

// Round(steps x scale): the product of a 32-bit integer and a single is exact
// in extended precision; rounded to nearest, ties to even; the low 32 bits.
// While |steps| < 2^29 the product (at most 29 + 24 significant bits) is
// exact in a double as well.
inline int32_t ScaleSteps(int32_t steps, Single scale) {
  constexpr int32_t kExactInDouble = int32_t{1} << 29;
  if (steps > -kExactInDouble && steps < kExactInDouble) {
    const double product = double(steps) * double(scale);
    if (std::fabs(product) < 0x1p51) return Low32(RoundSmallDouble(product));
  }
  return Round32(Extended(steps) * Extended(scale));
}

// steps / stepsPerUnit held as single: the extended quotient rounded to
// single. For divisors below 2^22 in magnitude the double quotient rounds to
// the same single: a quotient of 32-bit integers that is not a midpoint
// between two singles lies farther from every midpoint than the double's
// rounding error, so neither rounding can carry it across one.
inline Single UnitsOf(int32_t steps, int32_t stepsPerUnit) {
  constexpr int32_t kExactDivisor = int32_t{1} << 22;
  if (stepsPerUnit > -kExactDivisor && stepsPerUnit < kExactDivisor) {
    return Single(double(steps) / double(stepsPerUnit));
  }
  return Single(Extended(steps) / Extended(stepsPerUnit));
}

// Round(v) for a single of the readout: ties to even, the low 32 bits.
inline int32_t RoundUnits(Single v) {
  const double d = v;  // exact
  if (std::fabs(d) < 0x1p51) return Low32(RoundSmallDouble(d));
  return Round32(Extended(v));
}
