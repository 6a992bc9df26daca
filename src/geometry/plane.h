// Points, lines and circles of the plane in extended precision, for the
// constructions that join the compensated path to where the tool comes from.
#pragma once

#include <cmath>
#include <optional>
#include <utility>

#include "base/real.h"

struct Vec2 {
  Extended x = 0;
  Extended y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Extended f, Vec2 a) {
  return {f * a.x, f * a.y};
}
inline Extended Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline Extended Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline Extended Norm(Vec2 a) {
  return std::sqrt(Dot(a, a));
}

// The right-hand normal of a direction, of unit length.
inline Vec2 RightNormal(Vec2 u) {
  const Extended n = Norm(u);
  return {u.y / n, -u.x / n};
}

// The parameter s at which p + s u crosses the line through q along v; none
// for parallel lines.
inline std::optional<Extended> LineMeetsLine(Vec2 p, Vec2 u, Vec2 q, Vec2 v) {
  const Extended denominator = Cross(u, v);
  if (denominator == 0) return std::nullopt;
  return Cross(q - p, v) / denominator;
}

// The parameters s1 <= s2 at which p + s u crosses the circle about c with
// radius r; none when the line passes it.
inline std::optional<std::pair<Extended, Extended>> LineMeetsCircle(Vec2 p, Vec2 u, Vec2 c,
                                                                    Extended r) {
  const Vec2 w = p - c;
  const Extended a = Dot(u, u);
  if (a == 0) return std::nullopt;
  const Extended b = Dot(w, u) / a;
  const Extended q = (Dot(w, w) - r * r) / a;
  const Extended d = b * b - q;
  if (d < 0) return std::nullopt;
  const Extended s = std::sqrt(d);
  return std::make_pair(-b - s, -b + s);
}

// The distance from c to the segment from a to b.
inline Extended DistanceToSegment(Vec2 c, Vec2 a, Vec2 b) {
  const Vec2 u = b - a;
  const Extended length2 = Dot(u, u);
  Extended s = length2 == 0 ? 0 : Dot(c - a, u) / length2;
  if (s < 0) s = 0;
  if (s > 1) s = 1;
  return Norm(c - (a + s * u));
}
