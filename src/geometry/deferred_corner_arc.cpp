// A corner arc made now, or kept until the blocks that move in Z alone
// between two elements have made their moves.
#include "geometry/deferred_corner_arc.h"

#include <cstdint>
#include <cstdlib>

#include "core/machine.h"
#include "drive/offset_move.h"
#include "drive/stepper_moves.h"
#include "program/next_element.h"

namespace {

// An arc between ends a step apart or nearer that turns against the short
// way round: the rounding of its ends put them against the turn, and the
// arc would be a whole circle of the tool radius about the corner point.
// The corner is then the step the next move makes from where the tool
// stands.
bool LongWayRoundAStep(const Point3& pen, const OffsetArcMove& arc) {
  if (std::abs(int64_t{pen.X} - arc.to.X) > 1 || std::abs(int64_t{pen.Y} - arc.to.Y) > 1) {
    return false;
  }
  const int64_t fromX = int64_t{pen.X} - arc.center.X;
  const int64_t fromY = int64_t{pen.Y} - arc.center.Y;
  const int64_t toX = int64_t{arc.to.X} - arc.center.X;
  const int64_t toY = int64_t{arc.to.Y} - arc.center.Y;
  const int64_t turn = fromX * toY - fromY * toX;  // > 0: the short way is counter-clockwise
  return arc.dir == 1 ? turn >= 0 : turn <= 0;
}

}  // namespace

void MakeCornerArc(Machine& m, OffsetMoveSink& moves, const OffsetArcMove& arc, bool record) {
  if (LongWayRoundAStep(moves.Position(), arc)) return;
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
