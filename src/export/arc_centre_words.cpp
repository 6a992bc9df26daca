#include "export/arc_centre_words.h"

#include <cmath>

TickPoint CentreBetweenEnds(TickPoint start, TickPoint end, TickPoint centre, int64_t maxShift) {
  using Real = long double;
  const Real dx = Real(end.x - start.x);
  const Real dy = Real(end.y - start.y);
  const Real chord2 = dx * dx + dy * dy;
  if (chord2 == 0) return centre;
  const Real midX = (Real(start.x) + Real(end.x)) / 2;
  const Real midY = (Real(start.y) + Real(end.y)) / 2;
  // Along the bisector's direction (-dy, dx) from the chord's middle.
  const Real along = ((Real(centre.x) - midX) * -dy + (Real(centre.y) - midY) * dx) / chord2;
  const TickPoint onBisector{std::llround(midX - along * dy), std::llround(midY + along * dx)};
  const Real shift = std::hypot(Real(onBisector.x - centre.x), Real(onBisector.y - centre.y));
  return shift <= Real(maxShift) ? onBisector : centre;
}
