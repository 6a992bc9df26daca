// Where a run lets the operator in: the step budget's checkpoints, the
// operator's pending events and the step-mode wait after a move.
#include "core/machine.h"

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

void Machine::LetEventsRun() {
  // The log is kept in memory and written in blocks: whenever the operator is
  // shown the run, the file holds everything written so far.
  if (Controls.ShowsRunNow()) Log.Flush();
  Controls.ProcessMessages();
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
