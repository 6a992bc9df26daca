#include "picture/dashed_line.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels drawn and left out. A one-pixel line includes both its ends, so a
// dash covers one pixel more and a gap one less than these lengths.
constexpr double kDash = 4;
constexpr double kGap = 4;
constexpr double kPeriod = kDash + kGap;

}  // namespace

void DashedLine::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
  phase_ = 0;
}

void DashedLine::LineTo(int x, int y) {
  const double dx = double(x) - x_;
  const double dy = double(y) - y_;
  const double length = std::hypot(dx, dy);
  const auto point = [&](double along, int& px, int& py) {
    px = static_cast<int>(std::lround(x_ + dx * along / length));
    py = static_cast<int>(std::lround(y_ + dy * along / length));
  };
  for (double along = 0; along < length;) {
    const double into = std::fmod(phase_ + along, kPeriod);
    const double step = into < kDash ? kDash - into : kPeriod - into;
    const double end = std::min(length, along + step);
    if (into < kDash) {
      int ax, ay, bx, by;
      point(along, ax, ay);
      point(end, bx, by);
      canvas_.MoveTo(ax, ay);
      canvas_.LineTo(bx, by);
    }
    along = end;
  }
  phase_ = std::fmod(phase_ + length, kPeriod);
  x_ = x;
  y_ = y;
  canvas_.MoveTo(x, y);
}
