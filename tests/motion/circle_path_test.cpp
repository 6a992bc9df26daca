// The closed forms of a quarter pass against the pass itself, made step by
// step by the machine: where the traced point stands after every step, and
// what the registers hold when the pass ends or is stopped after any step.
#include "motion/circle_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "motion/motion_fixture.h"

namespace {

class CirclePathTest : public MotionTest {
 protected:
  // Starts a pass of radius r with the traced point and the tool at the
  // origin, the tool following from the first step, X and Y both upwards;
  // drawn on the surface, so that every step is recorded, or left of it.
  void RunPass(QuarterPath::Kind kind, int32_t r, uint64_t budget, bool drawn) {
    m.OffSetX = drawn ? -100000 : 1 << 30;
    center = {0, 0};
    m.PenPos = {0, 0, 0};
    m.AimAt({1 << 30, 1 << 30});
    circleRadius = r;
    circleStepper.Traced = {0, 0};
    circleStepper.StartFound = true;
    circleStepper.StopFound = false;
    m.StopRequest = false;
    circleStepper.CircSteps = 0;
    circleStepper.DeltaZ = 0;
    m.StepsSpent = 0;
    m.StepBudget = budget;
    canvas.positions.clear();
    MachineRun run(m);
    if (kind == QuarterPath::Kind::kA) {
      circleStepper.QuadrantA(Arc(), run.run, 1, 4);
    } else {
      circleStepper.QuadrantB(Arc(), run.run, 1, 4);
    }
  }

  void ExpectRegisters(const QuarterPath& path, uint64_t q) {
    const QuarterPath::Registers registers = path.RegistersAfter(q);
    EXPECT_EQ(circleStepper.AccuX, registers.accuX) << "after step " << q;
    EXPECT_EQ(circleStepper.AccuY, registers.accuY) << "after step " << q;
    EXPECT_EQ(circleStepper.Decision, registers.decision) << "after step " << q;
  }
};

TEST_F(CirclePathTest, EveryStepOfEveryPassOfSmallAndSomeLargeRadii) {
  std::vector<int32_t> radii;
  for (int32_t r = QuarterPath::kSmallestRadius; r <= 700; ++r) radii.push_back(r);
  for (const int32_t r : {1000, 4097, 23170, 65535}) radii.push_back(r);
  for (const QuarterPath::Kind kind : {QuarterPath::Kind::kA, QuarterPath::Kind::kB}) {
    for (const int32_t r : radii) {
      SCOPED_TRACE(testing::Message()
                   << "R " << r << (kind == QuarterPath::Kind::kA ? " A" : " B"));
      const QuarterPath path(r, kind);
      RunPass(kind, r, Machine::kDefaultStepBudget, true);
      ASSERT_EQ(canvas.positions.size(), path.Steps());
      for (uint64_t q = 1; q <= path.Steps(); ++q) {
        const QuarterPath::Counts c = path.After(q);
        ASSERT_EQ(canvas.positions[q - 1].X, c.x) << "after step " << q;
        ASSERT_EQ(canvas.positions[q - 1].Y, c.y) << "after step " << q;
        ASSERT_EQ(path.Reaching(c.x, c.y, 0, path.Steps()), q);
      }
      ExpectRegisters(path, path.Steps());
      // Stopped after a step: the budget ends the pass there.
      for (const uint64_t q : {uint64_t{1}, uint64_t{2}, path.Steps() / 2, path.Steps() - 1}) {
        RunPass(kind, r, q - 1, false);
        ExpectRegisters(path, q);
      }
      if (testing::Test::HasFailure()) return;
    }
  }
}

// Around the diagonal, where the first octant's last steps are kept apart.
TEST_F(CirclePathTest, TheLargestRadiusStoppedOnTheWay) {
  const int32_t r = 1000000;
  for (const QuarterPath::Kind kind : {QuarterPath::Kind::kA, QuarterPath::Kind::kB}) {
    const QuarterPath path(r, kind);
    for (const uint64_t q : {uint64_t{707105}, uint64_t{707108}, uint64_t{707112}, path.Steps()}) {
      RunPass(kind, r, q - 1, false);
      const QuarterPath::Counts c = path.After(q);
      EXPECT_EQ(m.PenPos.X, c.x) << "after step " << q;
      EXPECT_EQ(m.PenPos.Y, c.y) << "after step " << q;
      ExpectRegisters(path, q);
    }
  }
}

// The first octant's last steps are kept in a short table: every radius the
// stepper traces fits it (it would throw otherwise).
TEST(CirclePath, EveryTracedRadiusFitsItsTable) {
  for (int32_t r = QuarterPath::kSmallestRadius; r <= 1000000; ++r) {
    ASSERT_NO_THROW({ const QuarterPath path(r, QuarterPath::Kind::kA); }) << "R " << r;
  }
}

}  // namespace
