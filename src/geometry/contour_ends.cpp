// The ends of a compensated contour. The approach must not cut into the part
// at the contour's start, and the last line before correction is switched
// off must not swing round its end point towards a direction it does not
// have.
#include "geometry/contour_ends.h"

#include <cmath>
#include <optional>

#include "core/machine.h"
#include "drive/offset_move.h"
#include "geometry/arc_parameters.h"
#include "geometry/first_element.h"
#include "geometry/offset.h"
#include "geometry/plane.h"
#include "program/next_element.h"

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
  e.start = ToVec(d1);
  e.end = ToVec(end);
  return true;
}

// The arc of the given block, which starts at D1, offset by the tool radius,
// starting on the radius through D1, where the compensated arc starts. offset
// is the re-read that gives the block's words (ArcParams).
void ArcElement(Machine& m, const BlockRec& arc, int32_t offset, FirstElement& e) {
  const BlockRec d1 = m.Data[1];
  const ArcParameters p = m.ArcParams(offset);
  const int32_t co = m.CorrOffset;
  e.isArc = true;
  e.clockwise = KindOf(arc) == BlockKind::kArcClockwise;
  const Extended phi = p.Angle;
  const Extended dx = std::cos(phi) * co;
  const Extended dy = std::sin(phi) * co;
  e.t = e.clockwise ? Point2{SubRounded(d1.X, dx), SubRounded(d1.Y, dy)}
                    : Point2{AddRounded(d1.X, dx), AddRounded(d1.Y, dy)};
  const Point2 center = {AddRounded(d1.X, p.I), AddRounded(d1.Y, p.J)};
  e.center = ToVec(center);
  e.radius = p.Radius;
  e.offsetRadius = Extended(p.Radius) + (e.clockwise ? -co : co);
  e.start = ToVec(d1);
  e.end = ToVec(arc);
  const Vec2 radius = ToVec(d1) - e.center;
  e.direction = e.clockwise ? Vec2{radius.y, -radius.x} : Vec2{-radius.y, radius.x};
  e.startAngle = std::atan2(radius.y, radius.x);
  e.endAngle = std::atan2(Extended(arc.Y) - e.center.y, Extended(arc.X) - e.center.x);
}

// The element's offset as given by its block: a line with travel, or an arc.
// False for any other block. offset is the re-read of an arc's words.
bool ElementOf(Machine& m, const BlockRec& block, int32_t offset, FirstElement& e) {
  const BlockKind kind = KindOf(block);
  if (kind == BlockKind::kLine) return LineElement(m, block, e);
  if (!IsArc(kind)) return false;
  ArcElement(m, block, offset, e);
  return true;
}

// The approach's end, where the entry's own offset meets the first
// element's offset, when the entry turns into the element at an inside
// corner from beyond the element's offset and the two offsets meet before
// the offset of the element's end.
std::optional<Point2> InsideCornerEnd(const Machine& m, const FirstElement& e, Vec2 p, Vec2 entry) {
  const int32_t k = m.Korrektur;
  const Extended dr = m.DrillRadius;
  if (!InsideCorner(k, entry, e.direction) || !BeyondOffset(e, k, dr, p)) return std::nullopt;
  const Vec2 entryOffset = p + (Extended(k) * dr) * RightNormal(entry);
  const std::optional<Vec2> meet = NearestCrossing(e, entryOffset, entry, ToVec(e.t));
  if (!meet || PastElementEnd(e, *meet)) return std::nullopt;
  return RoundedPoint(*meet);
}

// Where the tangent from p round the circle of the tool radius about D1, the
// one that keeps D1 on the side opposite the correction side as along the
// rest of the contour, meets the first element's offset, when that point
// lies before the offset of the element's end and, on an arc, at most half a
// turn of the tool round from where the offset begins.
std::optional<Point2> TangentEnd(const Machine& m, const FirstElement& e, Vec2 p, Vec2 d1) {
  const int32_t k = m.Korrektur;
  const Extended dr = m.DrillRadius;
  const Extended fromStart = Norm(p - d1);
  if (fromStart <= dr) return std::nullopt;
  const Extended turn = std::acos(dr / fromStart);
  const Vec2 w = (1 / fromStart) * (p - d1);
  for (const Extended sign : {Extended(1), Extended(-1)}) {
    const Extended a = sign * turn;
    const Vec2 touch = d1 + dr * Vec2{w.x * std::cos(a) - w.y * std::sin(a),
                                      w.x * std::sin(a) + w.y * std::cos(a)};
    const Vec2 along = touch - p;
    if (Extended(k) * Cross(along, d1 - touch) <= 0) continue;
    const std::optional<Vec2> meet = MeetFirstOffset(e, p, along);
    if (!meet) return std::nullopt;
    if (PastElementEnd(e, *meet)) return std::nullopt;
    if (!e.isArc) return RoundedPoint(*meet);
    // Before the arc's end, and near enough to where its offset begins that
    // the stretch the tool traces in between is no more than a corner's.
    const Extended at = SweepTo(e, std::atan2(meet->y - e.center.y, meet->x - e.center.x));
    const Extended pi = std::acos(Extended(-1));
    if (std::fabs(at) * e.offsetRadius > pi * dr) return std::nullopt;
    return RoundedPoint(*meet);
  }
  return std::nullopt;
}

