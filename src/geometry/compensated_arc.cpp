// An arc block under tool-radius compensation: the programmed arc's radius is
// offset by the tool radius, its end point joins the offset of the next block,
// and a corner arc about the programmed end point closes a remaining gap.
#include <cmath>
#include <limits>

#include "core/machine.h"
#include "geometry/arc_by_radius.h"
#include "geometry/deferred_corner_arc.h"
#include "geometry/offset.h"
#include "geometry/trig.h"

namespace {

// The sweep given to a full circle, whose start and end angles are equal: the
// single nearest 2 pi.
constexpr Single kFullTurn = 6.2831855f;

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
};

// The point of the offset circle on the radius through the programmed end.
Point2 OnRadiusThroughEnd(const Machine& m) {
  return {AddRounded(m.Center.X, Extended(CosS(m.ArcAngle2)) * m.CircleRadius),
          AddRounded(m.Center.Y, Extended(SinS(m.ArcAngle2)) * m.CircleRadius)};
}

NextArc ReadNextArc(Machine& m, const BlockRec& d2) {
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
  const Extended toEndX = WrapSub(d2.X, m.Center.X);
  const Extended toEndY = WrapSub(d2.Y, m.Center.Y);
  next.turn = toEndX * -Extended(next.j) - toEndY * -Extended(next.i);
  return next;
}

// Moves Target to the intersection of the two offset circles on the side of
// the programmed end point. False when they do not meet.
bool MeetNextArc(Machine& m, const BlockRec& d2, int32_t co, const NextArc& next) {
  const int32_t nextRadius =
      WrapAdd(Round32(std::sqrt(Extended(next.i) * next.i + Extended(next.j) * next.j)), co);
  // The vector from this arc's centre to the next arc's centre.
  const Single i3 = Single(Extended(next.i) - m.Center.X + d2.X);
  const Single j3 = Single(Extended(next.j) - m.Center.Y + d2.Y);
  const Single d2Squared = Single(Extended(i3) * i3 + Extended(j3) * j3);
  const Extended numerator = Extended(WrapMul(m.CircleRadius, m.CircleRadius)) + d2Squared -
                             Extended(WrapMul(nextRadius, nextRadius));
  const Extended denominator =
      std::sqrt(Extended(d2Squared)) * Extended(WrapMul(2, m.CircleRadius));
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
  m.Target = {AddRounded(m.Center.X, Extended(CosS(phi)) * m.CircleRadius),
              AddRounded(m.Center.Y, Extended(SinS(phi)) * m.CircleRadius)};
  return true;
}

// Moves Target to where the offset of the line from D2 to D3 meets the offset
// circle. False when it does not meet it away from the line's start.
bool MeetNextLine(Machine& m, const BlockRec& d2, const BlockRec& d3, int32_t co) {
  const int32_t vx = WrapSub(d3.X, d2.X);
  const int32_t vy = WrapSub(d3.Y, d2.Y);
  Single h = Single(Extended(co) / Length32(vx, vy));
  if (m.CircleDir == 0) h = -h;
  m.Target = {SubRounded(d2.X, Extended(vy) * h), AddRounded(d2.Y, Extended(vx) * h)};
  const Single r = m.LineCircleCut(d3.X, d3.Y);
  if (r == 0) return false;
  m.Target = {AddRounded(m.Target.X, Extended(vx) * r), AddRounded(m.Target.Y, Extended(vy) * r)};
  return true;
}

// Where the arc ends so that it joins the offset of the next block.
void ChooseEndPoint(Machine& m, const BlockRec& d2, const BlockRec& d3, int32_t co,
                    const NextArc* next) {
  bool met;
  if (next != nullptr) {
    if (!next->sameDirection) {
      met = false;
    } else {
      // At a concave corner the offset arcs cross near the end point and the
      // tool stops there; at a convex one they cross only beyond it, so the
      // tool leaves on the radius through the end point and the corner arc
      // leads round to the next offset arc. Where the arcs meet tangentially,
      // a tool inside the arc takes the radius, one outside the crossing.
      const Extended convexity = m.Korrektur * next->turn;
      const bool cross = next->turn == 0 ? co >= 0 : convexity < 0;
      met = cross && MeetNextArc(m, d2, co, *next);
    }
  } else if (SquaredLength32(WrapSub(d3.X, d2.X), WrapSub(d3.Y, d2.Y)) == 0) {
    return;  // no travel in X or Y: the end point on the radius stays
  } else {
    met = MeetNextLine(m, d2, d3, co);
  }
  if (!met) m.Target = OnRadiusThroughEnd(m);
}

