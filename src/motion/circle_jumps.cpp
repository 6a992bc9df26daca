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

#include "core/machine.h"
#include "motion/circle_path.h"
#include "motion/jump_search.h"
#include "view/pixel_transform.h"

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

void Machine::QuarterInJumps(const QuarterPath& path, StepBits xFlag, StepBits yFlag) {
  const uint64_t steps = path.Steps();
  // The step budget: the step that goes over it is the last one made, and
  // its record comes before anything else that step writes.
  uint64_t last = steps;
  const uint64_t overBudget = StepBudget + 1;
  const bool budgetEnds = StepsSpent < overBudget && overBudget - StepsSpent <= steps;
  if (budgetEnds) last = overBudget - StepsSpent;
  const uint64_t spentBefore = StepsSpent;
  uint64_t spentAtEvents = StepsSpent;
  bool budgetSpent = false;
  const auto spendUpTo = [&](uint64_t q) {
    StepsSpent = spentBefore + q;
    if (budgetEnds && q == last && !budgetSpent) {
      budgetSpent = true;
      StepCheckpoint();
    }
  };

  const Quarter quarter{path, Center, xFlag == 1 ? 1 : -1, yFlag == 4 ? 1 : -1};
  // The tool waits for the traced point: the start test sees the traced
  // point before each step.
  uint64_t done = 0;
  if (!StartFound) {
    done = quarter.FirstMeeting({PenPos.X, PenPos.Y}, 0, last - 1);
    StartFound = done < last;
  }

  if (StartFound) {
    const uint64_t follows = done;
    const QuarterPath::Counts counted = path.After(follows);
    const Point64 toolStart{PenPos.X, PenPos.Y};
    const auto tool = [&](uint64_t q) {
      const QuarterPath::Counts c = path.After(q);
      return Point64{toolStart.x + quarter.signX * (c.x - counted.x),
                     toolStart.y + quarter.signY * (c.y - counted.y)};
    };
    int32_t z = PenPos.Z;
    // Z: between its steps the accumulator only adds DeltaZ.
    const bool helix = DeltaZ != 0;
    const uint32_t zDelta = static_cast<uint32_t>(DeltaZ);
    const int32_t zDirection = DirBitZ == 16 ? 1 : -1;
    uint32_t accu = static_cast<uint32_t>(AccuZ);
    uint64_t accuAt = follows;
    const uint64_t never = UINT64_MAX;
    uint64_t zStep = helix ? follows + 1 + AddsBeforeZStep(accu, zDelta, StepTotal) : never;
    // The end test begins with the fifth step the tool copies.
    const uint64_t testsFrom = follows + (CircSteps > 3 ? 1 : static_cast<uint64_t>(5 - CircSteps));
    const uint64_t stopStep =
        testsFrom <= last ? quarter.FirstMeeting(Target, testsFrom, last) : last + 1;

    const auto shown = [&](uint64_t q) {
      const Point64 at = tool(q);
      return Point3{RoundUnits(UnitsOf(Low32(at.x), StepsPerUnit)),
                    RoundUnits(UnitsOf(Low32(at.y), StepsPerUnit)), z};
    };
    const auto viewX = [&](uint64_t q) { return ViewOf(tool(q).x, OffSetX, Scale); };
    const auto viewY = [&](uint64_t q) { return ViewOf(tool(q).y, OffSetY, Scale); };

    uint64_t k = follows + 1;  // the next step that changes something
    bool drawnBefore = false;
    bool penChanged = false;  // at the visit before
    int32_t drawnColumn = 0;
    int32_t drawnRow = 0;
    int32_t height = PaintBox1.Height();
    while (!StopRequest && !StopFound && k <= last) {
      spendUpTo(k);
      if (k == zStep) {
        // The record shows where the tool stood before the step.
        const Point64 before = tool(k - 1);
        PenPos = {Low32(before.x), Low32(before.y), z};
        LogPenPos();
        z = WrapAdd(z, zDirection);
        accu += static_cast<uint32_t>(k - 1 - accuAt) * zDelta + zDelta - StepTotal;
        accuAt = k;
        zStep = k + 1 + AddsBeforeZStep(accu, zDelta, StepTotal);
      }
      const AxisView x = viewX(k);
      const AxisView y = viewY(k);
      PenPos = {x.coordinate, y.coordinate, z};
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
          if (PaintBox1.PenWidth() == 0 && PaintBox1.PenColor() == kWindowColor) {
            PaintBox1.MoveTo(x.pixel, row);
          } else {
            PaintBox1.LineTo(x.pixel, row);
          }
          drawnBefore = true;
          drawnColumn = x.pixel;
          drawnRow = row;
        }
        const Color colorBefore = PaintBox1.PenColor();
        const int widthBefore = PaintBox1.PenWidth();
        if (z > 0) {
          SetPen(kBlue, 1);
        } else if (z < 0) {
          SetPen(CutColor, CutWidth);
        }
        penChanged = PaintBox1.PenColor() != colorBefore || PaintBox1.PenWidth() != widthBefore;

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
        if (LivePass) {
          const uint64_t end = next - 1;
          Point3 final;
          const uint64_t changeAt = ReadoutChange(k, end, ShownPos, shown, final);
          if (changeAt != 0) {
            const Point64 at = tool(changeAt);
            Controls.SetPositionReadout({UnitsOf(Low32(at.x), StepsPerUnit),
                                         UnitsOf(Low32(at.y), StepsPerUnit), z, DecimalSeparator});
            ShownPos = final;
            readoutChanged = true;
          }
        }
      }
      // As at every change of the readout, about every millisecond of work
      // and at the step checkpoints, the operator's events run; a STOP ends
      // the pass here.
      if (readoutChanged || ++JumpVisits >= kVisitsBetweenEvents ||
          PassesCheckpoint(spentAtEvents, spentBefore + next - 1, kCheckpointMask)) {
        JumpVisits = 0;
        const Point64 at = tool(next - 1);
        PenPos = {Low32(at.x), Low32(at.y), z};
        StepsSpent = spentBefore + next - 1;
        spentAtEvents = StepsSpent;
        LetEventsRun();
        height = PaintBox1.Height();
      }
      k = next;
    }
    // Every step before k is made: those after the last visit change nothing.
    done = k - 1;
    const Point64 at = tool(done);
    PenPos = {Low32(at.x), Low32(at.y), z};
    if (helix) AccuZ = static_cast<int32_t>(accu + static_cast<uint32_t>(done - accuAt) * zDelta);
    CircSteps = static_cast<int32_t>(
        std::min<uint64_t>(4, static_cast<uint64_t>(CircSteps) + (done - follows)));
  } else {
    done = last;
  }

  const Point64 traced = quarter.Traced(done);
  Center = {Low32(traced.x), Low32(traced.y)};
  spendUpTo(done);
  const QuarterPath::Registers registers = path.RegistersAfter(done);
  AccuX = registers.accuX;
  AccuY = registers.accuY;
  StepsLeft = registers.stepsLeft;
  // The search for the start and the end of a pass past the last visit let
  // the events run at the checkpoints too; a STOP there ends the next pass
  // after its first step.
  if (PassesCheckpoint(spentAtEvents, StepsSpent, kCheckpointMask)) {
    JumpVisits = 0;
    LetEventsRun();
  }
}
