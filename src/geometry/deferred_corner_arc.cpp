// A corner arc made now, or kept until the blocks that move in Z alone
// between two elements have made their moves.
#include "geometry/deferred_corner_arc.h"

#include "core/machine.h"
#include "geometry/offset_move.h"
#include "interp/next_element.h"
#include "interp/stepper_moves.h"

void MakeCornerArc(Machine& m, OffsetMoveSink& moves, const ArcMove& arc, bool record) {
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
