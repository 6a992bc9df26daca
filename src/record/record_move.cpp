// Filling the tool path record: one entry per move of the simulation pass,
// written where the move's "PenPos:" record is written, with what the
// program's origins say of the block it was made for.
#include <cstdlib>

#include "core/machine.h"

// Every construction of a block steps to the Z of that block (or, closing a
// contour, of the block before it), so the first move of a block carries its
// whole change of height. The programmed Z lies within a unit of the whole
// one (a reader may round the programmed value and its steps apart).
int32_t Machine::ExactHeight(int32_t z) const {
  for (const BlockRec* block : {&Data[2], &Data[1]}) {
    const LineOrigin* origin = Origins.Of(block->Line);
    if (origin != nullptr && block->Z == z &&
        std::abs(origin->exactZ - int64_t{z} * StepsPerUnit) <= StepsPerUnit) {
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
    // An arc of the program that the tool followed ends at its block's
    // programmed height, also where the circle stepper spread the whole-unit
    // steps of a helix too thinly to reach it before the end.
    const LineOrigin* origin = Origins.Of(Data[2].Line);
    if (move.Kind == MoveKind::kArc && StartFound && origin != nullptr) {
      move.ExactZ = Saturate32(origin->exactZ);
    }
  }
  const bool wasFull = Path.Full();
  if (!Path.Add(move, StepsPerUnit) && !wasFull) {
    LogText("Tool path record full: later moves not recorded");
  }
}
