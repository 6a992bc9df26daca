// A corner arc made now, or kept until the blocks that move in Z alone
// between two elements have made their moves.
#include "geometry/deferred_corner_arc.h"

#include "core/machine.h"
#include "drive/offset_move.h"
#include "drive/stepper_moves.h"
#include "program/next_element.h"

void MakeCornerArc(Machine& m, OffsetMoveSink& moves, const OffsetArcMove& arc, bool record) {
  if (!AheadBeyondWindow(m)) {
    if (record) m.LogInsert();
    moves.Arc(arc);
    return;
  }
  m.PendingArc = {true, arc.center, arc.to, arc.dir};
}

void TraceDeferredCornerArc(Machine& m) {
  DeferredCornerArc& arc = m.PendingArc;
  if (!arc.Pending) return;
  arc.Pending = false;
  StepperMoves steppers(m);
  OffsetMoveSink& moves = MovesOf(m, steppers);
  m.LogInsert();
  moves.Arc({arc.Center, m.DrillRadius, arc.Dir, arc.End, moves.Position().Z, std::nullopt});
}
