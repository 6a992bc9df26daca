// The width in steps of a pen that draws about one pixel.
#pragma once

#include <cstdint>

#include "base/real.h"

// 1 / scale rounded to nearest (ties to even), at least 1. A scale of 0, which
// the extents pass does not produce, gives the largest width instead of a
// fault; a negative scale gives 1.
inline int32_t OnePixelWidth(Single scale) {
  const int64_t width = RoundEven(Extended(1) / Extended(scale));
  return width < 1 ? 1 : Saturate32(width);
}
