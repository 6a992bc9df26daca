// The bounded cost of a run: the step budget, and the operator's events during
// the passes that draw without the readout.
#include "core/machine.h"
#include "log/records.h"

void Machine::StepCheckpoint() {
  if (StepsSpent > StepBudget) {
    // The budget ends the run as STOP does: the step that went over it is the
    // last one made. The record is written once, in whichever pass made it.
    if (StepsSpent == StepBudget + 1) {
      StopRequest = true;
      Log.Write("Step limit reached: run stopped");
      Log.Write(kLineEnd);
      Log.EndGroup();
    }
    return;
  }
  // The readout lets the operator's events run only when the tool moves; the
  // search for an arc's start and every step of the preview do not move it
  // on the screen, so every 2^20 steps (about 10 ms) they run here, and STOP
  // ends the pass.
  LetEventsRun();
}
