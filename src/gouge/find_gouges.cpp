// Finding the gouges of a run: every move made under a correction switch at
// cutting depth is measured against that switch's programmed elements. A
// move that stays clear (almost every move) costs a quick bound per element
// near it; a move that comes too near is walked to find where its stretches
// begin and end, and measured exactly at its low points.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "gouge/element_grid.h"
#include "gouge/gouge.h"
#include "gouge/move_shape.h"

namespace {

// The walk's least spacing along a move, in steps, and never more than this
// many samples for one move. The spacing decides how closely a stretch's ends
// are placed (two stretches parted by less than it count as one, and a dip
// narrower than it may pass unseen); the depths of the stretches found are
// exact whatever it is.
constexpr double kSpacing = 1;
constexpr double kMaxSamples = 1e6;
// A tool this little nearer than the limit is there by rounding alone: a
// move that runs along an element at the limit is no gouge.
constexpr double kRounding = 1e-6;

class StretchFinder {
 public:
  StretchFinder(const CompensatedSpan& span, const std::vector<ProgrammedElement>& elements)
      : span_(span), limit_(span.DrillRadius - 1.0 - kRounding) {
    // The contour the tool cuts: the elements that end below Z 0 (a move
    // across the part above it is no part of it).
    std::vector<Shape> shapes;
    shapes.reserve(span.EndElement - span.FirstElement);
    lines_.reserve(span.EndElement - span.FirstElement);
    for (size_t i = span.FirstElement; i < span.EndElement; ++i) {
      if (elements[i].Z >= 0) continue;
      lines_.push_back(elements[i].Line);
      shapes.push_back(ElementShape(elements[i]));
    }
    grid_ = ElementGrid(std::move(shapes), limit_);
  }

  bool Empty() const { return lines_.empty(); }

  // Measures a move; first: the first move made under the switch.
  void Measure(const PathMove& move, bool first, std::vector<Gouge>& gouges) {
    Shape piece;
    if (limit_ <= 0 || !DepthPiece(move, piece)) {
      Close(gouges);
      return;
    }
    // Only the elements that can come nearer than the limit count: the walk
    // measures them alone (the distance to them changes no faster than the
    // tool moves either).
    const ToolReach reach(piece);
    near_.clear();
    grid_.ForNear(reach.Middle(), limit_ + reach.Half(), [&](size_t index) {
      if (reach.MayComeNearer(grid_.Shapes()[index], limit_)) near_.push_back(index);
    });
    if (first && move.Start.Z < 0) LeavePlungePoint(move);
    if (Dips(piece)) {
      Walk(piece, move.Line, gouges);
    } else {
      Close(gouges);
    }
    travelled_ += piece.Length();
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
    if (NearestDistance(at) >= 1) return;
    std::erase_if(near_, [&](size_t index) {
      return Distance(at, grid_.Shapes()[index]) < span_.DrillRadius;
    });
  }

  // The distance from p to the nearest element near the move.
  double NearestDistance(Vec p) const {
    double nearest = std::numeric_limits<double>::infinity();
    for (const size_t index : near_)
      nearest = std::min(nearest, Distance(p, grid_.Shapes()[index]));
    return nearest;
  }

  // Whether the piece comes nearer than the limit to an element near it: at
  // one of its critical points, its ends among them. A move that runs along
  // the limit would cost the walk a sample a step; most moves near elements
  // do not dip.
  bool Dips(const Shape& piece) const {
    for (const size_t index : near_) {
      const Shape& part = grid_.Shapes()[index];
      double t[kMaxCriticalPoints];
      const int count = CriticalPoints(piece, part, t);
      for (int i = 0; i < count; ++i) {
        if (Distance(piece.At(t[i]), part) < limit_) return true;
      }
    }
    return false;
  }

  // Samples the piece from its start to its end, skipping ahead by how far
  // the distance is from the limit (it changes no faster than the tool
  // moves), at least the spacing. Each part of a stretch along the move, from
  // the last sample outside it to the first one after it, then gets its
  // deepest point.
  void Walk(const Shape& piece, int32_t line, std::vector<Gouge>& gouges) {
    const double length = piece.Length();
    const double spacing = std::max(kSpacing, length / kMaxSamples);
    known_.assign(near_.size(), {-std::numeric_limits<double>::infinity(), 0});
    nearestK_ = 0;
    double outside = 0;  // the last sample outside the part, or the move's start
    for (double t = 0;;) {
      const double d = Sample(piece.At(t), t * length, t == 0 || t >= 1, line);
      if (d >= limit_) {
        if (open_) Deepen(piece, outside, t, line);
        Close(gouges);
        outside = t;
      }
      if (t >= 1 || length == 0) break;
      t = std::min(1.0, t + std::max(spacing, std::fabs(d - limit_)) / length);
    }
    if (open_) Deepen(piece, outside, 1, line);
  }

