// What the steppers in jumps share: the searches for the next step that
// changes something, and an axis as the view sees it.
//
// A move's true coordinate (in 64 bits) grows or shrinks steadily along its
// steps; what the machine computes from it, the coordinate, its difference
// from the view's offset and the pixel product, are the low 32 bits. The move
// falls into pieces between the steps where one of them wraps, and inside a
// piece the pixel and the readout's units are monotone in the step number.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/pixel_transform.h"
#include "base/point.h"
#include "base/real.h"

namespace jumps {

// The first k in [lo, hi] for which holds(k), where holds is false and then
// true along k; hi + 1 when it never holds.
template <typename Holds>
uint64_t FirstHolding(uint64_t lo, uint64_t hi, Holds holds) {
  uint64_t end = hi + 1;
  while (lo < end) {
    const uint64_t middle = lo + (end - lo) / 2;
    if (holds(middle)) {
      end = middle;
    } else {
      lo = middle + 1;
    }
  }
  return lo;
}

// Over the drawn steps first to end, where shown(j) is the readout's position
// at step j and the readout shows current now: the step at which it changes
// to show the one of end (the position it shows then, final), which is first
// unless the readout already shows end's from there; 0 when it shows it now.
template <typename Shown>
uint64_t ReadoutChange(uint64_t first, uint64_t end, const Point3& current, Shown shown,
                       Point3& final) {
  const Point3 atFirst = shown(first);
  final = end == first ? atFirst : shown(end);
  if (!(atFirst == final)) {
    return FirstHolding(first + 1, end, [&](uint64_t j) { return shown(j) == final; });
  }
  return atFirst == current ? 0 : first;
}

// The same, searched outward from lo in doubling strides first, so that the
// cost grows with the distance to the answer rather than with hi - lo.
template <typename Holds>
uint64_t FirstHoldingNear(uint64_t lo, uint64_t hi, Holds holds) {
  uint64_t stride = 1;
  while (lo <= hi) {
    const uint64_t probe = hi - lo < stride ? hi : lo + stride - 1;
    if (holds(probe)) return FirstHolding(lo, probe, holds);
    lo = probe + 1;
    stride *= 2;
  }
  return hi + 1;
}

// Which stretch of 2^32 a 64-bit value lies in, counted so that the values
// whose low 32 bits read as a signed number without wrapping are stretch 0.
inline int64_t Stretch(int64_t v) {
  return (v >> 32) + ((v & 0xFFFFFFFF) >= 0x80000000 ? 1 : 0);
}

// An axis at one step as the machine sees it, and the stretches of its true
// coordinate, of the difference from the offset and of the pixel product:
// while they stay the same, coordinate and pixel are monotone.
struct AxisView {
  int32_t coordinate = 0;
  int32_t pixel = 0;
  int64_t stretches[3] = {0, 0, 0};

  bool SamePiece(const AxisView& other) const {
    return stretches[0] == other.stretches[0] && stretches[1] == other.stretches[1] &&
           stretches[2] == other.stretches[2];
  }
};

// The pixel product of the step application, ScaleSteps, before it is cut to
// 32 bits: exact in double precision for the same steps.
inline int64_t PixelProduct(int32_t steps, Single scale) {
  constexpr int32_t kExactInDouble = int32_t{1} << 29;
  if (steps > -kExactInDouble && steps < kExactInDouble) {
    const double product = double(steps) * double(scale);
    if (std::fabs(product) < 0x1p51) return RoundSmallDouble(product);
  }
  return RoundEven(Extended(steps) * Extended(scale));
}

// The view of an axis whose true coordinate is reached.
inline AxisView ViewOf(int64_t reached, int32_t offset, Single scale) {
  const int64_t difference = reached - offset;
  const int64_t product = PixelProduct(Low32(difference), scale);
  return {
      Low32(reached), Low32(product), {Stretch(reached), Stretch(difference), Stretch(product)}};
}

// Whether the steps spent went past a checkpoint (a multiple of mask + 1)
// between from and to.
inline bool PassesCheckpoint(uint64_t from, uint64_t to, uint64_t mask) {
  return (from | mask) != (to | mask);
}

// The side of Z = 0, which picks the pen.
inline int Side(int32_t z) {
  return (z > 0) - (z < 0);
}

}  // namespace jumps
