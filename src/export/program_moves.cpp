#include "export/program_moves.h"

#include <vector>

#include "export/coordinate_text.h"

namespace {

// The straight move after an arc that takes the tool on to the arc's end.
bool ClosesArc(const PathMove& arc, const PathMove& line) {
  return arc.Kind != MoveKind::kLine && line.Kind == MoveKind::kLine && !line.Rest &&
         line.Line == arc.Line;
}

constexpr int kMillimetreDecimals = 3;
constexpr int kInchDecimals = 4;

}  // namespace

LengthUnit SourceUnit(const ProgramOrigins& origins, int32_t line, LengthUnit otherwise) {
  const LineOrigin* origin = origins.Of(line);
  if (origin == nullptr) return otherwise;
  return origin->inch ? LengthUnit::kInch : LengthUnit::kMillimetre;
}

LengthUnit ProgramUnit(const ToolPath& path, const ProgramOrigins& origins) {
  const LengthUnit steps = StepUnit(path.StepsPerUnit());
  if (!origins.standard) return steps;
  for (const PathMove& move : path.Moves()) {
    if (origins.Of(move.Line) != nullptr) return SourceUnit(origins, move.Line, steps);
  }
  return steps;
}

StepScale ExportScale(const ToolPath& path, bool standard, LengthUnit unit) {
  const int32_t stepsPerUnit = path.StepsPerUnit() > 0 ? path.StepsPerUnit() : 1;
  const int decimals = !standard                         ? DecimalsFor(stepsPerUnit)
                       : unit == LengthUnit::kMillimetre ? kMillimetreDecimals
                                                         : kInchDecimals;
  return ScaleFor(stepsPerUnit, unit, decimals);
}

void ForEachProgramMove(const ToolPath& path, bool standard,
                        const std::function<void(const ProgramMove&)>& each) {
  const std::vector<PathMove>& moves = path.Moves();
  Point3 at{0, 0, 0};
  bool started = false;
  for (size_t i = 0; i < moves.size(); ++i) {
    const PathMove& move = moves[i];
    if (!started) {
      at = {move.Start.X, move.Start.Y, Saturate32(int64_t{move.Start.Z} * path.StepsPerUnit())};
      if (standard) at = {0, 0, 0};
      started = true;
    }
    if (standard && move.Rest) break;
    const bool closed = standard && i + 1 < moves.size() && ClosesArc(move, moves[i + 1]);
    // A standard program's straight moves are written even where they ended
    // on the step they started from, one block for each of the source's; an
    // arc too large for the circle stepper, which went straight to its end
    // instead, is written as the arc.
    const bool untraced = closed && move.Kind != MoveKind::kLine && !move.StartMet;
    if (!MakesMotion(move) && !untraced && !(standard && move.Kind == MoveKind::kLine)) continue;
    ProgramMove out;
    out.line = move.Line;
    out.start = at;
    out.end = {move.End.X, move.End.Y, move.ExactZ};
    out.feed = move.Feed;
    out.rest = move.Rest;
    out.side = move.Side;
    out.kind = move.Rapid ? ProgramMove::Kind::kRapid : ProgramMove::Kind::kFeed;
    // An arc of no radius (R 0 or less, or a centre on its start or end) is
    // no arc to a controller; its few steps end where a straight move does.
    const Point2 start{move.Start.X, move.Start.Y}, end{move.End.X, move.End.Y};
    const bool arc = move.Kind != MoveKind::kLine && move.Radius > 0 && !(move.Center == start) &&
                     !(move.Center == end);
    if (arc) {
      out.kind = ProgramMove::Kind::kArc;
      out.center = move.Center;
      out.clockwise = move.Clockwise;
      // A standard program's arc ends where its source ends it, which is
      // where the closing line takes the tool, however the circle stepper
      // met it.
      if (closed) {
        // The arc's own height where the tool followed it; the closing
        // line's where it went straight.
        out.end = {moves[i + 1].End.X, moves[i + 1].End.Y,
                   untraced ? moves[i + 1].ExactZ : move.ExactZ};
        ++i;
      }
      // An arc whose end the traced point missed went once round the whole
      // circle first: a whole circle back to its start, then the arc. A
      // standard program's source makes no such turn; Tarnivo's own program
      // is written as the tool went, its whole-unit heights changing along
      // the arc.
      if (ExtraTurn(move) && !standard) {
        ProgramMove circle = out;
        circle.end = out.start;
        each(circle);
        out.start = circle.end;
      }
    }
    each(out);
    at = out.end;
  }
}
