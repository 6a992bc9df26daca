// The circle stepper: a traced point runs twice around the whole circle in
// eight quarter passes of Bresenham's midpoint arithmetic; the tool stands
// still until the traced point meets it, then copies its steps until the
// traced point meets the end point. A line closes the arc when the tool did
// not reach the end point.
#pragma once

#include <array>
#include <cstdint>

#include "core/step_bits.h"
#include "motion/line_stepper.h"
#include "motion/moves.h"
#include "motion/step_run.h"

class QuarterPath;

class CircleStepper {
 public:
  // The Y flags of a pass that runs forward and backward, by direction.
  static constexpr std::array<StepBits, 2> DirTable{4, 8};

  // The arc with its records, the closing line (stepped by closing) and the
  // step-mode wait; true when a line closed it.
  bool Step(const ArcMove& move, StepRun& run, LineStepper& closing);

  // The per-step quarter passes: QuadrantA's first octant is led by Y,
  // QuadrantB's by X. Each begins where the traced point stands.
  void QuadrantA(const ArcMove& move, StepRun& run, StepBits xFlag, StepBits yFlag);
  void QuadrantB(const ArcMove& move, StepRun& run, StepBits xFlag, StepBits yFlag);

  // The registers, as the last arc left them.
  int32_t AccuX = 0;
  int32_t AccuY = 0;
  // The helix's Z accumulator, distance and flag, against StepTotal, and the
  // Z steps still to make: Z never passes the arc's end height, however far
  // the traced point runs beyond the estimate.
  int32_t AccuZ = 0;
  int32_t DeltaZ = 0;
  uint32_t ZStepsLeft = 0;
  StepBits DirBitZ = 0;
  uint32_t StepTotal = 0;
  // The midpoint arithmetic's decision value.
  int32_t Decision = 0;
  // The steps the tool copied, counted up to 4: the end test waits for them.
  int32_t CircSteps = 0;
  bool StartFound = false;
  bool StopFound = false;
  // The traced point: it starts on the circle at the centre's right.
  Point2 Traced;

 private:
  void NextErrA();
  void NextErrB();
  bool CircleStep(const ArcMove& move, StepRun& run, StepBits bits);
  // A quarter pass with the same steps as QuadrantA or QuadrantB, visiting
  // only those that change the picture, the log or the end tests
  // (motion/circle_jumps.cpp). Not for a pass that STOP has already ended.
  void QuarterInJumps(const ArcMove& move, StepRun& run, const QuarterPath& path, StepBits xFlag,
                      StepBits yFlag);
};
