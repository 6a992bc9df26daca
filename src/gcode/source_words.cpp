#include "gcode/source_words.h"

void TakeSourceWords(const CanonMove& move, int32_t index, LineOrigin& origin,
                     std::vector<WrittenBlock>& written) {
  const SourceWords& words = move.words;
  origin.axes = words.axes;
  origin.decimals = words.decimals;
  origin.frame = words.frame;
  // G53 and G28 or G30 are written with their words: G53's in machine
  // coordinates, G28's and G30's intermediate point as the block gives it,
  // incremental too (a controller's tool length offset would otherwise move
  // it).
  const bool home = words.frame == MoveFrame::kHome || words.frame == MoveFrame::kSecondHome;
  origin.incremental = move.distance == DistanceMode::kIncremental;
  for (int axis = 0; axis < 3; ++axis) {
    const bool asWritten = (words.frame == MoveFrame::kMachine || (home && origin.incremental)) &&
                           (words.axes & kAxisBit[axis]) != 0;
    origin.end[static_cast<size_t>(axis)] = asWritten ? words.values[axis] : move.end[axis];
  }
  const bool arc =
      move.kind == CanonKind::kArcClockwise || move.kind == CanonKind::kArcCounterClockwise;
  if (arc && move.plane == Plane::kXY) origin.centre = {move.centreA, move.centreB};
  if (words.frame == MoveFrame::kWritten) written.push_back({index, words.text});
}

const char* ProgramEndCode(ProgramEnd end) {
  switch (end) {
    case ProgramEnd::kEnd:
      return "M2";
    case ProgramEnd::kEndAndRewind:
      return "M30";
    case ProgramEnd::kEndOfText:
      break;
  }
  return "";
}

SourceWords LaterPiece(const SourceWords& words) {
  SourceWords later;
  if (words.frame == MoveFrame::kWritten) later.frame = MoveFrame::kWrittenRest;
  return later;
}
