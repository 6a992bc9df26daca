// The circle stepper in jumps: a quarter pass with the same steps as
// QuadrantA and QuadrantB, but visiting only the steps where something can be
// seen to change, from the closed forms of motion/circle_path.h.
//
// Before the start is met the tool stands still, so the step that meets it is
// found at once: every step moves the traced point on along one axis, so each
// of the nine points the meeting test accepts names at most one step. After
// that the tool copies the traced point's steps, and inside a quarter pass
// both its coordinates move one way; as for lines (motion/line_jumps.cpp) the
// pass falls into pieces where nothing wraps, and the next step that changes
// the pixel is found by a search. The other steps that must be made one at a
// time are the steps of Z (each writes its "PenPos:" record), the step after
// a change of pen, the step that meets the end point and the step that spends the
// budget. The readout, the budget and the registers come out as if every step
// had been made.

#include <algorithm>
#include <cstdint>

#include "base/pixel_transform.h"
#include "motion/circle_path.h"
#include "motion/circle_stepper.h"
#include "motion/jump_search.h"

namespace {

using jumps::AxisView;
using jumps::FirstHoldingNear;
using jumps::PassesCheckpoint;
using jumps::ReadoutChange;
using jumps::ViewOf;

constexpr uint32_t kHalfCircle = uint32_t{1} << 31;

// How often the Z accumulator adds DeltaZ before it next steps. Each tool
// step adds delta to it (modulo 2^32) and steps when that sum less total
// reads as a number of 0 or more, taking total off; so from accu it steps
// once (accu + delta - total) + m x delta, modulo 2^32, lies below 2^31.
uint64_t AddsBeforeZStep(uint32_t accu, uint32_t delta, uint32_t total) {
  const uint32_t sum = accu + delta - total;
  if (sum < kHalfCircle) return 0;
  if (delta <= kHalfCircle) return ((uint64_t{1} << 32) - sum + delta - 1) / delta;
  // Adding delta takes 2^32 - delta off.
  return (sum - kHalfCircle) / (0u - delta) + 1;
}

struct Point64 {
  int64_t x = 0;
  int64_t y = 0;
};

// One quarter pass from where the traced point stands when it begins.
struct Quarter {
  const QuarterPath& path;
  Point2 origin;
  int64_t signX;
  int64_t signY;

  Point64 Traced(uint64_t q) const {
    const QuarterPath::Counts c = path.After(q);
    return {origin.X + signX * c.x, origin.Y + signY * c.y};
  }

