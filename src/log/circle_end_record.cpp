// The closing group of a circle. It refreshes the position readout, so it
// lives apart from the plain record writers, which need nothing of the view.
#include "core/machine.h"
#include "log/records.h"

void Machine::LogCircleEnd() {
  if (!LivePass) return;
  ShowPenPos();
  if (!StartFound) {
    Log.Write("Start not found!");
    Log.Write(kLineEnd);
    Form1.SetStatusText(Form1.StatusText() + "A-");
  }
  if (!StopFound) {
    Log.Write("Stop not found!");
    Log.Write(kLineEnd);
    Form1.SetStatusText(Form1.StatusText() + "E-");
  }
  Log.Write(PenPosRecord(PenPos));
  Log.EndGroup();
}
