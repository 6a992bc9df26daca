// Straight moves and arcs: the end from the axis words (absolute, incremental
// or, after G53, in machine coordinates), the centre of an arc in its plane,
// and the feed each move runs at.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gcode/arc_centre.h"
#include "gcode/interpreter.h"
#include "gcode/number_text.h"

namespace {

// The angle an arc sweeps, in (0, 2 pi] (a full turn when it ends where it
// starts).
double Sweep(double startAngle, double endAngle, bool clockwise) {
  // The two subtractions swap so that the sweep is positive in the direction of turn. From pi/2 to
  // 0 it is pi/2 clockwise, but -pi/2 the other way, which the first loop lifts to 3 pi/2. Equal
  // angles give 0, which becomes a full turn; the 1e-12 does the same for a difference that is
  // only rounding.
  double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
  while (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
  while (sweep > 2 * std::numbers::pi + 1e-12) sweep -= 2 * std::numbers::pi;
  return sweep;
}

// The decimals of a number as written ("13.065": 3); 0 for an expression.
uint8_t DecimalsOf(const std::string& number) {
  const size_t point = number.find('.');
  // An expression such as "[1.25*2]" has a point too, but it says nothing of the result's
  // decimals.
  if (point == std::string::npos || number.front() == '[') return 0;
  return static_cast<uint8_t>(std::min<size_t>(number.size() - point - 1, 9));
}

}  // namespace

// Only axes the block names get a bit and a value, so an axis left out can be told from one
// written as 0. The decimals are the largest count among the axis words.
SourceWords Interpreter::WordsOf(const CheckedBlock& block, MoveFrame frame) const {
  SourceWords words;
  words.frame = frame;
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<Word>& word = block.Value("XYZ"[axis]);
    if (!word) continue;
    words.axes |= kAxisBit[axis];
    words.decimals = std::max(words.decimals, DecimalsOf(word->number));
    words.values[axis] = word->value;
  }
  return words;
}

SourceWords Interpreter::PlaneArcWords(const CheckedBlock& block, const CanonMove& arc,
                                       const Vec3& start) const {
  // Stepped in straight pieces, written as the arc: in its plane, with its
  // end and its centre from the start, and the plane of every other block.
  SourceWords words = WordsOf(block, MoveFrame::kWritten);
  // The axes choose the centre letters below: in G18 a is 2 and b is 0, so K is written before I.
  const PlaneAxes axes = AxesOf(arc.plane);
  std::string& text = words.text;
  text = CodeName(arc.plane) + " " + CodeName(settings_.motion);
  // All three ends are written, even those the block left out, as arc.end is already complete.
  for (int axis = 0; axis < 3; ++axis) {
    text += ' ';
    text += "XYZ"[axis];
    text += ExactNumber(arc.end[axis]);
  }
  text += ' ';
  text += "IJK"[axes.a];
  // The centre is held as a position in the plane; taking off the start makes it an offset. The
  // start must therefore be the position before the move.
  text += ExactNumber(arc.centreA - start[axes.a]);
  text += ' ';
  text += "IJK"[axes.b];
  text += ExactNumber(arc.centreB - start[axes.b]);
  // turns counts the full turns beyond the first pass, so 2 is written as P3 and 0 needs no P.
  if (arc.turns > 0) text += " P" + std::to_string(arc.turns + 1);
  return words;
}

void Interpreter::Motion(const CheckedBlock& block, MotionMode previousMotion, bool machineFrame) {
  const MotionMode motion = settings_.motion;
  // Any other motion ends a run of cycles, and this must happen before the early returns below.
  if (!IsCannedCycle(motion)) settings_.cycleStarted = false;
  if (motion == MotionMode::kCyclesOff) return;
  if (IsCannedCycle(motion)) {
    if (block.HasAxis()) CannedCycle(block, motion, previousMotion);
    return;
  }
  if (!IsWrittenMotion(motion)) settings_.splineBefore = false;
  if (IsWrittenMotion(motion)) {
    if (block.HasAxis() || block.Has(Group::kMotion)) WrittenMotion(block, motion);
    return;
  }
  // Emit hands these words to the next move, so they are set before Straight or Arc is called.
  words_ = WordsOf(block, machineFrame ? MoveFrame::kMachine : MoveFrame::kWork);
  if (IsArc(motion)) {
    if (block.HasAxis() || block.Has(Group::kMotion)) {
      Arc(block, motion, Target(block, machineFrame));
    }
    return;
  }
  // "G0" alone moves to where the tool is, as controllers do.
  if (block.HasAxis() || block.Has(Group::kMotion)) {
    Straight(motion == MotionMode::kRapid ? CanonKind::kRapid : CanonKind::kFeed,
             Target(block, machineFrame));
  }
}

// An axis without a word keeps its present position. From X10, "X5" gives 15 in G91 and 5 in G90.
// The machine frame is tested first, so G91 has no effect there: "X0" with an offset of 100 gives
// -100.
Vec3 Interpreter::Target(const CheckedBlock& block, bool machineFrame) const {
  Vec3 target = settings_.position;
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<Word>& word = block.Value("XYZ"[axis]);
    if (!word) continue;
    if (machineFrame) {
      target[axis] = word->value - Offset(axis);
    } else if (settings_.distance == DistanceMode::kIncremental) {
      target[axis] += word->value;
    } else {
      target[axis] = word->value;
    }
  }
  return target;
}

