// The points where a run lets the operator's events through.
#include "core/machine.h"

void Machine::LetEventsRun() {
  // The log is kept in memory and written in blocks: whenever the operator is
  // shown the run, the file holds everything written so far.
  if (Controls.ShowsRunNow()) Log.Flush();
  Controls.ProcessMessages();
}
