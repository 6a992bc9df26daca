// The centre, radius and start angle of an arc from its words, and the
// intersection of a straight line with a circle.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/machine.h"
#include "geometry/arc_by_radius.h"
#include "geometry/arc_parameters.h"
#include "geometry/trig.h"

ArcByRadius ArcFromRadius(int32_t r, int32_t dx, int32_t dy) {
  ArcByRadius arc;
  arc.ChordAngle = ArcTan2R6(Single(dy), Single(dx));
  const Extended chord = std::sqrt(Extended(SquaredLength32(dx, dy)));
  const int32_t diameter = WrapMul(2, r);
  Extended cosBeta =
      diameter == 0 ? std::numeric_limits<Extended>::quiet_NaN() : chord / Extended(diameter);
  Extended radius = r;
  if (!(std::fabs(cosBeta) <= 1.0L)) {
    // No arc of radius R joins points farther apart than 2|R|. The tool takes
    // the nearest arc that does: the half circle over the chord, its radius
    // enlarged to half the chord (the side that the sign of R gives kept).
    arc.TooShort = true;
    const int32_t half = Round32(chord / 2);
    radius = r < 0 ? Extended(WrapNeg(half)) : Extended(half);
    cosBeta = r < 0 ? -1.0L : 1.0L;
  }
  arc.Beta = Single(ArcCosX(cosBeta));
  const Single angle = Single(Extended(arc.ChordAngle) + arc.Beta);
  arc.I = Single(Extended(CosS(angle)) * radius);
  arc.J = Single(Extended(SinS(angle)) * radius);
  arc.Radius = Saturate32(std::llabs(static_cast<long long>(RoundEven(radius))));
  return arc;
}

ArcParameters Machine::ArcParams(int32_t offset) {
  // Offset -1 reads the next element's arc, Ahead, which starts where the
  // current block ends; offset -2 the current block.
  if (offset == -1) {
    RereadLineAt(Ahead.Line);
  } else {
    RereadLine(offset);
  }
  ArcParameters p;
  const int32_t r = WordInt('R', StepsPerUnit);
  if (r == 0) {
    p.J = WordReal('J', StepsPerUnit);
    p.I = WordReal('I', StepsPerUnit);
    p.Radius = Round32(std::sqrt(Extended(p.I) * p.I + Extended(p.J) * p.J));
  } else {
    // The chord of the arc block that was read, from where it starts.
    const BlockRec& end = offset == -1 ? Ahead : Data[2];
    const BlockRec& start = offset == -1 ? Data[2] : Data[1];
    const ArcByRadius arc = ArcFromRadius(r, WrapSub(end.X, start.X), WrapSub(end.Y, start.Y));
    if (arc.TooShort) LogText("Arc: R zu klein");
    p.Radius = arc.Radius;
    p.Angle2 = arc.Beta;
    p.I = arc.I;
    p.J = arc.J;
  }
  p.Angle = ArcTan2R6(-p.J, -p.I);
  return p;
}

Single Machine::LineCircleCut(int32_t x, int32_t y, Point2 through, Point2 center, int32_t radius) {
  const int32_t dX = WrapSub(Data[2].X, x);
  const int32_t dY = WrapSub(Data[2].Y, y);
  const Single a = Single(SquaredLength32(dX, dY));
  if (a == 0) {
    // A line without length has no direction to intersect along: the caller
    // keeps its unintersected point, as when the line passes the circle.
    LogText("Line: Laenge 0");
    return 0;
  }
  const int32_t fromCenterX = WrapSub(through.X, center.X);
  const int32_t fromCenterY = WrapSub(through.Y, center.Y);
  const Single p =
      Single(Extended(WrapAdd(WrapMul(fromCenterX, dX), WrapMul(fromCenterY, dY))) / a);
  const Single q = Single(
      Extended(WrapSub(SquaredLength32(fromCenterX, fromCenterY), WrapMul(radius, radius))) / a);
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
  // A secant: the intersection nearest to `through`.
  const Single result = std::fabs(t1) > std::fabs(t2) ? t2 : t1;
  LogLineCut("Line: Sekante =", result, t1, t2);
  return result;
}
