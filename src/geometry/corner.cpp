// The end of a straight block under tool-radius compensation: the approach to
// the compensated path, the miter point or an arc around a convex corner, and
// the join of a line with the offset of the arc that follows it.
#include <cmath>

#include "core/machine.h"
#include "drive/offset_move.h"
#include "drive/stepper_moves.h"
#include "geometry/arc_parameters.h"
#include "geometry/contour_ends.h"
#include "geometry/deferred_corner_arc.h"
#include "geometry/offset.h"
#include "geometry/trig.h"
#include "program/next_element.h"

namespace {

// A turn whose half-angle tangent reaches this magnitude is within a few units
// of single precision of a full reversal: the stored angles cannot tell it
// from one, and its miter point would lie a million tool radii or more beyond
// the corner. Such a corner is rounded like a convex one instead.
constexpr Single kReversalTangent = 1.0e6f;

bool SamePoint(const Point3& pen, const Point2& target) {
  return pen.X == target.X && pen.Y == target.Y;
}

// An arc of the tool radius around the programmed corner point, from where the
// tool stands to `to`, in the direction dir.
void InsertCornerArc(Machine& m, OffsetMoveSink& moves, Point2 to, int32_t dir) {
  const BlockRec d2 = m.Data[2];
  MakeCornerArc(m, moves, {{d2.X, d2.Y}, m.DrillRadius, dir, to, d2.Z, std::nullopt}, true);
  m.Data[2].MarkDone();
}

// At the end of the contour's first element: where the tool turned there,
// for a last line that repeats that element.
void RememberFirstTurn(Machine& m, Point2 turn) {
  ContourStart& c = m.Contour;
  const BlockRec& d1 = m.Data[1];
  const BlockRec& d2 = m.Data[2];
  if (!c.Known || c.FirstTurnKnown || c.FirstIsArc) return;
  if (c.Start.X != d1.X || c.Start.Y != d1.Y || c.FirstEnd.X != d2.X || c.FirstEnd.Y != d2.Y) {
    return;
  }
  c.FirstTurnKnown = true;
  c.FirstTurn = turn;
}

// Kind 2: the corner between the line in Data[2] and the next element.
void CornerAfterLine(Machine& m, OffsetMoveSink& moves) {
  m.Data[2].MarkDone();
  const BlockRec d2 = m.Data[2];
  const BlockRec d3 = m.Ahead;
  const int32_t k = m.Korrektur;
  const int32_t co = m.CorrOffset;
  if (k != 0 && IsModalNumber(d3)) {
    // Correction ends after this line, or a block that is no element breaks
    // the contour ("N70 G40", an "X.. Y.." line): the next block gives no
    // direction to turn towards.
    moves.Line({EndBeforeCompensationOff(m, moves.Position()), d2.Z});
    return;
  }
  const Single s = SinS(d2.Angle);
  const Single c = CosS(d2.Angle);
  const Single t = TanR6(Single((Extended(d3.Angle) - d2.Angle) / 2));

  const bool outside = (k < 0 && t < 0) || (k > 0 && t > 0);
  // A next element that ends at another height gets the miter point; one
  // beyond moves in Z alone starts at the height they leave, where the arc
  // is made.
  const bool sameHeight = d2.Z == d3.Z || AheadBeyondWindow(m);
  bool insertArc = (d2.Angle != 0 || d3.Angle != 0) && sameHeight && outside;
  if (!insertArc && k != 0 && std::fabs(t) >= kReversalTangent) {
    m.LogText("Corner: Umkehr");
    insertArc = true;
  }
  if (!insertArc) {
    const Point2 miter = {AddRounded(d2.X, (Extended(c) * t + s) * co),
                          AddRounded(d2.Y, (Extended(s) * t - c) * co)};
    RememberFirstTurn(m, miter);
    moves.Line({miter, d2.Z});
    return;
  }
  moves.Line({{AddRounded(d2.X, Extended(co) * s), SubRounded(d2.Y, Extended(co) * c)}, d2.Z});
  const Point2 nextStart = {AddRounded(d2.X, Extended(SinS(d3.Angle)) * co),
                            SubRounded(d2.Y, Extended(CosS(d3.Angle)) * co)};
  InsertCornerArc(m, moves, nextStart, k < 0 ? 1 : 0);
}

void LineBeforeArc(Machine& m, OffsetMoveSink& moves);

// Kind 3: a line whose end height differs from the tool's. Under
// compensation a line that moves in X or Y as well (a ramp) gets its corner
// with the next element like any other, reached in X, Y and Z together;
// one in Z alone moves where the move before aimed the tool.
void LineWithHeightChange(Machine& m, OffsetMoveSink& moves) {
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  const bool ramp = m.Korrektur != 0 && (d2.X != d1.X || d2.Y != d1.Y);
  if (d2.Z == moves.Position().Z || ramp) {
    m.LogText("Corner:2");
    if (ramp && IsArc(KindOf(m.Ahead))) {
      LineBeforeArc(m, moves);
    } else {
      CornerAfterLine(m, moves);
    }
    return;
  }
  moves.Line({m.Korrektur == 0 ? Point2{d2.X, d2.Y} : moves.Aim(), d2.Z});
  m.Data[2].MarkDone();
}

// Kind 5: the offset line meets the offset of the arc that follows it.
void LineBeforeArc(Machine& m, OffsetMoveSink& moves) {
  const BlockRec d1 = m.Data[1];
  const BlockRec d2 = m.Data[2];
  const BlockRec d3 = m.Ahead;
  const int32_t k = m.Korrektur;
  if (k == 0) {
    moves.Line({{d2.X, d2.Y}, d2.Z});
    m.Data[2].MarkDone();
    return;
  }

  // The next arc's offset circle.
  const ArcParameters next = m.ArcParams(-1);
  const Point2 center = {AddRounded(d2.X, next.I), AddRounded(d2.Y, next.J)};
  // The run builds this corner only when the next element is an arc.
  const bool clockwise = ArcDirectionOf(KindOf(d3)) == ArcDirection::kClockwise;
  if (m.CorrOffset < 0) m.CorrOffset = WrapNeg(m.CorrOffset);
  const int32_t co = m.CorrOffset;
  const int32_t sideOffset = WrapMul(k, co);
  const int32_t radius =
      clockwise ? WrapSub(next.Radius, sideOffset) : WrapAdd(next.Radius, sideOffset);

  const int32_t ux = WrapSub(d2.X, d1.X);
  const int32_t uy = WrapSub(d2.Y, d1.Y);
  Point2 lineEnd;
  if (SquaredLength32(ux, uy) == 0) {
    // A line without length has no offset of its own: the tool goes straight
    // to where the offset arc begins, on the radius through the corner point.
    m.LogText("Line: Laenge 0");
    lineEnd = {AddRounded(center.X, Extended(CosS(next.Angle)) * radius),
               AddRounded(center.Y, Extended(SinS(next.Angle)) * radius)};
  } else {
    const Single h = Single(Extended(sideOffset) / Length32(ux, uy));
    const Point2 offsetEnd = {AddRounded(d2.X, Extended(uy) * h),
                              SubRounded(d2.Y, Extended(ux) * h)};
    const Single r = m.LineCircleCut(d1.X, d1.Y, offsetEnd, center, radius);
    lineEnd = {SubRounded(offsetEnd.X, Extended(ux) * r),
               SubRounded(offsetEnd.Y, Extended(uy) * r)};
  }
  moves.Line({lineEnd, d2.Z});

  const Point3 pen = moves.Position();
  const Extended dist = Length32(WrapSub(pen.X, d2.X), WrapSub(pen.Y, d2.Y));
  if (std::fabs(dist - m.DrillRadius) - 1.0L < 0) {
    // The point at the tool radius from the corner towards the next arc's
    // centre; an arc is added only when it lies exactly on the offset circle.
    const Single towardsCenter = -next.Angle;
    const Point2 arcEnd = {SubRounded(d2.X, Extended(CosS(towardsCenter)) * co),
                           AddRounded(d2.Y, Extended(SinS(towardsCenter)) * co)};
    const bool onOffsetCircle =
        RoundEven(Extended(SinS(next.Angle)) * radius) + center.Y == arcEnd.Y &&
        RoundEven(Extended(CosS(next.Angle)) * radius) + center.X == arcEnd.X;
    if (onOffsetCircle && !SamePoint(pen, arcEnd))
      InsertCornerArc(m, moves, arcEnd, clockwise ? 0 : 1);  // against the arc
  }
  m.Data[2].MarkDone();
}

}  // namespace

void Machine::MakeCorner(CornerKind kind) {
  StepperMoves steppers(*this);
  OffsetMoveSink& moves = MovesOf(*this, steppers);
  LogMakeCorner(kind);
  CorrOffset = WrapMul(Korrektur, DrillRadius);
  switch (kind) {
    case CornerKind::kApproach:
      ApproachCompensatedPath(*this, moves);
      break;
    case CornerKind::kAfterLine:
      CornerAfterLine(*this, moves);
      break;
    case CornerKind::kOwnEnd:
      LineWithHeightChange(*this, moves);
      break;
    case CornerKind::kBeforeArc:
      LineBeforeArc(*this, moves);
      break;
  }
}
