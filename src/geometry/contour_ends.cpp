// The ends of a compensated contour. The approach must not cut into the part
// at the contour's start, and the last line before correction is switched
// off must not swing round its end point towards a direction it does not
// have.
#include "geometry/contour_ends.h"

#include <cmath>
#include <optional>

#include "core/machine.h"
#include "geometry/offset.h"
#include "geometry/plane.h"

namespace {

Vec2 ToVec(Point2 p) {
  return {Extended(p.X), Extended(p.Y)};
}

Vec2 ToVec(const BlockRec& block) {
  return {Extended(block.X), Extended(block.Y)};
}

Point2 RoundedPoint(Vec2 v) {
  return {Round32(v.x), Round32(v.y)};
}

bool SameXY(Point2 a, const BlockRec& b) {
  return a.X == b.X && a.Y == b.Y;
}

// The first element of the contour as the approach sees it: its offset (a line
// through T along its direction, or a circle) and its direction at the start.
struct FirstElement {
  bool isArc = false;
  Point2 t;        // where the element's offset begins
  Vec2 direction;  // line: its direction; arc: its tangent at the start
  Vec2 center;     // arc: the centre
  Extended offsetRadius = 0;
  bool clockwise = false;
  Extended startAngle = 0;  // arc: from the centre to the start and the end
  Extended endAngle = 0;
};

// The line from D1 to the end of the given block, offset by the tool radius
// to the correction side. False when the line has no length.
bool LineElement(Machine& m, const BlockRec& end, FirstElement& e) {
  const BlockRec d1 = m.Data[1];
  const int32_t ux = WrapSub(end.X, d1.X);
  const int32_t uy = WrapSub(end.Y, d1.Y);
  if (SquaredLength32(ux, uy) == 0) return false;
  const Single h = Single(Extended(m.CorrOffset) / Length32(ux, uy));
  e.t = {AddRounded(d1.X, Extended(uy) * h), SubRounded(d1.Y, Extended(ux) * h)};
  e.direction = {Extended(ux), Extended(uy)};
  return true;
}

// The arc of Data[2] offset by the tool radius, starting on the radius
// through D1, where the compensated arc starts.
void ArcElement(Machine& m, FirstElement& e) {
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  m.ArcParams(-2);
  const int32_t co = m.CorrOffset;
  e.isArc = true;
  e.clockwise = d2.Number() == 2;
  const Extended phi = m.ArcAngle;
  const Extended dx = std::cos(phi) * co;
  const Extended dy = std::sin(phi) * co;
  e.t = e.clockwise ? Point2{SubRounded(d1.X, dx), SubRounded(d1.Y, dy)}
                    : Point2{AddRounded(d1.X, dx), AddRounded(d1.Y, dy)};
  const Point2 center = {AddRounded(d1.X, m.ArcI), AddRounded(d1.Y, m.ArcJ)};
  e.center = ToVec(center);
  e.offsetRadius = Extended(m.CircleRadius) + (e.clockwise ? -co : co);
  const Vec2 radius = ToVec(d1) - e.center;
  e.direction = e.clockwise ? Vec2{radius.y, -radius.x} : Vec2{-radius.y, radius.x};
  e.startAngle = std::atan2(radius.y, radius.x);
  e.endAngle = std::atan2(Extended(d2.Y) - e.center.y, Extended(d2.X) - e.center.x);
}

// How far round the arc, in its own direction, the point at the given angle
// lies from the start: negative before the start.
Extended SweepTo(const FirstElement& e, Extended angle) {
  Extended delta = angle - e.startAngle;
  if (e.clockwise) delta = -delta;
  const Extended pi = std::acos(Extended(-1));
  while (delta > pi) delta -= 2 * pi;
  while (delta <= -pi) delta += 2 * pi;
  return delta;
}

Extended ArcSweep(const FirstElement& e) {
  const Extended pi = std::acos(Extended(-1));
  Extended sweep = e.endAngle - e.startAngle;
  if (e.clockwise) sweep = -sweep;
  while (sweep <= 0) sweep += 2 * pi;
  return sweep;
}

// Where the line p + s u first meets the element's offset ahead of p (s > 0):
// the offset line, or the offset circle. None when it does not.
std::optional<Vec2> MeetFirstOffset(const FirstElement& e, Vec2 p, Vec2 u) {
  if (!e.isArc) {
    const std::optional<Extended> s = LineMeetsLine(p, u, ToVec(e.t), e.direction);
    if (!s || *s <= 0) return std::nullopt;
    return p + *s * u;
  }
  const auto cut = LineMeetsCircle(p, u, e.center, e.offsetRadius);
  if (!cut) return std::nullopt;
  if (cut->first > 0) return p + cut->first * u;
  if (cut->second > 0) return p + cut->second * u;
  return std::nullopt;
}

// The crossing of the line p + s u with the element's offset nearest to near.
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

// An inside corner: the path turns from the direction in towards the
// correction side into the direction out.
bool InsideCorner(int32_t k, Vec2 in, Vec2 out) {
  return Extended(k) * Cross(in, out) < 0;
}

// The approach's end point from the start p.
Point2 ApproachEnd(const Machine& m, const FirstElement& e, Vec2 p, Vec2 d1) {
  const Vec2 entry = d1 - p;
  if (Norm(entry) == 0) return e.t;
  const int32_t k = m.Korrektur;
  const Extended dr = m.DrillRadius;
  if (InsideCorner(k, entry, e.direction)) {
    // The entry's own offset line meets the first element's offset.
    const Vec2 entryOffset = p + (Extended(k) * dr) * RightNormal(entry);
    const std::optional<Vec2> meet = NearestCrossing(e, entryOffset, entry, ToVec(e.t));
    return meet ? RoundedPoint(*meet) : e.t;
  }
  const Vec2 t = ToVec(e.t);
  const Extended fromStart = Norm(p - d1);
  if (DistanceToSegment(d1, p, t) >= dr - 1 || fromStart <= dr) return e.t;
  // The entry comes from behind the start: follow the tangent from p to the
  // circle of the tool radius about D1 that keeps D1 on the side opposite the
  // correction side, as along the rest of the contour.
  const Extended turn = std::acos(dr / fromStart);
  const Vec2 w = (1 / fromStart) * (p - d1);
  for (const Extended sign : {Extended(1), Extended(-1)}) {
    const Extended a = sign * turn;
    const Vec2 touch = d1 + dr * Vec2{w.x * std::cos(a) - w.y * std::sin(a),
                                      w.x * std::sin(a) + w.y * std::cos(a)};
    const Vec2 along = touch - p;
    if (Extended(k) * Cross(along, d1 - touch) <= 0) continue;
    const std::optional<Vec2> meet = MeetFirstOffset(e, p, along);
    if (!meet) return e.t;
    // An end past the arc's end would make the stepper trace almost a whole
    // circle.
    if (e.isArc &&
        SweepTo(e, std::atan2(meet->y - e.center.y, meet->x - e.center.x)) > ArcSweep(e)) {
      return e.t;
    }
    return RoundedPoint(*meet);
  }
  return e.t;
}

void Remember(Machine& m, const BlockRec& firstEnd, const FirstElement& e) {
  ContourStart& c = m.Contour;
  c = {};
  c.Known = true;
  c.Start = {m.Data[1].X, m.Data[1].Y};
  c.FirstEnd = {firstEnd.X, firstEnd.Y};
  c.FirstIsArc = e.isArc;
  c.OffsetStart = e.t;
  c.Direction = {Round32(e.direction.x), Round32(e.direction.y)};
  c.ArcCenter = RoundedPoint(e.center);
  c.OffsetRadius = Round32(e.offsetRadius);
}

// The first element remembered at the approach.
FirstElement RememberedFirst(const ContourStart& c) {
  FirstElement e;
  e.isArc = c.FirstIsArc;
  e.t = c.OffsetStart;
  e.direction = ToVec(c.Direction);
  e.center = ToVec(c.ArcCenter);
  e.offsetRadius = c.OffsetRadius;
  return e;
}

}  // namespace

