// Where a tool move can come nearest to a programmed shape, and the quick
// test that sets a shape aside: against the least distance of many points
// along the move.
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

// The least distance along the tool to the part, sampled; and how far apart
// the samples lie along the tool.
double SampledLeast(const Shape& tool, const Shape& part, double& spacing) {
  constexpr int kSamples = 20000;
  double least = Distance(tool.At(0), part);
  for (int i = 1; i <= kSamples; ++i) {
    least = std::min(least, Distance(tool.At(double(i) / kSamples), part));
  }
  spacing = tool.Length() / kSamples;
  return least;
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
    double spacing = 0;
    const double sampled = SampledLeast(tool, part, spacing);
    EXPECT_LE(least, sampled + 1e-9) << "round " << round;
    EXPECT_GE(least, sampled - spacing - 1e-9) << "round " << round;
  }
}

TEST(ShapeTest, TheQuickTestAndTheBoundSetAsideOnlyShapesTheToolStaysClearOf) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> limit(0.5, 60);
  int setAside = 0;
  for (int round = 0; round < 2000; ++round) {
    const Shape tool = RandomShape(random);
    const Shape part = RandomShape(random);
    const ToolReach reach(tool);
    const double clear = limit(random);
    double spacing = 0;
    const double least = SampledLeast(tool, part, spacing);
    if (!reach.MayComeNearer(part, clear)) {
      ++setAside;
      EXPECT_GE(least, clear - 1e-9) << "round " << round;
    }
    EXPECT_LE(reach.Bound(part), least + 1e-9) << "round " << round;
    // Between two segments the test is exact.
    if (!tool.IsArc && !part.IsArc && least - spacing > clear + 1e-9) {
      EXPECT_FALSE(reach.MayComeNearer(part, clear)) << "round " << round;
    }
  }
  EXPECT_GT(setAside, 100);  // the random cases hold both answers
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
