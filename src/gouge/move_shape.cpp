#include "gouge/move_shape.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

Vec At(Point2 p) {
  return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

// The line stepper's position on one axis after k of its total iterations:
// its analyser starts half full and steps whenever it overflows.
int64_t AxisAfter(int64_t from, int64_t to, uint64_t total, uint64_t k) {
  const uint64_t delta = static_cast<uint64_t>(std::llabs(to - from));
  const auto steps = static_cast<int64_t>((total / 2 + k * delta) / total);
  return to >= from ? from + steps : from - steps;
}

struct LineSteps {
  const PathMove& move;
  uint64_t total;

  int64_t Z(uint64_t k) const { return AxisAfter(move.Start.Z, move.End.Z, total, k); }
  Vec XY(uint64_t k) const {
    return {static_cast<double>(AxisAfter(move.Start.X, move.End.X, total, k)),
            static_cast<double>(AxisAfter(move.Start.Y, move.End.Y, total, k))};
  }
  // The first iteration in [low, high] at which below() holds, given that it
  // holds from some iteration on and at high.
  template <class Predicate>
  uint64_t First(uint64_t low, uint64_t high, Predicate below) const {
    while (low < high) {
      const uint64_t mid = low + (high - low) / 2;
      if (below(mid)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low;
  }
};

bool LinePiece(const PathMove& move, Shape& piece) {
  const bool startBelow = move.Start.Z <= 0;
  const bool endBelow = move.End.Z <= 0;
  if (!startBelow && !endBelow) return false;
  if (startBelow && endBelow) {
    piece = Segment({double(move.Start.X), double(move.Start.Y)},
                    {double(move.End.X), double(move.End.Y)});
    return true;
  }
  const auto span = [](int32_t a, int32_t b) {
    return static_cast<uint64_t>(std::llabs(int64_t{b} - a));
  };
  const uint64_t total = std::max({span(move.Start.X, move.End.X), span(move.Start.Y, move.End.Y),
                                   span(move.Start.Z, move.End.Z)});
  const LineSteps steps{move, total};
  if (endBelow) {
    // Going down: from the first step at or below 0 to the end.
    const uint64_t first = steps.First(0, total, [&](uint64_t k) { return steps.Z(k) <= 0; });
    piece = Segment(steps.XY(first), {double(move.End.X), double(move.End.Y)});
  } else {
    // Coming up: from the start to the last step at or below 0.
    const uint64_t up = steps.First(0, total, [&](uint64_t k) { return steps.Z(k) > 0; });
    piece = Segment({double(move.Start.X), double(move.Start.Y)}, steps.XY(up - 1));
  }
  return true;
}

}  // namespace

Shape ElementShape(const ProgrammedElement& element) {
  if (!element.IsArc || element.Radius <= 0) return Segment(At(element.Start), At(element.End));
  return ArcBetween(At(element.Center), element.Radius, At(element.Start), At(element.End),
                    element.Clockwise, false);
}

bool DepthPiece(const PathMove& move, Shape& piece) {
  if (move.Kind == MoveKind::kLine) return LinePiece(move, piece);
  if (!move.StartMet || std::min(move.Start.Z, move.End.Z) > 0) return false;
  const Vec start{double(move.Start.X), double(move.Start.Y)};
  const Vec end{double(move.End.X), double(move.End.Y)};
  // A circle of no radius leaves the tool where its few steps took it.
  if (move.Radius <= 0) {
    piece = Segment(start, end);
  } else {
    piece = ArcBetween(At(move.Center), move.Radius, start, end, move.Clockwise, ExtraTurn(move));
  }
  return true;
}
