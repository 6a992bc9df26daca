// The shapes the gouge check measures: a programmed element as the program
// gives it, and the part of a recorded move that the tool made at cutting
// depth.
#pragma once

#include "core/programmed_contour.h"
#include "core/tool_path.h"
#include "gouge/shape.h"

Shape ElementShape(const ProgrammedElement& element);

// The part of the move made below Z 0, as the line stepper took it (the step
// position where the tool first went below and the last one before it came
// up again) or, for an arc that changes height, the whole arc when either
// end lies below 0. False when the move made none of it below 0, or did not
// move along its circle.
bool DepthPiece(const PathMove& move, Shape& piece);
