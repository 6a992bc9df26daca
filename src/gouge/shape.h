// Segments and arcs of the plane in steps, and the distances the gouge check
// measures between them: from a point to a shape exactly, and where along a
// tool move its distance to a programmed shape can be least.
#pragma once

#include <cmath>
#include <cstdint>

struct Vec {
  double x = 0;
  double y = 0;
};

inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(double f, Vec a) {
  return {f * a.x, f * a.y};
}
inline double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
inline double Length(Vec a) {
  return std::sqrt(a.x * a.x + a.y * a.y);
}

// The box around a shape.
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// A segment from A to B, or an arc about C of radius R from A to B, swept
// from the angle From through Sweep radians (positive counter-clockwise,
// negative clockwise, at most one turn either way).
struct Shape {
  bool IsArc = false;
  Vec A;
  Vec B;
  Vec C;
  double R = 0;
  double From = 0;
  double Sweep = 0;

  // The point at t in [0, 1] along the shape, from A to B.
  Vec At(double t) const;
  double Length() const;
  Box Bounds() const;
};

Shape Segment(Vec a, Vec b);
// The arc about c of radius r from the angle from through sweep.
Shape Arc(Vec c, double r, double from, double sweep);
// The arc about c of radius r from the direction of start to that of end,
// clockwise or not; a whole turn when the two directions are the same or
// wholeTurn is set.
Shape ArcBetween(Vec c, double r, Vec start, Vec end, bool clockwise, bool wholeTurn);

// The part of the shape from t0 to t1 (0 <= t0 <= t1 <= 1).
Shape Between(const Shape& shape, double t0, double t1);

// The distance from p to the nearest point of the shape.
double Distance(Vec p, const Shape& shape);
// The point of the shape nearest to p, and which end of it that is.
struct NearestPoint {
  enum class End : uint8_t { kNone, kStart, kEnd };
  Vec at;
  End end = End::kNone;
};
NearestPoint Nearest(Vec p, const Shape& shape);
// The parameter in [0, 1] of the shape's point nearest to p.
double NearestParameter(Vec p, const Shape& shape);
// The direction of travel along the shape at its point at, of unit length
// (none for a segment without a length).
Vec Heading(const Shape& shape, Vec at);

// Whether p lies at least r (not below 0) from the shape: quicker than the
// distance for a segment.
bool AtLeast(Vec p, const Shape& shape, double r);

// The parameters along tool (its ends among them) where its distance to
// part can have a local minimum: every local minimum lies at one of them.
// Writes at most kMaxCriticalPoints and returns how many.
constexpr int kMaxCriticalPoints = 24;
int CriticalPoints(const Shape& tool, const Shape& part, double t[kMaxCriticalPoints]);

// A tool move made ready to be tested quickly against many programmed
// shapes: whether it can come nearer to one of them than a limit.
class ToolReach {
 public:
  explicit ToolReach(const Shape& tool);

  // False only when the tool stays at least limit (above 0) from part
  // everywhere; exact for two segments, a bound otherwise.
  bool MayComeNearer(const Shape& part, double limit) const;
  // A distance the tool never comes nearer to part than.
  double Bound(const Shape& part) const;

  Vec Middle() const { return middle_; }
  double Half() const { return half_; }

 private:
  double CircleBound(const Shape& part) const;

  const Shape& tool_;
  Vec middle_;  // every point of the tool lies within half_ of it
  double half_;
  bool chord_;  // the tool lies within sagitta_ of the segment from its A to its B
  double sagitta_ = 0;
};
