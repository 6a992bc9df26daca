// Small helpers shared by the compensation constructions: a real offset is
// rounded to the nearest whole step (ties to even, low 32 bits kept) and added
// to a step coordinate in wrapping 32-bit arithmetic; lengths are the root of
// a 32-bit squared length.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/real.h"

inline int32_t AddRounded(int32_t coordinate, Extended offset) {
  return WrapAdd(coordinate, Round32(offset));
}

inline int32_t SubRounded(int32_t coordinate, Extended offset) {
  return WrapSub(coordinate, Round32(offset));
}

inline Extended Length32(int32_t dx, int32_t dy) {
  return std::sqrt(Extended(SquaredLength32(dx, dy)));
}
