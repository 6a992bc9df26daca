// One parsed block of the part program, and the codes it can carry.
#pragma once

#include <cstdint>

#include "base/real.h"

inline constexpr uint16_t kDoneMark = 0x8000;

// Block codes: the address letter in the high byte, the number in the low byte.
inline constexpr uint16_t kG01 = 0x4701, kG02 = 0x4702, kG03 = 0x4703;
inline constexpr uint16_t kG40 = 0x4728, kG41 = 0x4729, kG42 = 0x472A;
inline constexpr uint16_t kG70 = 0x4746, kG71 = 0x4747, kG90 = 0x475A, kG91 = 0x475B;
inline constexpr uint16_t kM02 = 0x4D02, kM30 = 0x4D1E;

struct BlockRec {
  uint16_t Code = 0;  // letter << 8 | number; bit 15 is the done mark
  Single Angle = 0;   // direction of the straight move that ends here
  int32_t X = 0;      // end point, steps
  int32_t Y = 0;
  int32_t Z = 0;  // whole program units
  // Index of the program line the block was read from; the end of the program
  // (the "M02" that stands behind the last line) is ProgramLines.size(). The
  // listing marks this line, and the move record names it. No log record
  // shows it.
  int32_t Line = 0;

  constexpr uint8_t Letter() const { return static_cast<uint8_t>(Code >> 8); }
  constexpr uint8_t Number() const { return static_cast<uint8_t>(Code & 0xFF); }
  constexpr bool Done() const { return (Code & kDoneMark) != 0; }
  constexpr void MarkDone() { Code |= kDoneMark; }
};
