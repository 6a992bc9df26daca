// Distances, crossings and sides of the first element of a compensated
// contour, in extended precision.
#include "geometry/first_element.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

const Extended kPi = std::acos(Extended(-1));

Vec2 ToVec(Point2 p) {
  return {Extended(p.X), Extended(p.Y)};
}

Extended AngleOf(const FirstElement& e, Vec2 x) {
  return std::atan2(x.y - e.center.y, x.x - e.center.x);
}

// The distance from a point to the programmed element.
Extended PointDistance(const FirstElement& e, Vec2 x) {
  if (!e.isArc) return DistanceToSegment(x, e.start, e.end);
  if (InArcSector(e, x)) return std::fabs(Norm(x - e.center) - e.radius);
  return std::min(Norm(x - e.start), Norm(x - e.end));
}

// Strict signs on both sides: segments that merely touch, or overlap on one line, do not count as
// crossing. DistanceToElement still gets 0 for them from its end point distances.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const Extended d1 = Cross(b - a, c - a);
  const Extended d2 = Cross(b - a, d - a);
  const Extended d3 = Cross(d - c, a - c);
  const Extended d4 = Cross(d - c, b - c);
  return ((d1 < 0 && d2 > 0) || (d1 > 0 && d2 < 0)) && ((d3 < 0 && d4 > 0) || (d3 > 0 && d4 < 0));
}

}  // namespace

Extended SweepTo(const FirstElement& e, Extended angle) {
  // Folding the difference keeps a step across the atan2 seam small: counter-clockwise from 3 to
  // -3 gives -6 + 2 pi = 0.283, not -6.
  Extended delta = angle - e.startAngle;
  if (e.clockwise) delta = -delta;
  while (delta > kPi) delta -= 2 * kPi;
  while (delta <= -kPi) delta += 2 * kPi;
  return delta;
}

bool InArcSector(const FirstElement& e, Vec2 x) {
  const Extended along = SweepTo(e, AngleOf(e, x));
  return along >= 0 && along <= ArcSweep(e);
}

Extended ArcSweep(const FirstElement& e) {
  // Equal start and end angles give a whole turn, never 0, because the loop also lifts a sweep of
  // exactly 0.
  Extended sweep = e.endAngle - e.startAngle;
  if (e.clockwise) sweep = -sweep;
  while (sweep <= 0) sweep += 2 * kPi;
  return sweep;
}

std::optional<Vec2> MeetFirstOffset(const FirstElement& e, Vec2 p, Vec2 u) {
  if (!e.isArc) {
    const std::optional<Extended> s = LineMeetsLine(p, u, ToVec(e.t), e.direction);
    if (!s || *s <= 0) return std::nullopt;
    return p + *s * u;
  }
  // The roots come in ascending order, so the first positive one is the nearest ahead. From the
  // centre of a circle of radius 5 with a unit u they are -5 and 5, and the second is taken.
  const auto cut = LineMeetsCircle(p, u, e.center, e.offsetRadius);
  if (!cut) return std::nullopt;
  if (cut->first > 0) return p + cut->first * u;
  if (cut->second > 0) return p + cut->second * u;
  return std::nullopt;
}

// Unlike MeetFirstOffset this also accepts crossings behind p. An offset line has only one
// crossing, so near matters for arcs alone.
std::optional<Vec2> NearestCrossing(const FirstElement& e, Vec2 p, Vec2 u, Vec2 near) {
  if (!e.isArc) {
    const std::optional<Extended> s = LineMeetsLine(p, u, ToVec(e.t), e.direction);
    if (!s) return std::nullopt;
    return p + *s * u;
  }
  const auto cut = LineMeetsCircle(p, u, e.center, e.offsetRadius);
  if (!cut) return std::nullopt;
  const Vec2 a = p + cut->first * u;
  const Vec2 b = p + cut->second * u;
  return Norm(a - near) <= Norm(b - near) ? a : b;
}

bool PastElementEnd(const FirstElement& e, Vec2 x) {
  if (e.isArc) return SweepTo(e, AngleOf(e, x)) > ArcSweep(e);
  const Vec2 u = e.end - e.start;
  // Compares projections on u without dividing by its length. With u = (10, 0) and t = (0, -2),
  // the point (12, -2) gives 120 > 100 and is past; the exact end, 100, is not.
  return Dot(x - ToVec(e.t), u) > Dot(u, u);
}

Extended DistanceToElement(const FirstElement& e, Vec2 a, Vec2 b) {
  Extended nearest = std::min({PointDistance(e, a), PointDistance(e, b),
                               DistanceToSegment(e.start, a, b), DistanceToSegment(e.end, a, b)});
  if (!e.isArc) return SegmentsCross(a, b, e.start, e.end) ? 0 : nearest;
  // Along a straight path the distance to the circle is least where the path
  // crosses it or at the foot of the perpendicular from the centre.
  const Vec2 u = b - a;
  const Extended length2 = Dot(u, u);
  // A path without length is a point, already measured above; going on would divide by 0.
  if (length2 == 0) return nearest;
  const Extended foot = Dot(e.center - a, u) / length2;
  // A foot at or outside the path's ends adds nothing, since a and b are already measured.
  if (foot > 0 && foot < 1) nearest = std::min(nearest, PointDistance(e, a + foot * u));
  if (const auto cut = LineMeetsCircle(a, u, e.center, e.radius)) {
    for (const Extended s : {cut->first, cut->second}) {
      if (s >= 0 && s <= 1 && InArcSector(e, a + s * u)) return 0;
    }
  }
  return nearest;
}

bool BeyondOffset(const FirstElement& e, int32_t k, Extended dr, Vec2 p) {
  if (e.isArc) {
    const Extended fromCenter = Norm(p - e.center);
    // For an arc the offset radius already carries the side, so k and dr play no part here.
    return e.offsetRadius > e.radius ? fromCenter >= e.offsetRadius : fromCenter <= e.offsetRadius;
  }
  // For k = 1 or -1 the product is the signed distance on the correction side. Along (1, 0) the
  // right normal is (0, -1), so a point 3 below the line gives 3 for k = 1 and -3 for k = -1.
  return Extended(k) * Dot(p - e.start, RightNormal(e.direction)) >= dr;
}
