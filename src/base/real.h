// The exact-arithmetic vocabulary of the simulator.
//
// Every "extended" intermediate is a long double with a 64-bit significand
// (x87 80-bit); every value "held as single" is an explicit Single(...).
// Real-to-integer conversions round to nearest with ties to even unless the
// caller asks for truncation; 32-bit integer arithmetic that may overflow is
// done in uint32_t so that it wraps instead of being undefined.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using Single = float;
using Extended = long double;

static_assert(LDBL_MANT_DIG == 64, "Tarnivo needs the x87 80-bit extended type");
static_assert(std::numeric_limits<Single>::is_iec559, "Tarnivo needs IEEE single");

namespace real {

// The largest magnitudes that still convert to int64 without overflow.
inline constexpr Extended kInt64Max = 9223372036854775807.0L;
inline constexpr Extended kInt64Min = -9223372036854775808.0L;

}  // namespace real

// Round to nearest, ties to even, into a 64-bit integer. Values beyond the
// int64 range saturate; NaN gives 0.
inline int64_t RoundEven(Extended v) {
  // The hot path (pixel transform, readout) without a libm call: adding
  // 1.5 * 2^63 leaves a significand whose last bit is worth 1, so the x87 add
  // rounds v to an integer in the current mode (to nearest, ties to even) and
  // the 64-bit significand holds 3 * 2^62 + that integer.
  if (std::fabs(v) < 0x1p61L) {
    const Extended shifted = v + 0x1.8p63L;
    uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<int64_t>(significand - 0xC000000000000000u);
  }
  if (v != v) return 0;
  if (v >= real::kInt64Max) return std::numeric_limits<int64_t>::max();
  if (v <= real::kInt64Min) return std::numeric_limits<int64_t>::min();
  return std::llrint(v);  // the default rounding mode is to nearest, ties to even
}

// Round toward zero into a 64-bit integer, saturating like RoundEven.
inline int64_t Trunc(Extended v) {
  if (v != v) return 0;
  if (v >= real::kInt64Max) return std::numeric_limits<int64_t>::max();
  if (v <= real::kInt64Min) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// The low 32 bits of a 64-bit integer, read as a signed value.
inline int32_t Low32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Round to nearest (ties to even) and keep the low 32 bits.
inline int32_t Round32(Extended v) {
  return Low32(RoundEven(v));
}

// Wrapping 32-bit signed arithmetic (two's complement, modulo 2^32).
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapNeg(int32_t a) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// A squared length formed in 32-bit signed integers: dx² + dy², wrapping.
inline int32_t SquaredLength32(int32_t dx, int32_t dy) {
  return WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy));
}

// Clamp a 64-bit value into the signed 32-bit range.
inline int32_t Saturate32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
