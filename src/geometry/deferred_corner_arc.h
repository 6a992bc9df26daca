// The corner arc at the end of an element whose next element lies beyond
// blocks that move in neither X nor Y: the element ends where the arc
// begins, and the arc is made when the next element begins, at the height
// those blocks leave.
#pragma once

#include <cstdint>

class Machine;

// Traces the corner arc about Center from where the tool stands to Target in
// CircleDir, or, when the next element lies beyond the look-ahead slot,
// keeps it for TraceDeferredCornerArc and leaves Target where the tool
// stands. record: whether the arc is announced with the "Insert " record.
void MakeCornerArc(Machine& m, int32_t zEnd, bool record);

// Traces the arc kept by MakeCornerArc, if there is one, at the tool's height.
void TraceDeferredCornerArc(Machine& m);
