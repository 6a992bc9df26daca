// A corner arc made now, or kept until the blocks that move in Z alone
// between two elements have made their moves.
#include "geometry/deferred_corner_arc.h"

#include "core/machine.h"
#include "program/next_element.h"

void MakeCornerArc(Machine& m, int32_t zEnd, bool record) {
  if (!AheadBeyondWindow(m)) {
    if (record) m.LogInsert();
    m.StepCircle(zEnd);
    return;
  }
  m.PendingArc = {true, m.Center, m.Target, m.CircleDir};
  m.Target = {m.PenPos.X, m.PenPos.Y};
}

void TraceDeferredCornerArc(Machine& m) {
  DeferredCornerArc& arc = m.PendingArc;
  if (!arc.Pending) return;
  arc.Pending = false;
  m.Center = arc.Center;
  m.CircleRadius = m.DrillRadius;
  m.CircleDir = arc.Dir;
  m.Target = arc.End;
  m.LogInsert();
  m.StepCircle(m.PenPos.Z);
}
