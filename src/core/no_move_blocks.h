// The blocks a run passed over without a move (G00, G04, other letters,
// unhandled M numbers, lower-case or N-numbered lines): how many, and the
// first few with their program lines, so the operator can be told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct NoMoveLine {
  int32_t Line = 0;  // program line index, 0-based
  std::string Text;
  bool operator==(const NoMoveLine&) const = default;
};

struct NoMoveBlocks {
  static constexpr size_t kShown = 5;
  uint64_t Count = 0;
  std::vector<NoMoveLine> First;  // at most kShown

  void Add(int32_t line, std::string_view text);
  void Clear();
};
