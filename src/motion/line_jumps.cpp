// The line stepper in jumps: the same steps as the step-by-step analyser, but
// the stepper visits only the steps where something can be seen to change (the
// pixel, the side of Z = 0 that picks the pen, the step after a change of pen,
// which leaves the new pen's disc) and skips the runs between them, in which
// every step would draw onto the pixel it stands on with the disc already
// there, set the pen it already has and leave the readout as it was.
//
// After k iterations an axis has made k steps if it leads, otherwise
// floor((StepTotal div 2 + k x delta) / StepTotal): the accumulator holds
// (StepTotal div 2 + k x delta) mod StepTotal. (Its 32-bit sums may wrap when
// StepTotal exceeds 2^30, but the wrap cancels in the difference that the
// step test reads, so the closed form holds for every StepTotal.) Along the
// move the true coordinate, its difference from the view's offset and the
// pixel product grow or shrink steadily; what the machine computes from them
// is their low 32 bits. So the move falls into pieces, between the steps
// where one of them wraps, and inside a piece the pixel column and row, the
// readout's units and Z are monotone in k: the next step that changes any of
// them is found by a search, and the readout's last change by another.

#include <cstdint>

#include "base/pixel_transform.h"
#include "motion/jump_search.h"
#include "motion/line_stepper.h"

namespace {

using jumps::AxisView;
using jumps::FirstHoldingNear;
using jumps::PassesCheckpoint;
using jumps::ReadoutChange;
using jumps::Side;
using jumps::Stretch;
using jumps::ViewOf;

// Lines shorter than this are stepped one by one: they cost little either way,
// and a STOP pressed during them lands on the step after the readout change
// that let it through, as it always did.
constexpr uint32_t kShortestJumpedLine = 256;

constexpr uint64_t kHalfCircle = uint64_t{1} << 31;

// One axis of the move: where it starts, which way it goes, how far.
struct AxisPath {
  int32_t start = 0;
  int32_t sign = 1;
  uint32_t delta = 0;
  bool lead = false;
  // A distance of -2^31 (a move of half the 32-bit circle): the accumulator
  // adds 2^31 modulo 2^32 at every iteration, and its step number s falls on
  // iteration 2s + floor((StepTotal div 2 - s x StepTotal) / 2^31), so after
  // k iterations it has made floor((2^31 (k + 1) - StepTotal div 2 - 1) /
  // (2^32 - StepTotal)) steps.
  bool halfTurn = false;
};

// The move's path: the steps each axis has made after k iterations.
struct LinePath {
  uint64_t total = 0;
  uint64_t half = 0;

  uint64_t Moved(const AxisPath& axis, uint64_t k) const {
    if (axis.lead) return k;
    if (axis.halfTurn) return ((k + 1) * kHalfCircle - half - 1) / (2 * kHalfCircle - total);
    return (half + k * axis.delta) / total;
  }
  int64_t Reached(const AxisPath& axis, uint64_t k) const {
    return axis.start + axis.sign * static_cast<int64_t>(Moved(axis, k));
  }
  // The accumulator after k iterations.
  int32_t Accumulator(const AxisPath& axis, uint64_t k) const {
    if (axis.lead) return static_cast<int32_t>(half);
    if (axis.halfTurn)
      return Low32(static_cast<int64_t>(half + k * kHalfCircle - Moved(axis, k) * total));
    return static_cast<int32_t>((half + k * axis.delta) % total);
  }
  AxisView View(const AxisPath& axis, uint64_t k, int32_t offset, Single scale) const {
    return ViewOf(Reached(axis, k), offset, scale);
  }
};

// Where a drawn step stands beyond the surface, so far that the pen in hand
// paints none of it: right of it, above it (checked in that order), or not,
// which includes the steps left of it or below it that draw nothing at all.
enum class Beyond { kNot, kRight, kAbove };

Beyond BeyondOf(const AxisView& x, const AxisView& y, StepPicture& picture, int32_t height) {
  if (x.pixel < 0 || y.pixel < 0) return Beyond::kNot;
  const int64_t reach = picture.PenReach();
  if (int64_t{x.pixel} > int64_t{picture.SurfaceWidth()} + reach) return Beyond::kRight;
  if (int64_t{y.pixel} > int64_t{height} + reach) return Beyond::kAbove;
  return Beyond::kNot;
}

AxisPath PathOf(int32_t start, StepBits dirBit, StepBits plus, int32_t delta, bool lead) {
  return {start, (dirBit & plus) != 0 ? 1 : -1, static_cast<uint32_t>(delta), lead,
          delta == INT32_MIN};
}

}  // namespace

