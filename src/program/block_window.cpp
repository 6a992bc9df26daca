// The three-block window: the block before the current one, the current block
// and the look-ahead block, and the parse of each program line into a block.
#include <cmath>

#include "core/machine.h"
#include "program/block_parse.h"

void ParseCurrentLine(Machine& m, BlockRec& block, const BlockRec& before) {
  const std::string& text = m.CurrentLine;
  if (text.empty()) {
    // A line of blanks: the block in the slot (after an advance, the block
    // before) once more, consumed. Being consumed, nothing handles it and the
    // window moves over it; carrying the position, angle and number of the
    // block before, it leaves the geometry and the decisions around it as
    // they would be without the line (a G01 after "G41" and a blank line
    // still waits for its approach).
    block.MarkDone();
    return;
  }

  // The letter is the line's first character; a character of 128 or more
  // sets the done mark, so such a block is consumed from the start.
  const char letter = text[0];
  const uint32_t number = static_cast<uint32_t>(m.WordInt(letter, 1)) & 0xFF;
  block.Code = static_cast<uint16_t>(static_cast<uint8_t>(letter) << 8 | number);

  // Modal blocks carry the position of the block before; their words are
  // ignored.
  if (IsModalNumber(block)) {
    block.Angle = 0;
    return;
  }

  // In relative mode the word is added to the previous coordinate (32-bit,
  // wrapping); in absolute mode a missing word is 0.
  const int32_t relative = m.RelativeMode ? 1 : 0;
  block.X = WrapAdd(m.WordInt('X', m.StepsPerUnit), WrapMul(relative, block.X));
  block.Y = WrapAdd(m.WordInt('Y', m.StepsPerUnit), WrapMul(relative, block.Y));
  block.Z = WrapAdd(m.WordInt('Z', m.ZStepsPerUnit()), WrapMul(relative, block.Z));
  SetDirection(block, before, m.Korrektur != 0);
}

void SetDirection(BlockRec& block, const BlockRec& before, bool underCorrection) {
  // Only straight moves after a moving block get a direction of their own;
  // arcs and moves after a modal block keep the slot's angle.
  if (!IsStraightNumber(block) || IsModalNumber(before)) return;
  const Extended dy = Extended(WrapSub(block.Y, before.Y));
  const Extended dx = Extended(WrapSub(block.X, before.X));
  block.Angle = Single(std::atan2(dy, dx));
  const bool ramp = block.X != before.X || block.Y != before.Y;
  if (block.Z != before.Z && block.Angle == 0 && !(underCorrection && ramp)) {
    block.Angle = before.Angle;
  }
}

void Machine::ReadBlock() {
  // Every pass reads its blocks here, and none may keep the operator's events
  // waiting for long: the extents pass and the preview's lines never let them
  // through, and the simulation pass only at moves. So every 4096th block
  // lets them run (4096 blocks without steps take at most about 50 ms, log
  // records included); STOP then ends the pass at its next test.
  if ((++BlocksRead & (kBlocksBetweenEvents - 1)) == 0) LetEventsRun();
  // The window advances only over consumed blocks. The copies leave Data[3]
  // as it was, so a parse that does not overwrite a field carries on the
  // value of the block before.
  if (Data[1].Done()) {
    Data[1] = Data[2];
    Data[2] = Data[3];
  } else if (Data[2].Done()) {
    Data[2] = Data[3];
  }

  // NextLine leaves LineIndex where it was at the end of the program.
  const int32_t line = LineIndex;
  NextLine();
  LogProgramLine();

  BlockRec& block = Data[3];
  block.Line = line;
  ParseCurrentLine(*this, block, Data[2]);

  // The units and the coordinate mode apply from the next line read on.
  switch (KindOf(block)) {
    case BlockKind::kUnitsInch:
      StepsPerUnit = 39;
      break;
    case BlockKind::kUnitsMetric:
      StepsPerUnit = 100;
      break;
    case BlockKind::kAbsolute:
      RelativeMode = false;
      break;
    case BlockKind::kRelative:
      RelativeMode = true;
      break;
    default:
      break;
  }
}