// Where the straight path from p to T first meets the offset circle of a
// first arc on the arc's own offset: the path keeps outside the offset circle
// until then.
Point2 FirstMeetingOnArc(const FirstElement& e, Vec2 p) {
  const Vec2 u = ToVec(e.t) - p;
  if (const auto cut = LineMeetsCircle(p, u, e.center, e.offsetRadius)) {
    for (const Extended s : {cut->first, cut->second}) {
      if (s >= 0 && s < 1 && InArcSector(e, p + s * u)) return RoundedPoint(p + s * u);
    }
  }
  return e.t;
}

// The approach's end point from the start p.
Point2 ApproachEnd(const Machine& m, const FirstElement& e, Vec2 p, Vec2 d1) {
  const Vec2 entry = d1 - p;
  if (Norm(entry) == 0) return e.t;
  if (const auto inside = InsideCornerEnd(m, e, p, entry)) return *inside;
  // Straight to where the element's offset begins, when the path keeps the
  // tool radius from the whole element, half a step of the stepper's
  // rounding aside, so that no step comes a whole step nearer; otherwise
  // round D1, or for an arc onto its offset where the path first meets it.
  if (DistanceToElement(e, p, ToVec(e.t)) >= Extended(m.DrillRadius) - 0.5L) return e.t;
  if (const auto tangent = TangentEnd(m, e, p, d1)) return *tangent;
  return e.isArc ? FirstMeetingOnArc(e, p) : e.t;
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

void ApproachCompensatedPath(Machine& m, OffsetMoveSink& moves) {
  m.Data[1].MarkDone();
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  FirstElement first;
  BlockRec firstEnd = d2;
  if (TakesNoPartInContour(d2, d1)) {
    // A first block that moves in neither X nor Y (a plunge at the start):
    // the element after it gives the side. Without one, there is no side to
    // offset to, and a first line goes to the programmed start.
    firstEnd = m.Ahead;
    if (!ElementOf(m, firstEnd, -1, first)) {
      if (KindOf(d2) != BlockKind::kLine) return;
      m.LogText("Corner: keine Richtung");
      m.SetApproachMoving(true);
      moves.Line({{d1.X, d1.Y}, d1.Z});
      m.SetApproachMoving(false);
      return;
    }
  } else if (!ElementOf(m, d2, -2, first)) {
    return;
  }
  const Point3 pen = moves.Position();
  const Point2 end = ApproachEnd(m, first, {Extended(pen.X), Extended(pen.Y)}, ToVec(d1));
  Remember(m, firstEnd, first);
  m.SetApproachMoving(true);
  moves.Line({end, d1.Z});
  m.SetApproachMoving(false);
}

Point2 EndBeforeCompensationOff(Machine& m, Point3 pen) {
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  const int32_t k = m.Korrektur;
  const Vec2 line = ToVec(d2) - ToVec(d1);
  const ContourStart& c = m.Contour;
  if (c.Known && Norm(line) != 0) {
    if (SameXY(c.Start, d1) && SameXY(c.FirstEnd, d2) && c.FirstTurnKnown) {
      // The line repeats the first element: it ends where the first pass
      // turned at that element's end.
      return c.FirstTurn;
    }
    const FirstElement first = RememberedFirst(c);
    if (SameXY(c.Start, d2) && InsideCorner(k, line, first.direction)) {
      // The line closes the contour at an inside corner: the miter point
      // against the first element.
      const Vec2 offsetEnd = ToVec(d2) + Extended(m.CorrOffset) * RightNormal(line);
      const std::optional<Vec2> meet = NearestCrossing(first, offsetEnd, line, offsetEnd);
      if (meet) return RoundedPoint(*meet);
    }
  }
  if (Norm(line) == 0) return {pen.X, pen.Y};
  const int32_t ux = WrapSub(d2.X, d1.X);
  const int32_t uy = WrapSub(d2.Y, d1.Y);
  const Single h = Single(Extended(m.CorrOffset) / Length32(ux, uy));
  return {AddRounded(d2.X, Extended(uy) * h), SubRounded(d2.Y, Extended(ux) * h)};
}
