// The line stepper's move: the plan of each axis, the lead, the steps and the
// records around them.
#include "motion/line_stepper.h"

int32_t LineStepper::ChooseLead() {
  LeadX = false;
  LeadY = false;
  LeadZ = false;
  if (DeltaY > DeltaX) {
    if (DeltaY > DeltaZ) {
      LeadY = true;
      return DeltaY;
    }
    LeadZ = true;
    return DeltaZ;
  }
  if (DeltaZ > DeltaX) {
    LeadZ = true;
    return DeltaZ;
  }
  LeadX = true;
  return DeltaX;
}

namespace {

// Distance and direction flag of one axis: the plus flag when the end lies
// above the start, otherwise the minus flag (also for a distance of 0).
void AxisPlan(int32_t from, int32_t to, StepBits plus, StepBits minus, int32_t& delta,
              StepBits& dirBit) {
  delta = WrapSub(from, to);
  dirBit = minus;
  if (delta < 0) {
    dirBit = plus;
    delta = WrapSub(to, from);
  }
}

}  // namespace

void LineStepper::Step(const LineMove& move, StepRun& run) {
  StepWithoutWait(move, run);
  if (run.livePass && !run.noWait) run.control.StepModeWait();
}

void LineStepper::StepWithoutWait(const LineMove& move, StepRun& run) {
  run.log.LineBegins(run.pen, move);
  run.record.LineBegins(run.pen, move);
  AxisPlan(run.pen.X, move.target.X, 1, 2, DeltaX, DirBitX);
  AxisPlan(run.pen.Y, move.target.Y, 4, 8, DeltaY, DirBitY);
  AxisPlan(run.pen.Z, move.zEnd, 16, 32, DeltaZ, DirBitZ);

  StepTotal = static_cast<uint32_t>(ChooseLead());
  StepsLeft = static_cast<int32_t>(StepTotal);
  AccuX = AccuY = AccuZ = static_cast<int32_t>(StepTotal / 2);
  if (run.linesOneByOne || !StepsInJumps(run)) StepsOneByOne(run);

  if (!run.livePass) return;
  run.picture.MoveEnds();
  run.log.LineEnds(run.pen);
  run.record.LineEnds(run.pen);
}

void LineStepper::StepsOneByOne(StepRun& run) {
  while (!run.stopRequest) {
    StepsLeft = WrapSub(StepsLeft, 1);
    if (StepsLeft < 0) break;
    StepBits bits = AxisStep(LeadX, AccuX, DeltaX, DirBitX, 0, StepTotal);
    bits = AxisStep(LeadY, AccuY, DeltaY, DirBitY, bits, StepTotal);
    bits = AxisStep(LeadZ, AccuZ, DeltaZ, DirBitZ, bits, StepTotal);
    run.MakeStep(bits);
    run.SpendStep();
  }
}
