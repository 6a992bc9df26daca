// The link between the listing and the drawing: the moves a program line
// made, and the line whose move passes nearest to a point of the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/tool_path.h"

// The indices of the moves the program line made (its index into the loaded
// lines), in the order they were made.
std::vector<size_t> MovesOfLine(const std::vector<PathMove>& moves, int32_t line);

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
