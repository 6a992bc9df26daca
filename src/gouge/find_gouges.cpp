// Finding the gouges of a run: every move made under a correction switch at
// cutting depth is measured against the part that switch's programmed
// elements bound (part_passes.h: the pass the move belongs to or leads to,
// not the moves that lead there). A move that stays clear (almost every move)
// costs a quick bound per element near it; a move that comes too near is
// walked to find where its stretches begin and end, and measured exactly at
// its low points and, where the tool's centre entered the part, at its
// deepest point inside.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "gouge/element_grid.h"
#include "gouge/gouge.h"
#include "gouge/move_shape.h"
#include "gouge/part_passes.h"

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
// Where the tool's centre went into the part, its deepest point there is
// found to within this many steps, or a 65536th of the stretch if more.
constexpr double kInsideTolerance = 0.5;
constexpr double kInsidePieces = 65536;
constexpr size_t kNone = static_cast<size_t>(-1);

class StretchFinder {
 public:
  StretchFinder(const CompensatedSpan& span, const std::vector<ProgrammedElement>& elements)
      : span_(span),
        elements_(elements),
        limit_(span.DrillRadius - 1.0 - kRounding),
        passes_(FindPartPasses(span, elements)) {
    // The part the tool cuts: the elements of the passes (a move across the
    // part above Z 0 is no part of it, nor is a lead).
    std::vector<Shape> shapes;
    const size_t count = span.EndElement - span.FirstElement;
    for (size_t k = 0; k < count; ++k) {
      const ProgrammedElement& e = elements[span.FirstElement + k];
      lineElement_.emplace(e.Line, k);
      gridOf_.push_back(kNone);
      if (passes_.passOf[k] == PartPasses::kLead) continue;
      gridOf_.back() = shapes.size();
      // An element joins the one before it in its pass where it starts at
      // its end: the part's corner lies between them.
      const bool joins = !shapes.empty() && pass_.back() == passes_.passOf[k] &&
                         elements[span.FirstElement + element_.back()].End == e.Start;
      before_.push_back(joins ? shapes.size() - 1 : kNone);
      after_.push_back(kNone);
      if (joins) after_[shapes.size() - 1] = shapes.size();
      lines_.push_back(e.Line);
      pass_.push_back(passes_.passOf[k]);
      element_.push_back(k);
      shapes.push_back(ElementShape(e));
    }
    // A pass that closes where it began joins its last element to its first.
    for (size_t first = 0; first < shapes.size();) {
      size_t last = first;
      while (last + 1 < shapes.size() && pass_[last + 1] == pass_[first]) ++last;
      if (last > first && elements[span.FirstElement + element_[last]].End ==
                              elements[span.FirstElement + element_[first]].Start) {
        after_[last] = first;
        before_[first] = last;
      }
      first = last + 1;
    }
    grid_ = ElementGrid(std::move(shapes), limit_);
  }

  bool Empty() const { return lines_.empty(); }

  // Measures a move that started at the height startZ (steps, as
  // programmed); first: the first move made under the switch. False when the
  // move made nothing at cutting depth.
  bool Measure(const PathMove& move, int32_t startZ, bool first, std::vector<Gouge>& gouges) {
    size_t own = kNone;  // the element the move was made for
    if (const auto found = lineElement_.find(move.Line); found != lineElement_.end()) {
      own = found->second;
      // A corner arc about the element's end, and the stepper's closing line
      // after it, turn the tool towards the element after it: at the end of
      // a pass, into the lead to the next.
      if (move.Kind == MoveKind::kCornerArc) {
        turning_ = own;
      } else if (move.Kind == MoveKind::kArc || turning_ != own) {
        turning_ = kNone;
      }
      home_ = turning_ == own && own + 1 < gridOf_.size() ? own + 1 : own;
    }
    Shape piece;
    if (!DepthPiece(move, piece)) {
      Close(gouges);
      return false;
    }
    if (limit_ <= 0) return true;
    const ToolReach reach(piece);
    // Only the elements that can come nearer than the limit count: the walk
    // measures them alone (the distance to them changes no faster than the
    // tool moves either).
    Collect(reach, limit_, near_);
    far_.clear();
    leavingPlunge_ = false;
    if (first) LeavePlungePoint(move);
    if (move.Start.Z <= 0) Below(own, piece.A, startZ, move.Line);
    const double least = LeastDistance(piece);
    if (open_ || least < limit_) {
      // Where the tool's centre crosses the contour, or stands inside the
      // part already, the nearest element anywhere along the move lies within
      // the move's length of where it was inside or on the contour.
      const double inside = open_ ? -lastDistance_ : 0.0;
      if (least < 1 || inside > 0) {
        Collect(reach, std::max(limit_, inside) + 2 * reach.Half(), far_);
        std::sort(near_.begin(), near_.end());
        std::erase_if(far_, [&](size_t index) {
          return std::binary_search(near_.begin(), near_.end(), index);
        });
        if (first) LeavePlungePoint(move);
      }
      Walk(piece, move.Line, gouges);
    } else {
      Close(gouges);
    }
    travelled_ += piece.Length();
    if (move.End.Z <= 0) Below(own, piece.B, move.ExactZ, move.Line);
    return true;
  }

