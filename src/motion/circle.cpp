// The circle stepper: a traced point runs twice around the whole circle in
// eight quarter passes of Bresenham's midpoint arithmetic; the tool stands
// still until the traced point meets it, then copies its steps until the
// traced point meets the end point.
#include <optional>

#include "core/machine.h"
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

void Machine::NextErrA() {
  if (StepsLeft < 0) {
    StepsLeft = WrapAdd(StepsLeft, WrapAdd(WrapMul(4, AccuY), 6));
  } else {
    StepsLeft = WrapAdd(StepsLeft, WrapAdd(WrapMul(4, WrapSub(AccuY, AccuX)), 10));
  }
}

void Machine::NextErrB() {
  if (StepsLeft < 0) {
    StepsLeft = WrapAdd(StepsLeft, WrapAdd(WrapMul(4, AccuX), 6));
  } else {
    StepsLeft = WrapAdd(StepsLeft, WrapAdd(WrapMul(4, WrapSub(AccuX, AccuY)), 10));
  }
}

bool Machine::CircleStep(StepBits bits) {
  SpendStep();
  if (!StartFound) StartFound = Meets(Center, PenPos.X, PenPos.Y);
  if (bits & 1) Center.X = WrapAdd(Center.X, 1);
  if (bits & 2) Center.X = WrapSub(Center.X, 1);
  if (bits & 4) Center.Y = WrapAdd(Center.Y, 1);
  if (bits & 8) Center.Y = WrapSub(Center.Y, 1);
  if (StartFound) {
    if (DeltaZ != 0) {
      const StepBits withZ = AxisStep(false, AccuZ, DeltaZ, DirBitZ, bits);
      if (withZ != bits) LogPenPos();
      bits = withZ;
    }
    MakeStep(bits);
    if (CircSteps > 3) {
      StopFound = Meets(Center, Target.X, Target.Y);
    } else {
      ++CircSteps;
    }
  }
  return StopFound || StopRequest;
}

void Machine::QuadrantA(StepBits xFlag, StepBits yFlag) {
  if (StopFound) return;
  const int32_t r = CircleRadius;
  StepsLeft = WrapSub(3, WrapMul(2, r));
  AccuY = 0;
  AccuX = r;
  StepBits bits = yFlag;
  do {
    if (CircleStep(bits)) return;
    NextErrA();
    AccuY = WrapAdd(AccuY, 1);
    bits = yFlag;
    if (StepsLeft >= 0) {
      AccuX = WrapSub(AccuX, 1);
      bits |= xFlag;
    }
  } while (AccuX >= AccuY);
  StepsLeft = MidpointDecision(r, AccuX, AccuY);
  AccuY = WrapAdd(AccuY, 1);
  do {
    AccuX = WrapSub(AccuX, 1);
    NextErrB();
    bits = xFlag;
    if (StepsLeft >= 0) {
      AccuY = WrapAdd(AccuY, 1);
      bits |= yFlag;
    }
    if (CircleStep(bits)) return;
  } while (AccuX >= 0);
}

void Machine::QuadrantB(StepBits xFlag, StepBits yFlag) {
  if (StopFound) return;
  const int32_t r = CircleRadius;
  StepsLeft = WrapSub(3, WrapMul(2, r));
  AccuX = 0;
  AccuY = r;
  StepBits bits = xFlag;
  do {
    if (CircleStep(bits)) return;
    NextErrB();
    AccuX = WrapAdd(AccuX, 1);
    bits = xFlag;
    if (StepsLeft >= 0) {
      AccuY = WrapSub(AccuY, 1);
      bits |= yFlag;
    }
  } while (AccuY >= AccuX);
  StepsLeft = MidpointDecision(r, AccuX, AccuY);
  AccuX = WrapAdd(AccuX, 1);
  do {
    AccuY = WrapSub(AccuY, 1);
    NextErrA();
    bits = yFlag;
    if (StepsLeft >= 0) {
      AccuX = WrapAdd(AccuX, 1);
      bits |= xFlag;
    }
    if (CircleStep(bits)) return;
  } while (AccuY >= 0);
}

void Machine::StepCircle(int32_t zEnd) {
  LogCircleStart();
  const Point2 center = Center;
  Center.X = WrapAdd(Center.X, CircleRadius);

  AccuZ = 0;
  DeltaZ = WrapSub(PenPos.Z, zEnd);
  DirBitZ = 32;
  if (DeltaZ < 0) {
    DeltaZ = WrapNeg(DeltaZ);
    DirBitZ = 16;
  }
  if (DeltaZ != 0) AccuZ = static_cast<int32_t>(StepTotal / 2);

  CircSteps = 0;
  StartFound = false;
  StopFound = false;

  if (CircleRadius > kMaxTracedRadius || CircleRadius < kLeastTracedRadius) {
    // Neither start nor end is met: the records and marks say so, and the
    // closing line takes the tool to the end point.
    LogText("Radius too large: circle not traced");
  } else {
    // CircleDir is 0 or 1; the mask keeps any other value inside the table.
    const StepBits yForward = DirTable[CircleDir & 1];
    const StepBits yBackward = DirTable[(CircleDir & 1) ^ 1];
    // The passes go in jumps but for small radii, and for those that STOP has
    // already ended, which make their first step only.
    std::optional<QuarterPath> pathA;
    std::optional<QuarterPath> pathB;
    if (!StepCirclesOneByOne && CircleRadius >= QuarterPath::kSmallestRadius) {
      pathA.emplace(CircleRadius, QuarterPath::Kind::kA);
      pathB.emplace(CircleRadius, QuarterPath::Kind::kB);
    }
    const auto pass = [&](const std::optional<QuarterPath>& path, StepBits xFlag, StepBits yFlag) {
      if (StopFound) return;
      if (path && !StopRequest) {
        QuarterInJumps(*path, xFlag, yFlag);
      } else if (&path == &pathA) {
        QuadrantA(xFlag, yFlag);
      } else {
        QuadrantB(xFlag, yFlag);
      }
    };
    for (int turn = 0; turn < 2; ++turn) {
      pass(pathA, 2, yForward);
      pass(pathB, 2, yBackward);
      pass(pathA, 1, yBackward);
      pass(pathB, 1, yForward);
    }
  }

  LogCircleEnd();
  RecordMove(MoveKind::kArc, center);
  if (PenPos.X != Target.X || PenPos.Y != Target.Y) {
    LogText("Insert Line after Circle");
    NoWait = true;
    StepLine(PenPos.Z);
    NoWait = false;
  }
  if (LivePass) StepModeWait();
}
