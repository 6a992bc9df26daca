// The centre of an arc given by its radius word R and its chord.
#pragma once

#include <cstdint>

#include "base/real.h"

struct ArcByRadius {
  // Offset from the arc's start point to its centre, steps.
  Single I = 0;
  Single J = 0;
  // The chord's direction and the angle between the chord and the radius at
  // the start point.
  Single ChordAngle = 0;
  Single Beta = 0;
  // The radius the arc is traced with, never negative.
  int32_t Radius = 0;
  // The chord was longer than 2|R|: the half circle over the chord is taken.
  bool TooShort = false;
};

// An R of r steps from the start point to the point (dx, dy) away from it:
// with r > 0 the centre lies left of the chord, with r < 0 right of it, the
// arc's direction aside; the arc is traced on the circle of radius |r|.
ArcByRadius ArcFromRadius(int32_t r, int32_t dx, int32_t dy);
