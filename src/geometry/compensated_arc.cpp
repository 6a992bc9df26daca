// An arc block under tool-radius compensation: the programmed arc's radius is
// offset by the tool radius, its end point joins the offset of the next block,
// and a corner arc about the programmed end point closes a remaining gap.
#include <cmath>
#include <limits>
#include <numbers>

#include "core/machine.h"
#include "drive/offset_move.h"
#include "drive/stepper_moves.h"
#include "geometry/arc_by_radius.h"
#include "geometry/arc_parameters.h"
#include "geometry/deferred_corner_arc.h"
#include "geometry/offset.h"
#include "geometry/plane.h"
#include "geometry/trig.h"

namespace {

// The sweep given to a full circle, whose start and end angles are equal: the
// single nearest 2 pi.
constexpr Single kFullTurn = 6.2831855f;
// Two angles rounded to six decimals this close to a whole turn apart name
// the same point.
constexpr Extended kSamePoint = 1e-5L;

// What the end point needs to know of the look-ahead block when it is an arc.
struct NextArc {
  bool sameDirection = false;
  // Its centre's offset from the programmed end point, from its I and J
  // words or from its R word and chord.
  Single i = 0;
  Single j = 0;
  // Positive when the contour turns left from this arc into the next one,
  // negative for a right turn, 0 when the arcs meet tangentially.
  Extended turn = 0;
  // The arcs go on smoothly: their centres lie on one side of the end
  // point, on one line through it to within the tolerance below.
  bool smooth = false;
};

// Radii through the end point at an angle under this (in radians) meet
// tangentially: the offset circles then touch or cross within a step of
// the radius through the end point, where computing their crossing would
// magnify the words' rounding many times.
constexpr Extended kTangentAngle = 1e-3L;

// The offset arc of the block: its circle, its direction and where it ends.
struct OffsetArc {
  Point2 center;
  int32_t radius = 0;
  int32_t dir = 0;  // 1 clockwise, 0 counter-clockwise
  Point2 end;
};

// The point of the offset circle on the radius through the programmed end,
// at endAngle from the centre.
Point2 OnRadiusThroughEnd(Single endAngle, const OffsetArc& arc) {
  return {AddRounded(arc.center.X, Extended(CosS(endAngle)) * arc.radius),
          AddRounded(arc.center.Y, Extended(SinS(endAngle)) * arc.radius)};
}

NextArc ReadNextArc(Machine& m, const BlockRec& d2, Point2 center) {
  NextArc next;
  m.RereadLineAt(m.Ahead.Line);
  next.sameDirection = KindOf(m.Ahead) == KindOf(d2);
  if (!next.sameDirection) return next;
  const int32_t r = m.WordInt('R', m.StepsPerUnit);
  if (r == 0) {
    next.j = m.WordReal('J', m.StepsPerUnit);
    next.i = m.WordReal('I', m.StepsPerUnit);
  } else {
    // An arc by radius: its centre from its own chord, D2 to D3.
    const ArcByRadius arc = ArcFromRadius(r, WrapSub(m.Ahead.X, d2.X), WrapSub(m.Ahead.Y, d2.Y));
    next.i = arc.I;
    next.j = arc.J;
  }
  // The cross product of the two radii from the centres to the end point has
  // the sign of the turn between the arcs' directions there.
  const Extended toEndX = WrapSub(d2.X, center.X);
  const Extended toEndY = WrapSub(d2.Y, center.Y);
  next.turn = toEndX * -Extended(next.j) - toEndY * -Extended(next.i);
  const Extended along = toEndX * -Extended(next.i) + toEndY * -Extended(next.j);
  // One centre exactly is left to the crossing's own test, which reports it.
  const bool sameCentre = Extended(next.i) + toEndX == 0 && Extended(next.j) + toEndY == 0;
  next.smooth = along > 0 && std::fabs(next.turn) <= kTangentAngle * along && !sameCentre;
  return next;
}

// Moves the arc's end to the intersection of the two offset circles on the
// side of the programmed end point. False when they do not meet.
bool MeetNextArc(Machine& m, const BlockRec& d2, int32_t co, const NextArc& next, Single endAngle,
                 OffsetArc& arc) {
  const int32_t nextRadius =
      WrapAdd(Round32(std::sqrt(Extended(next.i) * next.i + Extended(next.j) * next.j)), co);
  // The vector from this arc's centre to the next arc's centre.
  const Single i3 = Single(Extended(next.i) - arc.center.X + d2.X);
  const Single j3 = Single(Extended(next.j) - arc.center.Y + d2.Y);
  const Single d2Squared = Single(Extended(i3) * i3 + Extended(j3) * j3);
  const Extended numerator = Extended(WrapMul(arc.radius, arc.radius)) + d2Squared -
                             Extended(WrapMul(nextRadius, nextRadius));
  const Extended denominator = std::sqrt(Extended(d2Squared)) * Extended(WrapMul(2, arc.radius));
  if (d2Squared > 0 && d2Squared < 1) {
    // Centres less than a step apart are one centre read through the words'
    // rounding: the arcs are pieces of one circle, whose offsets meet on the
    // radius through the end point; the angle between the centres is noise.
    arc.end = OnRadiusThroughEnd(endAngle, arc);
    return true;
  }
  const Extended cosAlpha =
      denominator == 0 ? std::numeric_limits<Extended>::quiet_NaN() : numerator / denominator;
  if (!(std::fabs(cosAlpha) <= 1.0L)) {
    // The offset circles do not meet, or the arcs share their centre.
    m.LogText("Circle: kein Schnitt");
    return false;
  }
  // Left of the line of centres for the tool on the left, right of it for the
  // tool on the right: the side of the end point wherever the corner is
  // concave.
  Single alpha = Single(ArcCosX(cosAlpha));
  if (m.Korrektur > 0) alpha = -alpha;
  const Single phi = Single(Extended(ArcTan2R6(j3, i3)) + alpha);
  arc.end = {AddRounded(arc.center.X, Extended(CosS(phi)) * arc.radius),
             AddRounded(arc.center.Y, Extended(SinS(phi)) * arc.radius)};
  return true;
}

// Moves the arc's end to where the offset of the line from D2 to D3 meets the
// offset circle. False when it does not meet it away from the line's start.
bool MeetNextLine(Machine& m, const BlockRec& d2, const BlockRec& d3, int32_t co, OffsetArc& arc) {
  const int32_t vx = WrapSub(d3.X, d2.X);
  const int32_t vy = WrapSub(d3.Y, d2.Y);
  Single h = Single(Extended(co) / Length32(vx, vy));
  if (arc.dir == 0) h = -h;
  const Point2 offsetStart = {SubRounded(d2.X, Extended(vy) * h),
                              AddRounded(d2.Y, Extended(vx) * h)};
  const Single r = m.LineCircleCut(d3.X, d3.Y, offsetStart, arc.center, arc.radius);
  if (r == 0) return false;
  arc.end = {AddRounded(offsetStart.X, Extended(vx) * r),
             AddRounded(offsetStart.Y, Extended(vy) * r)};
  return true;
}

// Where the arc ends so that it joins the offset of the next block.
// endAngle: the direction from the centre to the programmed end.
void ChooseEndPoint(Machine& m, const BlockRec& d2, const BlockRec& d3, int32_t co,
                    const NextArc* next, Single endAngle, OffsetArc& arc) {
  bool met;
  if (next != nullptr) {
    if (!next->sameDirection) {
      met = false;
    } else {
      // At a concave corner the offset arcs cross near the end point and the
      // tool stops there; at a convex one they cross only beyond it, so the
      // tool leaves on the radius through the end point and the corner arc
      // leads round to the next offset arc. Where the arcs go on smoothly,
      // their offsets touch on the radius through the end point; where they
      // meet tangentially at a reversal, a tool inside the arc takes the
      // radius, one outside the crossing.
      const Extended convexity = m.Korrektur * next->turn;
      const bool cross = !next->smooth && (next->turn == 0 ? co >= 0 : convexity < 0);
      met = cross && MeetNextArc(m, d2, co, *next, endAngle, arc);
    }
  } else if (SquaredLength32(WrapSub(d3.X, d2.X), WrapSub(d3.Y, d2.Y)) == 0) {
    return;  // no travel in X or Y: the end point on the radius stays
  } else {
    met = MeetNextLine(m, d2, d3, co, arc);
  }
  if (!met) arc.end = OnRadiusThroughEnd(endAngle, arc);
}

// The corner arc about the programmed end point from where the tool ended to
// the start of the next block's offset, when the tool ended on the circle of
// the tool radius about that point. arcDir: the direction of the arc before.
void CornerArcAfterArc(Machine& m, OffsetMoveSink& moves, const BlockRec& d2, const BlockRec& d3,
                       int32_t co, const NextArc* next, int32_t arcDir) {
  const Point3 pen = moves.Position();
  const Extended dist = Length32(WrapSub(pen.X, d2.X), WrapSub(pen.Y, d2.Y));
  if (std::fabs(dist - m.DrillRadius) - 1.0L >= 0) return;
  int32_t dir = 0;
  Point2 to;
  if (next != nullptr) {
    if (!next->sameDirection) return;
    // The corner arc runs the short way round, in the sense of the turn
    // between the arcs: against the programmed arc when the tool is inside
    // it, with it when the tool is outside.
    if (next->turn > 0) {
      dir = 0;
    } else if (next->turn < 0) {
      dir = 1;
    } else {
      dir = arcDir ^ 1;
    }
    // The next offset arc starts on the radius from the next arc's centre
    // through the end point, the direction of its negated I and J words.
    const Single phi = ArcTan2R6(-next->j, -next->i);
    to = {AddRounded(d2.X, Extended(CosS(phi)) * co), AddRounded(d2.Y, Extended(SinS(phi)) * co)};
  } else {
    const int32_t wx = WrapSub(d2.X, d3.X);
    const int32_t wy = WrapSub(d3.Y, d2.Y);
    if (SquaredLength32(wx, wy) == 0) return;
    const Single h = Single(Extended(WrapMul(m.Korrektur, m.DrillRadius)) / Length32(wx, wy));
    to = {AddRounded(d2.X, Extended(wy) * h), AddRounded(d2.Y, Extended(wx) * h)};
    // The corner arc runs the short way round to the next line's offset: a
    // tool outside the arc turns with it, one inside against it. At a full
    // reversal, against it.
    const Extended fromX = WrapSub(pen.X, d2.X);
    const Extended fromY = WrapSub(pen.Y, d2.Y);
    const Extended turn =
        fromX * Extended(WrapSub(to.Y, d2.Y)) - fromY * Extended(WrapSub(to.X, d2.X));
    if (turn > 0) {
      dir = 0;
    } else if (turn < 0) {
      dir = 1;
    } else {
      dir = arcDir ^ 1;
    }
  }
  if (pen.X == to.X && pen.Y == to.Y) return;
  MakeCornerArc(m, moves, {{d2.X, d2.Y}, m.DrillRadius, dir, to, d2.Z, std::nullopt}, false);
}

// The first element of a contour is this arc, and the tool stands where the
// program put it, not on the offset circle: the arc leads in from there to
// its offset end, about the point nearest its programmed centre that lies as
// far from both, so it turns as the programmed arc does.
void EnterOnArc(const Point3& pen, OffsetArc& arc) {
  const Vec2 from = {Extended(pen.X), Extended(pen.Y)};
  const Vec2 to = {Extended(arc.end.X), Extended(arc.end.Y)};
  const Vec2 chord = to - from;
  const Extended length = Norm(chord);
  if (length == 0) return;
  const Vec2 middle = from + Extended(0.5) * chord;
  const Vec2 across = (1 / length) * Vec2{-chord.y, chord.x};
  const Vec2 programmed = {Extended(arc.center.X), Extended(arc.center.Y)};
  const Vec2 center = middle + Dot(programmed - middle, across) * across;
  arc.center = {Round32(center.x), Round32(center.y)};
  arc.radius = Round32(Norm(from - center));
}

}  // namespace

