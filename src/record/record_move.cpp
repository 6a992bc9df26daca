// Filling the tool path record: one entry per move of the simulation pass,
// written where the move's "PenPos:" record is written.
#include "core/machine.h"

void Machine::RecordMove(MoveKind kind, Point2 center) {
  if (!LivePass) return;
  PathMove move;
  move.Line = Data[2].Line;
  move.Kind = kind;
  move.Side = static_cast<int8_t>(Korrektur);
  move.End = PenPos;
  move.ToolRadius = DrillRadius;
  if (kind != MoveKind::kLine) {
    move.Clockwise = CircleDir == 1;
    move.StartMet = StartFound;
    move.EndMet = StopFound;
    move.Radius = CircleRadius;
    // The corner constructions put their arc about the programmed corner
    // point, the end of the current block, with the tool radius.
    if (center.X == Data[2].X && center.Y == Data[2].Y && CircleRadius == DrillRadius) {
      move.Kind = MoveKind::kCornerArc;
    }
    // Once the traced point has met the tool, the tool repeats its steps at a
    // fixed distance (none, or up to 2 steps along a row or column), so it
    // turns about the centre moved by that distance. Center is the traced
    // point now.
    move.Center = center;
    if (StartFound) {
      move.Center.X = WrapAdd(center.X, WrapSub(PenPos.X, Center.X));
      move.Center.Y = WrapAdd(center.Y, WrapSub(PenPos.Y, Center.Y));
    }
  }
  const bool wasFull = Path.Full();
  if (!Path.Add(move, StepsPerUnit) && !wasFull) {
    LogText("Tool path record full: later moves not recorded");
  }
}
