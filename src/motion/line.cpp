// The line stepper: a three-axis digital differential analyser in 32-bit
// integers, and the step-mode wait that follows every move in STEP mode.
#include "core/machine.h"

int32_t Machine::ChooseLead() {
  LeadX = false;
  LeadY = false;
  LeadZ = false;
  // Ties go to X first, then to Z, and to Y last.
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

StepBits Machine::AxisStep(bool isLead, int32_t& accu, int32_t delta, StepBits dirBit,
                           StepBits bits) {
  if (isLead) return bits | dirBit;
  accu = WrapAdd(accu, delta);
  const int32_t rest = WrapSub(accu, static_cast<int32_t>(StepTotal));
  if (rest < 0) return bits;
  accu = rest;
  return bits | dirBit;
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

void Machine::StepLine(int32_t zEnd) {
  LogLineTo(zEnd);
  AxisPlan(PenPos.X, Target.X, 1, 2, DeltaX, DirBitX);
  AxisPlan(PenPos.Y, Target.Y, 4, 8, DeltaY, DirBitY);
  AxisPlan(PenPos.Z, zEnd, 16, 32, DeltaZ, DirBitZ);

  StepTotal = static_cast<uint32_t>(ChooseLead());
  StepsLeft = static_cast<int32_t>(StepTotal);
  AccuX = AccuY = AccuZ = static_cast<int32_t>(StepTotal / 2);
  if (StepLinesOneByOne || !LineStepsInJumps()) LineStepsOneByOne();

  if (!LivePass) return;
  ShowPenPos();
  LogPenPos();
  RecordMove(MoveKind::kLine);
  if (NoWait) return;
  StepModeWait();
}

void Machine::LineStepsOneByOne() {
  while (!StopRequest) {
    StepsLeft = WrapSub(StepsLeft, 1);
    if (StepsLeft < 0) break;
    StepBits bits = AxisStep(LeadX, AccuX, DeltaX, DirBitX, 0);
    bits = AxisStep(LeadY, AccuY, DeltaY, DirBitY, bits);
    bits = AxisStep(LeadZ, AccuZ, DeltaZ, DirBitZ, bits);
    MakeStep(bits);
    SpendStep();
  }
}

void Machine::StepModeWait() {
  for (bool firstRound = true;; firstRound = false) {
    if (StopRequest) return;
    // Later rounds block until the operator does something, so an idle wait
    // does not spin; while it waits, the log on disk is complete.
    if (firstRound) {
      LetEventsRun();
    } else {
      Log.Flush();
      Controls.WaitMessages();
    }
    if (RunMode || NextPosRequest) {
      NextPosRequest = false;
      return;
    }
  }
}
