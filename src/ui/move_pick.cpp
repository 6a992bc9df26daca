/*
 * Links listing rows and the drawing through the recorded moves. Sweep gives an arc's signed
 * angle, which Distance uses to tell whether a point lies beside the traced part and MovePoints
 * uses to spread points along it. Both treat an arc without StartMet as the straight line between
 * its ends.
 */
#include "ui/move_pick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The signed angle an arc turns through, from its start to its end.
double Sweep(const PathMove& move) {
  const double cx = move.Center.X, cy = move.Center.Y;
  double sweep = std::atan2(move.End.Y - cy, move.End.X - cx) -
                 std::atan2(move.Start.Y - cy, move.Start.X - cx);
  // The difference of two angles can point the wrong way round: counter-clockwise from 170 to -170
  // degrees gives -340, and one turn more makes it 20.
  if (move.Clockwise) {
    while (sweep > 0) sweep -= kTurn;
  } else {
    while (sweep < 0) sweep += kTurn;
  }
  // Equal start and end angles mean a full circle, not an empty arc.
  if (sweep == 0 || ExtraTurn(move)) sweep += move.Clockwise ? -kTurn : kTurn;
  return sweep;
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point between the ends; a segment of no length is measured as a
  // point.
  const double t =
      length2 == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

double Distance(const PathMove& move, double x, double y) {
  const double ends = std::min(std::hypot(x - move.Start.X, y - move.Start.Y),
                               std::hypot(x - move.End.X, y - move.End.Y));
  if (move.Kind == MoveKind::kLine || !move.StartMet) {
    return SegmentDistance(x, y, move.Start.X, move.Start.Y, move.End.X, move.End.Y);
  }
  const double cx = move.Center.X, cy = move.Center.Y;
  const double sweep = Sweep(move);
  const double start = std::atan2(move.Start.Y - cy, move.Start.X - cx);
  // How far round from the start the point lies, in the arc's direction.
  double along = std::atan2(y - cy, x - cx) - start;
  if (sweep < 0) along = -along;
  // The result lies from 0 up to one turn: -90 degrees becomes 270.
  along = std::fmod(std::fmod(along, kTurn) + kTurn, kTurn);
  // Beyond the traced part the circle does not count, only the nearer end.
  if (along > std::abs(sweep)) return ends;
  const double radius = std::hypot(move.Start.X - cx, move.Start.Y - cy);
  return std::min(ends, std::abs(std::hypot(x - cx, y - cy) - radius));
}

}  // namespace

std::vector<size_t> MovesOfRow(const std::vector<PathMove>& moves, int row,
                               const std::function<int(int32_t line)>& rowOf) {
  std::vector<size_t> found;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (rowOf(moves[i].Line) == row) found.push_back(i);
  }
  return found;
}

std::optional<int32_t> LineNearest(const std::vector<PathMove>& moves, double x, double y,
                                   double reach) {
  std::optional<int32_t> nearest;
  double best = reach;
  for (const PathMove& move : moves) {
    if (!MakesMotion(move)) continue;
    const double distance = Distance(move, x, y);
    // A move exactly at reach still counts, and of equally near moves the last one wins.
    if (distance <= best) {
      best = distance;
      nearest = move.Line;
    }
  }
  return nearest;
}

std::vector<PathPoint> MovePoints(const PathMove& move, int segments) {
  std::vector<PathPoint> points{{double(move.Start.X), double(move.Start.Y)}};
  if (move.Kind != MoveKind::kLine && move.StartMet) {
    const double cx = move.Center.X, cy = move.Center.Y;
    const double start = std::atan2(move.Start.Y - cy, move.Start.X - cx);
    const double sweep = Sweep(move);
    const double radius = std::hypot(move.Start.X - cx, move.Start.Y - cy);
    // Only the inner points are computed; the ends come from the move itself, free of rounding.
    for (int i = 1; i < segments; ++i) {
      const double angle = start + sweep * i / segments;
      points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
  }
  points.push_back({double(move.End.X), double(move.End.Y)});
  return points;
}
