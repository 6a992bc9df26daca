#include "gouge/shape.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

Vec UnitAt(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// How far past from, counter-clockwise, the angle lies: [0, 2 pi).
double Past(double angle, double from) {
  const double d = std::fmod(angle - from, kTurn);
  return d < 0 ? d + kTurn : d;
}

// Whether the arc passes the angle (a hair of rounding allowed at its ends).
bool Passes(const Shape& arc, double angle) {
  constexpr double kHair = 1e-12;
  if (arc.Sweep >= 0) {
    const double d = Past(angle, arc.From);
    return d <= arc.Sweep + kHair || d >= kTurn - kHair;
  }
  const double d = Past(arc.From, angle);
  return d <= -arc.Sweep + kHair || d >= kTurn - kHair;
}

// The parameter of the angle along the arc, when the arc passes it.
double ArcParameter(const Shape& arc, double angle) {
  const double sweep = std::fabs(arc.Sweep);
  const double d = arc.Sweep >= 0 ? Past(angle, arc.From) : Past(arc.From, angle);
  if (sweep == 0) return 0;
  if (d <= sweep) return d / sweep;
  // A hair past one end: the nearer end.
  return d - sweep < kTurn - d ? 1 : 0;
}

double SegmentDistance(Vec p, Vec a, Vec b) {
  const Vec d = b - a;
  const double l2 = Dot(d, d);
  const double t = l2 == 0 ? 0 : std::clamp(Dot(p - a, d) / l2, 0.0, 1.0);
  return Length(p - (a + t * d));
}

// Whether the segments a0 a1 and b0 b1 cross, each from one side of the
// other's line to the other (an end on the other segment aside).
bool SegmentsCross(Vec a0, Vec a1, Vec b0, Vec b1) {
  const Vec u = a1 - a0, v = b1 - b0;
  return (Cross(v, a0 - b0) > 0) != (Cross(v, a1 - b0) > 0) &&
         (Cross(u, b0 - a0) > 0) != (Cross(u, b1 - a0) > 0);
}

// The distance between the segments a0 a1 and b0 b1.
double SegmentsDistance(Vec a0, Vec a1, Vec b0, Vec b1) {
  if (SegmentsCross(a0, a1, b0, b1)) return 0;
  return std::min({SegmentDistance(a0, b0, b1), SegmentDistance(a1, b0, b1),
                   SegmentDistance(b0, a0, a1), SegmentDistance(b1, a0, a1)});
}

// Whether p lies at least r from the segment from a along d; without a
// division, as it decides for most elements near a move.
bool SegmentAtLeast(Vec p, Vec a, Vec d, double r) {
  const Vec w = p - a;
  const double along = Dot(w, d), l2 = Dot(d, d);
  if (along <= 0) return Dot(w, w) >= r * r;
  if (along >= l2) return Dot(w - d, w - d) >= r * r;
  const double across = Cross(d, w);
  return across * across >= r * r * l2;
}

// Whether the segments a0 a1 and b0 b1 stay at least r (above 0) apart.
bool SegmentsAtLeast(Vec a0, Vec a1, Vec b0, Vec b1, double r) {
  const Vec u = a1 - a0, v = b1 - b0;
  if (!SegmentAtLeast(a0, b0, v, r) || !SegmentAtLeast(a1, b0, v, r) ||
      !SegmentAtLeast(b0, a0, u, r) || !SegmentAtLeast(b1, a0, u, r)) {
    return false;
  }
  // No end lies on the other segment, so they meet only where they cross.
  return !SegmentsCross(a0, a1, b0, b1);
}

// The parameters s at which the line a + s d meets the circle about c of
// radius r: none, or two (equal when it touches).
int LineCircle(Vec a, Vec d, Vec c, double r, double s[2]) {
  const double dd = Dot(d, d);
  if (dd == 0) return 0;
  const Vec w = a - c;
  const double b = Dot(w, d) / dd;
  const double q = (Dot(w, w) - r * r) / dd;
  const double disc = b * b - q;
  if (disc < 0) return 0;
  const double root = std::sqrt(disc);
  s[0] = -b - root;
  s[1] = -b + root;
  return 2;
}

// The parameters along the tool where its distance to the part can be least:
// the ends, and for every feature of the part the tool's points that meet it
// or come nearest to it. The distance along the tool is smooth between these
// points and has no interior minimum there.
class Candidates {
 public:
  explicit Candidates(const Shape& tool) : tool_(tool) {
    Add(0);
    Add(1);
  }

  // The tool's points nearest to p.
  void NearestTo(Vec p) {
    if (tool_.IsArc) {
      AddAngle(std::atan2(p.y - tool_.C.y, p.x - tool_.C.x));
    } else {
      const Vec d = tool_.B - tool_.A;
      const double l2 = Dot(d, d);
      if (l2 > 0) Add(Dot(p - tool_.A, d) / l2);
    }
  }

  // Where the tool crosses the line through a along d; on an arc also where
  // it runs parallel to the line (nearest to it and farthest from it).
  void Line(Vec a, Vec d) {
    if (tool_.IsArc) {
      double s[2];
      if (LineCircle(a, d, tool_.C, tool_.R, s) == 2) {
        for (const double v : s) AddPoint(a + v * d);
      }
      const double normal = std::atan2(-d.x, d.y);
      AddAngle(normal);
      AddAngle(normal + std::numbers::pi);
    } else {
      const Vec e = tool_.B - tool_.A;
      const double denominator = Cross(e, d);
      if (denominator != 0) Add(Cross(a - tool_.A, d) / denominator);
    }
  }

  // Where the tool crosses the circle, and where it comes nearest to and
  // farthest from its centre.
  void Circle(Vec c, double r) {
    if (tool_.IsArc) {
      const Vec between = c - tool_.C;
      const double d = Length(between);
      if (d > 0) {
        const double toward = std::atan2(between.y, between.x);
        AddAngle(toward);
        AddAngle(toward + std::numbers::pi);
        const double cosine = (tool_.R * tool_.R + d * d - r * r) / (2 * tool_.R * d);
        if (tool_.R > 0 && std::fabs(cosine) <= 1) {
          AddAngle(toward + std::acos(cosine));
          AddAngle(toward - std::acos(cosine));
        }
      }
    } else {
      NearestTo(c);
      double s[2];
      if (LineCircle(tool_.A, tool_.B - tool_.A, c, r, s) == 2) {
        Add(s[0]);
        Add(s[1]);
      }
    }
  }

  int CopyTo(double t[kMaxCriticalPoints]) const {
    std::copy(t_, t_ + count_, t);
    return count_;
  }

 private:
  void Add(double t) {
    if (t >= 0 && t <= 1 && count_ < kMaxCriticalPoints) t_[count_++] = t;
  }
  void AddAngle(double angle) {
    if (Passes(tool_, angle)) Add(ArcParameter(tool_, angle));
  }
  void AddPoint(Vec p) { AddAngle(std::atan2(p.y - tool_.C.y, p.x - tool_.C.x)); }

  const Shape& tool_;
  double t_[kMaxCriticalPoints] = {};
  int count_ = 0;
};

}  // namespace

