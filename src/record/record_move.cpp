// Filling the tool path record: one entry per move of the simulation pass,
// written where the move's "PenPos:" record is written, with what the
// program's origins say of the block it was made for.
#include "core/machine.h"

namespace {

// Z rounded away from 0 to whole units, as the standard reader rounds it.
int64_t WholeUnits(int64_t steps, int32_t stepsPerUnit) {
  const int64_t whole = steps / stepsPerUnit;
  if (steps % stepsPerUnit == 0) return whole;
  return steps > 0 ? whole + 1 : whole - 1;
}

}  // namespace

// Every construction of a block steps to the Z of that block (or, closing a
// contour, of the block before it), so the first move of a block carries its
// whole change of height.
int32_t Machine::ExactHeight(int32_t z) const {
  for (const BlockRec* block : {&Data[2], &Data[1]}) {
    const LineOrigin* origin = Origins.Of(block->Line);
    if (origin != nullptr && block->Z == z && WholeUnits(origin->exactZ, StepsPerUnit) == z) {
      return Saturate32(origin->exactZ);
    }
  }
  return Saturate32(int64_t{z} * StepsPerUnit);
}

void Machine::RecordMove(MoveKind kind, Point2 center) {
  if (!LivePass) return;
  PathMove move;
  move.Line = Data[2].Line;
  move.Kind = kind;
  move.Side = static_cast<int8_t>(Korrektur);
  move.End = PenPos;
  move.ToolRadius = DrillRadius;
  move.ExactZ = ExactHeight(PenPos.Z);
  if (const LineOrigin* origin = Origins.Of(Data[2].Line)) {
    move.Rapid = origin->rapid;
    move.Feed = Single(origin->feed);
  }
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
