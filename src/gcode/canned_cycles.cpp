// The canned cycles in the XY plane, expanded into the rapids and feed moves
// LinuxCNC makes: G81 drill, G82 drill and dwell, G83 peck (back to R after
// each peck), G73 chip break (back a little after each peck), G85 and G89
// bore (feed out to R), G86 bore (rapid out), and the tapping cycles G84 and
// G74 as a feed in and a feed out, the spindle reversed at the bottom and
// turned back once out. R, Z, Q and P carry over from one block
// of the same cycle to the next; L repeats the cycle (in G91 at X and Y
// steps). After each hole the tool goes back to R (G99) or to the level
// where the cycles began, if that is higher (G98).
#include <cmath>
#include <cstdio>
#include <string>

#include "gcode/interpreter.h"
#include "gcode/number_text.h"

namespace {

// The peck clearance of G73 and G83: 0.010 inch, in the program's units.
double PeckClearance(LengthUnits units) {
  return units == LengthUnits::kInch ? 0.010 : 0.254;
}

// The moves a cycle makes at most, counted before it makes any: per hole two
// rapids to R, the feed to the bottom and the rapid out, and for the peck
// cycles (depth / Q pecks) a feed and up to two rapids a peck; one more
// rapid to R first.
double CycleMoves(MotionMode motion, int repeats, double depth, double q) {
  double perHole = 4;
  if (motion == MotionMode::kChipBreakDrill || motion == MotionMode::kPeckDrill) {
    perHole += 3 * std::ceil(depth / q);
  }
  return 1 + repeats * perHole;
}

// A count of moves: a whole number, or beyond 10^15 three digits and the
// power of ten.
std::string MoveCount(double moves) {
  char text[64];
  std::snprintf(text, sizeof text, moves < 1e15 ? "%.0f" : "%.3g", moves);
  return text;
}

}  // namespace

void Interpreter::CannedCycle(const CheckedBlock& block, MotionMode motion,
                              MotionMode previousMotion) {
  if (settings_.plane != Plane::kXY) Fail("canned cycles are read in the XY plane (G17) only");
  const bool first = previousMotion != motion;
  const std::string name = CodeName(motion);
  const auto sticky = [&](char letter, double& kept, bool required) {
    if (const std::optional<Word>& word = block.Value(letter)) {
      kept = word->value;
    } else if (first && required) {
      Fail(name + " without " + std::string(1, letter) + " in its first block");
    }
    return kept;
  };
  const double rWord = sticky('R', settings_.cycleR, true);
  const double zWord = sticky('Z', settings_.cycleZ, true);
  const bool pecks = motion == MotionMode::kChipBreakDrill || motion == MotionMode::kPeckDrill;
  const double q = sticky('Q', settings_.cycleQ, pecks);
  const bool dwells = motion == MotionMode::kDrillDwell || motion == MotionMode::kBoreRapidOut ||
                      motion == MotionMode::kBoreDwell;
  const double dwell = sticky('P', settings_.cycleP, dwells);
  if (pecks && q <= 0) Fail(name + ": Q (the peck) must be positive");
  int repeats = 1;
  if (const std::optional<Word>& l = block.Value('L')) {
    repeats = static_cast<int>(std::llround(l->value));
    if (repeats < 0 || repeats > 100000) Fail(name + ": L repeats from 0 to 100000", &*l);
  }

  Vec3 position = settings_.position;
  if (!settings_.cycleStarted) {
    settings_.cycleStarted = true;
    settings_.cycleInitialZ = position.z;
  }
  double oldZ = settings_.cycleInitialZ;
  double r = rWord;
  double bottom = zWord;
  double stepX = 0, stepY = 0;
  const bool incremental = settings_.distance == DistanceMode::kIncremental;
  if (incremental) {
    r = rWord + oldZ;
    bottom = r + zWord;
    if (const auto& x = block.Value('X')) stepX = x->value;
    if (const auto& y = block.Value('Y')) stepY = y->value;
  } else {
    if (const auto& x = block.Value('X')) position.x = x->value;
    if (const auto& y = block.Value('Y')) position.y = y->value;
  }
  if (r < bottom) Fail(name + ": the R plane lies below the bottom Z");
  const double moves = CycleMoves(motion, repeats, r - bottom, q);
  if (double(moves_) + moves > double(limits_.moves)) {
    Fail(name + " makes " + MoveCount(moves) + " moves, more than the " +
         std::to_string(limits_.moves) + " a program may make: too large to run");
  }
  const auto rapid = [&](double x, double y, double z) { Straight(CanonKind::kRapid, {x, y, z}); };
  const auto feed = [&](double x, double y, double z) { Straight(CanonKind::kFeed, {x, y, z}); };

  double current = settings_.position.z;
  if (oldZ < r) {
    rapid(settings_.position.x, settings_.position.y, r);
    oldZ = current = r;
  }
  const double clear = settings_.retract == RetractMode::kRPlane ? r : oldZ;
  double x = position.x, y = position.y;
  if (incremental) x = settings_.position.x, y = settings_.position.y;
  for (int repeat = repeats; repeat > 0; --repeat) {
    x += stepX;
    y += stepY;
    if (repeat == repeats && current > r) {
      rapid(x, y, current);
      rapid(x, y, r);
    } else {
      rapid(x, y, clear);
      if (clear > r) rapid(x, y, r);
    }
    switch (motion) {
      case MotionMode::kChipBreakDrill:
      case MotionMode::kPeckDrill:
        for (double depth = r - q; depth > bottom; depth -= q) {
          feed(x, y, depth);
          if (motion == MotionMode::kPeckDrill) rapid(x, y, r);
          rapid(x, y, depth + PeckClearance(settings_.units));
        }
        feed(x, y, bottom);
        rapid(x, y, clear);
        break;
      case MotionMode::kDrillDwell:
      case MotionMode::kBoreRapidOut:
        feed(x, y, bottom);
        sink_.Function("G4 P" + NumberText(dwell), line_);
        rapid(x, y, clear);
        break;
      case MotionMode::kBoreFeedOut:
        feed(x, y, bottom);
        feed(x, y, r);
        rapid(x, y, clear);
        break;
      case MotionMode::kBoreDwell:
        feed(x, y, bottom);
        sink_.Function("G4 P" + NumberText(dwell), line_);
        feed(x, y, clear);
        break;
      case MotionMode::kLeftTap:
      case MotionMode::kRightTap:
        feed(x, y, bottom);
        TapSpindle(motion, true);
        feed(x, y, clear);
        TapSpindle(motion, false);
        break;
      case MotionMode::kDrill:
      default:
        feed(x, y, bottom);
        rapid(x, y, clear);
        break;
    }
  }
  settings_.position = {x, y, clear};
}
