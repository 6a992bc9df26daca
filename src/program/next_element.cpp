// The look-ahead past blocks that take no part in a compensated contour: the
// lines after the look-ahead slot are parsed as the block window will parse
// them, and the text position is put back afterwards.
#include "program/next_element.h"

#include <string>

#include "core/machine.h"
#include "program/block_parse.h"

namespace {

// Where the tool stands after block, which takes no part in the contour, when
// it stood at before: a move in Z alone moves it to the block's height; any
// other such block leaves it where it was.
BlockRec StandingAfter(const BlockRec& block, const BlockRec& before) {
  if (KindOf(block) == BlockKind::kLine) return block;
  BlockRec carried = block;
  carried.X = before.X;
  carried.Y = before.Y;
  carried.Z = before.Z;
  carried.Angle = before.Angle;
  return carried;
}

}  // namespace

bool TakesNoPartInContour(const BlockRec& block, const BlockRec& before) {
  if (IsModalNumber(block)) return false;
  switch (KindOf(block)) {
    case BlockKind::kLine:
      return block.X == before.X && block.Y == before.Y;
    case BlockKind::kArcClockwise:
    case BlockKind::kArcCounterClockwise:
    case BlockKind::kEnd:
      return false;
    default:
      // Passed over: G00, G04, other letters and M numbers, and consumed
      // blocks, which no row names.
      return true;
  }
}

void FindAhead(Machine& m) {
  m.Ahead = m.Data[3];
  if (m.Korrektur == 0 || !TakesNoPartInContour(m.Data[3], m.Data[2])) return;

  const int32_t lineIndex = m.LineIndex;
  const int32_t sentinels = m.SentinelsFetched;
  const std::string currentLine = m.CurrentLine;
  // The parse carries on from the look-ahead slot, as the window's will; the
  // directions are taken from where the tool will stand.
  BlockRec block = m.Data[3];
  BlockRec standing = StandingAfter(m.Data[3], m.Data[2]);
  for (uint32_t read = 1;; ++read) {
    // A long run of such blocks lets the operator's events through, as the
    // window's reads do.
    if ((read & (Machine::kBlocksBetweenEvents - 1)) == 0) m.LetEventsRun();
    block.Line = m.LineIndex;
    m.NextLine();
    ParseCurrentLine(m, block, standing);
    if (!TakesNoPartInContour(block, standing)) break;
    standing = StandingAfter(block, standing);
  }
  if (!IsMove(KindOf(block))) {
    // The contour ends: at the position and in the direction the tool has.
    block = StandingAfter(block, standing);
  }
  m.Ahead = block;

  m.LineIndex = lineIndex;
  m.SentinelsFetched = sentinels;
  m.CurrentLine = currentLine;
}

bool AheadBeyondWindow(const Machine& m) {
  return m.Ahead.Line != m.Data[3].Line;
}

void CarryPositionOver(Machine& m) {
  m.Data[2] = StandingAfter(m.Data[2], m.Data[1]);
  BlockRec& next = m.Data[3];
  if (!next.Done()) SetDirection(next, m.Data[2], m.Korrektur != 0);
}