Vec Shape::At(double t) const {
  if (!IsArc) return A + t * (B - A);
  return C + R * UnitAt(From + t * Sweep);
}

double Shape::Length() const {
  return IsArc ? R * std::fabs(Sweep) : ::Length(B - A);
}

Box Shape::Bounds() const {
  Box box{std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
  if (!IsArc) return box;
  constexpr Vec kQuarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int quarter = 0; quarter < 4; ++quarter) {
    if (!Passes(*this, quarter * std::numbers::pi / 2)) continue;
    const Vec p = C + R * kQuarters[quarter];
    box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
           std::max(box.maxY, p.y)};
  }
  return box;
}

Shape Segment(Vec a, Vec b) {
  Shape s;
  s.A = a;
  s.B = b;
  return s;
}

Shape Arc(Vec c, double r, double from, double sweep) {
  Shape s;
  s.IsArc = true;
  s.C = c;
  s.R = r;
  s.From = from;
  s.Sweep = sweep;
  s.A = c + r * UnitAt(from);
  s.B = c + r * UnitAt(from + sweep);
  return s;
}

Shape ArcBetween(Vec c, double r, Vec start, Vec end, bool clockwise, bool wholeTurn) {
  const double from = std::atan2(start.y - c.y, start.x - c.x);
  const double to = std::atan2(end.y - c.y, end.x - c.x);
  double sweep = clockwise ? Past(from, to) : Past(to, from);
  if (sweep == 0 || wholeTurn) sweep = kTurn;
  return Arc(c, r, from, clockwise ? -sweep : sweep);
}

Shape Between(const Shape& shape, double t0, double t1) {
  if (!shape.IsArc) return Segment(shape.At(t0), shape.At(t1));
  return Arc(shape.C, shape.R, shape.From + t0 * shape.Sweep, (t1 - t0) * shape.Sweep);
}

double Distance(Vec p, const Shape& shape) {
  if (!shape.IsArc) return SegmentDistance(p, shape.A, shape.B);
  const Vec w = p - shape.C;
  if ((w.x != 0 || w.y != 0) && Passes(shape, std::atan2(w.y, w.x))) {
    return std::fabs(Length(w) - shape.R);
  }
  if (w.x == 0 && w.y == 0) return shape.R;
  return std::min(Length(p - shape.A), Length(p - shape.B));
}

