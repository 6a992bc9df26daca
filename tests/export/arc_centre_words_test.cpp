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
constexpr int64_t kMaxShift = 4 * kTicksPerStep;
constexpr int64_t kOffCircle = 25;  // 0.025 mm, inside the controller's 0.028 mm

double Radius(TickPoint from, TickPoint centre) {
  return std::hypot(double(from.x - centre.x), double(from.y - centre.y)) / kTicksPerMm;
}

TickPoint OnSteps(double xMm, double yMm) {
  return {std::llround(xMm * 100) * kTicksPerStep, std::llround(yMm * 100) * kTicksPerStep};
}

bool ControllerTakes(TickPoint start, TickPoint end, TickPoint centre) {
  const double a = Radius(start, centre);
  const double b = Radius(end, centre);
  const double error = std::abs(a - b);
  return error <= 0.028 || error <= 0.001 * std::max(a, b);
}

// Random arcs of 0.2 mm to 200 mm radius. Every other one begins on its
// circle and ends within 0.005 mm of it, as a CAM program's arcs do; the
// others begin up to 0.15 mm beside it, as a compensated arc does that the
// tool enters from its programmed circle, and end within 0.01 mm of it.
TEST(ArcCentreWords, EveryWrittenArcHasBothEndsOnItsCircle) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  int straightFirst = 0;
  for (int i = 0; i < 200000; ++i) {
    const double radius = 0.2 * std::pow(1000.0, unit(random));
    const double cx = 200 * unit(random) - 100;
    const double cy = 200 * unit(random) - 100;
    const double from = 2 * M_PI * unit(random);
    const double sweep = 2 * M_PI * unit(random);
    const double startRadius = radius + (i % 2 == 0 ? 0.0 : 0.15 * (2 * unit(random) - 1));
    const double endRadius = radius + (i % 2 == 0 ? 0.005 : 0.01) * (2 * unit(random) - 1);
    const TickPoint start =
        OnSteps(cx + startRadius * std::cos(from), cy + startRadius * std::sin(from));
    const TickPoint end =
        OnSteps(cx + endRadius * std::cos(from + sweep), cy + endRadius * std::sin(from + sweep));
    const TickPoint centre = OnSteps(cx, cy);
    const ArcWords arc = WrittenArc(start, end, centre, kMaxShift, kOffCircle);
    // An arc that begins on its circle is always one block.
    ASSERT_TRUE(i % 2 == 1 || !arc.onCircle) << "radius " << radius << " sweep " << sweep;
    ASSERT_LE(std::hypot(double(arc.centre.x - centre.x), double(arc.centre.y - centre.y)),
              double(kMaxShift));
    TickPoint arcStart = start;
    if (arc.onCircle) {
      ++straightFirst;
      // Straight along the start's radius, onto the circle.
      arcStart = *arc.onCircle;
      const double cross = double(start.x - centre.x) * double(arcStart.y - centre.y) -
                           double(start.y - centre.y) * double(arcStart.x - centre.x);
      ASSERT_LE(std::abs(cross) / (Radius(start, centre) * kTicksPerMm), 1.0);
      ASSERT_LE(std::abs(Radius(start, arcStart) - std::abs(startRadius - endRadius)), 0.025);
    }
    ASSERT_TRUE(ControllerTakes(arcStart, end, arc.centre))
        << "radius " << radius << " sweep " << sweep << ": " << Radius(arcStart, arc.centre)
        << " against " << Radius(end, arc.centre);
  }
  EXPECT_GT(straightFirst, 0);
}

TEST(ArcCentreWords, AWholeCircleKeepsItsCentre) {
  const TickPoint point{12340, -5670};
  const TickPoint centre{20000, -5670};
  const ArcWords arc = WrittenArc(point, point, centre, kMaxShift, kOffCircle);
  EXPECT_EQ(arc.centre, centre);
  EXPECT_FALSE(arc.onCircle);
}

}  // namespace
