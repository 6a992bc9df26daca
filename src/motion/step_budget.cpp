// The bounded cost of a run: the step budget, and the operator's events during
// the passes that draw without the readout.
#include "app/machine.h"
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
  // The simulation pass lets the operator's events run at every readout
  // change; the preview's arcs and approach line never refresh the readout, so
  // they look at pending events here, about every 10 ms, and STOP ends them.
  if (!LivePass) Form1.ProcessMessages();
}