NearestPoint Nearest(Vec p, const Shape& shape) {
  using End = NearestPoint::End;
  if (!shape.IsArc) {
    const Vec d = shape.B - shape.A;
    const double l2 = Dot(d, d);
    const double along = Dot(p - shape.A, d);
    if (l2 == 0 || along <= 0) return {shape.A, End::kStart};
    if (along >= l2) return {shape.B, End::kEnd};
    return {shape.A + (along / l2) * d, End::kNone};
  }
  const Vec w = p - shape.C;
  if ((w.x != 0 || w.y != 0) && Passes(shape, std::atan2(w.y, w.x))) {
    return {shape.C + (shape.R / Length(w)) * w, End::kNone};
  }
  if (Length(p - shape.A) <= Length(p - shape.B)) return {shape.A, End::kStart};
  return {shape.B, End::kEnd};
}

double NearestParameter(Vec p, const Shape& shape) {
  if (!shape.IsArc) {
    const Vec d = shape.B - shape.A;
    const double l2 = Dot(d, d);
    return l2 == 0 ? 0 : std::clamp(Dot(p - shape.A, d) / l2, 0.0, 1.0);
  }
  const Vec w = p - shape.C;
  if (w.x == 0 && w.y == 0) return 0;
  const double angle = std::atan2(w.y, w.x);
  if (Passes(shape, angle)) return ArcParameter(shape, angle);
  return Length(p - shape.A) <= Length(p - shape.B) ? 0 : 1;
}

Vec Heading(const Shape& shape, Vec at) {
  Vec d = shape.B - shape.A;
  if (shape.IsArc) {
    const Vec r = at - shape.C;
    d = shape.Sweep >= 0 ? Vec{-r.y, r.x} : Vec{r.y, -r.x};
  }
  const double length = Length(d);
  return length == 0 ? Vec{} : (1 / length) * d;
}

bool AtLeast(Vec p, const Shape& shape, double r) {
  if (shape.IsArc) return Distance(p, shape) >= r;
  return SegmentAtLeast(p, shape.A, shape.B - shape.A, r);
}

int CriticalPoints(const Shape& tool, const Shape& part, double t[kMaxCriticalPoints]) {
  Candidates candidates(tool);
  candidates.NearestTo(part.A);
  candidates.NearestTo(part.B);
  if (!part.IsArc) {
    const Vec d = part.B - part.A;
    candidates.Line(part.A, d);
    // Where the tool leaves the band beside the segment for the discs about
    // its ends.
    candidates.Line(part.A, {-d.y, d.x});
    candidates.Line(part.B, {-d.y, d.x});
  } else {
    candidates.Circle(part.C, part.R);
    // Where the tool leaves the arc's sector for the discs about its ends.
    candidates.Line(part.C, part.A - part.C);
    candidates.Line(part.C, part.B - part.C);
  }
  return candidates.CopyTo(t);
}

ToolReach::ToolReach(const Shape& tool)
    : tool_(tool), middle_(tool.At(0.5)), half_(tool.Length() / 2), chord_(!tool.IsArc) {
  // An arc of at most half a turn stays within its sagitta of its chord.
  if (tool.IsArc && std::fabs(tool.Sweep) <= std::numbers::pi) {
    chord_ = true;
    sagitta_ = tool.R * (1 - std::cos(tool.Sweep / 2));
  }
}

bool ToolReach::MayComeNearer(const Shape& part, double limit) const {
  if (AtLeast(middle_, part, limit + half_)) return false;
  if (!part.IsArc && chord_) {
    return !SegmentsAtLeast(tool_.A, tool_.B, part.A, part.B, limit + sagitta_);
  }
  return !tool_.IsArc || CircleBound(part) < limit;
}

double ToolReach::Bound(const Shape& part) const {
  double bound = Distance(middle_, part) - half_;
  if (!part.IsArc && chord_) {
    bound = std::max(bound, SegmentsDistance(tool_.A, tool_.B, part.A, part.B) - sagitta_);
  }
  return tool_.IsArc ? std::max(bound, CircleBound(part)) : bound;
}

// On its circle, inside a circle of the part's points or outside it, the tool
// is as far as the circle's edge.
double ToolReach::CircleBound(const Shape& part) const {
  const Shape& circle = tool_;
  const double nearest =
      part.IsArc ? Length(part.C - circle.C) - part.R : SegmentDistance(circle.C, part.A, part.B);
  const double farthest = part.IsArc
                              ? Length(part.C - circle.C) + part.R
                              : std::max(Length(part.A - circle.C), Length(part.B - circle.C));
  return std::max(nearest - circle.R, circle.R - farthest);
}
