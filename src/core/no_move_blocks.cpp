/*
 * Count keeps rising after First has taken its five lines.
 */
#include "core/no_move_blocks.h"

void NoMoveBlocks::Add(int32_t line, std::string_view text) {
  ++Count;
  if (First.size() < kShown) First.push_back({line, std::string(text)});
}

void NoMoveBlocks::Clear() {
  Count = 0;
  First.clear();
}
