// The centre an exported arc names, for a controller that checks that both
// ends lie on one circle about it.
#pragma once

#include <cstdint>
#include <optional>

struct TickPoint {
  int64_t x = 0;
  int64_t y = 0;

  bool operator==(const TickPoint&) const = default;
};

// start, end and centre are written rounded to the last decimal (ticks), each
// on its own, so the written ends can lie further apart in radius than a
// controller accepts (LinuxCNC: 0.028 mm and 0.1 %). How such an arc is
// written: the centre it names, moved by at most maxShift ticks onto the
// written chord's perpendicular bisector; and, where the tool began the arc
// off its circle (a compensated arc entered from beside its offset circle) by
// more than a controller takes (offCircle ticks and 0.1 % of the radius) and
// no such centre has both ends on one circle, the point of the circle through
// end on the start's radius, which a straight move reaches first.
struct ArcWords {
  TickPoint centre;
  std::optional<TickPoint> onCircle;
};
ArcWords WrittenArc(TickPoint start, TickPoint end, TickPoint centre, int64_t maxShift,
                    int64_t offCircle);