void Machine::MakeCircle(ArcDirection dir) {
  StepperMoves steppers(*this);
  OffsetMoveSink& moves = MovesOf(*this, steppers);
  LogText("Make Circle");
  const BlockRec d1 = Data[1];
  const BlockRec d2 = Data[2];
  const BlockRec d3 = Ahead;
  OffsetArc arc;
  arc.dir = dir == ArcDirection::kClockwise ? 1 : 0;
  CorrOffset = WrapMul(Korrektur, DrillRadius);
  const ArcParameters p = ArcParams(-2);
  // From here on CorrOffset is the radial offset, positive away from the centre.
  if (dir == ArcDirection::kClockwise) {
    arc.radius = WrapSub(p.Radius, CorrOffset);
    CorrOffset = WrapNeg(CorrOffset);
  } else {
    arc.radius = WrapAdd(p.Radius, CorrOffset);
  }
  const int32_t co = CorrOffset;
  arc.center = {AddRounded(d1.X, p.I), AddRounded(d1.Y, p.J)};
  RecordProgrammed(MoveKind::kArc, arc.center, p.Radius, dir == ArcDirection::kClockwise);
  const Single endAngle =
      ArcTan2R6(Single(WrapSub(d2.Y, arc.center.Y)), Single(WrapSub(d2.X, arc.center.X)));
  arc.end = {AddRounded(d2.X, std::cos(Extended(endAngle)) * co),
             AddRounded(d2.Y, std::sin(Extended(endAngle)) * co)};

  NextArc nextArc;
  const NextArc* next = nullptr;
  if (Korrektur != 0) {
    if (IsArc(KindOf(d3))) {
      nextArc = ReadNextArc(*this, d2, arc.center);
      next = &nextArc;
    }
    ChooseEndPoint(*this, d2, d3, co, next, endAngle, arc);
    if (KorrekturOf(KindOf(d1)) != 0 && IsModalNumber(d1)) EnterOnArc(moves.Position(), arc);
  }

  // The sweep from the start angle to the end angle the way the arc turns,
  // in (0, 2 pi]: a helix spreads its Z steps over it.
  Single sweep;
  if (p.Angle == endAngle) {
    sweep = kFullTurn;
  } else {
    Extended turned = arc.dir == 1 ? Extended(p.Angle) - endAngle : endAngle - Extended(p.Angle);
    if (turned < 0) {
      // The long way round, unless the angles are -pi and pi (to six
      // decimals), one point: then a whole turn, as for equal angles.
      const Extended longWay = turned + 2 * std::numbers::pi_v<Extended>;
      turned = longWay > kSamePoint ? longWay : -turned;
    }
    sweep = Single(turned);
  }
  const auto stepTotal = static_cast<uint32_t>(Round32(Extended(arc.radius) * sweep * 0.9L));
  moves.Arc({arc.center, arc.radius, arc.dir, arc.end, d2.Z, stepTotal});
  Data[2].MarkDone();

  if (Korrektur != 0) CornerArcAfterArc(*this, moves, d2, d3, co, next, arc.dir);
}
