// The jumping line stepper against the step-by-step analyser: random moves
// and views, run on two machines that differ only in the stepper, must leave
// the same pixels, positions, first red step, readout, budget and log.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/machine.h"
#include "motion/jump_rig.h"

namespace {

// A length between 0 and about 4 million, most of them short.
int32_t RandomLength(std::mt19937& random) {
  const int bits = std::uniform_int_distribution<int>(0, 22)(random);
  return std::uniform_int_distribution<int32_t>(0, (int32_t{1} << bits) - 1)(random);
}

TEST(LineJumps, RandomMovesMatchTheStepByStepAnalyser) {
  TempDir dir;
  std::mt19937 random(20261215);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int run = 0; run < 120; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    const int width = pick(1, 120);
    const int height = pick(1, 90);
    MoveSetup setup;
    // Thousands of steps on a pixel, about one, or pixels between steps.
    const Single scales[] = {0.0003f, 0.0071f, 0.08f, 1.0f, 3.7f, -0.02f};
    setup.scale = scales[pick(0, 5)];
    const int32_t reach = static_cast<int32_t>(std::abs(140 / setup.scale));
    setup.offsetX = pick(-reach / 2, reach / 4);
    setup.offsetY = pick(-reach / 2, reach / 4);
    const int32_t stepsPerUnit[] = {1, 39, 100};
    setup.stepsPerUnit = stepsPerUnit[pick(0, 2)];
    // A cutting pen of one pixel or wide.
    setup.cutWidth =
        pick(0, 1) == 0 ? 1 : static_cast<int32_t>(pick(2, 15) / std::abs(setup.scale));
    setup.startColor = pick(0, 1) == 0 ? kBlue : kRed;
    setup.startWidth = pick(0, 1) == 0 ? 1 : setup.cutWidth;
    setup.start = {pick(-reach, reach), pick(-reach, reach), pick(-3, 3)};
    setup.shown = {pick(-2, 2), pick(-2, 2), pick(-1, 1)};
    // Coordinates, differences from the offset and pixel products that wrap
    // around 32 bits on the way.
    if (pick(0, 7) == 0) setup.start.X = INT32_MAX - pick(0, 3000000);
    if (pick(0, 7) == 0) setup.start.Y = INT32_MIN + pick(0, 3000000);
    if (pick(0, 7) == 0) setup.offsetX = INT32_MIN + pick(0, 3000000);
    if (pick(0, 7) == 0) setup.offsetY = INT32_MAX - pick(0, 3000000);
    if (pick(0, 7) == 0) setup.scale = 2500.0f;
    setup.spent = 0;
    setup.budget = Machine::kDefaultStepBudget;
    if (pick(0, 3) == 0) {
      // The budget runs out somewhere in the moves.
      setup.budget = static_cast<uint64_t>(pick(0, 3000000));
    }

    Rig jumps(dir, "J.LOG", width, height, false);
    Rig reference(dir, "R.LOG", width, height, true);
    setup.Apply(jumps.m);
    setup.Apply(reference.m);
    for (int move = 0; move < 4 && !reference.m.StopRequest; ++move) {
      const int32_t dx = RandomLength(random) * (pick(0, 1) == 0 ? 1 : -1);
      int32_t dy = (pick(0, 3) == 0 ? dx : RandomLength(random)) * (pick(0, 1) == 0 ? 1 : -1);
      // A distance of -2^31: half the 32-bit circle, which a saturated
      // coordinate reaches from 0.
      if (pick(0, 9) == 0) dy = INT32_MIN;
      // Z: the same, a few units across 0, or leading the move.
      int32_t zEnd = jumps.m.PenPos.Z;
      if (pick(0, 2) == 0) zEnd = pick(-4, 4);
      if (pick(0, 9) == 0) zEnd = pick(-1, 1) * RandomLength(random);
      const Point2 target{WrapAdd(jumps.m.PenPos.X, dx), WrapAdd(jumps.m.PenPos.Y, dy)};
      SCOPED_TRACE(testing::Message()
                   << "move " << move << " by " << dx << ", " << dy << " to Z " << zEnd);
      jumps.m.AimAt(target);
      reference.m.AimAt(target);
      jumps.StepLine(zEnd);
      reference.StepLine(zEnd);
      ExpectSameOutcome(jumps, reference);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// STOP pressed while a long move is in jumps: the move ends at a step of the
// line, and what it drew and shows is what the analyser leaves at that step.
TEST(LineJumps, StopDuringAMoveEndsItWhereTheAnalyserWouldHaveStood) {
  TempDir dir;
  MoveSetup setup{
      3.7f, -10, -10, 1, 20, kBlue, 1, {0, 0, -1}, {0, 0, 0}, Machine::kDefaultStepBudget, 0};
  Rig jumps(dir, "J.LOG", 400, 300, false);
  setup.Apply(jumps.m);
  jumps.panel.onProcessMessages = [&](int) { jumps.m.StopRequest = true; };
  jumps.m.AimAt({60000, 25000});
  jumps.StepLine(-1);
  ASSERT_TRUE(jumps.m.StopRequest);
  const int64_t made = int64_t{jumps.line.StepTotal} - jumps.line.StepsLeft;
  ASSERT_GT(made, 0);
  ASSERT_LT(made, 60000);

  // The analyser stopped by the budget right after the same step.
  setup.budget = static_cast<uint64_t>(made - 1);
  Rig reference(dir, "R.LOG", 400, 300, true);
  setup.Apply(reference.m);
  reference.m.AimAt({60000, 25000});
  reference.StepLine(-1);
  EXPECT_EQ(jumps.m.PenPos.X, reference.m.PenPos.X);
  EXPECT_EQ(jumps.m.PenPos.Y, reference.m.PenPos.Y);
  EXPECT_EQ(jumps.m.ShownPos.X, reference.m.ShownPos.X);
  EXPECT_EQ(jumps.panel.positionText, reference.panel.positionText);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(jumps.canvas.PixelAt(x, y), reference.canvas.PixelAt(x, y));
  }
}

// A leading distance of -2^31 (all three distances are): every iteration
// steps every axis, 2^31 times; the analyser, stopped by the budget, agrees
// on the way, and the whole move takes moments.
TEST(LineJumps, HalfTheCircleOnEveryAxisStepsThemAllTogether) {
  TempDir dir;
  const Point3 start{INT32_MAX, -5, INT32_MAX};
  for (const uint64_t budget : {uint64_t{2999999}, uint64_t{1} << 40}) {
    SCOPED_TRACE(budget);
    const MoveSetup setup{0.0000004f, INT32_MIN, INT32_MIN, 100,    100, kBlue,
                          1,          start,     {0, 0, 0}, budget, 0};
    Rig jumps(dir, "J.LOG", 880, 496, false);
    setup.Apply(jumps.m);
    jumps.m.AimAt({-1, INT32_MAX - 4});
    jumps.StepLine(-1);
    ASSERT_EQ(jumps.line.StepTotal, uint32_t{1} << 31);
    if (budget > jumps.line.StepTotal) {
      EXPECT_EQ(jumps.m.PenPos.X, -1);
      EXPECT_EQ(jumps.m.PenPos.Y, INT32_MAX - 4);
      EXPECT_EQ(jumps.m.PenPos.Z, -1);
      EXPECT_EQ(jumps.m.StepsSpent, uint64_t{1} << 31);
      EXPECT_EQ(jumps.line.StepsLeft, -1);
      EXPECT_EQ(jumps.line.AccuY, 1 << 30);
      continue;
    }
    Rig reference(dir, "R.LOG", 880, 496, true);
    setup.Apply(reference.m);
    reference.m.AimAt(jumps.m.Aim());
    reference.StepLine(-1);
    ExpectSameOutcome(jumps, reference);
  }
}

// The longest move the registers allow ends at its target at once, and the
// budget counts every one of its steps.
TEST(LineJumps, TheLongestMoveTakesMomentsAndCountsEveryStep) {
  TempDir dir;
  const MoveSetup setup{0.0000004f,        -10, -10, 100, 100, kBlue, 1, {0, 0, 5}, {0, 0, 0},
                        uint64_t{1} << 40, 0};
  Rig jumps(dir, "J.LOG", 880, 496, false);
  setup.Apply(jumps.m);
  jumps.m.AimAt({INT32_MAX, 1000});
  jumps.StepLine(-3);
  EXPECT_EQ(jumps.m.PenPos.X, INT32_MAX);
  EXPECT_EQ(jumps.m.PenPos.Y, 1000);
  EXPECT_EQ(jumps.m.PenPos.Z, -3);
  EXPECT_EQ(jumps.m.StepsSpent, uint64_t{INT32_MAX});
  EXPECT_EQ(jumps.line.StepsLeft, -1);
  EXPECT_EQ(jumps.m.ShownPos.X, 21474836);  // the single nearest 21474836.47
  EXPECT_EQ(jumps.m.ShownPos.Y, 10);
  EXPECT_EQ(jumps.m.ShownPos.Z, -3);
}

}  // namespace
