// The extents pass: reads the whole program once, without moving or drawing,
// and fixes the scale and origin of the view so that the programmed path
// fills 90 % of the surface, centred.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/machine.h"
#include "program/number_reader.h"

namespace {

// The box that the programmed path covers. The maxima start at 0 and the
// minima at 65535, so the box always reaches 0 and 65535 on those sides.
// Held in 64 bits: a circle's edge (centre plus or minus radius) may lie
// beyond the 32-bit range.
struct Box {
  int64_t minX = 65535;
  int64_t minY = 65535;
  int64_t maxX = 0;
  int64_t maxY = 0;
};

void AddPoint(Box& box, int32_t x, int32_t y) {
  if (x < box.minX) box.minX = x;
  if (y < box.minY) box.minY = y;
  if (x > box.maxX) box.maxX = x;
  if (y > box.maxY) box.maxY = y;
}

// The whole circle of the arc block Data[2], from its R or its I and J word;
// its start point is Data[1].
void AddArcCircle(Machine& m, Box& box) {
  m.RereadLine(-2);
  const int32_t r = m.WordInt('R', m.StepsPerUnit);
  const BlockRec& start = m.Data[1];
  Single offsetX;
  Single offsetY;
  int32_t circleRadius;
  if (r == 0) {
    const Single j = m.WordReal('J', m.StepsPerUnit);
    const Single i = m.WordReal('I', m.StepsPerUnit);
    circleRadius = WrapAdd(
        Round32(std::sqrt(Extended(i) * Extended(i) + Extended(j) * Extended(j))), m.CorrOffset);
    offsetX = i;
    offsetY = j;
  } else {
    // The chord in extended precision: its square does not fit 32 bits beyond
    // 46340 steps.
    const BlockRec& end = m.Data[2];
    const Extended dx = Extended(int64_t{end.X} - start.X);
    const Extended dy = Extended(int64_t{end.Y} - start.Y);
    const Extended chord = std::sqrt(dx * dx + dy * dy);
    Extended radius = r;
    Extended t = chord / (Extended(r) + Extended(r));
    if (!(std::fabs(t) <= 1)) {
      // No circle of radius R passes through points farther apart than 2|R|:
      // take the circle over the chord as diameter (the sign of R kept), as
      // the arc construction of the simulation does.
      radius = Extended(RoundEven(chord / 2));
      if (r < 0) radius = -radius;
      t = r < 0 ? -1 : 1;
    }
    // A negative R places the centre right of the chord; the circle's radius
    // is its magnitude.
    circleRadius = WrapAdd(Low32(RoundEven(std::fabs(radius))), m.CorrOffset);
    const Single angle = Single(std::atan2(dy, dx) + std::acos(t));
    offsetX = Single(std::cos(Extended(angle)) * radius);
    offsetY = Single(std::sin(Extended(angle)) * radius);
  }
  Point2 center;
  center.Y = WrapAdd(Round32(offsetY), start.Y);
  center.X = WrapAdd(Round32(offsetX), start.X);

  const int64_t rr = circleRadius;
  if (center.X - rr < box.minX) box.minX = center.X - rr;
  if (center.Y - rr < box.minY) box.minY = center.Y - rr;
  if (center.X + rr > box.maxX) box.maxX = center.X + rr;
  if (center.Y + rr > box.maxY) box.maxY = center.Y + rr;
}

// Pixels per step of extent in one direction, the margin taken off the
// surface. A margin that leaves no room (the tool-radius number at or beyond
// the surface size) is not applied: it would make the scale 0, or turn the
// drawing over, and a later division by the scale would fault. An extent of 0
// sets no limit in its direction.
Single Quotient(int size, int32_t margin, int64_t extent) {
  int64_t room = int64_t{size} - margin;
  if (room <= 0) room = size;
  if (extent == 0) return std::numeric_limits<Single>::infinity();
  return Single(Extended(room) / Extended(extent));
}

int64_t FloorHalf(int64_t v) {
  return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// The step coordinate shown at a surface edge: the box's minimum less the
// steps that the given pixels span, saturated to 32 bits.
int32_t Origin(int64_t minimum, int64_t pixels, Single scale) {
  constexpr int64_t kFar = int64_t{1} << 40;  // beyond this it saturates anyway
  const int64_t steps =
      std::clamp<int64_t>(RoundEven(Extended(pixels) / Extended(scale)), -kFar, kFar);
  return Saturate32(minimum - steps);
}

}  // namespace

void Machine::FindExtents() {
  ResetMachine();
  // The pass starts from the state of a fresh window, whatever the run
  // before left: every DRAW of a program gives the same scale.
  CorrOffset = 0;
  Scale = 1.0f;
  StepsPerUnit = 1;
  // The number as typed, in tenths of a unit: it serves as the margin below.
  const int32_t radiusTenths = ReadInteger(Controls.RadiusTenthsText());

  Box box;
  ReadBlock();
  ReadBlock();
  while (!StopRequest) {
    const BlockRec& block = Data[2];
    const BlockKind kind = KindOf(block);
    if (kind == BlockKind::kLine) {
      AddPoint(box, block.X, block.Y);
    } else if (IsArc(kind)) {
      AddArcCircle(*this, box);
    } else if (kind == BlockKind::kEnd) {
      break;
    }
    Data[2].MarkDone();
    ReadBlock();
  }

  CorrOffset = radiusTenths;
  const int width = PaintBox1.Width();
  const int height = PaintBox1.Height();
  const int64_t w = box.maxX - box.minX;
  const int64_t h = box.maxY - box.minY;
  const Single xQuotient = Quotient(width, CorrOffset, w);
  const Single yQuotient = Quotient(height, CorrOffset, h);
  Scale = xQuotient < yQuotient ? Single(0.9L * Extended(xQuotient))
                                : Single(0.9L * Extended(yQuotient));
  // Only a box without extent (a single point) or a surface without size gets
  // here without a usable scale: one pixel per step, as at start-up. A program
  // without moves keeps its negative scale: its box is turned inside out.
  if (Scale == 0 || !std::isfinite(Scale)) Scale = 1.0f;

  const int64_t halfWidth = FloorHalf(RoundEven(Extended(w) * Extended(Scale)));
  const int64_t halfHeight = FloorHalf(RoundEven(Extended(h) * Extended(Scale)));
  const Point2 viewCenter = {width / 2, height / 2};
  OffSetX = Origin(box.minX, viewCenter.X - halfWidth, Scale);
  OffSetY = Origin(box.minY, viewCenter.Y - halfHeight, Scale);
  LogScale();
}
