// The moves the compensation constructions make, as values, and the sink
// they hand them to. The run's sink applies each through the steppers
// (drive/stepper_moves.h) the moment it is handed over, so whatever a move
// does (STOP, the step limit, a coordinate that wraps) is seen by the next
// decision of the construction, through Position().
#pragma once

#include <cstdint>
#include <optional>

#include "base/point.h"

// A straight move of the tool to `to` at height z.
struct OffsetLineMove {
  Point2 to;
  int32_t z = 0;  // whole program units
};

// An arc about center from where the tool stands to `to`, at height z.
struct OffsetArcMove {
  Point2 center;
  int32_t radius = 0;  // steps
  int32_t dir = 0;     // 1 clockwise, 0 counter-clockwise
  Point2 to;
  int32_t z = 0;
  // The steps a helix spreads its Z steps over (Machine::ArcSteps()); none:
  // the count the move before left.
  std::optional<uint32_t> stepTotal;
};

class OffsetMoveSink {
 public:
  virtual ~OffsetMoveSink() = default;
  virtual void Line(const OffsetLineMove& move) = 0;
  virtual void Arc(const OffsetArcMove& move) = 0;
  // Where the tool stands: the end of the last move, unless STOP, the step
  // limit or a coordinate that wrapped left it elsewhere.
  virtual Point3 Position() const = 0;
  // Where the last move was aimed, whether or not the tool got there.
  virtual Point2 Aim() const = 0;
};