void ApproachCompensatedPath(Machine& m) {
  m.Data[1].MarkDone();
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  FirstElement first;
  BlockRec firstEnd = d2;
  switch (d2.Number()) {
    case 1:
      if (LineElement(m, d2, first)) break;
      // A first line without travel in X or Y (a plunge at the start): the
      // line after it gives the side. Without one, there is no side to offset
      // to, and the tool goes to the programmed start.
      firstEnd = m.Data[3];
      if (firstEnd.Code == kG01 && LineElement(m, firstEnd, first)) break;
      m.LogText("Corner: keine Richtung");
      m.Target = {d1.X, d1.Y};
      m.StepLine(d1.Z);
      return;
    case 2:
    case 3:
      ArcElement(m, first);
      break;
    default:
      return;
  }
  m.Target = ApproachEnd(m, first, {Extended(m.PenPos.X), Extended(m.PenPos.Y)}, ToVec(d1));
  Remember(m, firstEnd, first);
  m.StepLine(d1.Z);
}

void EndBeforeCompensationOff(Machine& m) {
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  const int32_t k = m.Korrektur;
  const Vec2 line = ToVec(d2) - ToVec(d1);
  const ContourStart& c = m.Contour;
  if (c.Known && Norm(line) != 0) {
    if (SameXY(c.Start, d1) && SameXY(c.FirstEnd, d2) && c.FirstTurnKnown) {
      // The line repeats the first element: it ends where the first pass
      // turned at that element's end.
      m.Target = c.FirstTurn;
      return;
    }
    const FirstElement first = RememberedFirst(c);
    if (SameXY(c.Start, d2) && InsideCorner(k, line, first.direction)) {
      // The line closes the contour at an inside corner: the miter point
      // against the first element.
      const Vec2 offsetEnd = ToVec(d2) + Extended(m.CorrOffset) * RightNormal(line);
      const std::optional<Vec2> meet = NearestCrossing(first, offsetEnd, line, offsetEnd);
      if (meet) {
        m.Target = RoundedPoint(*meet);
        return;
      }
    }
  }
  if (Norm(line) == 0) {
    m.Target = {m.PenPos.X, m.PenPos.Y};
    return;
  }
  const int32_t ux = WrapSub(d2.X, d1.X);
  const int32_t uy = WrapSub(d2.Y, d1.Y);
  const Single h = Single(Extended(m.CorrOffset) / Length32(ux, uy));
  m.Target = {AddRounded(d2.X, Extended(uy) * h), SubRounded(d2.Y, Extended(ux) * h)};
}