  void Close(std::vector<Gouge>& gouges) {
    if (open_) gouges.push_back(current_);
    open_ = false;
  }

 private:
  // The elements of the part the move is measured against that may come
  // nearer to it than within.
  void Collect(const ToolReach& reach, double within, std::vector<size_t>& into) {
    into.clear();
    grid_.ForNear(reach.Middle(), within + reach.Half(), [&](size_t index) {
      if (passes_.Measures(home_, pass_[index]) &&
          reach.MayComeNearer(grid_.Shapes()[index], within)) {
        into.push_back(index);
      }
    });
  }

  // A tool that plunged onto the contour before the switch already stands
  // in the part there, by the program's own moves without correction. Its
  // first move under correction leaves that point; the elements within the
  // tool radius of it are not measured on that move, the others are.
  // The elements left are measured without a side: the part's side of
  // them is that of the ones left out.
  void LeavePlungePoint(const PathMove& move) {
    if (move.Start.Z > 0) return;
    const Vec at{static_cast<double>(move.Start.X), static_cast<double>(move.Start.Y)};
    if (NearestDistance(at) >= 1) return;
    const auto plunged = [&](size_t index) {
      return Distance(at, grid_.Shapes()[index]) < span_.DrillRadius;
    };
    std::erase_if(near_, plunged);
    std::erase_if(far_, plunged);
    leavingPlunge_ = true;
  }

  // The tool's tip at p at height z (steps), at the start or end of a move
  // made for element own (along 0 on it): a gouge where it lies lower than
  // the program takes the tool there, the element's height at the point
  // beside the tool, and lower than the part's top (Z 0): a ramp the tool
  // goes down before its time cuts into what the program leaves standing.
  void Below(size_t own, Vec p, int32_t z, int32_t line) {
    if (own == kNone || gridOf_[own] == kNone) return;
    const ProgrammedElement& e = elements_[span_.FirstElement + own];
    const double s = NearestParameter(p, grid_.Shapes()[gridOf_[own]]);
    const double programmed = e.ExactStartZ + s * (double(e.ExactZ) - e.ExactStartZ);
    const double depth = std::min(programmed, 0.0) - z;
    if (depth <= 1 + kRounding) return;
    // The tool stands beside the element, the place the depth is told at.
    Inside(p, 0, span_.DrillRadius - depth, gridOf_[own], line);
  }

  // The distance from p to the nearest element near the move.
  double NearestDistance(Vec p) const {
    double nearest = std::numeric_limits<double>::infinity();
    for (const size_t index : near_)
      nearest = std::min(nearest, Distance(p, grid_.Shapes()[index]));
    return nearest;
  }

