// The centre, radius and start angle of an arc from its words, and the
// intersection of a straight line with a circle.
#include <cmath>
#include <limits>

#include "app/machine.h"
#include "geometry/trig.h"

void Machine::ArcParams(int32_t offset) {
  RereadLine(offset);
  const int32_t r = WordInt('R', StepsPerUnit);
  if (r == 0) {
    ArcJ = WordReal('J', StepsPerUnit);
    ArcI = WordReal('I', StepsPerUnit);
    CircleRadius = Round32(std::sqrt(Extended(ArcI) * ArcI + Extended(ArcJ) * ArcJ));
  } else {
    CircleRadius = r;
    // The chord is always that of the current block, whichever line gave R.
    const int32_t dx = WrapSub(Data[2].X, Data[1].X);
    const int32_t dy = WrapSub(Data[2].Y, Data[1].Y);
    ArcAngle = ArcTan2R6(Single(dy), Single(dx));
    const Extended chord = std::sqrt(Extended(SquaredLength32(dx, dy)));
    const int32_t diameter = WrapMul(2, r);
    Extended cosBeta =
        diameter == 0 ? std::numeric_limits<Extended>::quiet_NaN() : chord / Extended(diameter);
    Extended radius = r;
    if (!(std::fabs(cosBeta) <= 1.0L)) {
      // No arc of radius R joins points farther apart than 2|R|. The tool
      // takes the nearest arc that does: the half circle over the chord, its
      // radius enlarged to half the chord (the sign of R kept), and the log
      // says so.
      LogText("Arc: R zu klein");
      CircleRadius = Round32(chord / 2);
      if (r < 0) CircleRadius = WrapNeg(CircleRadius);
      radius = CircleRadius;
      cosBeta = r < 0 ? -1.0L : 1.0L;
    }
    ArcAngle2 = Single(ArcCosX(cosBeta));
    const Single angle = Single(Extended(ArcAngle) + ArcAngle2);
    ArcI = Single(Extended(CosS(angle)) * radius);
    ArcJ = Single(Extended(SinS(angle)) * radius);
  }
  ArcAngle = ArcTan2R6(-ArcJ, -ArcI);
}

Single Machine::LineCircleCut(int32_t x, int32_t y) {
  const int32_t dX = WrapSub(Data[2].X, x);
  const int32_t dY = WrapSub(Data[2].Y, y);
  const Single a = Single(SquaredLength32(dX, dY));
  if (a == 0) {
    // A line without length has no direction to intersect along: the caller
    // keeps its unintersected point, as when the line passes the circle.
    LogText("Line: Laenge 0");
    return 0;
  }
  const int32_t fromCenterX = WrapSub(Target.X, Center.X);
  const int32_t fromCenterY = WrapSub(Target.Y, Center.Y);
  const Single p =
      Single(Extended(WrapAdd(WrapMul(fromCenterX, dX), WrapMul(fromCenterY, dY))) / a);
  const Single q = Single(Extended(WrapSub(SquaredLength32(fromCenterX, fromCenterY),
                                           WrapMul(CircleRadius, CircleRadius))) /
                          a);
  const Single d = Single(Extended(p) * p - q);
  if (d < 0) {
    LogText("Line: Passante");
    return 0;
  }
  const Single s = Single(std::sqrt(Extended(d)));
  const Single t1 = Single(Extended(p) - s);
  const Single t2 = Single(Extended(p) + s);
  if (std::fabs(t1) == std::fabs(t2)) {
    const Single result = q >= 0 ? t1 : t2;
    LogLineCut("Line: Tangente =", result, t1, t2);
    return result;
  }
  // A secant: the intersection nearest to Target.
  const Single result = std::fabs(t1) > std::fabs(t2) ? t2 : t1;
  LogLineCut("Line: Sekante =", result, t1, t2);
  return result;
}
