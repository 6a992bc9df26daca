// The line stepper in jumps: the same steps as the step-by-step analyser, but
// the stepper visits only the steps where something can be seen to change (the
// pixel, the side of Z = 0 that picks the pen, the first red step) and skips
// the runs between them, in which every step would draw onto the pixel it
// stands on, set the pen it already has and leave the readout as it was.
//
// After k iterations an axis has made k steps if it leads, otherwise
// floor((StepTotal div 2 + k x delta) / StepTotal): the accumulator holds
// (StepTotal div 2 + k x delta) mod StepTotal. (Its 32-bit sums may wrap when
// StepTotal exceeds 2^30, but the wrap cancels in the difference that the
// step test reads, so the closed form holds for every StepTotal.) Pixel
// column and row, the readout's rounded units and Z are then monotone in k as
// long as no coordinate and no pixel product wraps on the way; the stepper
// checks that first and leaves other lines to the step-by-step analyser.
#include <cstdint>

#include "app/machine.h"
#include "view/pixel_transform.h"

namespace {

// Lines shorter than this are stepped one by one: they cost little either way,
// and the operator's events keep running at every change of the readout.
constexpr uint32_t kShortestJumpedLine = 256;

// Visits of changed steps between two rounds of the operator's events: about
// a millisecond of work.
constexpr uint32_t kVisitsBetweenEvents = 4096;

// One axis of the move: where it starts, which way it goes, how far.
struct AxisPath {
  int32_t start = 0;
  int32_t sign = 1;
  uint32_t delta = 0;
  bool lead = false;
};

// The steps made after k iterations, and the coordinate reached.
struct LinePath {
  uint64_t total = 0;
  uint64_t half = 0;

  uint64_t Moved(const AxisPath& axis, uint64_t k) const {
    return axis.lead ? k : (half + k * axis.delta) / total;
  }
  int32_t At(const AxisPath& axis, uint64_t k) const {
    return static_cast<int32_t>(axis.start + axis.sign * static_cast<int64_t>(Moved(axis, k)));
  }
};

AxisPath PathOf(int32_t start, StepBits dirBit, StepBits plus, int32_t delta, bool lead) {
  return {start, (dirBit & plus) != 0 ? 1 : -1, static_cast<uint32_t>(delta), lead};
}

// Whether the coordinates from start to its end, and their pixel products,
// stay inside 32 bits, so that nothing wraps along the way.
bool StaysInside(const AxisPath& axis, int32_t offset, Single scale) {
  const int64_t end = axis.start + axis.sign * int64_t{axis.delta};
  for (const int64_t coordinate : {int64_t{axis.start}, end}) {
    if (coordinate < INT32_MIN || coordinate > INT32_MAX) return false;
    const int64_t difference = coordinate - offset;
    if (difference < INT32_MIN || difference > INT32_MAX) return false;
    const int64_t product = RoundEven(Extended(difference) * Extended(scale));
    if (product < -int64_t{INT32_MAX} || product > INT32_MAX) return false;
  }
  return true;
}

// The first k in [lo, hi] for which holds(k), where holds is false and then
// true along k; hi + 1 when it never holds.
template <typename Holds>
uint64_t FirstHolding(uint64_t lo, uint64_t hi, Holds holds) {
  uint64_t end = hi + 1;
  while (lo < end) {
    const uint64_t middle = lo + (end - lo) / 2;
    if (holds(middle)) {
      end = middle;
    } else {
      lo = middle + 1;
    }
  }
  return lo;
}

// The same, searched outward from lo in doubling strides first, so that the
// cost grows with the distance to the answer rather than with hi - lo.
template <typename Holds>
uint64_t FirstHoldingNear(uint64_t lo, uint64_t hi, Holds holds) {
  uint64_t stride = 1;
  while (lo <= hi) {
    const uint64_t probe = hi - lo < stride ? hi : lo + stride - 1;
    if (holds(probe)) return FirstHolding(lo, probe, holds);
    lo = probe + 1;
    stride *= 2;
  }
  return hi + 1;
}

int Side(int32_t z) {
  return (z > 0) - (z < 0);
}

// Narrows [first, last] to the steps where term(k) >= 0, for a term that is
// monotone in k: those steps are a first or a last part of the range.
template <typename Term>
void KeepNonNegative(uint64_t& first, uint64_t& last, Term term) {
  if (first > last) return;
  const bool atFirst = term(first) >= 0;
  const bool atLast = term(last) >= 0;
  if (!atFirst && !atLast) {
    first = last + 1;
  } else if (!atFirst) {
    first = FirstHolding(first, last, [&](uint64_t k) { return term(k) >= 0; });
  } else if (!atLast) {
    last = FirstHolding(first, last, [&](uint64_t k) { return term(k) < 0; }) - 1;
  }
}

}  // namespace

