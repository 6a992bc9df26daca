// The link between the listing and the drawing: the moves a program line
// made, and the line whose move passes nearest to a point of the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/tool_path.h"

// The indices of the moves that the program lines of a listing row made, in
// the order they were made; rowOf gives the row of a program line (its index
// into the loaded lines).
std::vector<size_t> MovesOfRow(const std::vector<PathMove>& moves, int row,
                               const std::function<int(int32_t line)>& rowOf);

// The program line of the move that passes nearest to (x, y), in steps, when
// it passes within reach steps; arcs count along the arc they traced.
std::optional<int32_t> LineNearest(const std::vector<PathMove>& moves, double x, double y,
                                   double reach);

// The points of an arc, about one every step of angle, for drawing it; a line
// gives its two ends.
struct PathPoint {
  double x;
  double y;
};
std::vector<PathPoint> MovePoints(const PathMove& move, int segments);
