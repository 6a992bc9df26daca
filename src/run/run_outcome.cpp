/*
 * Tells how a run ended, testing the step budget before the path's state.
 */
#include "run/run_outcome.h"

RunEnd RunEndOf(const Machine& machine) {
  if (machine.StepsSpent > machine.StepBudget) return RunEnd::kStepLimit;
  return machine.Path.State() == PathState::kStopped ? RunEnd::kStopped : RunEnd::kCompleted;
}
