// The moves the steppers make, as their callers hand them over.
#pragma once

#include <cstdint>

#include "base/point.h"

// A straight move from where the tool stands.
struct LineMove {
  Point2 target;
  int32_t zEnd = 0;
};

// An arc from where the tool stands: its centre, radius (steps), direction
// (1 clockwise, 0 counter-clockwise), end point and height at the end, and
// the estimate of its steps that spreads a helix's Z steps along it.
struct ArcMove {
  Point2 center;
  int32_t radius = 0;
  int32_t dir = 0;
  Point2 target;
  int32_t zEnd = 0;
  uint32_t stepTotal = 0;
};

// How an arc ended: where the tool stands, where the traced point stands, and
// whether the traced point met the tool (the start) and then the end point.
struct ArcEnd {
  const ArcMove& move;
  Point3 at;
  Point2 traced;
  bool startFound = false;
  bool stopFound = false;
};