  // The least distance of the piece to the elements near it: at one of its
  // critical points, its ends among them. A move that runs along the limit
  // would cost the walk a sample a step; most moves near elements do not
  // come nearer than the limit.
  double LeastDistance(const Shape& piece) const {
    double least = std::numeric_limits<double>::infinity();
    for (const size_t index : near_) {
      const Shape& part = grid_.Shapes()[index];
      double t[kMaxCriticalPoints];
      const int count = CriticalPoints(piece, part, t);
      for (int i = 0; i < count; ++i) least = std::min(least, Distance(piece.At(t[i]), part));
    }
    return least;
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
      lastDistance_ = d;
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

  // The deepest point of a stretch on the tool's side of the part is the
  // lowest of its elements' low points (where the distance to one of them
  // has a local minimum), or one of the move's ends, which the walk measures
  // against all of them. Between t0 and t1, only the elements that can come
  // nearer than the deepest point found so far are looked at. Where the
  // centre went into the part, the deepest point lies anywhere between the
  // elements: Inside() searches it.
  void Deepen(const Shape& piece, double t0, double t1, int32_t line) {
    const Shape stretch = Between(piece, t0, t1);
    const ToolReach reach(stretch);
    // The elements in the order of how near the stretch can come to them:
    // the first ones' low points mostly leave the others nothing deeper.
    order_.clear();
    for (const size_t index : near_) order_.push_back({reach.Bound(grid_.Shapes()[index]), index});
    std::sort(order_.begin(), order_.end());
    for (const auto& [bound, index] : order_) {
      if (bound >= span_.DrillRadius - current_.Depth) break;  // none deeper
      const Shape& part = grid_.Shapes()[index];
      double t[kMaxCriticalPoints];
      const int count = CriticalPoints(piece, part, t);
      for (int i = 0; i < count; ++i) {
        if (t[i] <= t0 || t[i] >= t1) continue;
        Sample(piece.At(t[i]), t[i] * piece.Length(), true, line);
      }
    }
    DeepestInside(piece, t0, t1, line);
  }

  // The signed distance's lowest value between t0 and t1 where it is below
  // 0: it changes no faster than the tool moves, so a part of the stretch
  // whose ends leave no room for a value below both 0 and the deepest point
  // found (less the tolerance) is not looked into further.
  void DeepestInside(const Shape& piece, double t0, double t1, int32_t line) {
    const double length = piece.Length();
    const double tolerance = std::max(kInsideTolerance, (t1 - t0) * length / kInsidePieces);
    const auto measure = [&](double t) { return Sample(piece.At(t), t * length, true, line); };
    halves_.clear();
    halves_.push_back({t0, measure(t0), t1, measure(t1)});
    while (!halves_.empty()) {
      const Half h = halves_.back();
      halves_.pop_back();
      const double deepest = std::min(0.0, span_.DrillRadius - current_.Depth) - tolerance;
      if ((h.d0 + h.d1 - (h.t1 - h.t0) * length) / 2 >= deepest) continue;
      const double middle = (h.t0 + h.t1) / 2;
      const double d = measure(middle);
      halves_.push_back({middle, d, h.t1, h.d1});
      halves_.push_back({h.t0, h.d0, middle, d});
    }
  }

  // The distance from the point at along (the distance along the move) to
  // the element the walk was nearest to, where that is nearer than the limit.
  double InsideDistance(Vec p, double along, size_t& which) {
    if (near_.empty()) return std::numeric_limits<double>::infinity();
    Known& known = known_[nearestK_];
    known = {Distance(p, grid_.Shapes()[near_[nearestK_]]), along};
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
    if (near_.empty()) return nearest;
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

  // The tool's centre at p, at along on the move: its distance to the part,
  // negative inside it; a gouge where nearer than the limit. Not exact
  // between the walk's ends inside a stretch: there it may be the distance
  // to the element the walk was nearest to, an upper bound while below the
  // limit; the deepest points are found afterwards, and the walk's next step
  // is only the shorter.
  double Sample(Vec p, double along, bool exact, int32_t line) {
    size_t which = 0;
    if (!exact && open_) {
      const double d = InsideDistance(p, along, which);
      if (d < limit_) {
        Inside(p, along, d, which, line);
        return d;
      }
    }
    double d = WalkDistance(p, along, which);
    // Farther than the limit from the elements near the move, a centre that
    // went into the part may stand deep inside it, nearest to one farther
    // away.
    if (d >= limit_) {
      for (const size_t index : far_) {
        if (AtLeast(p, grid_.Shapes()[index], d)) continue;
        d = Distance(p, grid_.Shapes()[index]);
        which = index;
      }
    }
    if (d < std::numeric_limits<double>::infinity() && !leavingPlunge_ && InsidePart(p, which)) {
      d = -d;
    }
    if (d < limit_) Inside(p, along, d, which, line);
    return d;
  }

  // Whether p lies on the part's side of element which, the nearest to it:
  // beside the element, the side away from the tool's; at a corner, the
  // side away from both elements' tool sides together; beyond a free end,
  // the side of the element's direction there.
  bool InsidePart(Vec p, size_t which) const {
    const Shape& shape = grid_.Shapes()[which];
    const NearestPoint nearest = Nearest(p, shape);
    Vec normal = ToolSide(Heading(shape, nearest.at));
    if (nearest.end == NearestPoint::End::kStart && before_[which] != kNone) {
      const Shape& other = grid_.Shapes()[before_[which]];
      normal = normal + ToolSide(Heading(other, other.B));
    } else if (nearest.end == NearestPoint::End::kEnd && after_[which] != kNone) {
      const Shape& other = grid_.Shapes()[after_[which]];
      normal = normal + ToolSide(Heading(other, other.A));
    }
    return Dot(p - nearest.at, normal) < 0;
  }

  // The normal towards the tool's side of a direction of travel.
  Vec ToolSide(Vec heading) const {
    return static_cast<double>(span_.Side) * Vec{heading.y, -heading.x};
  }

  // The tool at p, at along on the move, nearer than the limit (at signed
  // distance d) to element which.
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
  const std::vector<ProgrammedElement>& elements_;
  double limit_;
  PartPasses passes_;
  // Per element of the grid: its line, pass, index in the span, and the
  // elements it joins at its start and end (kNone: a free end).
  std::vector<int32_t> lines_;
  std::vector<int32_t> pass_;
  std::vector<size_t> element_;
  std::vector<size_t> before_;
  std::vector<size_t> after_;
  ElementGrid grid_;
  std::vector<size_t> gridOf_;  // per element of the span: its index in the grid, or kNone
  // The span's elements by their line, and the element of the last move
  // that named one: the passes it is measured against.
  std::unordered_map<int32_t, size_t> lineElement_;
  size_t home_ = 0;
  size_t turning_ = kNone;  // the element at whose end the last corner arc turned
  std::vector<size_t> near_;
  // Where the centre crosses the contour, the elements farther than the
  // limit from the move that may still be nearest to a point inside.
  std::vector<size_t> far_;
  // The walk's last measure of each element near the move.
  struct Known {
    double distance;
    double along;
  };
  std::vector<Known> known_;
  size_t nearestK_ = 0;  // the nearest of them at the last sample
  // Them with a bound on their distance to a stretch, nearest first.
  std::vector<std::pair<double, size_t>> order_;
  // The parts of a stretch DeepestInside() has still to look into.
  struct Half {
    double t0, d0, t1, d1;
  };
  std::vector<Half> halves_;
  bool open_ = false;
  bool leavingPlunge_ = false;  // the move leaves a plunge onto the part
  double lastDistance_ = 0;     // at the end of the last move walked: negative inside the part
  Gouge current_;
  double deepestAlong_ = 0;  // the path's length to current_'s deepest point
  double travelled_ = 0;     // the length of the moves measured before this one
};

}  // namespace

std::vector<Gouge> FindGouges(const ToolPath& path, const ProgrammedContour& contour) {
  std::vector<Gouge> gouges;
  const std::vector<PathMove>& moves = path.Moves();
  const std::vector<CompensatedSpan>& spans = contour.Spans();
  for (size_t s = 0; s < spans.size(); ++s) {
    const CompensatedSpan& span = spans[s];
    StretchFinder finder(span, contour.Elements());
    if (finder.Empty()) continue;
    const size_t end = std::min(span.EndMove, moves.size());
    // The height each move starts at, as programmed.
    const auto startZ = [&](size_t i) {
      return i > 0 ? moves[i - 1].ExactZ
                   : Saturate32(int64_t{moves[i].Start.Z} * span.StepsPerUnit);
    };
    for (size_t i = span.FirstMove; i < end; ++i) {
      finder.Measure(moves[i], startZ(i), i == span.FirstMove, gouges);
    }
    // The move that ends the correction leaves the part from where the tool
    // stands beside it: the moves after the switch off are measured against
    // it, as a lead out, while the tool stays at cutting depth.
    const size_t next = s + 1 < spans.size() ? spans[s + 1].FirstMove : moves.size();
    for (size_t i = end; i < std::min(next, moves.size()); ++i) {
      if (!finder.Measure(moves[i], startZ(i), false, gouges)) break;
    }
    finder.Close(gouges);
  }
  return gouges;
}
