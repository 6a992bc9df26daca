// The machine's moves through the steppers: each move is stepped with the
// machine's tool, run state and view, and reported to its picture, trace log,
// tool path record and operator.
#include "drive/machine_run.h"
#include "drive/offset_move.h"
#include "motion/circle_stepper.h"
#include "motion/line_stepper.h"

void Machine::StepLine(LineStepper& stepper, const LineMove& move) {
  MachineRun machineRun(*this);
  stepper.Step(move, machineRun.run);
  // A corner arc that follows spreads its Z steps by this line's length.
  arcSteps_ = stepper.StepTotal;
}

void Machine::StepCircle(CircleStepper& stepper, LineStepper& closing, const ArcMove& move) {
  MachineRun machineRun(*this);
  if (stepper.Step(move, machineRun.run, closing)) arcSteps_ = closing.StepTotal;
}

void Machine::StepLine(const OffsetLineMove& move) {
  aim_ = move.to;
  LineStepper stepper;
  StepLine(stepper, {move.to, move.z});
}

void Machine::StepCircle(const OffsetArcMove& move) {
  aim_ = move.to;
  if (move.stepTotal) arcSteps_ = *move.stepTotal;
  CircleStepper stepper;
  LineStepper closing;
  StepCircle(stepper, closing, {move.center, move.radius, move.dir, move.to, move.z, arcSteps_});
}
