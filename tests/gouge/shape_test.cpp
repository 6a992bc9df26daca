// Where a tool move can come nearest to a programmed shape: the least
// distance at those points against the least distance of many points along
// the move.
#include "gouge/shape.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <random>

namespace {

Shape RandomShape(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-100, 100), radius(1, 80),
      angle(-std::numbers::pi, std::numbers::pi),
      sweep(-2 * std::numbers::pi, 2 * std::numbers::pi);
  if (random() % 2 == 0) {
    return Segment({coordinate(random), coordinate(random)},
                   {coordinate(random), coordinate(random)});
  }
  return Arc({coordinate(random), coordinate(random)}, radius(random), angle(random),
             sweep(random));
}

TEST(ShapeTest, TheCriticalPointsHoldTheLeastDistanceAlongTheTool) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    const Shape tool = RandomShape(random);
    const Shape part = RandomShape(random);
    double t[kMaxCriticalPoints];
    const int count = CriticalPoints(tool, part, t);
    double least = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) least = std::min(least, Distance(tool.At(t[i]), part));
    constexpr int kSamples = 20000;
    double sampled = Distance(tool.At(0), part);
    for (int i = 1; i <= kSamples; ++i) {
      sampled = std::min(sampled, Distance(tool.At(double(i) / kSamples), part));
    }
    // The samples lie at most this far apart along the tool.
    const double spacing = tool.Length() / kSamples;
    EXPECT_LE(least, sampled + 1e-9) << "round " << round;
    EXPECT_GE(least, sampled - spacing - 1e-9) << "round " << round;
  }
}

TEST(ShapeTest, DistanceToAnArcOutsideItsSweepIsToItsNearerEnd) {
  // The upper half circle of radius 10 about the origin, counter-clockwise.
  const Shape arc = Arc({0, 0}, 10, 0, std::numbers::pi);
  EXPECT_NEAR(Distance({0, 15}, arc), 5, 1e-12);
  EXPECT_NEAR(Distance({0, 0}, arc), 10, 1e-12);
  EXPECT_NEAR(Distance({13, -4}, arc), 5, 1e-12);  // to the end (10, 0)
  // The lower half, clockwise from (10, 0).
  const Shape lower = Arc({0, 0}, 10, 0, -std::numbers::pi);
  EXPECT_NEAR(Distance({0, -15}, lower), 5, 1e-12);
  EXPECT_NEAR(Distance({0, 15}, lower), std::hypot(10, 15), 1e-12);
}

}  // namespace
