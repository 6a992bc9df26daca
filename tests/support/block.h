#pragma once

#include <cstdint>

#include "core/machine.h"

// A block record with the given code, end point and angle.
inline BlockRec Block(uint16_t code, int32_t x, int32_t y, int32_t z = 0, Single angle = 0) {
  BlockRec block;
  block.Code = code;
  block.X = x;
  block.Y = y;
  block.Z = z;
  block.Angle = angle;
  return block;
}
