// An arc block's centre, radius and start angle, as its words give them.
#pragma once

#include <cstdint>

#include "base/real.h"

struct ArcParameters {
  // Offset from the arc's start point to its centre, steps.
  Single I = 0;
  Single J = 0;
  // The direction from the centre to the start point.
  Single Angle = 0;
  // An arc by radius: the angle between its chord and the radius at the
  // start point; 0 for an arc by I and J.
  Single Angle2 = 0;
  int32_t Radius = 0;  // steps
};