// Gives units a minute in each mode. In G93, F2 over a length of 30 gives 60; in G95, F0.1 at a
// speed of 1000 gives 100. Only G93 uses the length.
double Interpreter::FeedFor(double length) const {
  if (settings_.feedMode == FeedMode::kInverseTime)
    return settings_.feed * length;  // moves a minute
  if (settings_.feedMode == FeedMode::kUnitsPerTurn) return settings_.feed * settings_.speed;
  return settings_.feed;
}

void Interpreter::Emit(CanonMove move) {
  move.units = settings_.units;
  move.distance = settings_.distance;
  move.sourceLine = line_;
  // The words are copied before they are reset below, so that they belong to this move alone.
  move.words = words_;
  // A block written as its source gives it names its first move; the
  // moves after that it makes by itself.
  if (words_.frame == MoveFrame::kWritten || words_.frame == MoveFrame::kWrittenRest) {
    words_ = {};
    words_.frame = MoveFrame::kWrittenRest;
  } else {
    words_ = {};
  }
  // Fail does not return, so a move the sink refuses changes neither the count nor the position.
  if (std::optional<std::string> fault = sink_.Move(move)) Fail(*fault);
  ++moves_;
  // Straight and Arc hold references to this position as their start, so whatever depends on the
  // start must be worked out before Emit.
  settings_.position = move.end;
}

void Interpreter::Straight(CanonKind kind, const Vec3& end) {
  CanonMove move;
  move.kind = kind;
  move.end = end;
  if (kind == CanonKind::kFeed) {
    const Vec3& p = settings_.position;
    move.feed = FeedFor(std::sqrt((end.x - p.x) * (end.x - p.x) + (end.y - p.y) * (end.y - p.y) +
                                  (end.z - p.z) * (end.z - p.z)));
  }
  Emit(move);
}

void Interpreter::Arc(const CheckedBlock& block, MotionMode motion, const Vec3& end) {
  const PlaneAxes axes = AxesOf(settings_.plane);
  const Vec3& start = settings_.position;
  const bool clockwise = motion == MotionMode::kArcClockwise;
  // The arc is solved flat, in the plane's first two axes; the third comes in only with the feed's
  // path length.
  const ArcEnds ends{start[axes.a], start[axes.b], end[axes.a], end[axes.b]};
  CanonMove move;
  move.kind = clockwise ? CanonKind::kArcClockwise : CanonKind::kArcCounterClockwise;
  move.end = end;
  move.plane = settings_.plane;
  std::optional<std::string> fault;
  const Word* centreWord = nullptr;
  // With an R word the centre words I, J and K are not read.
  if (const auto& r = block.Value('R')) {
    centreWord = &*r;
    fault =
        CentreFromRadius(ends, r->value, settings_.units, clockwise, move.centreA, move.centreB);
  } else {
    for (const char letter : {"IJK"[axes.a], "IJK"[axes.b]}) {
      // The first centre word found is kept only so that a fault can point at it; it stays null if
      // there is none.
      if (centreWord == nullptr && block.Value(letter)) centreWord = &*block.Value(letter);
    }
    const auto centre = [&](int axis) {
      const std::optional<Word>& word = block.Value("IJK"[axis]);
      const double value = word ? word->value : 0;
      // A missing centre word counts as 0. With the start at X10, I-5 puts the centre at 5 in
      // G91.1 and at -5 in G90.1.
      return settings_.arcDistance == ArcDistanceMode::kAbsolute ? value : start[axis] + value;
    };
    move.centreA = centre(axes.a);
    move.centreB = centre(axes.b);
    fault = CentreFromWords(ends, move.centreA, move.centreB, settings_.units, clockwise);
  }
  if (fault) Fail(*fault, centreWord);
  if (const auto& p = block.Value('P')) {
    const long long turns = std::llround(p->value);
    // Allows for rounding in a computed P: 2.00005 passes as 2, while 2.5 is refused.
    if (turns < 1 || std::fabs(p->value - double(turns)) > 1e-4 || turns > 1000) {
      Fail("P" + p->number + ": the turns of an arc are a whole number from 1 to 1000", &*p);
    }
    // P counts the pass that reaches the end, so P1 is a plain arc with 0 further turns.
    move.turns = static_cast<int>(turns - 1);
  }
  const double radius = std::hypot(ends.startA - move.centreA, ends.startB - move.centreB);
  // A quarter arc with P2 sweeps pi/2 + 2 pi.
  const double sweep =
      Sweep(std::atan2(ends.startB - move.centreB, ends.startA - move.centreA),
            std::atan2(ends.endB - move.centreB, ends.endA - move.centreA), clockwise) +
      2 * std::numbers::pi * move.turns;
  // The path of a helix is the hypotenuse of the arc's length and the travel along the third axis;
  // a flat arc has 0 for the latter.
  move.feed = FeedFor(std::hypot(radius * sweep, end[axes.c] - start[axes.c]));
  // Replaces the words Motion set, and must come before Emit, which uses them up and moves the
  // start.
  if (settings_.plane != Plane::kXY) words_ = PlaneArcWords(block, move, start);
  Emit(move);
}
