// The closing group of a circle. It marks the status text, so it lives apart
// from the plain record writers.
#include "core/machine.h"
#include "log/records.h"

void Machine::LogCircleEnd(bool startFound, bool stopFound) {
  if (!LivePass) return;
  if (!startFound) {
    Log.Write("Start not found!");
    Log.Write(kLineEnd);
    StatusMarks += "A-";
    Controls.SetStatusText(StatusMarks);
  }
  if (!stopFound) {
    Log.Write("Stop not found!");
    Log.Write(kLineEnd);
    StatusMarks += "E-";
    Controls.SetStatusText(StatusMarks);
  }
  Log.Write(PenPosRecord(PenPos));
  Log.EndGroup();
}
