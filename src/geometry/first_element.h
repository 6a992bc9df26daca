// The first element of a compensated contour as its two ends see it: the
// programmed line or arc, its offset by the tool radius, and the distances
// and crossings the approach and the departure are built from.
#pragma once

#include <optional>

#include "base/point.h"
#include "geometry/plane.h"

struct FirstElement {
  bool isArc = false;
  Vec2 start;  // the programmed element, from start to end
  Vec2 end;
  Point2 t;        // where the element's offset begins
  Vec2 direction;  // line: its direction; arc: its tangent at the start
  Vec2 center;     // arc: the centre, the programmed and the offset radius
  Extended radius = 0;
  Extended offsetRadius = 0;
  bool clockwise = false;
  Extended startAngle = 0;  // arc: from the centre to the start and the end
  Extended endAngle = 0;
};

// How far round the arc, in its own direction, the point at the given angle
// lies from the start: negative before the start.
Extended SweepTo(const FirstElement& e, Extended angle);

// The arc's sweep, more than 0 and at most a whole turn.
Extended ArcSweep(const FirstElement& e);

// Where the line p + s u first meets the element's offset ahead of p (s > 0):
// the offset line, or the offset circle. None when it does not.
std::optional<Vec2> MeetFirstOffset(const FirstElement& e, Vec2 p, Vec2 u);

// The crossing of the line p + s u with the element's offset nearest to near.
std::optional<Vec2> NearestCrossing(const FirstElement& e, Vec2 p, Vec2 u, Vec2 near);

// Whether a point of the element's offset line or circle lies past the
// offset of the element's end: a path that joins the offset there skips the
// element.
bool PastElementEnd(const FirstElement& e, Vec2 x);

// Whether a point lies in a first arc's sector, between the radii through its
// two ends.
bool InArcSector(const FirstElement& e, Vec2 x);

// The least distance from the segment a to b to the programmed element.
Extended DistanceToElement(const FirstElement& e, Vec2 a, Vec2 b);

// Whether p lies on the correction side k of the element beyond its offset,
// at least the tool radius dr from the element's line or circle.
bool BeyondOffset(const FirstElement& e, int32_t k, Extended dr, Vec2 p);

// An inside corner: the path turns from the direction in towards the
// correction side into the direction out.
inline bool InsideCorner(int32_t k, Vec2 in, Vec2 out) {
  return Extended(k) * Cross(in, out) < 0;
}
