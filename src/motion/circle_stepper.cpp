// The circle stepper's arc: the registers' start, the per-step quarter
// passes and the choice between them and the passes in jumps.
#include "motion/circle_stepper.h"

#include <optional>

#include "motion/circle_path.h"

namespace {

// Radii above this are not traced: the bound keeps every term of the
// decision arithmetic far inside 32 bits. Nor are the radii below the least
// traced one, the two next to -2^31 where a radius of 2^31 steps wraps round:
// a pass counts their register down past -2^31, round to 2^31 - 1, and would
// run through some 2^31 steps of decisions that wrap in their turn. Every
// other radius of 0 or less makes two steps a pass.
constexpr int32_t kMaxTracedRadius = 1000000;
constexpr int32_t kLeastTracedRadius = INT32_MIN + 2;

// Whether a traced point (x, y) meets the point (px, py): the same row within
// 2 steps, or the same column within 2 steps.
bool Meets(const Point2& traced, int32_t px, int32_t py) {
  const int64_t dx = int64_t{traced.X} - px;
  const int64_t dy = int64_t{traced.Y} - py;
  return (dy == 0 && dx > -3 && dx < 3) || (dx == 0 && dy > -3 && dy < 3);
}

// The decision value at the 45-degree point, where the faster-changing axis
// swaps: 2(R + 2y - 2x) + 7, with y first in both kinds of pass.
int32_t MidpointDecision(int32_t r, int32_t x, int32_t y) {
  return WrapAdd(WrapMul(2, WrapAdd(r, WrapSub(WrapMul(2, y), WrapMul(2, x)))), 7);
}

}  // namespace

void CircleStepper::NextErrA() {
  if (Decision < 0) {
    Decision = WrapAdd(Decision, WrapAdd(WrapMul(4, AccuY), 6));
  } else {
    Decision = WrapAdd(Decision, WrapAdd(WrapMul(4, WrapSub(AccuY, AccuX)), 10));
  }
}

void CircleStepper::NextErrB() {
  if (Decision < 0) {
    Decision = WrapAdd(Decision, WrapAdd(WrapMul(4, AccuX), 6));
  } else {
    Decision = WrapAdd(Decision, WrapAdd(WrapMul(4, WrapSub(AccuX, AccuY)), 10));
  }
}

bool CircleStepper::CircleStep(const ArcMove& move, StepRun& run, StepBits bits) {
  run.SpendStep();
  if (!StartFound) StartFound = Meets(Traced, run.pen.X, run.pen.Y);
  if (bits & 1) Traced.X = WrapAdd(Traced.X, 1);
  if (bits & 2) Traced.X = WrapSub(Traced.X, 1);
  if (bits & 4) Traced.Y = WrapAdd(Traced.Y, 1);
  if (bits & 8) Traced.Y = WrapSub(Traced.Y, 1);
  if (StartFound) {
    if (ZStepsLeft != 0) {
      const StepBits withZ = AxisStep(false, AccuZ, DeltaZ, DirBitZ, bits, StepTotal);
      if (withZ != bits) {
        --ZStepsLeft;
        run.log.ZStep(run.pen);
        run.record.ZStep(run.pen);
      }
      bits = withZ;
    }
    run.MakeStep(bits);
    if (CircSteps > 3) {
      StopFound = Meets(Traced, move.target.X, move.target.Y);
    } else {
      ++CircSteps;
    }
  }
  return StopFound || run.stopRequest;
}

void CircleStepper::QuadrantA(const ArcMove& move, StepRun& run, StepBits xFlag, StepBits yFlag) {
  if (StopFound) return;
  const int32_t r = move.radius;
  Decision = WrapSub(3, WrapMul(2, r));
  AccuY = 0;
  AccuX = r;
  StepBits bits = yFlag;
  do {
    if (CircleStep(move, run, bits)) return;
    NextErrA();
    AccuY = WrapAdd(AccuY, 1);
    bits = yFlag;
    if (Decision >= 0) {
      AccuX = WrapSub(AccuX, 1);
      bits |= xFlag;
    }
  } while (AccuX >= AccuY);
  Decision = MidpointDecision(r, AccuX, AccuY);
  AccuY = WrapAdd(AccuY, 1);
  do {
    AccuX = WrapSub(AccuX, 1);
    NextErrB();
    bits = xFlag;
    if (Decision >= 0) {
      AccuY = WrapAdd(AccuY, 1);
      bits |= yFlag;
    }
    if (CircleStep(move, run, bits)) return;
  } while (AccuX >= 0);
}

