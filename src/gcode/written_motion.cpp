// The motions a controller makes from one block that Tarnivo steps as
// straight moves and an export writes as the block gives them:
// - G5 (cubic) and G5.1 (quadratic) splines in the XY plane, as LinuxCNC reads
//   them: I J from the start to the first control point, P Q (G5) from the
//   end to the second; a G5 after a G5 may leave out I J, which then mirror
//   the last P Q. Stepped as straight moves within half a step of the curve.
// - G33, spindle-synchronised: a straight feed at K a turn of the spindle.
// - G33.1, the rigid tap: in at K a turn and back out to where it began.
// - G38.2 .. G38.5, the probes: a straight feed to the target, where #5061 ..
//   #5063 say the probe stopped. Where a probe would stop earlier cannot be
//   known here, and the notes say so.
#include <algorithm>
#include <cmath>

#include "gcode/interpreter.h"
#include "gcode/number_text.h"

namespace {

// The curve stays within half a step of its straight pieces (steps of 0.01
// mm).
constexpr double kToleranceMm = 0.005;
// Where the last probe stopped, X Y Z, and whether it tripped.
constexpr int kProbeResult = 5061;
constexpr int kProbeTripped = 5070;
// At most this many pieces a spline.
constexpr double kMaxPieces = 100'000;

}  // namespace

void Interpreter::WrittenMotion(const CheckedBlock& block, MotionMode motion) {
  const Vec3 end = Target(block, false);
  words_ = WordsOf(block, MoveFrame::kWritten);
  std::string& text = words_.text;
  text = CodeName('G', settings_.motionCode);
  const bool spline = motion == MotionMode::kCubicSpline || motion == MotionMode::kQuadraticSpline;
  for (int axis = 0; axis < 3; ++axis) {
    if (block.Value("XYZ"[axis]) || (spline && axis < 2)) {
      text += ' ';
      text += "XYZ"[axis];
      text += ExactNumber(end[axis]);
    }
  }
  if (spline) {
    if (settings_.plane != Plane::kXY) {
      Fail(CodeName('G', settings_.motionCode) + ": splines only in the XY plane");
    }
    if (settings_.compensation != CompensationSide::kOff) {
      Fail(CodeName('G', settings_.motionCode) + ": no spline under cutter compensation");
    }
    Spline(block, motion, end);
    settings_.splineBefore = motion == MotionMode::kCubicSpline;
    return;
  }
  settings_.splineBefore = false;
  if (motion == MotionMode::kProbe) {
    Note(CodeName('G', settings_.motionCode) +
         ": the probe is taken to reach its target; where it would stop earlier cannot be known");
    Straight(CanonKind::kFeed, end);
    // Where the probe stopped (#5061 on) and that it tripped (#5070), as a
    // controller sets them: here its target.
    for (int axis = 0; axis < 3; ++axis) parameters_.SetNumbered(kProbeResult + axis, end[axis]);
    parameters_.SetNumbered(kProbeTripped, 1);
    return;
  }
  const std::optional<Word>& k = block.Value('K');
  if (!k || !(k->value > 0)) Fail(CodeName('G', settings_.motionCode) + " without K (the pitch)");
  text += " K" + ExactNumber(k->value);
  // Synchronised to the spindle: K a turn.
  const double feed = k->value * settings_.speed;
  const Vec3 start = settings_.position;
  const auto synchronised = [&](const Vec3& to) {
    CanonMove move;
    move.kind = CanonKind::kFeed;
    move.end = to;
    move.feed = feed;
    Emit(move);
  };
  synchronised(end);
  if (motion == MotionMode::kRigidTap) synchronised(start);
}

void Interpreter::Spline(const CheckedBlock& block, MotionMode motion, const Vec3& end) {
  const Vec3 start = settings_.position;
  const auto word = [&](char letter) {
    const std::optional<Word>& value = block.Value(letter);
    return value ? value->value : 0.0;
  };
  const bool cubic = motion == MotionMode::kCubicSpline;
  double i = word('I'), j = word('J');
  if (cubic && !block.Value('I') && !block.Value('J')) {
    if (!settings_.splineBefore) Fail("G5 without I and J after a block that is no G5");
    i = -settings_.splineP;
    j = -settings_.splineQ;
  }
  if (!cubic && !block.Value('I') && !block.Value('J')) Fail("G5.1 without I or J");
  const double p = word('P'), q = word('Q');
  if (cubic && (!block.Value('P') || !block.Value('Q'))) Fail("G5 without P and Q");
  std::string& text = words_.text;
  text += " I" + ExactNumber(i) + " J" + ExactNumber(j);
  if (cubic) text += " P" + ExactNumber(p) + " Q" + ExactNumber(q);
  settings_.splineP = p;
  settings_.splineQ = q;
  // The control points in X and Y; Z goes along linearly.
  const double x[4] = {start.x, start.x + i, cubic ? end.x + p : end.x, end.x};
  const double y[4] = {start.y, start.y + j, cubic ? end.y + q : end.y, end.y};
  const int degree = cubic ? 3 : 2;
  // Uniform pieces: the curve lies within degree (degree - 1) / 8 of the
  // largest second difference of its control points, over pieces squared,
  // from its chords.
  double second = 0;
  for (int k = 0; k + 2 <= degree; ++k) {
    second = std::max(second,
                      std::hypot(x[k] - 2 * x[k + 1] + x[k + 2], y[k] - 2 * y[k + 1] + y[k + 2]));
  }
  const double tolerance =
      settings_.units == LengthUnits::kInch ? kToleranceMm / 25.4 : kToleranceMm;
  const double bound = degree * (degree - 1) / 8.0 * second;
  const int pieces =
      static_cast<int>(std::clamp(std::ceil(std::sqrt(bound / tolerance)), 1.0, kMaxPieces));
  for (int n = 1; n <= pieces; ++n) {
    const double t = double(n) / pieces, u = 1 - t;
    Vec3 point = end;
    if (n < pieces) {
      if (cubic) {
        const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        point.x = b[0] * x[0] + b[1] * x[1] + b[2] * x[2] + b[3] * x[3];
        point.y = b[0] * y[0] + b[1] * y[1] + b[2] * y[2] + b[3] * y[3];
      } else {
        const double b[3] = {u * u, 2 * u * t, t * t};
        point.x = b[0] * x[0] + b[1] * x[1] + b[2] * x[3];
        point.y = b[0] * y[0] + b[1] * y[1] + b[2] * y[3];
      }
      point.z = start.z + (end.z - start.z) * t;
    }
    Straight(CanonKind::kFeed, point);
  }
}
