// The rounded product at the heart of the view transform, shared by the
// transform's members and the step application's hot path.
#pragma once

#include <cstdint>

#include "base/real.h"

// Round(steps x scale): the product of a 32-bit integer and a single is exact
// in extended precision; rounded to nearest, ties to even; the low 32 bits.
inline int32_t ScaleSteps(int32_t steps, Single scale) {
  return Round32(Extended(steps) * Extended(scale));
}
