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
    StatusMarks += "A-";
    Controls.SetStatusText(StatusMarks);
  }
  if (!StopFound) {
    Log.Write("Stop not found!");
    Log.Write(kLineEnd);
    StatusMarks += "E-";
    Controls.SetStatusText(StatusMarks);
  }
  Log.Write(PenPosRecord(PenPos));
  Log.EndGroup();
}
