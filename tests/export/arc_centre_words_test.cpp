// Standard arcs written with rounded ends and centre: a controller that
// checks both ends against one circle (LinuxCNC: the two radii within
// 0.028 mm, or within 0.1 % of the radius) must take every one.
#include "export/arc_centre_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int64_t kTicksPerStep = 10;  // steps of 0.01 mm written to 0.001 mm
constexpr double kTicksPerMm = 1000;

double Radius(TickPoint from, TickPoint centre) {
  return std::hypot(double(from.x - centre.x), double(from.y - centre.y)) / kTicksPerMm;
}

TickPoint OnSteps(double xMm, double yMm) {
  return {std::llround(xMm * 100) * kTicksPerStep, std::llround(yMm * 100) * kTicksPerStep};
}

TEST(ArcCentreWords, BothWrittenEndsLieOnTheWrittenCircle) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 200000; ++i) {
    const double radius = 0.2 * std::pow(1000.0, unit(random));  // 0.2 mm to 200 mm
    const double cx = 200 * unit(random) - 100;
    const double cy = 200 * unit(random) - 100;
    const double from = 2 * M_PI * unit(random);
    const double sweep = 2 * M_PI * unit(random);
    // The source's own ends may already be a little off the circle.
    const double endRadius = radius + 0.01 * (2 * unit(random) - 1);
    const TickPoint start = OnSteps(cx + radius * std::cos(from), cy + radius * std::sin(from));
    const TickPoint end =
        OnSteps(cx + endRadius * std::cos(from + sweep), cy + endRadius * std::sin(from + sweep));
    const TickPoint centre = OnSteps(cx, cy);
    const TickPoint written = CentreBetweenEnds(start, end, centre, 4 * kTicksPerStep);
    ASSERT_LE(std::hypot(double(written.x - centre.x), double(written.y - centre.y)),
              4.0 * kTicksPerStep);
    const double a = Radius(start, written);
    const double b = Radius(end, written);
    const double error = std::abs(a - b);
    ASSERT_TRUE(error <= 0.028 || error <= 0.001 * std::max(a, b))
        << "radius " << radius << " sweep " << sweep << ": " << a << " against " << b;
  }
}

TEST(ArcCentreWords, AWholeCircleKeepsItsCentre) {
  const TickPoint point{12340, -5670};
  const TickPoint centre{20000, -5670};
  EXPECT_EQ(CentreBetweenEnds(point, point, centre, 40), centre);
}

}  // namespace
