// The parse of one program line into a block record, shared by the block
// window and the look-ahead past blocks that take no part in a compensated
// contour. Reads the machine's current line and units; changes no mode.
#pragma once

class Machine;
struct BlockRec;

// Parses CurrentLine into block, which holds the block parsed before it (in
// relative mode its coordinates are added to): the code, and for numbers
// below 40 the coordinates and the direction of a straight move from before,
// the block the tool comes from. A line of blanks leaves the block as it was,
// consumed.
void ParseCurrentLine(Machine& m, BlockRec& block, const BlockRec& before);

// The direction of the straight move from before to block, for a block
// numbered 0 or 1 after a moving block; other blocks keep their angle. A move
// that changes Z with the direction 0 inherits the direction before: a move
// in Z alone has none of its own. Under correction only a move in Z alone
// does, as a ramp towards +X has a direction the corners must turn by.
void SetDirection(BlockRec& block, const BlockRec& before, bool underCorrection);