// The corner arc about the programmed end point from where the tool ended to
// the start of the next block's offset, when the tool ended on the circle of
// the tool radius about that point.
void CornerArcAfterArc(Machine& m, const BlockRec& d2, const BlockRec& d3, int32_t co,
                       const NextArc* next) {
  const Extended dist = Length32(WrapSub(m.PenPos.X, d2.X), WrapSub(m.PenPos.Y, d2.Y));
  if (std::fabs(dist - m.DrillRadius) - 1.0L >= 0) return;
  if (next != nullptr) {
    if (!next->sameDirection) return;
    // The corner arc runs the short way round, in the sense of the turn
    // between the arcs: against the programmed arc when the tool is inside
    // it, with it when the tool is outside.
    if (next->turn > 0) {
      m.CircleDir = 0;
    } else if (next->turn < 0) {
      m.CircleDir = 1;
    } else {
      m.CircleDir ^= 1;
    }
    // The next offset arc starts on the radius from the next arc's centre
    // through the end point, the direction of its negated I and J words.
    const Single phi = ArcTan2R6(-next->j, -next->i);
    m.Target = {AddRounded(d2.X, Extended(CosS(phi)) * co),
                AddRounded(d2.Y, Extended(SinS(phi)) * co)};
  } else {
    const int32_t wx = WrapSub(d2.X, d3.X);
    const int32_t wy = WrapSub(d3.Y, d2.Y);
    if (SquaredLength32(wx, wy) == 0) return;
    const Single h = Single(Extended(WrapMul(m.Korrektur, m.DrillRadius)) / Length32(wx, wy));
    m.Target = {AddRounded(d2.X, Extended(wy) * h), AddRounded(d2.Y, Extended(wx) * h)};
    // The corner arc runs the short way round to the next line's offset: a
    // tool outside the arc turns with it, one inside against it. At a full
    // reversal, against it.
    const Extended fromX = WrapSub(m.PenPos.X, d2.X);
    const Extended fromY = WrapSub(m.PenPos.Y, d2.Y);
    const Extended turn =
        fromX * Extended(WrapSub(m.Target.Y, d2.Y)) - fromY * Extended(WrapSub(m.Target.X, d2.X));
    if (turn > 0) {
      m.CircleDir = 0;
    } else if (turn < 0) {
      m.CircleDir = 1;
    } else {
      m.CircleDir ^= 1;
    }
  }
  m.Center = {d2.X, d2.Y};
  m.CircleRadius = m.DrillRadius;
  if (m.PenPos.X == m.Target.X && m.PenPos.Y == m.Target.Y) return;
  MakeCornerArc(m, d2.Z, false);
}

}  // namespace

void Machine::MakeCircle(ArcDirection dir) {
  LogText("Make Circle");
  const BlockRec d1 = Data[1];
  const BlockRec d2 = Data[2];
  const BlockRec d3 = Ahead;
  CircleDir = dir == ArcDirection::kClockwise ? 1 : 0;
  CorrOffset = WrapMul(Korrektur, DrillRadius);
  ArcParams(-2);
  // From here on CorrOffset is the radial offset, positive away from the centre.
  if (CircleDir == 1) {
    CircleRadius = WrapSub(CircleRadius, CorrOffset);
    CorrOffset = WrapNeg(CorrOffset);
  } else {
    CircleRadius = WrapAdd(CircleRadius, CorrOffset);
  }
  const int32_t co = CorrOffset;
  Center = {AddRounded(d1.X, ArcI), AddRounded(d1.Y, ArcJ)};
  RecordProgrammed(MoveKind::kArc);
  ArcAngle2 = ArcTan2R6(Single(WrapSub(d2.Y, Center.Y)), Single(WrapSub(d2.X, Center.X)));
  Target = {AddRounded(d2.X, std::cos(Extended(ArcAngle2)) * co),
            AddRounded(d2.Y, std::sin(Extended(ArcAngle2)) * co)};

  NextArc nextArc;
  const NextArc* next = nullptr;
  if (Korrektur != 0) {
    if (IsArc(KindOf(d3))) {
      nextArc = ReadNextArc(*this, d2);
      next = &nextArc;
    }
    ChooseEndPoint(*this, d2, d3, co, next);
  }

  // The sweep is estimated from the two angles alone, whatever the direction.
  if (ArcAngle == ArcAngle2) {
    ArcAngle = kFullTurn;
  } else {
    ArcAngle = Single(std::fabs(Extended(ArcAngle) - ArcAngle2));
  }
  StepTotal = static_cast<uint32_t>(Round32(Extended(CircleRadius) * ArcAngle * 0.9L));
  StepCircle(d2.Z);
  Data[2].MarkDone();

  if (Korrektur != 0) CornerArcAfterArc(*this, d2, d3, co, next);
}
