// The table of block kinds and the rules on block numbers, over the codes the
// block window can produce: the letter and the done mark are part of the
// code, the number rules look at the number alone.
#include "core/block_kind.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The letter fills the high byte and the number the low byte, so Code('G', 40) is 0x4700 | 0x28 =
// 0x4728. Comparing two codes therefore compares the letters first and the numbers second, and 255
// is the largest number a code can hold.
constexpr uint16_t Code(char letter, uint8_t number) {
  return static_cast<uint16_t>(static_cast<uint8_t>(letter) << 8 | number);
}

// Adds the done mark to the code and must leave the low byte as it was: the table expects a
// consumed G41 to lose its kind but still count as a modal number.
constexpr uint16_t Consumed(uint16_t code) {
  return code | kDoneMark;
}

// One row holds a code and the answer expected from each of the four functions; the name only
// labels a failure.
struct KindCase {
  const char* name;
  uint16_t code;
  BlockKind kind;
  // Follows the number alone: in the rows it is false up to 39 and true from 40 on, so M40 and F41
  // have it too.
  bool modalNumber;
  // Follows the whole code: F41 is 0x4629 and sorts below G40 at 0x4728, while M01 is 0x4D01 and
  // sorts above it despite its small number.
  bool atOrAfterG40;
  // Needs both the capital letter G and a clear done mark.
  bool unconsumedG;
};

TEST(BlockKind, EachCodeHasItsKindAndNumberRules) {
  const KindCase cases[] = {
      {"G01", kG01, BlockKind::kLine, false, false, true},
      {"G02", kG02, BlockKind::kArcClockwise, false, false, true},
      {"G03", kG03, BlockKind::kArcCounterClockwise, false, false, true},
      {"G40", kG40, BlockKind::kCompensationOff, true, true, true},
      {"G41", kG41, BlockKind::kCompensationLeft, true, true, true},
      {"G42", kG42, BlockKind::kCompensationRight, true, true, true},
      {"G70", kG70, BlockKind::kUnitsInch, true, true, true},
      {"G71", kG71, BlockKind::kUnitsMetric, true, true, true},
      {"G90", kG90, BlockKind::kAbsolute, true, true, true},
      {"G91", kG91, BlockKind::kRelative, true, true, true},
      {"M02", kM02, BlockKind::kEnd, false, true, false},
      {"M30", kM30, BlockKind::kEnd, false, true, false},
      // G codes without a row make no move; their number still counts.
      {"G00", Code('G', 0), BlockKind::kOtherG, false, false, true},
      {"G04", Code('G', 4), BlockKind::kOtherG, false, false, true},
      {"G39", Code('G', 39), BlockKind::kOtherG, false, false, true},
      {"G92", Code('G', 92), BlockKind::kOtherG, true, true, true},
      {"G255", Code('G', 255), BlockKind::kOtherG, true, true, true},
      // Other letters: the number rules hold whatever the letter, and the
      // code's order follows the letter.
      {"M03", Code('M', 3), BlockKind::kOther, false, true, false},
      {"M40", Code('M', 40), BlockKind::kOther, true, true, false},
      {"M01", Code('M', 1), BlockKind::kOther, false, true, false},
      {"X10", Code('X', 10), BlockKind::kOther, false, true, false},
      {"F01, a letter before G", Code('F', 1), BlockKind::kOther, false, false, false},
      {"F41", Code('F', 41), BlockKind::kOther, true, false, false},
      {"g01, lower case", Code('g', 1), BlockKind::kOther, false, true, false},
      {"no code", 0, BlockKind::kOther, false, false, false},
      // A consumed block is no row's, but keeps its number.
      {"consumed G01", Consumed(kG01), BlockKind::kOther, false, true, false},
      {"consumed G02", Consumed(kG02), BlockKind::kOther, false, true, false},
      {"consumed G41", Consumed(kG41), BlockKind::kOther, true, true, false},
      {"consumed M02", Consumed(kM02), BlockKind::kOther, false, true, false},
      {"consumed G00", Consumed(Code('G', 0)), BlockKind::kOther, false, true, false},
      {"the empty slot", kDoneMark, BlockKind::kOther, false, true, false},
  };
  for (const KindCase& c : cases) {
    // A new block for each row with only Code set, so no row can lean on what an earlier one left.
    BlockRec block;
    block.Code = c.code;
    EXPECT_EQ(KindOf(block), c.kind) << c.name;
    EXPECT_EQ(IsModalNumber(block), c.modalNumber) << c.name;
    EXPECT_EQ(CodeAtOrAfterG40(block), c.atOrAfterG40) << c.name;
    EXPECT_EQ(IsUnconsumedG(block), c.unconsumedG) << c.name;
  }
}

TEST(BlockKind, ArcsMoveWithTheirDirection) {
  EXPECT_TRUE(IsMove(BlockKind::kLine));
  EXPECT_TRUE(IsMove(BlockKind::kArcClockwise));
  EXPECT_TRUE(IsMove(BlockKind::kArcCounterClockwise));
  // A line is a move but no arc, so IsMove alone does not tell whether a kind has an arc
  // direction.
  EXPECT_FALSE(IsArc(BlockKind::kLine));
  for (const BlockKind kind :
       {BlockKind::kCompensationOff, BlockKind::kUnitsInch, BlockKind::kAbsolute, BlockKind::kEnd,
        BlockKind::kOtherG, BlockKind::kOther}) {
    EXPECT_FALSE(IsMove(kind)) << static_cast<int>(kind);
  }
  EXPECT_EQ(ArcDirectionOf(KindOf(kG02)), ArcDirection::kClockwise);
  EXPECT_EQ(ArcDirectionOf(KindOf(kG03)), ArcDirection::kCounterClockwise);
}

// The sign carries the side: -1 is left, 1 is right, and 0 means no correction.
TEST(BlockKind, SwitchesSelectTheCorrectionSide) {
  EXPECT_EQ(KorrekturOf(KindOf(kG40)), 0);
  EXPECT_EQ(KorrekturOf(KindOf(kG41)), -1);
  EXPECT_EQ(KorrekturOf(KindOf(kG42)), 1);
}

// Neither the letter nor the done mark matters here: M01 and a consumed G01 count as straight just
// like G01.
TEST(BlockKind, OnlyNumbersZeroAndOneTakeADirection) {
  const struct {
    uint16_t code;
    bool straight;
  } cases[] = {{Code('G', 0), true},   {kG01, true},  {kG02, false},          {Code('M', 1), true},
               {Consumed(kG01), true}, {kG40, false}, {Code('G', 255), false}};
  for (const auto& c : cases) {
    BlockRec block;
    block.Code = c.code;
    // In hex the letter and the number can be read apart, as in 4701 for G01.
    EXPECT_EQ(IsStraightNumber(block), c.straight) << std::hex << c.code;
  }
}

}  // namespace