bool LineStepper::StepsInJumps(StepRun& run) {
  const uint32_t total = StepTotal;
  if (total < kShortestJumpedLine) return false;
  const LinePath path{total, total / 2};
  const AxisPath ax = PathOf(run.pen.X, DirBitX, 1, DeltaX, LeadX);
  const AxisPath ay = PathOf(run.pen.Y, DirBitY, 4, DeltaY, LeadY);
  const AxisPath az = PathOf(run.pen.Z, DirBitZ, 16, DeltaZ, LeadZ);

  // The step budget: the step that goes over it is the last one made.
  uint64_t last = total;
  const uint64_t overBudget = run.stepBudget + 1;
  const bool budgetEnds = run.stepsSpent < overBudget && overBudget - run.stepsSpent <= total;
  if (budgetEnds) last = overBudget - run.stepsSpent;

  const auto viewX = [&](uint64_t k) { return path.View(ax, k, run.grid.OffSetX, run.grid.Scale); };
  const auto viewY = [&](uint64_t k) { return path.View(ay, k, run.grid.OffSetY, run.grid.Scale); };
  const auto position = [&](uint64_t k) {
    return Point3{Low32(path.Reached(ax, k)), Low32(path.Reached(ay, k)),
                  Low32(path.Reached(az, k))};
  };
  // What the readout compares: whole units and Z.
  const auto shown = [&](uint64_t k) {
    const Point3 at = position(k);
    return Point3{RoundUnits(UnitsOf(at.X, run.stepsPerUnit)),
                  RoundUnits(UnitsOf(at.Y, run.stepsPerUnit)), at.Z};
  };

  uint64_t k = 1;  // the next step that changes something
  bool drawnBefore = false;
  bool penChanged = false;  // at the visit before
  int32_t drawnColumn = 0;
  int32_t drawnRow = 0;
  int32_t height = run.picture.SurfaceHeight();
  uint64_t spentAtEvents = run.stepsSpent;
  while (!run.stopRequest && k <= last) {
    const AxisView x = viewX(k);
    const AxisView y = viewY(k);
    const int64_t zReached = path.Reached(az, k);
    bool readoutChanged = false;
    if (x.pixel < 0 || y.pixel < 0) {
      // Left of or below the surface nothing happens: the next visit is
      // where that may end.
      const bool leftOf = x.pixel < 0;
      const bool below = y.pixel < 0;
      k = FirstHoldingNear(k + 1, last, [&](uint64_t j) {
        return (viewX(j).pixel < 0) != leftOf || (viewY(j).pixel < 0) != below ||
               !viewX(j).SamePiece(x) || !viewY(j).SamePiece(y) ||
               Stretch(path.Reached(az, j)) != Stretch(zReached);
      });
    } else {
      // The step k as the step application makes it.
      run.pen = {x.coordinate, y.coordinate, Low32(zReached)};
      const int32_t row = WrapSub(height, y.pixel);
      if (!drawnBefore || x.pixel != drawnColumn || row != drawnRow || penChanged) {
        run.picture.DrawStep(x.pixel, row);
        drawnBefore = true;
        drawnColumn = x.pixel;
        drawnRow = row;
      }
      const int side = Side(run.pen.Z);
      penChanged = run.picture.TakePen(run.pen.Z);

      // The next step that changes anything: a new pixel or the other side
      // of Z = 0, or the very next one after a change of pen, whose disc it
      // draws even on the same pixel.
      const uint64_t step = k;
      const Beyond beyond = BeyondOf(x, y, run.picture, height);
      if (penChanged) {
        ++k;
      } else if (beyond != Beyond::kNot) {
        // Beyond the right or the top edge by more than the pen's reach, in
        // the same piece and on the same side of Z = 0, every step draws
        // from one such pixel to the next, which shows nothing: the next
        // visit is where that ends, with a line to the last of them first.
        k = FirstHoldingNear(k + 1, last, [&](uint64_t j) {
          const AxisView xj = viewX(j);
          const AxisView yj = viewY(j);
          return BeyondOf(xj, yj, run.picture, height) != beyond ||
                 Side(Low32(path.Reached(az, j))) != side || !xj.SamePiece(x) || !yj.SamePiece(y) ||
                 Stretch(path.Reached(az, j)) != Stretch(zReached);
        });
        const AxisView xEnd = viewX(k - 1);
        const AxisView yEnd = viewY(k - 1);
        const int32_t rowEnd = WrapSub(height, yEnd.pixel);
        if (xEnd.pixel != drawnColumn || rowEnd != drawnRow) {
          run.picture.DrawStep(xEnd.pixel, rowEnd);
          drawnColumn = xEnd.pixel;
          drawnRow = rowEnd;
        }
      } else {
        k = FirstHoldingNear(k + 1, last, [&](uint64_t j) {
          const AxisView xj = viewX(j);
          const AxisView yj = viewY(j);
          return xj.pixel != x.pixel || yj.pixel != y.pixel ||
                 Side(Low32(path.Reached(az, j))) != side || !xj.SamePiece(x) || !yj.SamePiece(y) ||
                 Stretch(path.Reached(az, j)) != Stretch(zReached);
        });
      }

      // The readout over the drawn steps up to the next visit: it shows the
      // first of them with the whole units and Z of the last, unless it
      // already shows those.
      if (run.livePass) {
        const uint64_t end = k - 1;
        Point3 final;
        const uint64_t changeAt =
            ReadoutChange(step, end, run.picture.ShownReadout(), shown, final);
        if (changeAt != 0) {
          run.picture.ShowReadout(position(changeAt), final);
          readoutChanged = true;
        }
      }
    }
    // As at every change of the readout, about every millisecond of work and
    // at the step checkpoints, the operator's events run; a STOP ends the
    // move here.
    if (readoutChanged || ++run.jumpVisits >= StepRun::kVisitsBetweenEvents ||
        PassesCheckpoint(spentAtEvents, run.stepsSpent + k - 1, StepRun::kCheckpointMask)) {
      run.jumpVisits = 0;
      spentAtEvents = run.stepsSpent + k - 1;
      run.pen = position(k - 1);
      run.control.LetEventsRun();
      height = run.picture.SurfaceHeight();
    }
  }
  // Every step before k is made: those after the last visit change nothing.
  const uint64_t done = k - 1;
  run.pen = position(done);

  run.stepsSpent += done;
  if (budgetEnds && done == last) run.control.Checkpoint();
  StepsLeft = done == total && !run.stopRequest ? -1 : static_cast<int32_t>(total - done);
  AccuX = path.Accumulator(ax, done);
  AccuY = path.Accumulator(ay, done);
  AccuZ = path.Accumulator(az, done);
  return true;
}
