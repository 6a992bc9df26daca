// An arc block under tool-radius compensation: the programmed arc's radius is
// offset by the tool radius, its end point joins the offset of the next block,
// and a corner arc about the programmed end point closes a remaining gap.
#include <cmath>
#include <limits>

#include "app/machine.h"
#include "geometry/offset.h"
#include "geometry/trig.h"

namespace {

// The sweep given to a full circle, whose start and end angles are equal: the
// single nearest 2 pi.
constexpr Single kFullTurn = 6.2831855f;

// An unconsumed G02 or G03 block.
bool IsArcBlock(const BlockRec& block) {
  return (block.Code & 0xFFFE) == kG02;
}

// The point of the offset circle on the radius through the programmed end.
Point2 OnRadiusThroughEnd(const Machine& m) {
  return {AddRounded(m.Center.X, Extended(CosS(m.ArcAngle2)) * m.CircleRadius),
          AddRounded(m.Center.Y, Extended(SinS(m.ArcAngle2)) * m.CircleRadius)};
}

}  // namespace

void Machine::MakeCircle(int32_t dir) {
  LogText("Make Circle");
  const BlockRec d1 = Data[1];
  const BlockRec d2 = Data[2];
  const BlockRec d3 = Data[3];
  CircleDir = dir;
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
  ArcAngle2 = ArcTan2R6(Single(WrapSub(d2.Y, Center.Y)), Single(WrapSub(d2.X, Center.X)));
  Target = {AddRounded(d2.X, std::cos(Extended(ArcAngle2)) * co),
            AddRounded(d2.Y, std::sin(Extended(ArcAngle2)) * co)};

  // The next arc's own centre offset from D2, its I and J words.
  Single nextI = 0;
  Single nextJ = 0;
  const bool nextIsArc = IsArcBlock(d3);
  const bool sameDirection = d3.Number() == d2.Number();
  if (Korrektur != 0) {
    bool fallback = false;
    if (nextIsArc) {
      RereadLine(-1);
      if (!sameDirection) {
        fallback = true;
      } else {
        nextJ = WordReal('J', StepsPerUnit);
        nextI = WordReal('I', StepsPerUnit);
        if (co < 0) {
          fallback = true;
        } else {
          const int32_t nextRadius =
              WrapAdd(Round32(std::sqrt(Extended(nextI) * nextI + Extended(nextJ) * nextJ)), co);
          // The vector from this arc's centre to the next arc's centre.
          const Single i3 = Single(Extended(nextI) - Center.X + d2.X);
          const Single j3 = Single(Extended(nextJ) - Center.Y + d2.Y);
          const Single d2Squared = Single(Extended(i3) * i3 + Extended(j3) * j3);
          const Extended numerator = Extended(WrapMul(CircleRadius, CircleRadius)) + d2Squared -
                                     Extended(WrapMul(nextRadius, nextRadius));
          const Extended denominator =
              std::sqrt(Extended(d2Squared)) * Extended(WrapMul(2, CircleRadius));
          const Extended cosAlpha = denominator == 0 ? std::numeric_limits<Extended>::quiet_NaN()
                                                     : numerator / denominator;
          if (!(std::fabs(cosAlpha) <= 1.0L)) {
            // The offset circles do not meet (or the arcs share their centre):
            // end on the radius through the programmed end point; the corner
            // arc below then leads to the next offset arc.
            LogText("Circle: kein Schnitt");
            fallback = true;
          } else {
            Single alpha = Single(ArcCosX(cosAlpha));
            if (Korrektur > 0) alpha = -alpha;
            const Single phi = Single(Extended(ArcTan2R6(j3, i3)) + alpha);
            Target = {AddRounded(Center.X, Extended(CosS(phi)) * CircleRadius),
                      AddRounded(Center.Y, Extended(SinS(phi)) * CircleRadius)};
          }
        }
      }
    } else {
      const int32_t vx = WrapSub(d3.X, d2.X);
      const int32_t vy = WrapSub(d3.Y, d2.Y);
      if (SquaredLength32(vx, vy) != 0) {
        Single h = Single(Extended(co) / Length32(vx, vy));
        if (CircleDir == 0) h = -h;
        Target = {SubRounded(d2.X, Extended(vy) * h), AddRounded(d2.Y, Extended(vx) * h)};
        const Single r = LineCircleCut(d3.X, d3.Y);
        if (r == 0) {
          fallback = true;
        } else {
          Target = {AddRounded(Target.X, Extended(vx) * r), AddRounded(Target.Y, Extended(vy) * r)};
        }
      }
    }
    if (fallback) Target = OnRadiusThroughEnd(*this);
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

  if (Korrektur == 0) return;
  const Extended dist = Length32(WrapSub(PenPos.X, d2.X), WrapSub(PenPos.Y, d2.Y));
  if (std::fabs(dist - DrillRadius) - 1.0L >= 0) return;
  CircleDir ^= 1;
  if (nextIsArc) {
    if (!sameDirection) return;
    // Where the next offset arc begins: on the radius from the next arc's
    // centre through the programmed end point, taken from the next arc's own
    // I and J words.
    const Single phi = ArcTan2R6(-nextJ, -nextI);
    Target = {AddRounded(d2.X, Extended(CosS(phi)) * co),
              AddRounded(d2.Y, Extended(SinS(phi)) * co)};
  } else {
    const int32_t wx = WrapSub(d2.X, d3.X);
    const int32_t wy = WrapSub(d3.Y, d2.Y);
    if (SquaredLength32(wx, wy) == 0) return;
    const Single h = Single(Extended(WrapMul(Korrektur, DrillRadius)) / Length32(wx, wy));
    Target = {AddRounded(d2.X, Extended(wy) * h), AddRounded(d2.Y, Extended(wx) * h)};
  }
  Center = {d2.X, d2.Y};
  CircleRadius = DrillRadius;
  if (PenPos.X == Target.X && PenPos.Y == Target.Y) return;
  StepCircle(d2.Z);
}
