// Filling the tool path record: one entry per move of the simulation pass,
// written where the move's "PenPos:" record is written, with what the
// program's origins say of the block it was made for.
#include "record/record_move.h"

// A standard program's Z is stepped at the machine's resolution already;
// Tarnivo's own whole-unit Z is StepsPerUnit steps a unit.
int32_t Machine::ExactHeight(int32_t z) const {
  return Origins.standard ? z : Saturate32(int64_t{z} * StepsPerUnit);
}

PathMove ToolPathSteps::MoveOf(MoveKind kind, const Point3& at) const {
  PathMove move;
  move.Line = m_.MovingBlock().Line;
  move.Kind = kind;
  move.Side = static_cast<int8_t>(m_.Korrektur);
  move.End = at;
  move.ToolRadius = m_.DrillRadius;
  move.ExactZ = m_.ExactHeight(at.Z);
  if (const LineOrigin* origin = m_.Origins.Of(move.Line)) {
    move.Rapid = origin->rapid;
    move.Feed = Single(origin->feed);
  }
  return move;
}

void ToolPathSteps::Add(const PathMove& move) {
  const bool wasFull = m_.Path.Full();
  if (!m_.Path.Add(move, m_.StepsPerUnit) && !wasFull) {
    m_.LogText("Tool path record full: later moves not recorded");
  }
}

void ToolPathSteps::LineEnds(const Point3& at) {
  if (!m_.LivePass) return;
  Add(MoveOf(MoveKind::kLine, at));
}

void ToolPathSteps::ArcEnds(const ArcEnd& end) {
  if (!m_.LivePass) return;
  PathMove move = MoveOf(MoveKind::kArc, end.at);
  const ArcMove& arc = end.move;
  move.Clockwise = arc.dir == 1;
  move.StartMet = end.startFound;
  move.EndMet = end.stopFound;
  move.Radius = arc.radius;
  // The corner constructions put their arc about the programmed corner
  // point, the end of the current block, with the tool radius.
  if (arc.center.X == m_.Data[2].X && arc.center.Y == m_.Data[2].Y &&
      arc.radius == m_.DrillRadius) {
    move.Kind = MoveKind::kCornerArc;
  }
  // Once the traced point has met the tool, the tool repeats its steps at a
  // fixed distance (none, or up to 2 steps along a row or column), so it
  // turns about the centre moved by that distance.
  move.Center = arc.center;
  if (end.startFound) {
    move.Center.X = WrapAdd(arc.center.X, WrapSub(end.at.X, end.traced.X));
    move.Center.Y = WrapAdd(arc.center.Y, WrapSub(end.at.Y, end.traced.Y));
  }
  // An arc of the program that the tool followed ends at its block's
  // programmed height, also where the circle stepper spread the whole-unit
  // steps of a helix too thinly to reach it before the end.
  const LineOrigin* origin = m_.Origins.Of(m_.Data[2].Line);
  if (move.Kind == MoveKind::kArc && end.startFound && origin != nullptr) {
    move.ExactZ = Saturate32(origin->exactZ);
  }
  Add(move);
}
