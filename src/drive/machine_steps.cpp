// The machine's moves through the steppers: each move is stepped with the
// machine's tool, run state and view, and reported to its picture, trace log,
// tool path record and operator.
#include "drive/machine_run.h"
#include "motion/circle_stepper.h"
#include "motion/line_stepper.h"

void Machine::StepLine(LineStepper& stepper, const LineMove& move) {
  MachineRun machineRun(*this);
  stepper.Step(move, machineRun.run);
  // A corner arc that follows spreads its Z steps by this line's length.
  ArcSteps = stepper.StepTotal;
}

void Machine::StepCircle(CircleStepper& stepper, LineStepper& closing, const ArcMove& move) {
  MachineRun machineRun(*this);
  if (stepper.Step(move, machineRun.run, closing)) ArcSteps = closing.StepTotal;
}

void Machine::StepLine(int32_t zEnd) {
  LineStepper stepper;
  StepLine(stepper, {Target, zEnd});
}

void Machine::StepCircle(int32_t zEnd) {
  CircleStepper stepper;
  LineStepper closing;
  StepCircle(stepper, closing, {Center, CircleRadius, CircleDir, Target, zEnd, ArcSteps});
}
