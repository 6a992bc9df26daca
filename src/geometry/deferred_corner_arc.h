// The corner arc at the end of an element whose next element lies beyond
// blocks that move in neither X nor Y: the element ends where the arc
// begins, and the arc is made when the next element begins, at the height
// those blocks leave.
#pragma once

class Machine;
class OffsetMoveSink;
struct OffsetArcMove;

// Hands the corner arc to moves, or, when the next element lies beyond the
// look-ahead slot, keeps it for TraceDeferredCornerArc (which makes it with
// the tool radius in force then). record: whether the arc is announced with
// the "Insert " record.
void MakeCornerArc(Machine& m, OffsetMoveSink& moves, const OffsetArcMove& arc, bool record);

// Makes the arc kept by MakeCornerArc, if there is one, at the tool's height.
void TraceDeferredCornerArc(Machine& m);
