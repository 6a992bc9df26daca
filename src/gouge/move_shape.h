// The shapes the gouge check measures: a programmed element as the program
// gives it, and the part of a recorded move that the tool made at cutting
// depth.
#pragma once

#include "core/programmed_contour.h"
#include "core/tool_path.h"
#include "gouge/shape.h"

Shape ElementShape(const ProgrammedElement& element);

// The part of the move made at cutting depth, Z at or below 0 (the top of the
// part), as the line stepper took it (the step position where the tool first
// went down to it and the last one before it came up again) or, for an arc
// that changes height, the whole arc when either end lies at that depth.
// False when the move made none of it there, or did not move along its
// circle.
bool DepthPiece(const PathMove& move, Shape& piece);