  // The deepest point of a stretch is the lowest of its elements' low points
  // (where the distance to one of them has a local minimum), or one of the
  // move's ends, which the walk measures against all of them. Between t0 and
  // t1, only the elements that can come nearer than the deepest point found
  // so far are looked at.
  void Deepen(const Shape& piece, double t0, double t1, int32_t line) {
    const Shape stretch = Between(piece, t0, t1);
    const ToolReach reach(stretch);
    // The elements in the order of how near the stretch can come to them:
    // the first ones' low points mostly leave the others nothing deeper.
    order_.clear();
    for (const size_t index : near_) order_.push_back({reach.Bound(grid_.Shapes()[index]), index});
    std::sort(order_.begin(), order_.end());
    for (const auto& [bound, index] : order_) {
      if (bound >= span_.DrillRadius - current_.Depth) return;  // none deeper
      const Shape& part = grid_.Shapes()[index];
      double t[kMaxCriticalPoints];
      const int count = CriticalPoints(piece, part, t);
      for (int i = 0; i < count; ++i) {
        if (t[i] <= t0 || t[i] >= t1) continue;
        const Vec at = piece.At(t[i]);
        const double d = Distance(at, part);
        if (d < limit_) Inside(at, t[i] * piece.Length(), d, index, line);
      }
    }
  }

  // The distance from the point at along (the distance along the move) to
  // the element the walk was nearest to, while that is nearer than the
  // limit; else to the nearest element.
  double InsideDistance(Vec p, double along, size_t& which) {
    Known& known = known_[nearestK_];
    known = {Distance(p, grid_.Shapes()[near_[nearestK_]]), along};
    if (known.distance >= limit_) return WalkDistance(p, along, which);
    which = near_[nearestK_];
    return known.distance;
  }

  // The distance from the point at along to the nearest element, and which.
  // An element measured before at a distance that the tool's travel since
  // cannot have brought below the nearest one found is not measured again.
  double WalkDistance(Vec p, double along, size_t& which) {
    // The element nearest at the last sample first: it is most likely the
    // nearest again, and the others then mostly need no measure.
    double nearest = std::numeric_limits<double>::infinity();
    const auto measure = [&](size_t k) {
      Known& known = known_[k];
      if (known.distance - std::fabs(along - known.along) >= nearest) return;
      known = {Distance(p, grid_.Shapes()[near_[k]]), along};
      if (known.distance < nearest || (known.distance == nearest && k < nearestK_)) {
        nearest = known.distance;
        nearestK_ = k;
      }
    };
    const size_t last = nearestK_;
    measure(last);
    for (size_t k = 0; k < near_.size(); ++k) {
      if (k != last) measure(k);
    }
    which = near_[nearestK_];
    return nearest;
  }

  // At the move's ends the distance is exact; between them, inside the part,
  // it may be the distance to any element nearer than the limit: the deepest
  // points there are low points, and the walk's next step is only the
  // shorter.
  double Sample(Vec p, double along, bool exact, int32_t line) {
    size_t which = 0;
    const double d = exact ? WalkDistance(p, along, which) : InsideDistance(p, along, which);
    if (d < limit_) Inside(p, along, d, which, line);
    return d;
  }

  // The tool at p, at along on the move, nearer than the limit (at distance
  // d) to element which.
  void Inside(Vec p, double along, double d, size_t which, int32_t line) {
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
    // Of equally deep points measured, the first along the path.
    const double depth = span_.DrillRadius - d;
    along += travelled_;
    if (depth > current_.Depth || (depth == current_.Depth && along < deepestAlong_)) {
      deepestAlong_ = along;
      current_.Depth = depth;
      current_.X = p.x;
      current_.Y = p.y;
      current_.Line = line;
      current_.IntoLine = lines_[which];
    }
  }

  const CompensatedSpan& span_;
  std::vector<int32_t> lines_;  // of the elements measured
  double limit_;
  ElementGrid grid_;
  std::vector<size_t> near_;
  // The walk's last measure of each element near the move.
  struct Known {
    double distance;
    double along;
  };
  std::vector<Known> known_;
  size_t nearestK_ = 0;  // the nearest of them at the last sample
  // Them with a bound on their distance to a stretch, nearest first.
  std::vector<std::pair<double, size_t>> order_;
  bool open_ = false;
  Gouge current_;
  double deepestAlong_ = 0;  // the path's length to current_'s deepest point
  double travelled_ = 0;     // the length of the moves measured before this one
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