void CircleStepper::QuadrantB(const ArcMove& move, StepRun& run, StepBits xFlag, StepBits yFlag) {
  if (StopFound) return;
  const int32_t r = move.radius;
  Decision = WrapSub(3, WrapMul(2, r));
  AccuX = 0;
  AccuY = r;
  StepBits bits = xFlag;
  do {
    if (CircleStep(move, run, bits)) return;
    NextErrB();
    AccuX = WrapAdd(AccuX, 1);
    bits = xFlag;
    if (Decision >= 0) {
      AccuY = WrapSub(AccuY, 1);
      bits |= yFlag;
    }
  } while (AccuY >= AccuX);
  Decision = MidpointDecision(r, AccuX, AccuY);
  AccuX = WrapAdd(AccuX, 1);
  do {
    AccuY = WrapSub(AccuY, 1);
    NextErrA();
    bits = yFlag;
    if (Decision >= 0) {
      AccuX = WrapAdd(AccuX, 1);
      bits |= xFlag;
    }
    if (CircleStep(move, run, bits)) return;
  } while (AccuY >= 0);
}

bool CircleStepper::Step(const ArcMove& move, StepRun& run, LineStepper& closing) {
  run.log.ArcBegins(run.pen, move);
  run.record.ArcBegins(run.pen, move);
  Traced = {WrapAdd(move.center.X, move.radius), move.center.Y};

  StepTotal = move.stepTotal;
  AccuZ = 0;
  DeltaZ = WrapSub(run.pen.Z, move.zEnd);
  DirBitZ = 32;
  if (DeltaZ < 0) {
    DeltaZ = WrapNeg(DeltaZ);
    DirBitZ = 16;
  }
  if (DeltaZ != 0) AccuZ = static_cast<int32_t>(StepTotal / 2);
  ZStepsLeft = static_cast<uint32_t>(DeltaZ);

  CircSteps = 0;
  StartFound = false;
  StopFound = false;

  if (move.radius > kMaxTracedRadius || move.radius < kLeastTracedRadius) {
    // Neither start nor end is met: the records and marks say so, and the
    // closing line takes the tool to the end point.
    run.log.ArcNotTraced();
    run.record.ArcNotTraced();
  } else {
    // The direction is 0 or 1; the mask keeps any other value inside the
    // table.
    const StepBits yForward = DirTable[move.dir & 1];
    const StepBits yBackward = DirTable[(move.dir & 1) ^ 1];
    // The passes go in jumps but for small radii, and for those that STOP has
    // already ended, which make their first step only.
    std::optional<QuarterPath> pathA;
    std::optional<QuarterPath> pathB;
    if (!run.circlesOneByOne && move.radius >= QuarterPath::kSmallestRadius) {
      pathA.emplace(move.radius, QuarterPath::Kind::kA);
      pathB.emplace(move.radius, QuarterPath::Kind::kB);
    }
    const auto pass = [&](const std::optional<QuarterPath>& path, StepBits xFlag, StepBits yFlag) {
      if (StopFound) return;
      if (path && !run.stopRequest) {
        QuarterInJumps(move, run, *path, xFlag, yFlag);
      } else if (&path == &pathA) {
        QuadrantA(move, run, xFlag, yFlag);
      } else {
        QuadrantB(move, run, xFlag, yFlag);
      }
    };
    for (int turn = 0; turn < 2; ++turn) {
      pass(pathA, 2, yForward);
      pass(pathB, 2, yBackward);
      pass(pathA, 1, yBackward);
      pass(pathB, 1, yForward);
    }
  }

  if (run.livePass) run.picture.MoveEnds();
  const ArcEnd end{move, run.pen, Traced, StartFound, StopFound};
  run.log.ArcEnds(end);
  run.record.ArcEnds(end);
  const bool closed = run.pen.X != move.target.X || run.pen.Y != move.target.Y;
  if (closed) {
    run.log.ClosingLine();
    run.record.ClosingLine();
    closing.StepWithoutWait({move.target, run.pen.Z}, run);
  }
  if (run.livePass) run.control.StepModeWait();
  return closed;
}
