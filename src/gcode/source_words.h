// What an export needs of the block a move came from, kept in the origin of
// the Tarnivo line it becomes. Never touches Machine.
#pragma once

#include <vector>

#include "core/program_origins.h"
#include "gcode/canonical.h"

// The axes the block names, their decimals, the frame and the exact end
// (for G53 the named axes in machine coordinates) and an XY arc's centre;
// a block written as the source gives it, at Tarnivo line index.
void TakeSourceWords(const CanonMove& move, int32_t index, LineOrigin& origin,
                     std::vector<WrittenBlock>& written);

// The words of the second and later straight pieces of a move: made by the
// block written with the first.
SourceWords LaterPiece(const SourceWords& words);

// "M2", "M30", or "" for a program that ends at the end of its text.
const char* ProgramEndCode(ProgramEnd end);
