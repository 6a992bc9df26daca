// The rules of what must gouge, on the programmed contour of each correction
// switch, pass by pass (part_passes.h: the leads to a pass are no part of it,
// nor are the passes at other offsets): the elements that end below Z 0,
// joined end to start (and the last to the first where the pass closes).
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "gouge/before_run.h"
#include "gouge/element_grid.h"
#include "gouge/move_shape.h"
#include "gouge/part_passes.h"

namespace {

// Integer directions: exact tests for a reversal need products beyond 64 bits.
__extension__ using Wide = __int128;

struct Direction {
  Wide x = 0;
  Wide y = 0;
};

Direction Tangent(const ProgrammedElement& e, Point2 at) {
  if (!e.IsArc) return {Wide{e.End.X} - e.Start.X, Wide{e.End.Y} - e.Start.Y};
  const Wide rx = Wide{at.X} - e.Center.X, ry = Wide{at.Y} - e.Center.Y;
  return e.Clockwise ? Direction{ry, -rx} : Direction{-ry, rx};
}

Vec ToVec(Point2 p) {
  return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

bool HasExtent(const ProgrammedElement& e) {
  return e.IsArc ? e.Radius > 0 : !(e.Start == e.End);
}

// An element's offset: a line through Point along Along, or a circle about
// Center of Radius (not positive: the arc is too small for the tool).
struct Offset {
  bool circle = false;
  Vec point;
  Vec along;
  Vec center;
  double radius = 0;
};

class SpanRules {
 public:
  // The rules on one pass of the span's part.
  SpanRules(const CompensatedSpan& span, const std::vector<ProgrammedElement>& all,
            const PartPasses& passes, int32_t pass, std::vector<GougeWarning>& out)
      : side_(span.Side), radius_(span.DrillRadius), stepsPerUnit_(span.StepsPerUnit), out_(out) {
    for (size_t i = span.FirstElement; i < span.EndElement; ++i) {
      if (all[i].Z < 0 && HasExtent(all[i]) && passes.passOf[i - span.FirstElement] == pass) {
        chain_.push_back(&all[i]);
      }
    }
  }

  void Check() {
    if (chain_.empty() || radius_ <= 1) return;
    for (const ProgrammedElement* e : chain_) InsideArc(*e);
    const size_t n = chain_.size();
    const bool closed = n > 1 && chain_.back()->End == chain_.front()->Start;
    // The concave corners: the junction after element i, and the tool's
    // position there; in junction order.
    std::vector<std::pair<size_t, Vec>> concave;
    for (size_t i = 0; i + 1 < n || (closed && i < n); ++i) {
      const size_t j = (i + 1) % n;
      const ProgrammedElement& a = *chain_[i];
      const ProgrammedElement& b = *chain_[j];
      if (!(a.End == b.Start)) continue;
      const Direction in = Tangent(a, a.End), out = Tangent(b, b.Start);
      const Wide cross = in.x * out.y - in.y * out.x;
      const Wide dot = in.x * out.x + in.y * out.y;
      if (cross == 0) {
        if (dot < 0 && ConcaveCusp(a, b)) Warn(MustGouge::kReversal, b.Line, a.Line, 0);
        continue;
      }
      if ((side_ < 0) == (cross < 0)) continue;  // the tool goes round the outside
      if (const std::optional<Vec> corner = Corner(a, b)) concave.emplace_back(i, *corner);
    }
    // The corners after junctions 0, 1, ... in turn.
    size_t next = 0;
    const auto cornerAfter = [&](size_t junction) -> std::optional<Vec> {
      while (next < concave.size() && concave[next].first < junction) ++next;
      if (next == concave.size() || concave[next].first != junction) return std::nullopt;
      return concave[next].second;
    };
    // A closed contour's first element starts at the corner after its last.
    const std::optional<Vec> closing = closed && !concave.empty() && concave.back().first == n - 1
                                           ? std::optional<Vec>(concave.back().second)
                                           : std::nullopt;
    for (size_t i = 0; i < n; ++i) {
      const std::optional<Vec> atStart = i > 0 ? cornerAfter(i - 1) : closing;
      ReversedOffset(i, atStart, cornerAfter(i));
    }
    if (concave.empty()) return;
    // The contour filed for the corners' tests against all of it.
    std::vector<Shape> shapes;
    shapes.reserve(chain_.size());
    for (const ProgrammedElement* e : chain_) shapes.push_back(ElementShape(*e));
    ElementGrid grid(std::move(shapes), radius_);
    for (const auto& [i, corner] : concave) {
      CornerTooNear(grid, *chain_[i], *chain_[(i + 1) % n], corner);
    }
  }

 private:
  void Warn(MustGouge kind, int32_t line, int32_t other, double amount) {
    out_.push_back({kind, line, other, amount, stepsPerUnit_});
    warned_.insert(line);
  }

  void InsideArc(const ProgrammedElement& e) {
    if (!e.IsArc || e.Clockwise != (side_ > 0)) return;
    if (radius_ - e.Radius > 1) Warn(MustGouge::kInsideArc, e.Line, e.Line, radius_ - e.Radius);
  }

  // How an element bends away from its tangent at the common point p, towards
  // the tool's side of the element before: half its curvature, signed.
  double Bend(const ProgrammedElement& e, Vec p, Vec toolSide) const {
    if (!e.IsArc) return 0;
    return (Dot(ToVec(e.Center) - p, toolSide) > 0 ? 0.5 : -0.5) / e.Radius;
  }

  // At a reversal the tool must get from its side of a to its side of b, the
  // other side. Round the turning point it can, unless b bends into a's tool
  // side more than a does: then the two enclose a cusp the tool cannot enter.
  bool ConcaveCusp(const ProgrammedElement& a, const ProgrammedElement& b) const {
    const Direction in = Tangent(a, a.End);
    const Vec t{static_cast<double>(in.x), static_cast<double>(in.y)};
    const Vec toolSide = static_cast<double>(side_) * Vec{t.y, -t.x};
    const Vec p = ToVec(a.End);
    return Bend(b, p, toolSide) > Bend(a, p, toolSide);
  }

  Offset OffsetOf(const ProgrammedElement& e) const {
    Offset o;
    if (e.IsArc) {
      o.circle = true;
      o.center = ToVec(e.Center);
      o.radius = e.Radius + (e.Clockwise ? -side_ : side_) * static_cast<double>(radius_);
      return o;
    }
    o.along = ToVec(e.End) - ToVec(e.Start);
    const double length = Length(o.along);
    o.point = ToVec(e.Start) + (side_ * radius_ / length) * Vec{o.along.y, -o.along.x};
    return o;
  }

  // The point of the element's offset o beside p (an end of the element).
  Vec Beside(const ProgrammedElement& e, const Offset& o, Vec p) const {
    if (!o.circle) return p + (o.point - ToVec(e.Start));
    const Vec r = p - o.center;
    return o.center + (o.radius / Length(r)) * r;
  }

  // Where the offsets of a and b cross beside their common point: the tool's
  // position in the concave corner. None when they do not cross.
  std::optional<Vec> Corner(const ProgrammedElement& a, const ProgrammedElement& b) const {
    const Offset oa = OffsetOf(a), ob = OffsetOf(b);
    if ((oa.circle && oa.radius <= 0) || (ob.circle && ob.radius <= 0)) return std::nullopt;
    const Vec p = ToVec(a.End);
    const Vec near = 0.5 * (Beside(a, oa, p) + Beside(b, ob, p));
    Vec crossings[2];
    int count = 0;
    if (!oa.circle && !ob.circle) {
      const double d = Cross(oa.along, ob.along);
      if (d != 0)
        crossings[count++] = oa.point + (Cross(ob.point - oa.point, ob.along) / d) * oa.along;
    } else if (oa.circle && ob.circle) {
      const Vec between = ob.center - oa.center;
      const double d = Length(between);
      const double x = (d * d + oa.radius * oa.radius - ob.radius * ob.radius) / (2 * d);
      const double h2 = oa.radius * oa.radius - x * x;
      if (d > 0 && h2 >= 0) {
        const Vec u = (1 / d) * between;
        const double h = std::sqrt(h2);
        crossings[count++] = oa.center + x * u + h * Vec{-u.y, u.x};
        crossings[count++] = oa.center + x * u - h * Vec{-u.y, u.x};
      }
    } else {
      const Offset& line = oa.circle ? ob : oa;
      const Offset& circle = oa.circle ? oa : ob;
      const Vec w = line.point - circle.center;
      const double aa = Dot(line.along, line.along);
      const double half = Dot(w, line.along) / aa;
      const double disc = half * half - (Dot(w, w) - circle.radius * circle.radius) / aa;
      if (disc >= 0) {
        crossings[count++] = line.point + (-half - std::sqrt(disc)) * line.along;
        crossings[count++] = line.point + (-half + std::sqrt(disc)) * line.along;
      }
    }
    if (count == 0) return std::nullopt;
    return *std::min_element(crossings, crossings + count,
                             [&](Vec u, Vec v) { return Length(u - near) < Length(v - near); });
  }

  // A line whose offset, cut back at its concave corners, runs backwards by
  // more than a step: the notch or step is narrower than the tool.
  void ReversedOffset(size_t i, const std::optional<Vec>& start, const std::optional<Vec>& end) {
    const ProgrammedElement& e = *chain_[i];
    if (e.IsArc || (!start && !end)) return;
    const Offset o = OffsetOf(e);
    const Vec s = start ? *start : Beside(e, o, ToVec(e.Start));
    const Vec f = end ? *end : Beside(e, o, ToVec(e.End));
    const Vec along = ToVec(e.End) - ToVec(e.Start);
    const double backwards = -Dot(f - s, along) / Length(along);
    if (backwards > 1) {
      const int32_t other = chain_[(i + 1) % chain_.size()]->Line;
      Warn(MustGouge::kNarrow, e.Line, other, backwards);
    }
  }

  // A concave corner whose tool position lies nearer than the tool radius
  // less a step to another part of the contour (filed in grid).
  void CornerTooNear(ElementGrid& grid, const ProgrammedElement& a, const ProgrammedElement& b,
                     Vec corner) {
    if (warned_.count(a.Line) != 0 || warned_.count(b.Line) != 0) return;
    const double limit = radius_ - 1.0;
    double nearest = limit;
    int32_t into = 0;
    grid.ForNear(corner, limit, [&](size_t index) {
      const Shape& shape = grid.Shapes()[index];
      if (AtLeast(corner, shape, nearest)) return;
      const double d = Distance(corner, shape);
      if (d >= nearest) return;
      nearest = d;
      into = chain_[index]->Line;
    });
    if (nearest < limit) Warn(MustGouge::kNarrow, a.Line, into, radius_ - nearest);
  }

  int8_t side_;
  int32_t radius_;
  int32_t stepsPerUnit_;
  std::vector<GougeWarning>& out_;
  std::vector<const ProgrammedElement*> chain_;
  std::set<int32_t> warned_;
};

}  // namespace

std::vector<GougeWarning> MustGougeWarnings(const ProgrammedContour& contour) {
  std::vector<GougeWarning> warnings;
  for (const CompensatedSpan& span : contour.Spans()) {
    const PartPasses passes = FindPartPasses(span, contour.Elements());
    for (size_t pass = 0; pass < passes.boxes.size(); ++pass) {
      SpanRules(span, contour.Elements(), passes, static_cast<int32_t>(pass), warnings).Check();
    }
  }
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const GougeWarning& a, const GougeWarning& b) { return a.Line < b.Line; });
  return warnings;
}
