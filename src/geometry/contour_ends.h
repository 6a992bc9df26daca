// The two ends of a compensated contour: the approach from where the tool
// stands to the offset of the first element, and the last line before
// correction is switched off.
#pragma once

#include "base/point.h"

class Machine;
class OffsetMoveSink;

// The approach (corner kind 1): Data[1] is the entry move, which ends at the
// contour's start; Data[2] is the first element. Hands the approach to moves
// and marks Data[1] done; remembers the contour's start in Machine::Contour.
void ApproachCompensatedPath(Machine& m, OffsetMoveSink& moves);

// The end of the line in Data[2] whose look-ahead switches correction off:
// its own offset end point, or, where it closes the contour at an inside
// corner, the miter point against the contour's first element; where the
// tool stands, at pen, when the line has no length.
Point2 EndBeforeCompensationOff(Machine& m, Point3 pen);
