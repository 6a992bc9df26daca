// Finding the gouges of a run: every move made under a correction switch at
// cutting depth is measured against that switch's programmed elements. A
// move that stays clear (almost every move) costs one nearest-approach
// computation per element near it; a move that comes too near is walked in
// half steps to find where its stretches begin and end.
#include <algorithm>
#include <limits>

#include "gouge/element_grid.h"
#include "gouge/gouge.h"
#include "gouge/move_shape.h"

namespace {

// The walk's spacing along a move, in steps: fine enough for a depth exact to
// the step, and never more than this many samples for one move.
constexpr double kSpacing = 0.5;
constexpr double kMaxSamples = 2e6;

class StretchFinder {
 public:
  StretchFinder(const CompensatedSpan& span, const std::vector<ProgrammedElement>& elements)
      : span_(span), limit_(span.DrillRadius - 1.0) {
    // The contour the tool cuts: the elements that end below Z 0 (a move
    // across the part above it is no part of it).
    std::vector<Shape> shapes;
    for (size_t i = span.FirstElement; i < span.EndElement; ++i) {
      if (elements[i].Z >= 0) continue;
      elements_.push_back(elements[i]);
      shapes.push_back(ElementShape(elements[i]));
    }
    grid_ = ElementGrid(std::move(shapes), limit_);
  }

  bool Empty() const { return elements_.empty(); }

  // Measures a move; first: the first move made under the switch.
  void Measure(const PathMove& move, bool first, std::vector<Gouge>& gouges) {
    Shape piece;
    if (limit_ <= 0 || !DepthPiece(move, piece)) {
      Close(gouges);
      return;
    }
    near_.clear();
    grid_.ForNear(piece.Bounds(), [&](size_t index) { near_.push_back(index); });
    if (first && move.Start.Z < 0) LeavePlungePoint(move);
    Approach best{std::numeric_limits<double>::infinity(), 0};
    for (const size_t index : near_) {
      const Approach approach = Nearest(piece, grid_.Shapes()[index]);
      if (approach.distance < best.distance) best = approach;
    }
    if (best.distance >= limit_) {
      Close(gouges);
      return;
    }
    Walk(piece, best.t, move.Line, gouges);
  }

  void Close(std::vector<Gouge>& gouges) {
    if (open_) gouges.push_back(current_);
    open_ = false;
  }

 private:
  // A tool that plunged onto the contour before the switch already stands
  // in the part there, by the program's own moves without correction. Its
  // first move under correction leaves that point; the elements within the
  // tool radius of it are not measured on that move, the others are.
  void LeavePlungePoint(const PathMove& move) {
    const Vec at{static_cast<double>(move.Start.X), static_cast<double>(move.Start.Y)};
    size_t which = 0;
    if (NearestElement(at, which) >= 1) return;
    std::erase_if(near_, [&](size_t index) {
      return Distance(at, grid_.Shapes()[index]) < span_.DrillRadius;
    });
  }

  // The distance from p to the nearest element near the move, and which.
  double NearestElement(Vec p, size_t& which) const {
    double nearest = std::numeric_limits<double>::infinity();
    for (const size_t index : near_) {
      const double d = Distance(p, grid_.Shapes()[index]);
      if (d < nearest) {
        nearest = d;
        which = index;
      }
    }
    return nearest;
  }

  // Samples the piece from its start to its end: in half steps while it is
  // too near, and skipping ahead by the clearance while it is not (the
  // distance changes no faster than the tool moves). The nearest approach at
  // deepest is sampled too, so the deepest point is never stepped over.
  void Walk(const Shape& piece, double deepest, int32_t line, std::vector<Gouge>& gouges) {
    const double length = piece.Length();
    const double spacing = std::max(kSpacing, length / kMaxSamples);
    bool deepestDone = false;
    for (double t = 0;;) {
      if (!deepestDone && deepest <= t) {
        Sample(piece.At(deepest), line, gouges);
        deepestDone = true;
      }
      const double d = Sample(piece.At(t), line, gouges);
      if (t >= 1 || length == 0) break;
      const double step = d >= limit_ ? std::max(spacing, d - limit_) : spacing;
      const double next = std::min(1.0, t + step / length);
      if (!deepestDone && deepest < next) {
        Sample(piece.At(deepest), line, gouges);
        deepestDone = true;
      }
      t = next;
    }
  }

  double Sample(Vec p, int32_t line, std::vector<Gouge>& gouges) {
    size_t which = 0;
    const double d = NearestElement(p, which);
    if (d >= limit_) {
      Close(gouges);
      return d;
    }
    if (!open_) {
      current_ = Gouge();
      current_.Depth = -std::numeric_limits<double>::infinity();
      current_.StepsPerUnit = span_.StepsPerUnit;
      open_ = true;
    }
    if (current_.Lines.empty() || current_.Lines.back() != line) {
      if (std::find(current_.Lines.begin(), current_.Lines.end(), line) == current_.Lines.end()) {
        current_.Lines.push_back(line);
      }
    }
    const double depth = span_.DrillRadius - d;
    if (depth > current_.Depth) {
      current_.Depth = depth;
      current_.X = p.x;
      current_.Y = p.y;
      current_.Line = line;
      current_.IntoLine = elements_[which].Line;
    }
    return d;
  }

  const CompensatedSpan& span_;
  std::vector<ProgrammedElement> elements_;
  double limit_;
  ElementGrid grid_;
  std::vector<size_t> near_;
  bool open_ = false;
  Gouge current_;
};

}  // namespace

std::vector<Gouge> FindGouges(const ToolPath& path, const ProgrammedContour& contour) {
  std::vector<Gouge> gouges;
  const std::vector<PathMove>& moves = path.Moves();
  for (const CompensatedSpan& span : contour.Spans()) {
    StretchFinder finder(span, contour.Elements());
    if (finder.Empty()) continue;
    const size_t end = std::min(span.EndMove, moves.size());
    for (size_t i = span.FirstMove; i < end; ++i) {
      finder.Measure(moves[i], i == span.FirstMove, gouges);
    }
    finder.Close(gouges);
  }
  return gouges;
}
