// What a stepper works on besides its own registers: the tool's position, the
// run's stop and step count kept by the machine that runs it, the view as
// data and the sinks it reports to.
#pragma once

#include <cstdint>

#include "base/point.h"
#include "core/step_bits.h"
#include "motion/step_sink.h"

struct StepRun {
  Point3& pen;
  // STOP, or the step budget spent: the steppers end at the next step.
  const bool& stopRequest;
  // The step limit: every line step and every step of a circle's traced
  // point counts.
  uint64_t& stepsSpent;
  uint64_t stepBudget;
  // Visits of the steppers in jumps since they last let the operator's
  // events run, across moves.
  uint32_t& jumpVisits;
  PixelGrid grid;
  int32_t stepsPerUnit;
  // The simulation pass: the readout follows the tool and the move ends
  // with the step-mode wait, which noWait leaves out for lines.
  bool livePass;
  bool noWait;
  // Every move one by one: the reference runs of the tests.
  bool linesOneByOne;
  bool circlesOneByOne;
  StepPicture& picture;
  MoveRecords& log;
  MoveRecords& record;
  StepControl& control;

  static constexpr uint64_t kCheckpointMask = (uint64_t{1} << 20) - 1;
  // The jump steppers let the operator's events run every so many visits,
  // about a millisecond of work.
  static constexpr uint32_t kVisitsBetweenEvents = 4096;

  // Counts one step against the budget; every 2^20 steps, and when the
  // budget is spent, the checkpoint runs.
  void SpendStep() {
    if ((++stepsSpent & kCheckpointMask) == 0 || stepsSpent > stepBudget) control.Checkpoint();
  }

  // The step application: every unit step of the tool made one at a time
  // moves it and is drawn.
  void MakeStep(StepBits bits);
};
