// What a block is to the passes that read the program: one table, a row a
// code, and the rules on block numbers that hold whatever the code. Every
// pass (the run driver, the block window, the look-ahead, the extents, the
// preview, the contour read before the run) decides by the kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/block_rec.h"

enum class BlockKind : uint8_t {
  kLine,                 // G01, a straight move
  kArcClockwise,         // G02
  kArcCounterClockwise,  // G03
  kCompensationOff,      // G40
  kCompensationLeft,     // G41
  kCompensationRight,    // G42
  kUnitsInch,            // G70
  kUnitsMetric,          // G71
  kAbsolute,             // G90
  kRelative,             // G91
  kEnd,                  // M02, M30: the end of the program
  // A G code that no row names (G00, G04, ...): it makes no move, but under
  // correction the run still looks ahead from it and makes the approach.
  kOtherG,
  // Any other block: another letter, an M number that ends nothing, or a
  // consumed block (the done mark is part of its code, so no row names it).
  kOther,
};

struct BlockKindRow {
  uint16_t Code;
  BlockKind Kind;
};

inline constexpr std::array<BlockKindRow, 12> kBlockKinds{{
    {kG01, BlockKind::kLine},
    {kG02, BlockKind::kArcClockwise},
    {kG03, BlockKind::kArcCounterClockwise},
    {kG40, BlockKind::kCompensationOff},
    {kG41, BlockKind::kCompensationLeft},
    {kG42, BlockKind::kCompensationRight},
    {kG70, BlockKind::kUnitsInch},
    {kG71, BlockKind::kUnitsMetric},
    {kG90, BlockKind::kAbsolute},
    {kG91, BlockKind::kRelative},
    {kM02, BlockKind::kEnd},
    {kM30, BlockKind::kEnd},
}};

constexpr BlockKind KindOf(uint16_t code) {
  for (const BlockKindRow& row : kBlockKinds) {
    if (row.Code == code) return row.Kind;
  }
  return code >> 8 == 'G' ? BlockKind::kOtherG : BlockKind::kOther;
}

constexpr BlockKind KindOf(const BlockRec& block) {
  return KindOf(block.Code);
}

// A code has one row at most.
constexpr bool CodesAreUnique() {
  for (size_t i = 0; i < kBlockKinds.size(); ++i) {
    for (size_t j = i + 1; j < kBlockKinds.size(); ++j) {
      if (kBlockKinds[i].Code == kBlockKinds[j].Code) return false;
    }
  }
  return true;
}
static_assert(CodesAreUnique(), "a block code has two rows in kBlockKinds");

constexpr bool IsArc(BlockKind kind) {
  return kind == BlockKind::kArcClockwise || kind == BlockKind::kArcCounterClockwise;
}

// A line or an arc: a block that can be an element of a contour.
constexpr bool IsMove(BlockKind kind) {
  return kind == BlockKind::kLine || IsArc(kind);
}

enum class ArcDirection : uint8_t { kClockwise, kCounterClockwise };

// The direction of an arc kind.
constexpr ArcDirection ArcDirectionOf(BlockKind kind) {
  return kind == BlockKind::kArcClockwise ? ArcDirection::kClockwise
                                          : ArcDirection::kCounterClockwise;
}

// The correction side a compensation switch selects, as Machine::Korrektur
// holds it: -1 left, 0 off, +1 right.
constexpr int32_t KorrekturOf(BlockKind kind) {
  return kind == BlockKind::kCompensationOff ? 0 : kind == BlockKind::kCompensationLeft ? -1 : 1;
}

// Blocks numbered 40 or more are the modal switches (G40 to G42, G70, G71,
// G90, G91): their words are not read, they carry the position of the block
// before, and no element is built with them. The number alone decides,
// whatever the letter (an M40 counts too), and a consumed block keeps its
// number, so the done mark does not change the answer.
inline constexpr uint8_t kFirstModalNumber = 40;

constexpr bool IsModalNumber(const BlockRec& block) {
  return block.Number() >= kFirstModalNumber;
}

// Whether the whole code, letter and done mark included, orders at or after
// G40: a G numbered 40 or more, every block of a later letter (M02 and M30
// among them) and every consumed block. A straight move under correction
// ends at its own offset end point before such a block.
constexpr bool CodeAtOrAfterG40(const BlockRec& block) {
  return block.Code >= kG40;
}

// A G block not yet consumed: the letter byte, done mark included, is G's.
constexpr bool IsUnconsumedG(const BlockRec& block) {
  return block.Letter() == 'G';
}

// Blocks numbered 0 or 1, whatever the letter, are straight moves to the
// direction rule: they take the direction from the block before.
constexpr bool IsStraightNumber(const BlockRec& block) {
  return block.Number() <= 1;
}
