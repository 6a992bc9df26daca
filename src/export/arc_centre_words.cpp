#include "export/arc_centre_words.h"

#include <cmath>

namespace {

using Real = long double;

// The share of the radius by which a controller lets an arc's two radii
// differ, whatever the absolute tolerance (LinuxCNC: 0.1 %).
constexpr Real kRelativeTolerance = 0.001L;

Real Distance(TickPoint a, TickPoint b) {
  return std::hypot(Real(a.x - b.x), Real(a.y - b.y));
}

// The point of the chord's perpendicular bisector nearest centre, rounded to
// ticks, when that moves the centre by at most maxShift ticks; centre
// otherwise (a whole circle, or a chord so short that its bisector's direction
// is lost in the rounding: there the two radii differ by less than the chord
// anyway).
TickPoint CentreBetweenEnds(TickPoint start, TickPoint end, TickPoint centre, int64_t maxShift) {
  const Real dx = Real(end.x - start.x);
  const Real dy = Real(end.y - start.y);
  const Real chord2 = dx * dx + dy * dy;
  if (chord2 == 0) return centre;
  const Real midX = (Real(start.x) + Real(end.x)) / 2;
  const Real midY = (Real(start.y) + Real(end.y)) / 2;
  // Along the bisector's direction (-dy, dx) from the chord's middle.
  const Real along = ((Real(centre.x) - midX) * -dy + (Real(centre.y) - midY) * dx) / chord2;
  const TickPoint onBisector{std::llround(midX - along * dy), std::llround(midY + along * dx)};
  return Distance(onBisector, centre) <= Real(maxShift) ? onBisector : centre;
}

}  // namespace

ArcWords WrittenArc(TickPoint start, TickPoint end, TickPoint centre, int64_t maxShift,
                    int64_t offCircle) {
  const TickPoint between = CentreBetweenEnds(start, end, centre, maxShift);
  const Real startRadius = Distance(start, centre);
  const Real endRadius = Distance(end, centre);
  // Within what a controller takes, the arc stays one block.
  const Real apart = std::abs(startRadius - endRadius);
  if (!(between == centre) || apart <= Real(offCircle) ||
      apart <= kRelativeTolerance * std::max(startRadius, endRadius) || startRadius == 0) {
    return {between, std::nullopt};
  }
  const Real scale = endRadius / startRadius;
  const TickPoint onCircle{centre.x + std::llround(Real(start.x - centre.x) * scale),
                           centre.y + std::llround(Real(start.y - centre.y) * scale)};
  return {centre, onCircle};
}