bool Machine::LineStepsInJumps() {
  const uint32_t total = StepTotal;
  if (total < kShortestJumpedLine || DeltaX < 0 || DeltaY < 0 || DeltaZ < 0) return false;
  const LinePath path{total, total / 2};
  const AxisPath ax = PathOf(PenPos.X, DirBitX, 1, DeltaX, LeadX);
  const AxisPath ay = PathOf(PenPos.Y, DirBitY, 4, DeltaY, LeadY);
  const AxisPath az = PathOf(PenPos.Z, DirBitZ, 16, DeltaZ, LeadZ);
  const int64_t zEnd = az.start + az.sign * int64_t{az.delta};
  if (!StaysInside(ax, OffSetX, Scale) || !StaysInside(ay, OffSetY, Scale) || zEnd < INT32_MIN ||
      zEnd > INT32_MAX) {
    return false;
  }

  // The step budget: the step that goes over it is the last one made.
  uint64_t last = total;
  const uint64_t overBudget = StepBudget + 1;
  const bool budgetEnds = StepsSpent < overBudget && overBudget - StepsSpent <= total;
  if (budgetEnds) last = overBudget - StepsSpent;

  const auto position = [&](uint64_t k) {
    return Point3{path.At(ax, k), path.At(ay, k), path.At(az, k)};
  };
  const auto column = [&](uint64_t k) {
    return ScaleSteps(WrapSub(path.At(ax, k), OffSetX), Scale);
  };
  const auto rise = [&](uint64_t k) { return ScaleSteps(WrapSub(path.At(ay, k), OffSetY), Scale); };
  // What the readout compares: whole units and Z.
  const auto shown = [&](uint64_t k) {
    const Point3 at = position(k);
    return Point3{RoundUnits(UnitsOf(at.X, StepsPerUnit)), RoundUnits(UnitsOf(at.Y, StepsPerUnit)),
                  at.Z};
  };
  const auto same = [](const Point3& a, const Point3& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
  };

  // The drawn steps, neither left of nor below the surface, are one run.
  uint64_t firstSeen = 1;
  uint64_t lastSeen = last;
  KeepNonNegative(firstSeen, lastSeen, column);
  KeepNonNegative(firstSeen, lastSeen, rise);

  uint64_t done = 0;       // iterations made
  uint64_t k = firstSeen;  // the next step that changes something
  bool drawnBefore = false;
  int32_t drawnColumn = 0;
  int32_t drawnRow = 0;
  while (!StopRequest && done < last) {
    const int32_t height = PaintBox1.Height();
    for (uint32_t visits = 0; k <= lastSeen && visits < kVisitsBetweenEvents; ++visits) {
      // The step k as the step application makes it.
      PenPos = position(k);
      const int32_t stepColumn = column(k);
      const int32_t stepRise = rise(k);
      if (!CutStartSeen && PaintBox1.PenColor() == kRed) {
        CutStartSeen = true;
        CutStart = PenPos;
      }
      const int32_t stepRow = WrapSub(height, stepRise);
      if (!drawnBefore || stepColumn != drawnColumn || stepRow != drawnRow) {
        PaintBox1.LineTo(stepColumn, stepRow);
        drawnBefore = true;
        drawnColumn = stepColumn;
        drawnRow = stepRow;
      }
      const int side = Side(PenPos.Z);
      if (side > 0) {
        SetPen(kBlue, 1);
      } else if (side < 0) {
        SetPen(CutColor, CutWidth);
      }
      // The next step that changes anything: a new pixel or the other side
      // of Z = 0, or the very next one when it is the first red step.
      if (!CutStartSeen && PaintBox1.PenColor() == kRed) {
        ++k;
      } else {
        k = FirstHoldingNear(k + 1, lastSeen, [&](uint64_t j) {
          return column(j) != stepColumn || rise(j) != stepRise || Side(path.At(az, j)) != side;
        });
      }
    }
    // Every step before k is made: those after the last visit change nothing.
    const uint64_t reached = k <= lastSeen ? k - 1 : last;

    // The readout of the drawn steps made in this round: it shows the first
    // step with the whole units and Z of the last one, unless it already did.
    const uint64_t lo = done + 1 > firstSeen ? done + 1 : firstSeen;
    const uint64_t hi = reached < lastSeen ? reached : lastSeen;
    if (LivePass && lo <= hi) {
      const Point3 final = shown(hi);
      const uint64_t from = FirstHolding(lo, hi, [&](uint64_t j) { return same(shown(j), final); });
      if (from > lo || !same(final, ShownPos)) {
        const Point3 at = position(from);
        Form1.SetPositionReadout(
            {UnitsOf(at.X, StepsPerUnit), UnitsOf(at.Y, StepsPerUnit), at.Z, DecimalSeparator});
        ShownPos = final;
      }
    }
    done = reached;
    PenPos = position(done);
    // Mid-move, the operator's events run about every millisecond of work.
    if (done < last) LetEventsRun();
  }

  StepsSpent += done;
  if (budgetEnds && done == last) StepCheckpoint();
  StepsLeft = done == total && !StopRequest ? -1 : static_cast<int32_t>(total - done);
  const auto accumulator = [&](const AxisPath& axis) {
    return static_cast<int32_t>(axis.lead ? path.half : (path.half + done * axis.delta) % total);
  };
  AccuX = accumulator(ax);
  AccuY = accumulator(ay);
  AccuZ = accumulator(az);
  return true;
}
