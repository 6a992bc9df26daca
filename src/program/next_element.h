// The element a compensated element turns towards. A block that moves in
// neither X nor Y (a move in Z alone, a block passed over, a dwell, a blank
// line) takes no part in the compensated contour: the end of an element is
// built with the next block that moves in X or Y, or with the block that ends
// the contour, however many such blocks stand between them. Reads ahead in
// the program text without moving the block window and without writing to
// the trace log.
#pragma once

class Machine;
struct BlockRec;

// Whether block, following before, takes no part in the contour: it neither
// moves in X or Y nor ends the contour (a number of 40 or more, whatever the
// letter; M02; M30).
bool TakesNoPartInContour(const BlockRec& block, const BlockRec& before);

// Sets Machine::Ahead: Data[3], or under correction, when Data[3] takes no
// part in the contour, the first block after it that does.
void FindAhead(Machine& m);

// Whether Machine::Ahead lies beyond the look-ahead slot.
bool AheadBeyondWindow(const Machine& m);

// Under correction, the block in Data[2], which the run passed over, stands
// where the block before it stood, in its direction, and the block after it
// takes its direction from there.
void CarryPositionOver(Machine& m);
