// The line stepper: a three-axis digital differential analyser in 32-bit
// integers, one iteration after the other or in jumps over the steps that
// change nothing the picture, the readout or the budget show.
#pragma once

#include <cstdint>

#include "core/step_bits.h"
#include "motion/moves.h"
#include "motion/step_run.h"

class LineStepper {
 public:
  // The line to move.target and move.zEnd from where the tool stands, with its
  // records, ending with the step-mode wait.
  void Step(const LineMove& move, StepRun& run);
  // The same without the wait: the line that closes an arc.
  void StepWithoutWait(const LineMove& move, StepRun& run);

  // Picks the lead axis, the one with the longest distance; ties go to X
  // first, then to Z, and to Y last. Returns its distance.
  int32_t ChooseLead();

  // The registers, as the last move left them.
  int32_t AccuX = 0;
  int32_t AccuY = 0;
  int32_t AccuZ = 0;
  // Iterations still to make; -1 once the move is complete.
  int32_t StepsLeft = 0;
  int32_t DeltaX = 0;
  int32_t DeltaY = 0;
  int32_t DeltaZ = 0;
  uint32_t StepTotal = 0;
  StepBits DirBitX = 0;
  StepBits DirBitY = 0;
  StepBits DirBitZ = 0;
  bool LeadX = false;
  bool LeadY = false;
  bool LeadZ = false;

 private:
  // The steps, one iteration of the analyser after the other: the reference
  // that the jumps are checked against, and the stepper of short lines and of
  // lines whose coordinates wrap.
  void StepsOneByOne(StepRun& run);
  // The same steps, visiting only those that change the picture
  // (motion/line_jumps.cpp); false, with nothing done, for the lines it
  // leaves to StepsOneByOne.
  bool StepsInJumps(StepRun& run);
};

// One axis's share of an analyser iteration: the lead axis steps every time,
// another when its accumulator passes total.
inline StepBits AxisStep(bool isLead, int32_t& accu, int32_t delta, StepBits dirBit, StepBits bits,
                         uint32_t total) {
  if (isLead) return bits | dirBit;
  accu = WrapAdd(accu, delta);
  const int32_t rest = WrapSub(accu, static_cast<int32_t>(total));
  if (rest < 0) return bits;
  accu = rest;
  return bits | dirBit;
}