  // The first q in [from, to] after which the traced point, as the machine
  // holds it, meets p: the same row within 2 steps, or the same column. A
  // point the machine holds names one count of steps of each axis, modulo
  // 2^32, and no pass is that long.
  uint64_t FirstMeeting(Point2 p, uint64_t from, uint64_t to) const {
    uint64_t first = to + 1;
    const auto reach = [&](int64_t x, int64_t y) {
      if (first == from || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
      const uint32_t countX = static_cast<uint32_t>((x - origin.X) * signX);
      const uint32_t countY = static_cast<uint32_t>((y - origin.Y) * signY);
      first = std::min(first, path.Reaching(countX, countY, from, first - 1));
    };
    for (int64_t d = -2; d <= 2; ++d) reach(int64_t{p.X} + d, p.Y);
    for (const int64_t d : {-2, -1, 1, 2}) reach(p.X, int64_t{p.Y} + d);
    return first;
  }
};

}  // namespace

void CircleStepper::QuarterInJumps(const ArcMove& move, StepRun& run, const QuarterPath& path,
                                   StepBits xFlag, StepBits yFlag) {
  const uint64_t steps = path.Steps();
  // The step budget: the step that goes over it is the last one made, and
  // its record comes before anything else that step writes.
  uint64_t last = steps;
  const uint64_t overBudget = run.stepBudget + 1;
  const bool budgetEnds = run.stepsSpent < overBudget && overBudget - run.stepsSpent <= steps;
  if (budgetEnds) last = overBudget - run.stepsSpent;
  const uint64_t spentBefore = run.stepsSpent;
  uint64_t spentAtEvents = run.stepsSpent;
  bool budgetSpent = false;
  const auto spendUpTo = [&](uint64_t q) {
    run.stepsSpent = spentBefore + q;
    if (budgetEnds && q == last && !budgetSpent) {
      budgetSpent = true;
      run.control.Checkpoint();
    }
  };

  const Quarter quarter{path, Traced, xFlag == 1 ? 1 : -1, yFlag == 4 ? 1 : -1};
  // The tool waits for the traced point: the start test sees the traced
  // point before each step.
  uint64_t done = 0;
  if (!StartFound) {
    done = quarter.FirstMeeting({run.pen.X, run.pen.Y}, 0, last - 1);
    StartFound = done < last;
  }

  if (StartFound) {
    const uint64_t follows = done;
    const QuarterPath::Counts counted = path.After(follows);
    const Point64 toolStart{run.pen.X, run.pen.Y};
    const auto tool = [&](uint64_t q) {
      const QuarterPath::Counts c = path.After(q);
      return Point64{toolStart.x + quarter.signX * (c.x - counted.x),
                     toolStart.y + quarter.signY * (c.y - counted.y)};
    };
    int32_t z = run.pen.Z;
    // Z: between its steps the accumulator only adds DeltaZ; once Z has
    // reached the end height it stays, and so does the accumulator.
    const bool helix = ZStepsLeft != 0;
    const uint32_t zDelta = static_cast<uint32_t>(DeltaZ);
    const int32_t zDirection = DirBitZ == 16 ? 1 : -1;
    uint32_t accu = static_cast<uint32_t>(AccuZ);
    uint64_t accuAt = follows;
    const uint64_t never = UINT64_MAX;
    uint64_t zStep = helix ? follows + 1 + AddsBeforeZStep(accu, zDelta, StepTotal) : never;
    // The end test begins with the fifth step the tool copies.
    const uint64_t testsFrom = follows + (CircSteps > 3 ? 1 : static_cast<uint64_t>(5 - CircSteps));
    const uint64_t stopStep =
        testsFrom <= last ? quarter.FirstMeeting(move.target, testsFrom, last) : last + 1;

    const auto shown = [&](uint64_t q) {
      const Point64 at = tool(q);
      return Point3{RoundUnits(UnitsOf(Low32(at.x), run.stepsPerUnit)),
                    RoundUnits(UnitsOf(Low32(at.y), run.stepsPerUnit)), z};
    };
    const auto viewX = [&](uint64_t q) {
      return ViewOf(tool(q).x, run.grid.OffSetX, run.grid.Scale);
    };
    const auto viewY = [&](uint64_t q) {
      return ViewOf(tool(q).y, run.grid.OffSetY, run.grid.Scale);
    };

    uint64_t k = follows + 1;  // the next step that changes something
    bool drawnBefore = false;
    bool penChanged = false;  // at the visit before
    int32_t drawnColumn = 0;
    int32_t drawnRow = 0;
    int32_t height = run.picture.SurfaceHeight();
    while (!run.stopRequest && !StopFound && k <= last) {
      spendUpTo(k);
      if (k == zStep) {
        // The record shows where the tool stood before the step.
        const Point64 before = tool(k - 1);
        run.pen = {Low32(before.x), Low32(before.y), z};
        run.log.ZStep(run.pen);
        run.record.ZStep(run.pen);
        z = WrapAdd(z, zDirection);
        accu += static_cast<uint32_t>(k - 1 - accuAt) * zDelta + zDelta - StepTotal;
        accuAt = k;
        --ZStepsLeft;
        zStep = ZStepsLeft != 0 ? k + 1 + AddsBeforeZStep(accu, zDelta, StepTotal) : never;
      }
      const AxisView x = viewX(k);
      const AxisView y = viewY(k);
      run.pen = {x.coordinate, y.coordinate, z};
      StopFound = k == stopStep;
      const uint64_t limit = StopFound ? k + 1 : std::min({zStep, stopStep, last + 1});
      uint64_t next = 0;
      bool readoutChanged = false;
      if (x.pixel < 0 || y.pixel < 0) {
        // Left of or below the surface nothing is drawn: the next visit is
        // where that may end.
        const bool leftOf = x.pixel < 0;
        const bool below = y.pixel < 0;
        next = FirstHoldingNear(k + 1, limit - 1, [&](uint64_t j) {
          const AxisView xj = viewX(j);
          const AxisView yj = viewY(j);
          return (xj.pixel < 0) != leftOf || (yj.pixel < 0) != below || !xj.SamePiece(x) ||
                 !yj.SamePiece(y);
        });
      } else {
        // The step k as the step application makes it.
        const int32_t row = WrapSub(height, y.pixel);
        if (!drawnBefore || x.pixel != drawnColumn || row != drawnRow || penChanged) {
          run.picture.DrawStep(x.pixel, row);
          drawnBefore = true;
          drawnColumn = x.pixel;
          drawnRow = row;
        }
        penChanged = run.picture.TakePen(z);

        // The next step that draws elsewhere, or the very next one after a
        // change of pen, whose disc it draws even on the same pixel.
        if (penChanged) {
          next = std::min(k + 1, limit);
        } else {
          next = FirstHoldingNear(k + 1, limit - 1, [&](uint64_t j) {
            const AxisView xj = viewX(j);
            const AxisView yj = viewY(j);
            return xj.pixel != x.pixel || yj.pixel != y.pixel || !xj.SamePiece(x) ||
                   !yj.SamePiece(y);
          });
        }

        // The readout over the drawn steps up to the next visit: it shows the
        // first of them with the whole units of the last, unless it already
        // shows those.
        if (run.livePass) {
          const uint64_t end = next - 1;
          Point3 final;
          const uint64_t changeAt = ReadoutChange(k, end, run.picture.ShownReadout(), shown, final);
          if (changeAt != 0) {
            const Point64 at = tool(changeAt);
            run.picture.ShowReadout({Low32(at.x), Low32(at.y), z}, final);
            readoutChanged = true;
          }
        }
      }
      // As at every change of the readout, about every millisecond of work
      // and at the step checkpoints, the operator's events run; a STOP ends
      // the pass here.
      if (readoutChanged || ++run.jumpVisits >= StepRun::kVisitsBetweenEvents ||
          PassesCheckpoint(spentAtEvents, spentBefore + next - 1, StepRun::kCheckpointMask)) {
        run.jumpVisits = 0;
        const Point64 at = tool(next - 1);
        run.pen = {Low32(at.x), Low32(at.y), z};
        run.stepsSpent = spentBefore + next - 1;
        spentAtEvents = run.stepsSpent;
        run.control.LetEventsRun();
        height = run.picture.SurfaceHeight();
      }
      k = next;
    }
    // Every step before k is made: those after the last visit change nothing.
    done = k - 1;
    const Point64 at = tool(done);
    run.pen = {Low32(at.x), Low32(at.y), z};
    if (helix) {
      AccuZ = static_cast<int32_t>(
          ZStepsLeft != 0 ? accu + static_cast<uint32_t>(done - accuAt) * zDelta : accu);
    }
    CircSteps = static_cast<int32_t>(
        std::min<uint64_t>(4, static_cast<uint64_t>(CircSteps) + (done - follows)));
  } else {
    done = last;
  }

  const Point64 traced = quarter.Traced(done);
  Traced = {Low32(traced.x), Low32(traced.y)};
  spendUpTo(done);
  const QuarterPath::Registers registers = path.RegistersAfter(done);
  AccuX = registers.accuX;
  AccuY = registers.accuY;
  Decision = registers.decision;
  // The search for the start and the end of a pass past the last visit let
  // the events run at the checkpoints too; a STOP there ends the next pass
  // after its first step.
  if (PassesCheckpoint(spentAtEvents, run.stepsSpent, StepRun::kCheckpointMask)) {
    run.jumpVisits = 0;
    run.control.LetEventsRun();
  }
}
